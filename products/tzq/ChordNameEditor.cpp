/*
 * Sets up the look of a centred one-line text field and reports both Return and loss of focus
 * through one callback.
 */
#include "products/tzq/ChordNameEditor.h"

namespace tzq
{
ChordNameEditor::ChordNameEditor()
{
    setMultiLine (false);
    setJustification (juce::Justification::centred);
    setColour (backgroundColourId, juce::Colour (0xffffffff));
    setColour (textColourId, juce::Colour (0xff111111));
    setColour (highlightColourId, juce::Colour (0xff666666));
    setColour (highlightedTextColourId, juce::Colour (0xffffffff));
    setColour (outlineColourId, juce::Colour (0xffcccccc));
    setColour (focusedOutlineColourId, juce::Colours::lightgrey);
    setColour (juce::CaretComponent::caretColourId, juce::Colours::black);
    setFontHeight (26.0f);

    // onCommit is looked up at the time of the call, so the owner can set it after construction.
    const auto commit = [this] {
        if (onCommit != nullptr)
            onCommit();
    };
    onReturnKey = commit;
    onFocusLost = commit;
}

void ChordNameEditor::enablementChanged()
{
    juce::TextEditor::enablementChanged();
    // The second flag covers the child components, which would otherwise still catch clicks.
    setInterceptsMouseClicks (isEnabled(), isEnabled());
}

void ChordNameEditor::setFontHeight (float height)
{
    // The look-and-feel finds an installed face for "Arial" when it is missing.
    const juce::Font font ("Arial", "Bold", height);
    setFont (font);
    // setFont alone affects only text entered later; this changes the text already there.
    applyFontToAllText (font);
}
} // namespace tzq
