/*
 * Edits one node's value and type in place. The constructor gives the field either a semitone
 * range or whole numbers from 0 to maxValue, wires the callbacks, loads the node and starts the
 * timer that later turns on global mouse listening. Text changes are clamped and written to the
 * node's tree without an undo manager, while leaving the panel goes through onPreSubmit and
 * onSubmit. The handlers share the retired flag, which silences them once retire() has run.
 */
#include "products/nox/lanes/NodePanel.h"

#include "engine/gfx/FontTable.h"
#include "engine/gfx/Numbers.h"
#include "engine/gfx/Shapes.h"
#include "products/nox/lanes/PitchBendMapping.h"

namespace nox::au::nodePanel
{
namespace
{
constexpr float nodePanelMaxSemitones = 2.0f;

float nodePanelClampSemitones (float s)
{
    return juce::jlimit (-nodePanelMaxSemitones, nodePanelMaxSemitones, s);
}
} // namespace

NodePanel::NodePanel (Node n, int max, bool notePerformer)
    : node (std::move (n)), maxValue (max), isNotePerformer (notePerformer)
{
    addAndMakeVisible (valueEditor);
    addAndMakeVisible (typeSwitch);

    if (isNotePerformer)
        valueEditor.configureSemitoneMode (-nodePanelMaxSemitones, nodePanelMaxSemitones, 0.01f, [] (float semitones)
        {
            return midi::formatPitchBendTagLabel (midi::semitonesToPitchBendNpVal (nodePanelClampSemitones (semitones)), true);
        });
    else
        valueEditor.configureIntegerMode (0, maxValue);

    valueEditor.onTextChange = [this] { onTxtValueTextChange(); };
    valueEditor.onReturnKey = [this]
    {
        if (retired)
            return;

        if (isNotePerformer)
            rewriteFieldFormatted();

        if (onSubmit)
            onSubmit();
    };
    valueEditor.onFocusLost = [this]
    {
        if (isNotePerformer && ! retired)
            rewriteFieldFormatted();
    };

    typeSwitch.onValueChanged = [this] (Node::Type type)
    {
        if (! retired)
            node.setType (type);
    };

    loadInitialState();
    setWantsKeyboardFocus (true);

    timeOut.setFunction ([this]
    {
        if (retired)
            return;

        juce::Desktop::getInstance().addGlobalMouseListener (this);
        // Records that the global listener was really added, so that retire() removes it only in
        // that case.
        listening = true;
    });
    timeOut.startTimer (500);
}

NodePanel::~NodePanel()
{
    retire();
}

// The destructor runs this too; after an earlier call it finds listening false and has nothing
// left to remove.
void NodePanel::retire()
{
    retired = true;
    timeOut.stopTimer();
    onPreSubmit = nullptr;
    onSubmit = nullptr;

    if (listening)
    {
        juce::Desktop::getInstance().removeGlobalMouseListener (this);
        listening = false;
    }
}

void NodePanel::loadInitialState()
{
    const auto value = node.getValue();
    // Set without a change notice, since loading must not write the value back into the node.
    valueEditor.setText (isNotePerformer ? midi::formatPitchBendTagLabel (value, true) : juce::String (value), false);
    valueEditor.selectAll();
    typeSwitch.setVal (node.getType());
}

// Text out of range is clamped: 3.5 counts as 2 semitones, and 200 with a maximum of 127 counts as
// 127.
int NodePanel::getTxtValue() const
{
    if (isNotePerformer)
        return midi::semitonesToPitchBendNpVal (nodePanelClampSemitones (gfx::stringToDouble (valueEditor.getText())));

    return juce::jlimit (0, maxValue, gfx::stringToInt (valueEditor.getText()));
}

void NodePanel::onTxtValueTextChange()
{
    if (retired)
        return;

    const auto text = valueEditor.getText();

    if (isNotePerformer)
    {
        if (text.isEmpty() || text == "+" || text == "-" || text.endsWith ("."))
            return;

        // The field keeps the text as typed, since reformatting would disturb the typing; Return,
        // lost focus or a press outside reformats it.
        node.tree.setProperty (Node::val, getTxtValue(), nullptr);
        return;
    }

    if (text.isEmpty())
        return;

    // With a maximum of 127, typing 200 turns the field into 127 and stores 127. Empty text has
    // already returned above, so the field can be cleared before a new number is typed.
    const auto v = juce::jlimit (0, maxValue, gfx::stringToInt (text));
    // Posts another change, which finds the text as it is now.
    valueEditor.setText (juce::String (v), true);
    node.tree.setProperty (Node::val, v, nullptr);
}

void NodePanel::rewriteFieldFormatted()
{
    valueEditor.setText (midi::formatPitchBendTagLabel (getTxtValue(), true), false);
}

// Global events come from other components with positions relative to those, so both sides are
// compared in screen coordinates.
bool NodePanel::isOutside (const juce::MouseEvent& e) const
{
    return ! getScreenBounds().contains (e.getScreenPosition());
}

void NodePanel::mouseDown (const juce::MouseEvent& e)
{
    // The panel's own mouse events arrive here as well, so presses inside it have to be filtered
    // out by position.
    if (retired || ! listening || ! isOutside (e))
        return;

    if (isNotePerformer)
        rewriteFieldFormatted();

    if (onPreSubmit)
        onPreSubmit();
}

void NodePanel::mouseUp (const juce::MouseEvent& e)
{
    if (retired || ! listening || ! isOutside (e))
        return;

    if (onSubmit)
        onSubmit();
}

void NodePanel::paint (juce::Graphics& g)
{
    const auto area = getLocalBounds().toFloat();
    g.setColour (juce::Colour (0xff666666));
    gfx::fillRoundedRect (g, area, 2.0f, true, true, true, true);
    g.setColour (juce::Colour (0xff000000));
    gfx::drawRoundedRect (g, area, 2.0f, 1.0f, true, true, true, true);

    g.setColour (juce::Colours::white);
    gfx::setFont (g, gfx::fontStyle (7));
    g.drawText ("Edit node", juce::Rectangle<int> (4, 4, juce::jmax (0, getWidth() - 8), 20),
                juce::Justification::centredLeft, true);
}

void NodePanel::resized()
{
    // Semitone texts can carry a sign and decimals, so they get the wider field.
    valueEditor.setBounds (10, 30, isNotePerformer ? 48 : 30, 25);
    typeSwitch.setBounds (10, 65, 85, 30);
}
} // namespace nox::au::nodePanel
