#include "products/qwl/QwlPedalDiagram.h"
#include "products/qwl/QwlPedalboard.h"
#include "support/GestureDriver.h"
#include "support/Pixels.h"

#include <gtest/gtest.h>

namespace qwl
{
namespace
{
namespace qwl_pedalboard_gui_test
{
// The pedalboard as the window sizes it: sliders 70 high over the 30-pixel name strip.
struct QwlPedalboardGuiTest : ::testing::Test
{
    QwlPedalboardGuiTest()
    {
        state.getTree().setProperty (QwlState::pedaling, "##--##-", nullptr); // E major
        board.setSize (220, 100);
    }

    juce::String pedaling() const { return state.getTree()[QwlState::pedaling].toString(); }

    QwlState state;
    QwlPedalboard board { state };
};

TEST_F (QwlPedalboardGuiTest, SlidersStandInPedalOrderWithTheFeetApart)
{
    const int xs[] { 0, 30, 60, 100, 130, 160, 190 };
    for (int i = 0; i < 7; ++i)
    {
        auto* slider = board.getSlider (QwlPedaling::kPedals[i]);
        ASSERT_NE (slider, nullptr);
        EXPECT_EQ (slider->getBounds(), juce::Rectangle<int> (xs[i], 0, 20, 70)) << QwlPedaling::kPedals[i];
        EXPECT_EQ (slider->getNoteName(), QwlPedaling::kPedals[i]);
    }
    EXPECT_EQ (board.getSlider ("H"), nullptr);
}

// A press in a third of the 70-pixel E slider (third = 23) sets E alone; a press in the zone
// it already is in writes nothing.
TEST_F (QwlPedalboardGuiTest, APressInAThirdOfASliderSetsThatPedal)
{
    quill::test::GestureDriver mouse (board);
    const struct
    {
        float y;
        const char* pedaling;
        QwlPedalPosition position;
    } presses[] {
        { 22.0f, "##-b##-", QwlPedalPosition::flat },    { 22.9f, "##-b##-", QwlPedalPosition::flat },
        { 23.0f, "##--##-", QwlPedalPosition::natural }, { 45.0f, "##--##-", QwlPedalPosition::natural },
        { 46.0f, "##-###-", QwlPedalPosition::sharp },   { 69.0f, "##-###-", QwlPedalPosition::sharp },
        { 0.0f, "##-b##-", QwlPedalPosition::flat },
    };
    juce::StringArray writes;
    struct Recorder : juce::ValueTree::Listener
    {
        juce::StringArray& into;
        explicit Recorder (juce::StringArray& w) : into (w) {}
        void valueTreePropertyChanged (juce::ValueTree& t, const juce::Identifier& p) override { into.add (t[p].toString()); }
    } recorder { writes };
    auto tree = state.getTree();
    tree.addListener (&recorder);
    for (const auto& p : presses)
    {
        mouse.click ({ 110.0f, p.y });
        EXPECT_EQ (pedaling(), p.pedaling) << "y " << p.y;
        EXPECT_EQ (board.getSlider ("E")->getPosition(), p.position) << "y " << p.y;
    }
    tree.removeListener (&recorder);
    EXPECT_EQ (writes, juce::StringArray ({ "##-b##-", "##--##-", "##-###-", "##-b##-" })) << "one write per change";
}

// The knob follows any change, through any handle; text that does not read is all natural.
TEST_F (QwlPedalboardGuiTest, SlidersFollowThePedalingWrittenElsewhere)
{
    auto other = state.getTree();
    const struct
    {
        const char* text;
        const char* positions; // as the sliders show them, in pedal order
    } cases[] {
        { "b#-b#-#", "b#-b#-#" },
        { "bbbbbbb", "bbbbbbb" },
        { "##x-##-", "-------" },
        { "##-", "-------" },
        { "#b-#b-#extra", "#b-#b-#" },
    };
    for (const auto& c : cases)
    {
        other.setProperty (QwlState::pedaling, c.text, nullptr);
        juce::String shown;
        for (const auto& name : QwlPedaling::kPedals)
        {
            const auto position = board.getSlider (name)->getPosition();
            shown << (position == QwlPedalPosition::sharp ? "#" : position == QwlPedalPosition::flat ? "b" : "-");
        }
        EXPECT_EQ (shown, c.positions) << c.text;
    }
}

// The board draws a sharp or flat beside a pedal's name, nothing beside a natural one, and
// the slider its knob in the pedal's third.
TEST_F (QwlPedalboardGuiTest, SignsAndKnobsShowThePositions)
{
    state.getTree().setProperty (QwlState::pedaling, "#b-----", nullptr);
    const auto image = quill::test::paintComponent (board, juce::Colours::black);
    const auto whiteIn = [&image] (juce::Rectangle<int> area) {
        return quill::test::countPixels (image, area, [] (juce::Colour c) { return c.getBrightness() > 0.8f; });
    };
    EXPECT_GT (whiteIn ({ 15, 78, 7, 12 }), 6) << "the sharp beside D";
    EXPECT_GT (whiteIn ({ 46, 75, 6, 13 }), 6) << "the flat beside C";
    EXPECT_EQ (whiteIn ({ 76, 75, 7, 14 }), 0) << "nothing beside the natural B";

    // Knobs are the only bright yellow: at the bottom of a sharp slider, the top of a flat one.
    auto& d = *board.getSlider ("D");
    auto& c = *board.getSlider ("C");
    const auto knobIn = [] (const juce::Image& slider, int y0, int y1) {
        return quill::test::countPixels (slider, { 0, y0, 20, y1 - y0 },
                                         [] (juce::Colour p) { return p.getRed() > 180 && p.getBlue() < 140; });
    };
    const auto sharpSlider = quill::test::paintComponent (d, juce::Colours::black);
    const auto flatSlider = quill::test::paintComponent (c, juce::Colours::black);
    EXPECT_GT (knobIn (sharpSlider, 52, 70), 40);
    EXPECT_EQ (knobIn (sharpSlider, 0, 40), 0);
    EXPECT_GT (knobIn (flatSlider, 0, 18), 40);
    EXPECT_EQ (knobIn (flatSlider, 30, 70), 0);
}

// Over a whole drag each zone change calls back once; a drag within the zone does not.
TEST (QwlPedalboardSliderGuiTest, ADragCallsBackOncePerZoneChange)
{
    QwlPedalboardSlider slider;
    slider.setSize (20, 70);
    slider.setNoteName ("G");
    std::vector<std::pair<juce::String, QwlPedalPosition>> calls;
    slider.onChange = [&calls] (juce::String name, QwlPedalPosition position) { calls.emplace_back (name, position); };
    quill::test::GestureDriver mouse (slider);

    slider.setPosition (QwlPedalPosition::flat);
    mouse.drag ({ 10.0f, 2.0f }, { { 10.0f, 20.0f }, { 10.0f, 35.0f }, { 10.0f, 50.0f }, { 10.0f, 69.0f } });
    ASSERT_EQ (calls.size(), 2u);
    EXPECT_EQ (calls[0], std::make_pair (juce::String ("G"), QwlPedalPosition::natural));
    EXPECT_EQ (calls[1], std::make_pair (juce::String ("G"), QwlPedalPosition::sharp));

    calls.clear();
    slider.setPosition (QwlPedalPosition::flat);
    mouse.drag ({ 10.0f, 30.0f }, { { 10.0f, 32.0f }, { 10.0f, 40.0f }, { 10.0f, 25.0f } });
    ASSERT_EQ (calls.size(), 1u);
    EXPECT_EQ (calls[0].second, QwlPedalPosition::natural);

    calls.clear();
    slider.onChange = nullptr;
    mouse.click ({ 10.0f, 60.0f });
    EXPECT_EQ (slider.getPosition(), QwlPedalPosition::sharp) << "moves without a callback too";
}

// The preview's marks: above the line for flat, below for sharp, across it for natural, in
// the cells of D C B | E F G A on a 74 x 26 diagram centred on the card.
TEST (QwlPedalDiagramGuiTest, MarksStandAboveBelowOrAcrossTheLine)
{
    QwlState state;
    state.getTree().setProperty (QwlState::pedaling, "#b-#b-#", nullptr);
    QwlPedalDiagram diagram (state);
    diagram.setSize (100, 50);
    const auto image = quill::test::paintComponent (diagram, juce::Colours::red);
    const auto ox = 13, oy = 12;
    const int cellX[] { ox, ox + 10, ox + 20, ox + 34, ox + 44, ox + 54, ox + 64 };
    const auto black = [&image] (int x, int y) { return juce::Colour (quill::test::argbAt (image, x, y)).getBrightness() < 0.2f; };
    const auto white = [&image] (int x, int y) { return juce::Colour (quill::test::argbAt (image, x, y)) == juce::Colours::white; };
    // Lines one pixel wide on half-pixel edges cover two rows or columns half each.
    const auto inked = [&image] (int x, int y) { return juce::Colour (quill::test::argbAt (image, x, y)).getBrightness() < 0.7f; };
    const char* marks = "#b-#b-#";
    for (int i = 0; i < 7; ++i)
    {
        SCOPED_TRACE (QwlPedaling::kPedals[i]);
        const auto x = cellX[i] + 5;
        const auto above = oy + 4, across = oy + 10, below = oy + 21;
        switch (marks[i])
        {
            case '#': EXPECT_TRUE (black (x, below)); EXPECT_TRUE (white (x, above)); EXPECT_TRUE (white (x, across - 1)); break;
            case 'b': EXPECT_TRUE (black (x, above)); EXPECT_TRUE (white (x, below)); break;
            default: EXPECT_TRUE (black (x, across)); EXPECT_TRUE (black (x, oy + 16)); EXPECT_TRUE (white (x, above)); EXPECT_TRUE (white (x, below));
        }
        EXPECT_TRUE (inked (cellX[i] + 1, oy + 12) && inked (cellX[i] + 1, oy + 13)) << "the base line";
    }
    EXPECT_TRUE (inked (ox + 31, oy + 2) && inked (ox + 32, oy + 2)) << "the bar between the feet";
    EXPECT_TRUE (white (ox + 32, oy - 4));
    EXPECT_TRUE (white (2, 25)) << "the card";
    EXPECT_NE (juce::Colour (quill::test::argbAt (image, 0, 0)), juce::Colours::white) << "rounded corners";

    state.getTree().setProperty (QwlState::pedaling, "-------", nullptr);
    const auto natural = quill::test::paintComponent (diagram, juce::Colours::red);
    EXPECT_TRUE (juce::Colour (quill::test::argbAt (natural, cellX[0] + 5, oy + 21)) == juce::Colours::white);
    EXPECT_TRUE (juce::Colour (quill::test::argbAt (natural, cellX[0] + 5, oy + 10)).getBrightness() < 0.2f);
}
} // namespace qwl_pedalboard_gui_test
} // namespace
} // namespace qwl
