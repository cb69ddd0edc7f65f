/*
 * Checks how stored snap settings become a grid step in ticks, and how positions and durations are
 * rounded to that step. Each case builds its own settings tree, leaving out a property to test its
 * default. The Control key is faked through JUCE's global modifier state, which has to be set
 * before the snap calls that read it.
 */
#include "products/nox/model/SnapSettings.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <gtest/gtest.h>

#include <optional>

namespace nox
{
namespace
{
namespace model_snap_settings_test
{
namespace
{
class SnapSettingsTest : public ::testing::Test
{
protected:
    // The modifier state is static and outlives the fixture, so a held key would leak into the
    // next test.
    void TearDown() override { setControlHeld (false); }

    static void setControlHeld (bool held)
    {
        juce::ModifierKeys::currentModifiers = held ? juce::ModifierKeys (juce::ModifierKeys::ctrlModifier)
                                                    : juce::ModifierKeys();
    }

    // An empty optional or a null text leaves the property out of the tree, which is different
    // from storing false or an empty text.
    static SnapSettings makeSettings (std::optional<bool> enabled, const char* quantize)
    {
        juce::ValueTree tree (SnapSettings::SNAP_SETTINGS);

        if (enabled.has_value())
            tree.setProperty (SnapSettings::enabled, *enabled, nullptr);

        if (quantize != nullptr)
            tree.setProperty (SnapSettings::quantizeValue, quantize, nullptr);

        return SnapSettings (tree);
    }
};

TEST_F (SnapSettingsTest, StepFollowsEnabledFlagAndQuantizeValue)
{
    // A quarter is 256 ticks. A suffix such as @3:2 fits three notes into the time of two, so an
    // eighth gives 128 * 2 / 3 = 85, with the fraction dropped. A missing flag means enabled, and
    // a missing value gives 64.
    const struct
    {
        std::optional<bool> enabled;
        const char* quantize;
        int step;
    } cases[] = {
        { false, "Sixteenth", 0 },
        { true, "Sixteenth", 64 },
        { std::nullopt, "Eighth@3:2", 85 },
        { true, nullptr, 64 },
        { std::nullopt, nullptr, 64 },
        { true, "Quarter@5:4", 204 },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.quantize == nullptr ? "(none)" : c.quantize);
        EXPECT_EQ (makeSettings (c.enabled, c.quantize).toSnapTicks(), c.step);
    }
}

TEST_F (SnapSettingsTest, SnapsDownToTheGridUnlessControlIsHeld)
{
    // With a step of 64, 1000 becomes 15 * 64 = 960. Rounding goes towards zero, so -100 gives -64
    // rather than -128. Durations never fall below one step while snapping is active: 30, 0 and
    // -100 all give 64.
    const struct
    {
        std::optional<bool> enabled;
        bool control;
        int ticks;
        int floor;
        int durationFloor;
    } cases[] = {
        { false, false, 1000, 1000, 1000 },
        { true, false, 1000, 960, 960 },
        { true, true, 1000, 1000, 1000 },
        { true, false, 30, 0, 64 },
        { true, false, 130, 128, 128 },
        { true, false, 64, 64, 64 },
        { true, false, -100, -64, 64 },
        { true, false, 0, 0, 64 },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (juce::String (c.ticks) + (c.control ? " with Control" : ""));
        setControlHeld (c.control);
        const auto settings = makeSettings (c.enabled, "Sixteenth");
        EXPECT_EQ (settings.snapToFloor (c.ticks), c.floor);
        EXPECT_EQ (settings.snapDurationToFloor (c.ticks), c.durationFloor);
    }
}

TEST_F (SnapSettingsTest, HandleSharesItsTree)
{
    auto settings = makeSettings (true, "Quarter");
    // Copied before the change, so reading 512 from the copy shows that it looks at the shared
    // tree and keeps no step of its own.
    const auto copy = settings;
    settings.tree.setProperty (SnapSettings::quantizeValue, "Half", nullptr);
    EXPECT_EQ (copy.toSnapTicks(), 512);
}
} // namespace
} // namespace model_snap_settings_test
} // namespace
} // namespace nox
