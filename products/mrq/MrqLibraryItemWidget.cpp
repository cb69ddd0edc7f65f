/*
 * Shows one library entry as a row and renames it in place. The row writes to the entry's own
 * tree: a double click fills the text field from it, Return or a loss of focus writes the field
 * back, and Escape only hides it. Clicks on the row and on the cross go out through callbacks, so
 * loading and removing are the owner's work.
 */
#include "products/mrq/MrqLibraryItemWidget.h"

#include "engine/gfx/FontTable.h"

namespace mrq
{
void MrqLibraryItemWidget::BtnRemove::paint (juce::Graphics& g)
{
    // In the 10 by 10 box the row gives it, this margin leaves a 6 by 6 cross. The stroke reaches
    // 1.25 beyond its line, so the rounded ends stay inside the box.
    const auto area = getLocalBounds().toFloat().reduced (2.0f);
    const auto w = juce::jmax (area.getWidth(), 0.0f);
    const auto h = juce::jmax (area.getHeight(), 0.0f);
    juce::Path cross;
    cross.startNewSubPath (area.getX(), area.getY());
    cross.lineTo (area.getX() + w, area.getY() + h);
    cross.startNewSubPath (area.getX() + w, area.getY());
    cross.lineTo (area.getX(), area.getY() + h);
    g.setColour (juce::Colour (hovered ? 0xfff55442 : 0xffcccccc));
    g.strokePath (cross, juce::PathStrokeType (2.5f, juce::PathStrokeType::curved, juce::PathStrokeType::rounded));
}

void MrqLibraryItemWidget::BtnRemove::mouseDown (const juce::MouseEvent&)
{
    if (onClick)
        onClick();
}

void MrqLibraryItemWidget::BtnRemove::mouseEnter (const juce::MouseEvent&)
{
    hovered = true;
    repaint();
}

void MrqLibraryItemWidget::BtnRemove::mouseExit (const juce::MouseEvent&)
{
    hovered = false;
    repaint();
}

MrqLibraryItemWidget::MrqLibraryItemWidget (MrqLibraryState::ItemList::Item itemToShow) : item (std::move (itemToShow))
{
    editor.setTheme (DarkTextEditor::Theme::light);
    // Both children start hidden: the field until a rename, the cross until the first paint.
    addChildComponent (editor);
    addChildComponent (removeButton);
    editor.onReturnKey = [this] { submitEditor(); };
    editor.onFocusLost = [this] { submitEditor(); };
    editor.onEscapeKey = [this] { editor.setVisible (false); };
}

void MrqLibraryItemWidget::showEditor()
{
    // Shown first, because a hidden component cannot take the keyboard focus.
    editor.setVisible (true);
    editor.setText (item.getStoreName(), true);
    editor.grabKeyboardFocus();
}

void MrqLibraryItemWidget::submitEditor()
{
    // Hiding the field takes its focus away, and the loss arrives after Escape or Return hid
    // it: only a field still open has a name to write.
    if (! editor.isVisible())
        return;
    item.setStoreName (editor.getText());
    editor.setVisible (false);
}

void MrqLibraryItemWidget::paint (juce::Graphics& g)
{
    const auto face = juce::Colour (0xff333333);
    g.setColour (hovered ? face.brighter (0.5f) : face);
    g.fillRoundedRectangle (getLocalBounds().toFloat(), 3.0f);
    g.setColour (juce::Colours::white);
    g.setFont (gfx::getFont (gfx::FontStyle::style26));
    g.drawText (item.getStoreName(), getLocalBounds().reduced (3), juce::Justification::centredLeft, true);

    // Copied at each paint because the owner can set onRemove only after construction; a callback
    // replaced later reaches the cross with the next paint.
    removeButton.onClick = onRemove;
    removeButton.setVisible (true);
}

void MrqLibraryItemWidget::resized()
{
    // The gap that centres the 10-pixel cross also sets its distance from the right edge. At
    // height 30 it is 10: the cross starts 20 from the right edge and the field ends 38 from it,
    // clear of the cross.
    const auto m = (getHeight() - 10) / 2;
    removeButton.setBounds (getWidth() - m - 10, m, 10, 10);
    editor.setBounds (2, 2, getWidth() - 3 * m - 10, getHeight() - 4);
}

// JUCE sends a mouseDown for both presses of a double click, so onClick also runs before the
// rename field opens.
void MrqLibraryItemWidget::mouseDown (const juce::MouseEvent&)
{
    if (onClick)
        onClick();
}

void MrqLibraryItemWidget::mouseDoubleClick (const juce::MouseEvent&)
{
    showEditor();
}

void MrqLibraryItemWidget::mouseEnter (const juce::MouseEvent&)
{
    hovered = true;
    repaint();
}

void MrqLibraryItemWidget::mouseExit (const juce::MouseEvent&)
{
    hovered = false;
    repaint();
}
} // namespace mrq
