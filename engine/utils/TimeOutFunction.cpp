#include "engine/utils/TimeOutFunction.h"

namespace utils
{
TimeOutFunction::TimeOutFunction (std::function<void()> function)
    : fn (std::move (function))
{
}

void TimeOutFunction::setFunction (std::function<void()> function)
{
    fn = std::move (function);
}

void TimeOutFunction::timerCallback()
{
    // Stopped first: the function may start the timer again, or end its owner's interest in it.
    stopTimer();

    if (fn)
        fn();
}
} // namespace utils
