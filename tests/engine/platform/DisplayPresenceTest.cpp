#include "engine/platform/DisplayPresence.h"
#include "support/ScopedEnvironmentVariable.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>

namespace
{
namespace display_presence_test
{
// A process started without a display stays without one: it opens no windows (there is
// nowhere to show them) and leaves the framework no empty name to replace with display :0,
// while a display it was given is kept as it is.
TEST (DisplayPresenceTest, AProcessWithoutANamedDisplayOpensNone)
{
    struct Case
    {
        const char* what;
        std::optional<juce::String> display;
        bool shows;
    };
    const Case cases[] {
        { "no DISPLAY", std::nullopt, false },
        { "an empty DISPLAY", juce::String(), false },
        { "a display named", ":7", true },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.what);
        const quill::test::ScopedEnvironmentVariable display ("DISPLAY", c.display);
        platform::keepOffUnnamedDisplay();
        EXPECT_EQ (platform::hasDisplay(), c.shows);
        // Twice is the same as once: the framework's helpers may call it again.
        platform::keepOffUnnamedDisplay();
        EXPECT_EQ (platform::hasDisplay(), c.shows);

        const char* name = std::getenv ("DISPLAY");
        ASSERT_NE (name, nullptr);
        if (c.shows)
            EXPECT_EQ (juce::String (name), *c.display);
        else
            EXPECT_FALSE (juce::String (name).isEmpty()) << "the framework opens :0 for an empty name";
    }
}
} // namespace display_presence_test
} // namespace
