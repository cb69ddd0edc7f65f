#include "engine/platform/Opener.h"

#include "engine/platform/TestHooks.h"

#include <memory>

namespace platform
{
namespace
{
Opener::Interceptor& openerInterceptor()
{
    static Opener::Interceptor instance;
    return instance;
}
} // namespace

void Opener::setInterceptorForTesting (Interceptor interceptor)
{
    openerInterceptor() = std::move (interceptor);
}

bool Opener::open (const juce::File& target)
{
    if (! target.exists())
        return false;

    if (openerInterceptor())
    {
        openerInterceptor() (target);
        return true;
    }

    const auto logPath = TestHooks::read (logVariable);
    if (logPath.isNotEmpty() && juce::File::isAbsolutePath (logPath))
        return juce::File (logPath).appendText (target.getFullPathName() + "\n", false, false, nullptr);

    auto child = std::make_shared<juce::ChildProcess>();
    // No output is wanted: without the flags the opener's output goes nowhere.
    if (! child->start (juce::StringArray { program, target.getFullPathName() }, 0))
        return false;
    // The opener hands the path on and ends; waiting for it on a thread of its own keeps the
    // message thread free and leaves no finished process behind.
    juce::Thread::launch ([child] { child->waitForProcessToFinish (60 * 1000); });
    return true;
}
} // namespace platform
