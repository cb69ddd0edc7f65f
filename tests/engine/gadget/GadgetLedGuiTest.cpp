/*
 * Checks an indicator light's colour for each status and how blinking changes it over time. The
 * blink test needs a real window and a running message loop, because it counts the paints that the
 * loop delivers; colours are compared through snapshots taken on the side.
 */
#include "engine/gadget/GadgetLed.h"
#include "support/Pixels.h"
#include "support/TestEnvironment.h"

#include <gtest/gtest.h>

namespace
{
namespace gadget_led_gui_test
{
namespace
{
using quill::test::paintComponent;
using quill::test::pumpMessagesUntil;

TEST (GadgetLedTest, StatusColours)
{
    const std::pair<GadgetLed::Status, juce::uint32> cases[] { { GadgetLed::Status::darkGrey, 0xff555555 },
                                                               { GadgetLed::Status::custom, 0xff00dd37 },
                                                               { GadgetLed::Status::yellow, 0xffffff00 },
                                                               { GadgetLed::Status::red, 0xffff0000 } };
    for (const auto& [status, argb] : cases)
    {
        GadgetLed led;
        led.setStatus (status);
        EXPECT_EQ (led.getShownColour().getARGB(), argb);
    }
    GadgetLed led;
    led.setStatus (GadgetLed::Status::custom);
    led.customColour = juce::Colours::purple;
    EXPECT_EQ (led.getShownColour(), juce::Colours::purple);
}

// Counts the paints and still draws as the base class does, so snapshots of it stay meaningful.
class CountingLed : public GadgetLed
{
public:
    void paint (juce::Graphics& g) override
    {
        ++paints;
        GadgetLed::paint (g);
    }
    int paints = 0;
};

TEST (GadgetLedTest, BlinksEveryHalfSecondAndShowsFullColourWhenStoppedDimmed)
{
    CountingLed led;
    led.setSize (20, 20);
    led.addToDesktop (0);
    led.setVisible (true);
    led.setStatus (GadgetLed::Status::red);
    ASSERT_TRUE (pumpMessagesUntil ([&] { return led.paints > 0; }));
    quill::test::pumpMessagesFor (300); // the window's first exposures
    const auto full = paintComponent (led);

    // Read after the snapshot above, which may itself run paint and raise the count.
    const auto paintsBefore = led.paints;
    led.setStatus (GadgetLed::Status::yellow);
    quill::test::pumpMessagesFor (150);
    EXPECT_EQ (led.paints, paintsBefore) << "setStatus leaves the repaint to the owner";
    // Back to red before blinking starts, so that the dimmed and full colours below compare with
    // the red snapshot.
    led.setStatus (GadgetLed::Status::red);

    const auto started = juce::Time::getMillisecondCounter();
    led.setBlinking (true);
    ASSERT_TRUE (pumpMessagesUntil ([&] { return ! led.isInLitPhase(); }, 2000));
    const auto elapsed = juce::Time::getMillisecondCounter() - started;
    // The bound sits below the nominal 500 ms to leave room for timer jitter; the wait above sets
    // the upper limit at 2000 ms.
    EXPECT_GE (elapsed, 400u);
    EXPECT_TRUE (pumpMessagesUntil ([&] { return led.paints > paintsBefore; }, 500)) << "each phase change repaints";
    EXPECT_EQ (led.getShownColour(), juce::Colour (0xffff0000).withSaturation (0.3f).darker (0.8f));
    EXPECT_NE (paintComponent (led).getPixelAt (10, 10), full.getPixelAt (10, 10));

    led.setBlinking (false);
    // What is drawn depends on both flags: the phase is still unlit, yet a light that no longer
    // blinks shows its full colour.
    EXPECT_FALSE (led.isInLitPhase()) << "the phase is kept";
    EXPECT_EQ (paintComponent (led).getPixelAt (10, 10), full.getPixelAt (10, 10));
}
} // namespace
} // namespace gadget_led_gui_test
} // namespace
