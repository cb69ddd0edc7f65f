// A tool window holding every gadget control and both drop-downs with their lists open, on
// the screen under Xvfb; the screenshot is kept (test binary folder / artifacts).
#include "engine/gadget/Gadget2.h"
#include "engine/gadget/GadgetButton.h"
#include "engine/gadget/GadgetKnob.h"
#include "engine/gadget/GadgetLed.h"
#include "engine/gadget/GadgetMainButton.h"
#include "engine/product/Product.h"
#include "engine/gui/Combo.h"
#include "engine/ui/Combo.h"
#include "support/Pixels.h"
#include "support/TestEnvironment.h"

#include <gtest/gtest.h>

namespace
{
namespace gadget_controls_demo_gui_test
{
namespace
{
class ControlsTool : public Product
{
public:
    juce::String getCode() const override { return "CTL"; }
    juce::String getInternalName() const override { return "Controls"; }
    juce::String getDisplayName() const override { return "Controls"; }
};

// Puts each control into a fixed state in the constructor, so that a single screenshot shows them
// side by side. The members are public because the test opens the drop-downs and asks for their
// screen positions directly.
class ControlsWindow : public Gadget2
{
public:
    explicit ControlsWindow (GadgetState state) : Gadget2 (state)
    {
        setBodyWidth (460);
        setBodyHeight (330);
        setGradient (juce::Colour (0xff5a5a5a), juce::Colour (0xff2c2c2c));

        mainButton.setBgGradient ({ juce::Colour (0xfff9d023), 0, 0, juce::Colour (0xffb08a00), 0, 110, false });
        for (auto* c : std::initializer_list<juce::Component*> { &mainButton, &push, &lit, &disabledLit, &knob, &ledGrey,
                                                                 &ledCustom, &ledYellow, &ledRed, &secondCombo, &firstCombo })
            addAndMakeVisible (c);

        push.text = "Push";
        lit.text = "Toggle";
        lit.mode = GadgetButton::Mode::toggle;
        lit.activeColour = GadgetButton::Colors::lightGreen;
        // Lights the button without a mouse event, so neither a click nor a held press is needed
        // for the picture.
        lit.setPressed (true);
        lit.setRoundBorders (true, false, false, true);
        disabledLit.text = "Off";
        disabledLit.enabled = false;
        disabledLit.activeColour = GadgetButton::Colors::orange;
        // Disabled and lit at once, a combination that a press cannot produce because a disabled
        // button ignores it.
        disabledLit.setPressed (true);

        // Set before attaching, so the knob has a level to take over from the start.
        knobState.setProperty ("level", 0.7, nullptr);
        knob.attachValueTreeProperty (knobState, "level");
        // ledGrey gets no call here and shows the status an LED starts with.
        ledCustom.setStatus (GadgetLed::Status::custom);
        ledYellow.setStatus (GadgetLed::Status::yellow);
        ledRed.setStatus (GadgetLed::Status::red);

        // Only the first entry spells out std::pair; the element type is deduced from it and the
        // other braces convert to it. Both drop-downs receive the same ids and texts.
        for (auto [id, text] : { std::pair { "q", "Quarter" }, { "e", "Eighth" }, { "s", "Sixteenth" } })
        {
            secondCombo.addItem (id, text);
            firstCombo.addOption (id, text);
        }
        secondCombo.setOffValueId ("q");
        // The two drop-downs select different entries, Eighth here and Sixteenth below, so they
        // can be told apart in the screenshot.
        secondCombo.setSelectedIdLocally ("e");
        firstCombo.setSelectedId ("s");
        // Places the controls now that all are set up, without waiting for a later resize.
        afterResized();
    }

