/*
 * Shows one STEM tree as a row and writes the user's edits back into it as property changes. The
 * tree listener then runs syncFromState, so lamp and check box follow the tree whoever changed it.
 * A press on the name area opens the editor; Return or a loss of focus stores the text, Escape
 * drops it. Removal is only reported to the owner, by stem id.
 */
#include "products/fnx/FnxStemView.h"

#include "products/fnx/FnxScoreState.h"
#include "products/fnx/FnxStemExportStatus.h"

namespace fnx
{
FnxStemView::FnxStemView (juce::ValueTree stemToShow)
    : stem (std::move (stemToShow))
{
    led.customColour = juce::Colour (0xff00dd37);
    addAndMakeVisible (checkBox);
    addChildComponent (nameEditor);
    addAndMakeVisible (led);
    addAndMakeVisible (removeButton);

    removeButton.onClick = [this] {
        if (onRemove)
            onRemove ((int) stem.getProperty (FnxScoreState::Stem::id, 0));
    };
    nameEditor.onReturnKey = [this] { hideNameEditor (true); };
    nameEditor.onEscapeKey = [this] {
        discarding = true;
        hideNameEditor (false);
        discarding = false;
    };
    nameEditor.onFocusLost = [this] {
        // Once Return has hidden the editor, a late focus loss finds it invisible and does not
        // write a second time.
        if (! discarding && nameEditor.isVisible())
            hideNameEditor (true);
    };
    checkBox.onChange = [this] (ui::CheckBox::State state) {
        // The null undo manager keeps this change out of any undo history.
        stem.setProperty (FnxScoreState::Stem::selected, state == ui::CheckBox::State::checked, nullptr);
    };

    syncFromState();
    stem.addListener (this);
}

FnxStemView::~FnxStemView()
{
    stem.removeListener (this);
}

void FnxStemView::syncFromState()
{
    // Blinking is cleared first because only Processing turns it on again; otherwise a stem going
    // from Processing to Exported would keep blinking.
    led.setBlinking (false);
    switch (FnxStemExportStatus::fromString (stem[FnxScoreState::Stem::exportStatus].toString()))
    {
        case FnxStemExportStatus::Cued: led.setStatus (GadgetLed::Status::yellow); break;
        case FnxStemExportStatus::Processing:
            led.setStatus (GadgetLed::Status::yellow);
            led.setBlinking (true);
            break;
        case FnxStemExportStatus::Failed: led.setStatus (GadgetLed::Status::red); break;
        case FnxStemExportStatus::Exported: led.setStatus (GadgetLed::Status::custom); break;
        // A missing or unknown status text arrives here too, since fromString turns it into Idle.
        case FnxStemExportStatus::Idle:
        default: led.setStatus (GadgetLed::Status::darkGrey); break;
    }
    led.repaint();
    checkBox.setState (FnxScoreState::Stem (stem).isSelected() ? ui::CheckBox::State::checked : ui::CheckBox::State::unchecked);
    checkBox.repaint();
    repaint();
}

void FnxStemView::valueTreePropertyChanged (juce::ValueTree& tree, const juce::Identifier& property)
{
    // A ValueTree listener also hears changes in child trees, so the node is compared as well as
    // the property.
    if (tree == stem
        && (property == FnxScoreState::Stem::exportStatus || property == FnxScoreState::Stem::name || property == FnxScoreState::Stem::selected))
        syncFromState();
}

juce::Rectangle<int> FnxStemView::getNameArea() const
{
    // The 70 pixels keep the name clear of the controls: at width 300 it ends at 235 and the check
    // box starts at 244. The lower limit of 0 avoids negative sizes before the row has been laid
    // out.
    return { 5, 5, juce::jmax (getWidth() - 70, 0), juce::jmax (getHeight() - 10, 0) };
}

void FnxStemView::resized()
{
    const auto w = getWidth();
    const auto h = getHeight();
    nameEditor.setBounds (getNameArea());
    // Each control is centred vertically by its own height; in a row 25 high the box starts at y =
    // 6, the lamp at 2 and the button at 5.
    checkBox.setBounds (w - 56, (h - 12) / 2, 12, 12);
    led.setBounds (w - 40, (h - 20) / 2, 20, 20);
    removeButton.setBounds (w - 18, (h - 15) / 2, 15, 15);
}

void FnxStemView::mouseDown (const juce::MouseEvent& e)
{
    if (getNameArea().contains (e.getEventRelativeTo (this).getPosition()))
        showNameEditor();
}

void FnxStemView::showNameEditor()
{
    nameEditor.setVisible (true);
    // The text is loaded afresh on each opening, so an edit dropped with Escape does not reappear.
    nameEditor.setText (stem[FnxScoreState::Stem::name].toString(), false);
    // The focus request comes after setVisible because a hidden component cannot take the keyboard
    // focus.
    nameEditor.grabKeyboardFocus();
}

void FnxStemView::hideNameEditor (bool write)
{
    nameEditor.setVisible (false);
    if (write)
    {
        // The name becomes the stem's file name in the export folder: it gets the clean-up
        // that new stems get, and a name with nothing left keeps the one it had.
        const auto cleaned = juce::File::createLegalFileName (nameEditor.getText());
        if (cleaned.trim().isNotEmpty())
            stem.setProperty (FnxScoreState::Stem::name, cleaned, nullptr);
    }
    repaint();
}

void FnxStemView::paint (juce::Graphics& g)
{
    const auto w = (float) getWidth();
    g.fillAll (juce::Colour (0xfffde15a));
    g.setColour (juce::Colour (0x99ffffff));
    g.fillRoundedRectangle (2.0f, 2.0f, w - 4.0f, 1.0f, 1.0f);
    g.setColour (juce::Colour (0xff333333));
    g.drawRect (getLocalBounds(), 1);
    g.drawText (stem[FnxScoreState::Stem::name].toString(), getNameArea(), juce::Justification::centredLeft, true);
    g.drawRect (getLocalBounds(), 1);
}
} // namespace fnx
