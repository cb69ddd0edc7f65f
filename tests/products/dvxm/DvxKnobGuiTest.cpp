// The key modulation dial driven with the mouse through its window: which option a point
// picks, what a drag writes into the tool's state, when it transposes, and what it shows.
#include "products/dvxm/DvxColours.h"
#include "products/dvxm/DvxKnob.h"
#include "support/GestureDriver.h"
#include "support/TestEnvironment.h"

#include <gtest/gtest.h>

#include <cmath>

namespace dvxm
{
namespace
{
namespace dvx_knob_gui_test
{
struct CountingTool : IDrumlish
{
    int applies = 0;
    void apply (bool fromDial) override
    {
        EXPECT_TRUE (fromDial);
        ++applies;
    }
    void insertSignature() override {}
    void play() override {}
    comm::Comm* getComm() const override { return nullptr; }
};

// A point `radius` pixels from the centre at `degrees` clockwise from the top.
juce::Point<float> pointAtAngle (juce::Point<float> centre, double degrees, double radius = 60.0)
{
    const auto a = juce::degreesToRadians (degrees);
    return { (float) (centre.x + radius * std::sin (a)), (float) (centre.y - radius * std::cos (a)) };
}

struct DvxKnobGuiTest : ::testing::Test
{
    juce::ValueTree tree { DvxState::type };
    CountingTool tool;
    std::unique_ptr<DvxKnob> knob;
    std::unique_ptr<quill::test::GestureDriver> driver;

    void open()
    {
        knob = std::make_unique<DvxKnob> (tool, DvxState (tree));
        knob->setSize (160, 160);
        driver = std::make_unique<quill::test::GestureDriver> (*knob);
    }

    void TearDown() override
    {
        driver.reset();
        knob.reset();
    }

    juce::Point<float> option (int index) const { return pointAtAngle ({ 80.0f, 80.0f }, index * 24.0); }