    void afterResized() override
    {
        const auto area = getBodyClientArea().toNearestInt();
        mainButton.setBounds (area.getX(), area.getY() + 20, 146, 148);
        push.setBounds (area.getX() + 160, area.getY() + 30, 70, 24);
        lit.setBounds (area.getX() + 235, area.getY() + 30, 70, 24);
        disabledLit.setBounds (area.getX() + 310, area.getY() + 30, 70, 24);
        knob.setBounds (area.getX() + 160, area.getY() + 70, 40, 40);
        // A step of 26 with a width of 22 leaves 4 pixels between the LEDs, at offsets 215, 241,
        // 267 and 293.
        for (int i = 0; i < 4; ++i)
            std::array<GadgetLed*, 4> { &ledGrey, &ledCustom, &ledYellow, &ledRed }[(std::size_t) i]->setBounds (
                area.getX() + 215 + i * 26, area.getY() + 80, 22, 22);
        // The drop-downs span offsets 160 to 270 and 290 to 400, which leaves room for both lists
        // to hang open next to each other.
        secondCombo.setBounds (area.getX() + 160, area.getY() + 130, 110, 20);
        firstCombo.setBounds (area.getX() + 290, area.getY() + 130, 110, 22);
    }

    void paintOverlays (juce::Graphics& g) override
    {
        g.setColour (juce::Colours::white);
        paintOverlayTitle (g, "Controls");
    }

    // Declared before the knob that is attached to it, so it is built first and destroyed last.
    juce::ValueTree knobState { "KNOB" };
    GadgetMainButton mainButton;
    GadgetButton push, lit, disabledLit;
    GadgetKnob knob;
    GadgetLed ledGrey, ledCustom, ledYellow, ledRed;
    ui::Combo secondCombo;
    gui::Combo firstCombo;
};

TEST (GadgetControlsDemoTest, EveryControlAndBothOpenListsOnScreen)
{
    juce::ValueTree state ("DEMO_STATE");
    // The position must be in the state before the window is constructed from it. The captured
    // area starts at (90, 90), 10 pixels up and left of this point.
    state.setProperty (GadgetState::x, 100, nullptr);
    state.setProperty (GadgetState::y, 100, nullptr);
    ControlsTool tool;
    ControlsWindow window (state);
    tool.showGadget (&window, state);
    quill::test::pumpMessagesFor (200);

    window.secondCombo.showPopUpMenu();
    window.firstCombo.showPopUp();
    const juce::Rectangle<int> area { 90, 90, 490, 420 };
    const auto secondList = window.secondCombo.getPopUpMenu()->getScreenBounds();
    const auto firstList = window.firstCombo.getMenu().getScreenBounds();
    EXPECT_EQ (secondList.getPosition(), window.secondCombo.getScreenBounds().getBottomLeft());
    // The first list hangs 2 pixels right of and below the corner of its box, while the second
    // starts exactly at the corner.
    EXPECT_EQ (firstList.getPosition(), window.firstCombo.getScreenBounds().getBottomLeft() + juce::Point<int> (2, 2));
    // Subtracting the area's position turns screen coordinates into pixels of the captured image.
    // The points sit a few pixels inside the right edge of each list.
    const auto inSecond = juce::Point<int> (secondList.getRight() - 3, secondList.getBottom() - 3) - area.getPosition();
    const auto inFirst = juce::Point<int> (firstList.getRight() - 5, firstList.getY() + 10) - area.getPosition();

    // Both lists show on top of the window: the second generation's dark list, the first
    // generation's grey rows (waiting for the screen, as the machine may be busy).
    juce::Image shot;
    // Each attempt overwrites shot, and a timeout is only an EXPECT failure, so the last capture
    // is still saved and shows what was on the screen.
    EXPECT_TRUE (quill::test::pumpMessagesUntil ([&] {
        shot = quill::test::captureScreen (area);
        return shot.isValid() && shot.getPixelAt (inSecond.x, inSecond.y) == juce::Colour (0xff333333)
               && shot.getPixelAt (inFirst.x, inFirst.y) == juce::Colour (0xff666666);
    }, 5000));
    quill::test::saveArtifact (shot, "gadget-controls");
}
} // namespace
} // namespace gadget_controls_demo_gui_test
} // namespace
