/*
 * Styles a text field so that it blends into a white card until it gets the focus.
 */
#include "products/mrq/MrqChordNameEditor.h"

#include "engine/gfx/FontTable.h"

namespace mrq
{
MrqChordNameEditor::MrqChordNameEditor()
{
    setMultiLine (false);
    setJustification (juce::Justification::centred);
    setColour (backgroundColourId, juce::Colours::white);
    setColour (textColourId, juce::Colour (0xff111111));
    setColour (highlightColourId, juce::Colour (0xff666666));
    setColour (highlightedTextColourId, juce::Colours::white);
    // White on white hides the frame; only the focused field shows its grey one.
    setColour (outlineColourId, juce::Colours::white);
    setColour (focusedOutlineColourId, juce::Colour (0xffd3d3d3));
    setColour (shadowColourId, juce::Colours::black);
    setColour (juce::CaretComponent::caretColourId, juce::Colour (0xff111111));
    // A starting height, which the owner may change afterwards.
    setFontHeight (30.0f);
}

void MrqChordNameEditor::setFontHeight (float height)
{
    // setFont reaches only text entered later, so the text already in the field is restyled
    // separately.
    const auto font = gfx::getFont (gfx::FontStyle::style25).withHeight (height);
    setFont (font);
    applyFontToAllText (font);
}
} // namespace mrq