    // One drag of the needle, pressed at the centre (a press alone does nothing), through
    // the options.
    void dragThrough (std::initializer_list<int> options)
    {
        driver->press ({ 80.0f, 80.0f });
        for (auto o : options)
            driver->dragTo (option (o));
        driver->release();
    }
};
} // namespace dvx_knob_gui_test

using dvx_knob_gui_test::DvxKnobGuiTest;
using dvx_knob_gui_test::pointAtAngle;

TEST (DvxKnobAngleTest, PointsPickTheNearestOptionWithHalvesGoingOn)
{
    // Exactly between two options (12 degrees is half of the 24 between them) the later one.
    const auto step = juce::MathConstants<double>::twoPi / DvxKnob::numOptions;
    struct HalfCase { double steps; int option; };
    const HalfCase halves[] { { 0.5, 1 }, { 7.5, 8 }, { 14.5, 0 }, { 0.0, 0 }, { 0.4999, 0 }, { 14.4999, 14 } };
    for (const auto& c : halves)
        EXPECT_EQ (DvxKnob::optionAtAngle (c.steps * step), c.option) << c.steps;

    // Points around the dial, clockwise from the top; -1 degree is just left of the top.
    const juce::Point<float> centre { 80.0f, 80.0f };
    struct Case { double degrees; int option; };
    const Case cases[] {
        { 0.0, 0 }, { 11.9, 0 }, { 12.1, 1 }, { 24.0, 1 }, { -1.0, 0 }, { 348.1, 0 }, { 347.9, 14 },
        { 90.0, 4 }, { 270.0, 11 }, { 336.0, 14 }, { 181.0, 8 },
    };
    for (const auto& c : cases)
        EXPECT_EQ (DvxKnob::optionAt (dvx_knob_gui_test::pointAtAngle (centre, c.degrees), centre), c.option) << c.degrees;

    // Within 10 pixels of the centre nothing is picked.
    EXPECT_FALSE (DvxKnob::optionAt ({ 86.0f, 88.0f }, centre));
    EXPECT_FALSE (DvxKnob::optionAt ({ 80.0f, 70.0f }, centre));
    EXPECT_EQ (DvxKnob::optionAt ({ 80.0f, 69.0f }, centre), 0);
}

TEST_F (DvxKnobGuiTest, IntervalDragsTakeTheLastPressedQuality)
{
    tree.setProperty (DvxState::transposingMode, "Interval", nullptr);
    tree.setProperty (DvxState::lastPressedInterval, "Min3", nullptr);
    open();

    struct Case { int option; const char* interval; };
    const Case cases[] { { 6, "Min6" }, { 4, "Per4" }, { 1, "Per1" }, { 12, "-Min3" }, { 8, "-Min7" } };
    for (const auto& c : cases)
    {
        dragThrough ({ c.option });
        EXPECT_EQ (tree[DvxState::selectedInterval].toString(), c.interval) << c.option;
        EXPECT_EQ (knob->getSelectedOption(), c.option);
    }

    tree.removeProperty (DvxState::lastPressedInterval, nullptr);
    dragThrough ({ 8 });
    EXPECT_EQ (tree[DvxState::selectedInterval].toString(), "-Maj7");

    dragThrough ({ 0 });
    EXPECT_FALSE (tree.hasProperty (DvxState::selectedInterval));
    EXPECT_EQ (knob->getSelectedOption(), 0);
}

TEST_F (DvxKnobGuiTest, AutoPlayTransposesOncePerChangeButNeverOnTheFirstDragEvent)
{
    tree.setProperty (DvxState::autoPlay, true, nullptr);
    open();

    driver->press ({ 80.0f, 80.0f });
    driver->dragTo (option (2));
    EXPECT_EQ (tool.applies, 0); // the first drag event only takes the needle
    EXPECT_EQ (tree[dvx::IDs::selectedKey].toString(), "D_Major");
    driver->dragTo (option (3));
    EXPECT_EQ (tool.applies, 1);
    driver->dragTo (option (3));
    driver->dragTo (pointAtAngle ({ 80.0f, 80.0f }, 3 * 24.0 + 5.0)); // still A
    EXPECT_EQ (tool.applies, 1);
    driver->dragTo ({ 82.0f, 84.0f }); // near the centre: ignored
    driver->dragTo (option (5));
    EXPECT_EQ (tool.applies, 2);
    driver->release();

    // The option is remembered from one drag to the next.
    dragThrough ({ 5, 6 });
    EXPECT_EQ (tool.applies, 3);
    EXPECT_EQ (tree[dvx::IDs::selectedKey].toString(), "F#_Major");

    tree.setProperty (DvxState::autoPlay, false, nullptr);
    dragThrough ({ 7, 9, 11 });
    EXPECT_EQ (tool.applies, 3);
    EXPECT_EQ (tree[dvx::IDs::selectedKey].toString(), "Ab_Major");
}

TEST_F (DvxKnobGuiTest, MinorKeysLabelAndWriteMinor)
{
    tree.setProperty (dvx::IDs::knobKeyType, "Minor", nullptr);
    open();
    const juce::StringArray expected { "Cm", "Gm", "Dm", "Am", "Em", "Bm", "F#m", "C#m", "Cbm", "Gbm", "Dbm", "Abm", "Ebm", "Bbm", "Fm" };
    for (int i = 0; i < DvxKnob::numOptions; ++i)
        EXPECT_EQ (knob->getOptionLabel (i), expected[i]);

    dragThrough ({ 6 });
    EXPECT_EQ (tree[dvx::IDs::selectedKey].toString(), "F#_Minor");

    tree.setProperty (DvxState::transposingMode, "Interval", nullptr);
    EXPECT_EQ (knob->getOptionLabel (0), ".");
    EXPECT_EQ (knob->getOptionLabel (7), "7");
    EXPECT_EQ (knob->getOptionLabel (12), "-3");
}

TEST_F (DvxKnobGuiTest, TheHandleFollowsTheStateOnlyToKeysOnTheDial)
{
    tree.setProperty (dvx::IDs::selectedKey, "A_Major", nullptr);
    open();
    EXPECT_EQ (knob->getSelectedOption(), 3);

    struct Case { const char* key; int option; };
    const Case cases[] { { "Bb_Minor", 13 }, { "G#_Major", 13 }, { "Cb_Major", 8 }, { "", 0 } };
    for (const auto& c : cases)
    {
        tree.setProperty (dvx::IDs::selectedKey, c.key, nullptr);
        EXPECT_EQ (knob->getSelectedOption(), c.option) << c.key;
    }

    // Interval mode reads the interval: none means the top option; an unknown one keeps it.
    tree.setProperty (DvxState::selectedInterval, "-Per4", nullptr);
    tree.setProperty (DvxState::transposingMode, "Interval", nullptr);
    EXPECT_EQ (knob->getSelectedOption(), 11);
    tree.setProperty (DvxState::selectedInterval, "Maj9", nullptr);
    EXPECT_EQ (knob->getSelectedOption(), 11);
    tree.removeProperty (DvxState::selectedInterval, nullptr);
    EXPECT_EQ (knob->getSelectedOption(), 0);
}

TEST_F (DvxKnobGuiTest, TheSourceKeyIsMarkedWhereTheStateSays)
{
    tree.setProperty (dvx::IDs::sourceKey, "A_Minor", nullptr);
    tree.setProperty (dvx::IDs::knobKeyType, "Major", nullptr);
    open();

    const auto image = knob->createComponentSnapshot (knob->getLocalBounds());
    auto& plate = knob->getPlate();
    for (int i = 0; i < DvxKnob::numOptions; ++i)
    {
        EXPECT_EQ (knob->optionIsSourceKey (i), i == 3) << i;
        // Beside the label, inside the marker's circle.
        const auto p = plate.getLabelCentre (i).translated (8.0f, 0.0f).toInt();
        EXPECT_EQ (image.getPixelAt (p.x, p.y) == dvx::kByKeyColour, i == 3) << i;
    }

    tree.setProperty (DvxState::transposingMode, "Interval", nullptr);
    EXPECT_FALSE (knob->optionIsSourceKey (3));
    tree.setProperty (DvxState::transposingMode, "Key", nullptr);
    tree.removeProperty (dvx::IDs::sourceKey, nullptr);
    EXPECT_FALSE (knob->optionIsSourceKey (0)); // no source key, not C major by default
}
} // namespace
} // namespace dvxm
