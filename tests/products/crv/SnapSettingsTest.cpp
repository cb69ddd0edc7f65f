/*
 * Pins the text form of the snap settings and the rounding of ticks to their grid. Texts are
 * parsed, printed and parsed again, and the parsed settings then move single ticks. A whole note
 * is 1024 ticks here, and the expected steps and grid lines follow from that.
 */
#include "products/crv/SnapSettings.h"

#include <gtest/gtest.h>

#include <limits>
#include <ostream>

namespace
{
namespace crv_snap_settings_test
{
namespace
{
using crv::QuantizeValue;
using crv::SnapSettings;

// One text and what must come of it: printed is the normal form that toString gives, which may
// differ from text, and step is the grid's width in ticks.
struct TextCase
{
    const char* text;
    bool enabled;
    int resolution;
    int tupletA;
    int tupletB;
    const char* printed;
    int step;
};

// GoogleTest finds this by the type's namespace, so it must stay beside TextCase; without it a
// failing case would be shown as raw bytes.
void PrintTo (const TextCase& c, std::ostream* os) { *os << '"' << c.text << '"'; }

class SnapSettingsText : public ::testing::TestWithParam<TextCase>
{
};

TEST_P (SnapSettingsText, ParsesPrintsAndGivesItsStep)
{
    const auto& c = GetParam();
    const auto settings = SnapSettings::fromString (c.text);

    EXPECT_EQ (settings.enabled, c.enabled);
    EXPECT_EQ (settings.value.resolution, c.resolution);
    EXPECT_EQ (settings.value.tuplet.a, c.tupletA);
    EXPECT_EQ (settings.value.tuplet.b, c.tupletB);
    EXPECT_EQ (settings.toString(), juce::String (c.printed));
    // The step is 1024 / resolution * b / a, rounded down, and does not depend on enabled. For
    // "Eighth@3:2" that is 128 * 2 / 3 = 85, for "off:Quarter@5:4" 256 * 4 / 5 = 204.
    EXPECT_EQ (settings.value.toTicks(), c.step);

    // What is printed reads back as the same text.
    EXPECT_EQ (SnapSettings::fromString (settings.toString()).toString(), settings.toString());
}

// The "off:" prefix is read in either case, but names must match exactly: "quarter" and "Quarter "
// fall back to a sixteenth. A tuplet with a zero, negative or missing part becomes 1:1, while 2:2
// keeps its numbers and is only left out of the printed text.
INSTANTIATE_TEST_SUITE_P (
    Texts,
    SnapSettingsText,
    ::testing::Values (TextCase { "", true, 16, 1, 1, "Sixteenth", 64 },
                       TextCase { "Whole", true, 1, 1, 1, "Whole", 1024 },
                       TextCase { "Half", true, 2, 1, 1, "Half", 512 },
                       TextCase { "Quarter", true, 4, 1, 1, "Quarter", 256 },
                       TextCase { "Eighth", true, 8, 1, 1, "Eighth", 128 },
                       TextCase { "ThirtySecond", true, 32, 1, 1, "ThirtySecond", 32 },
                       TextCase { "SixtyFourth", true, 64, 1, 1, "SixtyFourth", 16 },
                       TextCase { "OFF:Quarter", false, 4, 1, 1, "off:Quarter", 256 },
                       TextCase { "off:", false, 16, 1, 1, "off:Sixteenth", 64 },
                       TextCase { "Eighth@3:2", true, 8, 3, 2, "Eighth@3:2", 85 },
                       TextCase { "off:Quarter@5:4", false, 4, 5, 4, "off:Quarter@5:4", 204 },
                       TextCase { "Eighth@0:2", true, 8, 1, 1, "Eighth", 128 },
                       TextCase { "Eighth@3:-2", true, 8, 1, 1, "Eighth", 128 },
                       TextCase { "Eighth@3", true, 8, 1, 1, "Eighth", 128 },
                       TextCase { "Half@2:2", true, 2, 2, 2, "Half", 512 },
                       TextCase { "Bogus", true, 16, 1, 1, "Sixteenth", 64 },
                       TextCase { "quarter", true, 16, 1, 1, "Sixteenth", 64 },
                       TextCase { "Quarter ", true, 16, 1, 1, "Sixteenth", 64 }));

// Only the name falls back; the tuplet is still written after it. Such a text reads back with
// resolution 16, not 3.
TEST (QuantizeValueText, ResolutionWithoutANameIsWrittenAsSixteenth)
{
    EXPECT_EQ (QuantizeValue (3).toString(), "Sixteenth");
    EXPECT_EQ (QuantizeValue (3, { 3, 2 }).toString(), "Sixteenth@3:2");
}

struct SnapCase
{
    const char* settings;
    int tick;
    int snapped;
};

void PrintTo (const SnapCase& c, std::ostream* os) { *os << c.settings << " " << c.tick; }

class SnapSettingsSnap : public ::testing::TestWithParam<SnapCase>
{
};

// A tick exactly halfway goes up: with a step of 64, 31 moves to 0 and 32 to 64. With the odd step
// 85, 42 is nearer to 0 and 43 nearer to 85. Settings that are off return the tick unchanged.
TEST_P (SnapSettingsSnap, MovesToTheNearestGridLine)
{
    const auto& c = GetParam();
    EXPECT_EQ (SnapSettings::fromString (c.settings).snapToNearest (c.tick), c.snapped) << c.settings << " " << c.tick;
}

// The largest int is one below a multiple of 64, so its nearest line does not fit an int and the
// tick stays. 40 below it, the nearest line is the multiple of 64 underneath, 63 below the largest
// int.
INSTANTIATE_TEST_SUITE_P (Ticks,
                          SnapSettingsSnap,
                          ::testing::Values (SnapCase { "Sixteenth", 0, 0 },
                                             SnapCase { "Sixteenth", 31, 0 },
                                             SnapCase { "Sixteenth", 32, 64 },
                                             SnapCase { "Sixteenth", 95, 64 },
                                             SnapCase { "Sixteenth", 96, 128 },
                                             SnapCase { "Whole", 511, 0 },
                                             SnapCase { "Whole", 512, 1024 },
                                             SnapCase { "Eighth@3:2", 42, 0 },
                                             SnapCase { "Eighth@3:2", 43, 85 },
                                             SnapCase { "off:Sixteenth", 37, 37 },
                                             SnapCase { "off:Whole", 700, 700 },
                                             // Near the top of the range the half step must not wrap around.
                                             SnapCase { "Sixteenth", std::numeric_limits<int>::max(), std::numeric_limits<int>::max() },
                                             SnapCase { "Sixteenth", std::numeric_limits<int>::max() - 40, std::numeric_limits<int>::max() - 63 }));

// A plain TEST may share this name, because the parameterized cases are registered under
// Ticks/SnapSettingsSnap.
TEST (SnapSettingsSnap, GridWithoutAStepLeavesTicksAlone)
{
    const SnapSettings tooFine { true, QuantizeValue (2048) };
    const SnapSettings noResolution { true, QuantizeValue (0) };
    const SnapSettings brokenTuplet { true, QuantizeValue (4, { 0, 3 }) };

    // 1024 / 2048 rounds down to 0, and a step of 0 has no lines to move to.
    EXPECT_EQ (tooFine.value.toTicks(), 0);
    EXPECT_EQ (tooFine.snapToNearest (37), 37);
    EXPECT_EQ (noResolution.snapToNearest (37), 37);
    // A broken tuplet does not switch the grid off: 100 goes to 0, as on a plain quarter grid of
    // 256 ticks, where ticks below 128 go down.
    EXPECT_EQ (brokenTuplet.snapToNearest (100), 0);
}
} // namespace
} // namespace crv_snap_settings_test
} // namespace
