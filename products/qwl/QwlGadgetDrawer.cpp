/*
 * Ties five on/off buttons, the beams row and the line row to one shared state tree and sets them
 * out under painted headings. The constructor does all the wiring, so no code here copies values
 * between controls and state afterwards. Headings come from paint() and controls from resized(),
 * both with fixed coordinates: each row of controls sits 25 pixels below its heading, so move the
 * two together.
 */
#include "products/qwl/QwlGadgetDrawer.h"

#include "engine/gfx/FontTable.h"
#include "products/qwl/QwlConstants.h"
#include "products/qwl/QwlFlagButton.h"

namespace qwl
{
// The order is fixed by resized(), which places the buttons by index. The keys are references, so
// the table does not depend on QwlState's identifiers being constructed first.
const std::array<QwlGadgetDrawer::Toggle, 5> QwlGadgetDrawer::toggles { {
    { "Gliss.", QwlState::writeGlissWord, false },
    { "Slur", QwlState::slur, true },
    { "Write Playback", QwlState::writePlayback, true },
    { "Add Beams", QwlState::nonWrittenAddBeams, true },
    { "Keep Head", QwlState::noSpellKeepNoteHead, false },
} };

QwlGadgetDrawer::QwlGadgetDrawer (QwlState stateToShare)
    : state (std::move (stateToShare)), beamsWidget (std::make_unique<QwlBeamsWidget> (state)), lineTypeWidget (state)
{
    for (size_t i = 0; i < toggles.size(); ++i)
    {
        auto& button = toggleButtons[i];
        button.text = toggles[i].text;
        button.activeColour = Constants::kDrawerButtonColor;
        bindFlagButton (button, state, toggles[i].key, toggles[i].whenAbsent);
        addAndMakeVisible (button);
    }
    addAndMakeVisible (*beamsWidget);
    addAndMakeVisible (lineTypeWidget);
}

void QwlGadgetDrawer::paint (juce::Graphics& g)
{
    g.setColour (juce::Colour (0xff470f13));
    gfx::setFont (g, gfx::FontStyle::style25);
    const auto label = [&g, this] (const char* text, int y, juce::Justification justification) {
        // The box runs from x = 15 to 25 pixels short of the right edge, which is where "TEXT"
        // ends.
        g.drawText (text, juce::Rectangle<int> (15, y, getWidth() - 40, 20), justification, false);
    };
    label ("BEAMS", 10, juce::Justification::centredLeft);
    label ("TEXT", 10, juce::Justification::centredRight);
    label ("NON WRITTEN-OUT", 75, juce::Justification::centredLeft);
    label ("LINES", 140, juce::Justification::centredLeft);
    label ("PLAYBACK", 205, juce::Justification::centredLeft);
}

void QwlGadgetDrawer::resized()
{
    beamsWidget->setBounds (15, 35, 100, 30);
    toggleButtons[0].setBounds (135, 35, 50, 30);
    toggleButtons[3].setBounds (15, 100, 80, 30);
    toggleButtons[4].setBounds (115, 100, 80, 30);
    lineTypeWidget.setBounds (15, 165, 100, 30);
    toggleButtons[1].setBounds (135, 165, 60, 30);
    toggleButtons[2].setBounds (15, 230, 100, 30);
}
} // namespace qwl
