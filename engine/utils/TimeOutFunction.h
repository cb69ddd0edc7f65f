#pragma once

#include <juce_events/juce_events.h>

#include <functional>

namespace utils
{
// A one-shot message-thread timer: started with startTimer (ms), it runs its function once,
// after that delay, and stops. Destroying it before then cancels the call.
class TimeOutFunction : public juce::Timer
{
public:
    TimeOutFunction() = default;
    explicit TimeOutFunction (std::function<void()> function);

    void setFunction (std::function<void()> function);
    void timerCallback() override;

private:
    std::function<void()> fn;
};
} // namespace utils
