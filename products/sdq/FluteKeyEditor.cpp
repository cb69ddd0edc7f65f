/*
 * Shows the flute key as a label and swaps in a text field while the key is being edited. The
 * `editing` flag decides which of the two is active. Return, loss of focus and a click outside all
 * commit through fixAndCommit(), while Escape drops the text. Every way out passes through
 * endEditing(), and the flag makes a second attempt to finish harmless.
 */
#include "products/sdq/FluteKeyEditor.h"

#include "engine/gfx/FontTable.h"
#include "engine/music/Pitch.h"
#include "products/sdq/SdqConstants.h"

namespace sdq
{
FluteKeyEditor::FluteKeyLabel::FluteKeyLabel (FluteKeyEditor& editorToServe, SdqState stateToShare)
    : owner (editorToServe), state (std::move (stateToShare))
{
    // The handle is a member because a listener stays attached only to the ValueTree object it was
    // added to.
    listenedTree = state.getTree();
    listenedTree.addListener (this);
}

FluteKeyEditor::FluteKeyLabel::~FluteKeyLabel()
{
    listenedTree.removeListener (this);
}

void FluteKeyEditor::FluteKeyLabel::paint (juce::Graphics& g)
{
    const auto area = getLocalBounds().toFloat();
    g.setColour (SdqConstants::kColorCream);
    g.fillRoundedRectangle (area, 3.0f);
    g.setColour (SdqConstants::kColorDarkWood);
    g.drawRoundedRectangle (area.reduced (0.5f), 3.0f, 1.0f);
    gfx::setFont (g, gfx::fontStyle (25));
    g.drawText (state.getTransposeFluteKey().toString(), getLocalBounds(), juce::Justification::centred, true);
}

void FluteKeyEditor::FluteKeyLabel::mouseDown (const juce::MouseEvent&)
{
    owner.showEditor();
}

void FluteKeyEditor::FluteKeyLabel::valueTreePropertyChanged (juce::ValueTree&, const juce::Identifier& property)
{
    // While editing, the label is hidden, and endEditing() repaints it anyway.
    if (property == SdqState::transposeFluteKey && ! owner.isEditing())
        repaint();
}

FluteKeyEditor::FluteKeyTextEditor::FluteKeyTextEditor()
{
    setMultiLine (false);
    setJustification (juce::Justification::centred);
    setFont (gfx::getFont (gfx::fontStyle (25)));
    setColour (juce::TextEditor::backgroundColourId, juce::Colours::white);
    setColour (juce::TextEditor::textColourId, juce::Colours::black);
    setColour (juce::CaretComponent::caretColourId, juce::Colours::black);
    setColour (juce::TextEditor::outlineColourId, juce::Colours::black);
    setColour (juce::TextEditor::focusedOutlineColourId, juce::Colours::black);
}

FluteKeyEditor::OutsideMouseListener::OutsideMouseListener (FluteKeyEditor& owner)
{
    watcher.setTarget (&owner);
    watcher.onClickOutside = [&owner] {
        // A click on something that takes no focus leaves the field focused, so onFocusLost would
        // not fire; this commits in that case. The lambda refers to the owner, which must
        // therefore outlive this listener.
        if (owner.isEditing() && owner.getTextEditor().hasKeyboardFocus (true))
            owner.fixAndCommit();
    };
}

FluteKeyEditor::FluteKeyEditor (SdqState stateToShare) : state (std::move (stateToShare))
{
    addAndMakeVisible (label);
    addChildComponent (textEditor);
    textEditor.onReturnKey = [this] { fixAndCommit(); };
    textEditor.onEscapeKey = [this] { cancelEditing(); };
    // The focus also goes when Escape or Return hide the field; by then editing has ended.
    textEditor.onFocusLost = [this] {
        if (editing)
            fixAndCommit();
    };
}

FluteKeyEditor::~FluteKeyEditor() = default;

void FluteKeyEditor::showEditor()
{
    // A second call would overwrite what the user has typed with the stored key.
    if (editing)
        return;
    editing = true;
    textEditor.setText (state.getTransposeFluteKey().toString(), false);
    label.setVisible (false);
    textEditor.setVisible (true);
    repaint();
    // Focus is taken after the current event has been handled. By then the component may be
    // deleted or editing may be over, so both are checked.
    juce::MessageManager::callAsync ([self = juce::Component::SafePointer<FluteKeyEditor> (this)] {
        if (self == nullptr || ! self->editing)
            return;
        self->textEditor.grabKeyboardFocus();
        self->textEditor.selectAll();
    });
}

void FluteKeyEditor::fixAndCommit()
{
    if (! editing)
        return;

    auto text = textEditor.getText();
    // Only the first letter is raised: "g3" becomes "G3", and "bb3" becomes "Bb3" with its flat
    // sign intact. An empty field counts as the reference key.
    text = text.isEmpty() ? juce::String ("F#4") : text.substring (0, 1).toUpperCase() + text.substring (1);
    auto pitch = music::Pitch::fromString (text);
    // An octave that reads as 0 is replaced by 4, so octave 0 can never be committed.
    if (pitch.getOctave() == 0)
        pitch.setOctave (4);

    // The pitch's own spelling is stored, not the typed text.
    const auto key = pitch.toString();
    textEditor.setText (key, false);
    // Editing ends before the write, so the label hears the new key as a shown one.
    endEditing();
    state.setTransposeFluteKey (key);
}

void FluteKeyEditor::cancelEditing()
{
    // The typed text stays in the hidden field; showEditor() replaces it with the stored key next
    // time.
    if (editing)
        endEditing();
}

void FluteKeyEditor::endEditing()
{
    // Cleared before the field is hidden, because hiding it loses the focus and onFocusLost would
    // otherwise commit, even after Escape.
    editing = false;
    textEditor.setVisible (false);
    label.setVisible (true);
    label.repaint();
    repaint();
}

void FluteKeyEditor::resized()
{
    label.setBounds (getLocalBounds());
    // The one-pixel margin leaves room for the frame that paintOverChildren() draws.
    textEditor.setBounds (getLocalBounds().reduced (1));
}

void FluteKeyEditor::paintOverChildren (juce::Graphics& g)
{
    if (! editing)
        return;
    g.setColour (juce::Colours::black);
    g.drawRoundedRectangle (getLocalBounds().toFloat().reduced (0.5f), 3.0f, 1.0f);
}

void FluteKeyEditor::focusGained (FocusChangeType)
{
    if (! editing)
        return;
    // Focus given to this component during editing is passed on to the field, where the typing
    // goes.
    textEditor.grabKeyboardFocus();
    textEditor.selectAll();
}
} // namespace sdq
