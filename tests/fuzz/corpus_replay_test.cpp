// Replays the icon reader's saved fuzz corpus through the fuzz entry, so
// every build (and the sanitizer build) checks the inputs found so far.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size);

TEST(IconFuzzCorpus, EveryInputIsHandled)
{
    const char* source = getenv("TARVOLIN_SOURCE_DIR");
    ASSERT_NE(source, nullptr);
    std::filesystem::path dir = std::filesystem::path(source) / "platform/shell/fuzz/corpus";
    size_t count = 0;
    for (const auto& entry : std::filesystem::directory_iterator(dir)) {
        if (!entry.is_regular_file())
            continue;
        std::ifstream in(entry.path(), std::ios::binary);
        std::vector<uint8_t> data((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        SCOPED_TRACE(entry.path().string());
        EXPECT_EQ(LLVMFuzzerTestOneInput(data.data(), data.size()), 0);
        count++;
    }
    EXPECT_GT(count, 0u) << "the corpus is missing";
}
