/*
 * Puts texts through Snapping::utilSetTicksWithOff on a new tree and checks the two stored
 * properties and the text read back.
 */
#include "products/nox/core/Snapping.h"

#include <gtest/gtest.h>

namespace nox
{
namespace
{
namespace snapping_test
{
namespace
{
TEST (SnappingTest, TicksWithOff)
{
    // Exactly "off" clears enabled. "Off", "none" and empty text leave it true with 0 ticks, which
    // still reads back as "off"; "128 ticks" keeps its leading number.
    const struct
    {
        const char* text;
        bool enabled;
        int ticks;
        const char* readBack;
    } cases[] = {
        { "off", false, 0, "off" },
        { "64", true, 64, "64" },
        { "128 ticks", true, 128, "128" },
        { "none", true, 0, "off" },
        { "", true, 0, "off" },
        { "Off", true, 0, "off" },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.text);
        Snapping snapping { juce::ValueTree (Snapping::SNAPPING) };
        snapping.utilSetTicksWithOff (c.text);
        EXPECT_EQ (static_cast<bool> (snapping.tree[Snapping::enabled]), c.enabled);
        EXPECT_EQ (static_cast<int> (snapping.tree[Snapping::ticks]), c.ticks);
        EXPECT_EQ (snapping.utilGetTicksWithOff(), c.readBack);
    }
}
} // namespace
} // namespace snapping_test
} // namespace
} // namespace nox
