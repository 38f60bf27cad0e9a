/*
 * Parks threads that make a matching host step on a condition variable until open is set; one
 * mutex guards both open and matched.
 */
#include "tests/support/step_gate.h"

#include <cctype>

namespace support {

StepGate::StepGate(dos::HostStep step, char letter)
    : step(step)
    , letter(char(std::toupper(static_cast<unsigned char>(letter))))
{
    dos::SetHostStepHook([this](dos::HostStep s, LPCSTR what) { Step(s, what); });
}

StepGate::~StepGate()
{
    // Threads still waiting in Step would keep the removal below from returning, so they are
    // released first.
    Open();
    dos::SetHostStepHook(nullptr); // returns when no thread is in Step
}

void StepGate::Open()
{
    std::lock_guard<std::mutex> hold(lock);
    open = true;
    changed.notify_all();
}

void StepGate::Shut()
{
    std::lock_guard<std::mutex> hold(lock);
    open = false;
}

int StepGate::Matched()
{
    std::lock_guard<std::mutex> hold(lock);
    return matched;
}

void StepGate::Step(dos::HostStep s, LPCSTR what)
{
    if (s != step)
        return;
    if (letter && (!what || std::toupper(static_cast<unsigned char>(what[0])) != letter))
        return;
    std::unique_lock<std::mutex> hold(lock);
    // Counted before the wait, so Matched already includes a blocked step.
    ++matched;
    changed.wait(hold, [this] { return open; });
}

} // namespace support
