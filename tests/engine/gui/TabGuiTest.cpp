/*
 * Checks a tab's two-state toggle and its painting. RecordingTab overrides two hooks of gui::Tab
 * to keep the content area and the state changes it is handed, so the tests can compare them after
 * a toggle or after painting into an off-screen image. The content area is recorded during
 * painting, so each check of it follows a paintComponent call.
 */
#include "engine/gui/Tab.h"
#include "support/Pixels.h"
#include "support/TestEnvironment.h"

#include <gtest/gtest.h>

#include <vector>

namespace
{
namespace tab_gui_test
{
namespace
{
using State = gui::Tab::State;

struct RecordingTab : gui::Tab
{
    void paintTabContent (juce::Graphics&, juce::Rectangle<float>& area) override { content = area; }
    void stateChanged (State s) override { changes.push_back (s); }

    juce::Rectangle<float> content;
    std::vector<State> changes;
};

// Blending rounds; a step or two either way is the same colour.
bool near (juce::Colour a, juce::Colour b)
{
    // The channels are bytes that promote to int, so a difference can be negative and needs
    // std::abs.
    return std::abs (a.getRed() - b.getRed()) <= 2 && std::abs (a.getGreen() - b.getGreen()) <= 2
           && std::abs (a.getBlue() - b.getBlue()) <= 2 && std::abs (a.getAlpha() - b.getAlpha()) <= 2;
}
} // namespace

TEST (TabTest, ToggleSwapsTheTwoStatesAndLeavesAnyOtherValueAlone)
{
    struct Case
    {
        State from, to;
        std::vector<State> reported;
    };
    // The value 2 is neither of the two states, so its row expects no change and an empty list of
    // reports.
    const Case cases[] {
        { State::notSelected, State::selected, { State::selected } },
        { State::selected, State::notSelected, { State::notSelected } },
        { static_cast<State> (2), static_cast<State> (2), {} },
    };

    for (const auto& c : cases)
    {
        RecordingTab tab;
        tab.state = c.from;
        tab.toggleState();
        EXPECT_EQ (tab.state, c.to) << (int) c.from;
        EXPECT_EQ (tab.changes, c.reported) << (int) c.from;
    }
}

TEST (TabTest, ASelectedTabIsLitAndItsContentSitsOnePixelLowerAndRight)
{
    RecordingTab tab;
    tab.setBounds (0, 0, 60, 24);

    auto image = quill::test::paintComponent (tab);
    quill::test::saveArtifact (image, "tab-unselected");
    EXPECT_EQ (tab.content, juce::Rectangle<float> (0, 0, 60, 24));
    EXPECT_EQ (quill::test::argbAt (image, 30, 12), 0xff666666u) << "filled in the tab's colour";
    EXPECT_TRUE (near (image.getPixelAt (0, 0), juce::Colour (0xff666666).overlaidWith (juce::Colour (0x66000000))))
        << "square upper corner under the outline";
    EXPECT_EQ (image.getPixelAt (0, 23).getAlpha(), 0) << "rounded lower corner";
    EXPECT_EQ (image.getPixelAt (59, 23).getAlpha(), 0);

    tab.state = State::selected;
    image = quill::test::paintComponent (tab);
    quill::test::saveArtifact (image, "tab-selected");
    // The size stays 60 by 24 while the origin moves from (0, 0) to (1, 1): the area is shifted,
    // not shrunk.
    EXPECT_EQ (tab.content, juce::Rectangle<float> (1, 1, 60, 24));
    // White at alpha 0x66 covers 40 percent, so each channel goes from 102 to about 102 * 0.6 +
    // 255 * 0.4 = 163.
    EXPECT_TRUE (near (image.getPixelAt (30, 12), juce::Colour (0xff666666).overlaidWith (juce::Colour (0x66ffffff))));
    EXPECT_EQ (quill::test::argbAt (image, 1, 12), 0xff666666u) << "the light leaves a two-pixel rim";

    tab.colour = juce::Colour (0xff2266aa);
    // Unselected again, because the light of the selected state would change the plain colour
    // compared below.
    tab.state = State::notSelected;
    image = quill::test::paintComponent (tab);
    EXPECT_EQ (quill::test::argbAt (image, 30, 12), 0xff2266aau);
}
} // namespace tab_gui_test
} // namespace
