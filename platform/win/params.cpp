/*
 * Swaps pointers and device contexts for small integer tokens that fit into message parameters,
 * and looks them up again on the receiving side. The tables are shared by the whole program, and
 * an entry stays until it is released. Zero stands for null, and an unknown token gives null back.
 */
#include "platform/win/params.h"

#include <unordered_map>

namespace win {

namespace {

    struct ParamTables {
        std::unordered_map<int32_t, const void*> pointers;
        int32_t nextPointer = 1;
        std::unordered_map<uint16_t, HDC> dcs;
        uint16_t nextDC = 1;
    };

    ParamTables& P()
    {
        static ParamTables tables;
        return tables;
    }

} // namespace

LPARAM LParamFromPointer(const void* p)
{
    if (!p)
        return 0;
    ParamTables& t = P();
    for (;;) {
        int32_t token = t.nextPointer;
        // Wraps to 1, so zero and negative tokens are not given out; numbers still in use are
        // skipped.
        t.nextPointer = t.nextPointer == INT32_MAX ? 1 : t.nextPointer + 1;
        if (!t.pointers.count(token)) {
            t.pointers[token] = p;
            return token;
        }
    }
}

void* PointerFromLParam(LPARAM token)
{
    auto it = P().pointers.find(token);
    return it == P().pointers.end() ? nullptr : const_cast<void*>(it->second);
}

void ReleasePointerParam(LPARAM token) { P().pointers.erase(token); }

WPARAM WParamFromDC(HDC dc)
{
    if (!dc)
        return 0;
    ParamTables& t = P();
    // Bounded, since all 65535 nonzero words can be taken; the result is then 0, as for a null DC.
    for (int tries = 0; tries < 0x10000; ++tries) {
        uint16_t word = t.nextDC;
        t.nextDC = t.nextDC == 0xFFFF ? 1 : uint16_t(t.nextDC + 1);
        if (!t.dcs.count(word)) {
            t.dcs[word] = dc;
            return word;
        }
    }
    return 0;
}

HDC DCFromWParam(WPARAM word)
{
    auto it = P().dcs.find(word);
    return it == P().dcs.end() ? HDC() : it->second;
}

void ReleaseDCParam(WPARAM word) { P().dcs.erase(word); }

} // namespace win
