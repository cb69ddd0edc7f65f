/*
 * Drives a check box with made-up mouse presses and simulated clicks, then samples single pixels
 * of its painted image. A click only passes the wanted state to onChange, and the shown state
 * changes when the owner calls setState. The paint test relies on that call to bring up each of
 * the three looks.
 */
#include "engine/ui/CheckBox.h"
#include "support/Pixels.h"
#include "support/TestEnvironment.h"

#include <gtest/gtest.h>

#include <optional>

namespace
{
namespace check_box_gui_test
{
namespace
{
using State = ui::CheckBox::State;

// The current and the pressed position are both (5, 5) and the click count is 1, so the event is a
// plain left press without a drag.
juce::MouseEvent pressOn (juce::Component& component)
{
    const auto now = juce::Time::getCurrentTime();
    return juce::MouseEvent (juce::Desktop::getInstance().getMainMouseSource(), { 5, 5 },
                             juce::ModifierKeys (juce::ModifierKeys::leftButtonModifier),
                             juce::MouseInputSource::defaultPressure, 0.0f, 0.0f, 0.0f, 0.0f, &component, &component,
                             now, { 5, 5 }, now, 1, false);
}

// The alpha limit keeps transparent pixels out: transparent black has a brightness of 0 and would
// otherwise count as a mark.
bool isDark (juce::Colour c) { return c.getBrightness() < 0.5f && c.getAlpha() > 200; }
} // namespace

TEST (CheckBoxTest, AClickReportsTheWantedStateAndLeavesTheBoxAsItIs)
{
    struct Case
    {
        State shown;
        bool byKeyboard;
        State reported;
    };
    // Mouse and keyboard must agree: checked asks for unchecked, and the other two states ask for
    // checked.
    const Case cases[] {
        { State::checked, false, State::unchecked },
        { State::unchecked, false, State::checked },
        { State::mixed, false, State::checked }, // a mixed box asks to become checked
        { State::checked, true, State::unchecked },
        { State::mixed, true, State::checked },
    };

    for (const auto& c : cases)
    {
        ui::CheckBox box;
        box.setState (c.shown);
        // Stays empty until a report comes, so a missing report cannot pass for a state.
        std::optional<State> reported;
        int reports = 0;
        box.onChange = [&] (State s) { reported = s; ++reports; };

        if (c.byKeyboard)
            box.simulateClick();
        else
            box.mouseDown (pressOn (box));

        EXPECT_EQ (reports, 1);
        EXPECT_EQ (reported, c.reported) << (int) c.shown;
        EXPECT_EQ (box.getState(), c.shown) << "only the owner changes the state";
    }

    ui::CheckBox withoutCallback;
    EXPECT_EQ (withoutCallback.getState(), State::unchecked) << "a new box is unchecked";
    // No onChange is set here, so both ways of clicking must do without one and still leave the
    // state alone.
    withoutCallback.mouseDown (pressOn (withoutCallback));
    withoutCallback.simulateClick();
    EXPECT_EQ (withoutCallback.getState(), State::unchecked);
}

TEST (CheckBoxTest, PaintsATickForCheckedADashForMixedAndNothingForUnchecked)
{
    struct Case
    {
        State state;
        const char* name;
        bool tick, dash;
    };
    const Case cases[] {
        { State::unchecked, "check-box-unchecked", false, false },
        { State::checked, "check-box-checked", true, false },
        { State::mixed, "check-box-mixed", false, true },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        ui::CheckBox box;
        box.setBounds (0, 0, 20, 20);
        box.setState (c.state);
        const auto image = quill::test::paintComponent (box, juce::Colours::grey);
        quill::test::saveArtifact (image, c.name);

        // This pixel lies clear of the tick and the dash, so it must be white in all three states.
        EXPECT_EQ (quill::test::argbAt (image, 6, 4), 0xffffffffu) << "white inside";
        // The outline is stroked on the box's own edge, so half of it covers the edge pixels.
        EXPECT_LT (image.getPixelAt (10, 0).getBrightness(), 0.7f) << "the outline";
        EXPECT_LT (image.getPixelAt (0, 10).getBrightness(), 0.7f);
        // On both strokes of the tick; the dash along the middle row.
        EXPECT_EQ (isDark (image.getPixelAt (7, 12)), c.tick);
        EXPECT_EQ (isDark (image.getPixelAt (14, 6)), c.tick);
        // Both ends of the middle row must be dark for a dash. A tick may cross the row but must
        // not darken both points.
        EXPECT_EQ (isDark (image.getPixelAt (4, 10)) && isDark (image.getPixelAt (16, 10)), c.dash);
    }

    ui::CheckBox coloured;
    coloured.setBounds (0, 0, 20, 20);
    coloured.colour = juce::Colour (0xff0000ff);
    coloured.setState (State::mixed);
    const auto image = quill::test::paintComponent (coloured);
    // The centre of the box lies inside the dash, so the pixel has the exact colour with no
    // blending from an edge.
    EXPECT_EQ (quill::test::argbAt (image, 10, 10), 0xff0000ffu) << "the mark in the box's colour";
}
} // namespace check_box_gui_test
} // namespace
