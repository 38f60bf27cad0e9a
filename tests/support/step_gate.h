// A drive that stops answering, through the DOS view's step hook: while the
// gate is shut, every host step it matches blocks on whatever thread makes
// it. Open lets them go on. The destructor opens the gate and removes the
// hook once no thread is inside it, so a test that ends early leaves no
// thread blocked on a gate that is gone.
//
//     support::StepGate gate(dos::HostStep::DiskFree, 'D');
//     EXPECT_EQ(DosGetDiskFreeWithin(4, &free, 50), -1);  // D: hangs
//     gate.Open();
#pragma once

#include "platform/dos/host_step_hook.h"

#include <condition_variable>
#include <mutex>

namespace support {

class StepGate {
public:
    // The steps of one kind on one drive's paths (letter 0: on any path).
    StepGate(dos::HostStep step, char letter);
    ~StepGate();
    StepGate(const StepGate&) = delete;
    StepGate& operator=(const StepGate&) = delete;

    void Open();
    void Shut();
    // Steps that matched so far (blocked or let through).
    int Matched();

private:
    void Step(dos::HostStep step, LPCSTR what);

    dos::HostStep step;
    char letter;
    std::mutex lock;
    std::condition_variable changed;
    bool open = false;
    int matched = 0;
};

} // namespace support
