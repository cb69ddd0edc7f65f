/*
 * Draws the transpose panel and keeps its two pairs of buttons in step with a shared state tree. A
 * click writes the direction or the staff choice to the tree, and the buttons are then relit from
 * what the tree holds. The panel also listens to the tree, so a change made elsewhere goes through
 * the same syncFromState. The transposing itself is left to the onTranspose callback.
 */
#include "products/sdq/TransposeWidget.h"

#include "engine/gfx/FontTable.h"
#include "products/sdq/SdqConstants.h"

namespace sdq
{
// state is declared before keyEditor, whose initializer uses it, so the order of the members in
// the header matters.
TransposeWidget::TransposeWidget (SdqState stateToShare) : state (std::move (stateToShare))
{
    // One row for each choice button. The two buttons of a pair get opposite values of leftSide,
    // and so opposite sets of rounded borders.
    const struct
    {
        GadgetButton* button;
        const char* text;
        bool leftSide;
        juce::Colour active;
        std::function<void()> write;
    } choices[] {
        { &concertButton, "Concert", true, SdqConstants::kColorCream.darker (0.25f),
          [this] { state.setTransposeDirection (TransposeDirection::Concert); } },
        { &nakaiTabButton, "Nakai Tab", false, SdqConstants::kMainColor,
          [this] { state.setTransposeDirection (TransposeDirection::NakaiTab); } },
        { &sameStaffButton, "Same staff", true, SdqConstants::kColorOrange, [this] { state.setTransposeIntoNewPart (false); } },
        { &newStaffButton, "New Staff", false, SdqConstants::kColorOrange, [this] { state.setTransposeIntoNewPart (true); } },
    };
    for (const auto& c : choices)
    {
        c.button->text = c.text;
        c.button->mode = GadgetButton::Mode::toggle;
        c.button->activeColour = c.active;
        c.button->setRoundBorders (c.leftSide, ! c.leftSide, ! c.leftSide, c.leftSide);
        // write is copied into the handler because choices is a local array that is gone once the
        // constructor returns.
        c.button->onClick = [this, write = c.write] {
            // Writing the value already stored sends no tree callback, so relighting the pair
            // cannot be left to the listener.
            write();
            // The press lit the button; the state decides which one is.
            syncFromState();
        };
    }
    transposeButton.text = "Transpose";
    transposeButton.onClick = [this] {
        keyEditor.fixAndCommit();
        // The key is committed even when no callback is set; calling an empty std::function would
        // throw.
        if (onTranspose)
            onTranspose();
    };

    addAndMakeVisible (keyEditor);
    for (auto* button : { &concertButton, &nakaiTabButton, &sameStaffButton, &newStaffButton, &transposeButton })
    {
        // Taking the focus ends an edit of the key.
        button->setWantsKeyboardFocus (true);
        addAndMakeVisible (*button);
    }

    syncFromState();
    // ValueTree keeps its listeners per handle, not per shared tree. A listener added to the
    // temporary from getTree() would be lost with it, so a member holds the handle, and the
    // destructor removes the listener from that same one.
    listenedTree = state.getTree();
    listenedTree.addListener (this);
}

TransposeWidget::~TransposeWidget()
{
    listenedTree.removeListener (this);
}

void TransposeWidget::syncFromState()
{
    // Each pair is set from a single bool, so one button of it is lit and the other is not,
    // whatever the tree holds.
    const bool newStaff = state.getTransposeIntoNewPart();
    sameStaffButton.setPressed (! newStaff);
    newStaffButton.setPressed (newStaff);
    const bool concert = state.getTransposeDirection().getValue() == TransposeDirection::Concert;
    concertButton.setPressed (concert);
    nakaiTabButton.setPressed (! concert);
    repaint();
}

void TransposeWidget::paint (juce::Graphics& g)
{
    const auto w = getWidth(), h = getHeight();
    g.setColour (SdqConstants::kColorCream);
    g.fillRect (1, 1, w - 2, h - 2);
    g.setColour (SdqConstants::kColorDarkWood);
    // The tops are matched by hand to the rows in resized(): "CONVERT TO" starts at 70 and ends at
    // 95, where its buttons begin, and "PLACEMENT" runs from 130 to 155. Move both together.
    const struct
    {
        const char* text;
        int style;
        int top;
    } captions[] {
        { "TRANSPOSE", 25, 10 },
        { "FLUTE KEY (e.g. \"F#4\")", 26, 35 },
        { "CONVERT TO", 25, 70 },
        { "PLACEMENT", 25, 130 },
    };
    for (const auto& c : captions)
    {
        gfx::setFont (g, gfx::fontStyle (c.style));
        g.drawText (c.text, juce::Rectangle<int> (margin, c.top, w - 2 * margin, rowHeight), juce::Justification::centredLeft,
                    true);
    }
}

void TransposeWidget::resized()
{
    const auto w = getWidth(), h = getHeight();
    const auto inner = w - 2 * margin;
    // Both buttons take inner - half, so the right one ends at the margin for odd widths too: at
    // width 201, inner is 181 and half 90, each button is 91 wide, and they share one pixel.
    const auto half = inner / 2;
    const auto keyWidth = juce::jmin (inner, keyEditorMaxWidth);
    keyEditor.setBounds (w - margin - keyWidth, 35, keyWidth, rowHeight);
    concertButton.setBounds (margin, 95, inner - half, rowHeight);
    nakaiTabButton.setBounds (margin + half, 95, inner - half, rowHeight);
    sameStaffButton.setBounds (margin, 155, inner - half, rowHeight);
    newStaffButton.setBounds (margin + half, 155, inner - half, rowHeight);
    transposeButton.setBounds ((w - 100) / 2, h - 40 - margin, 100, 40);
}

void TransposeWidget::valueTreePropertyChanged (juce::ValueTree&, const juce::Identifier& property)
{
    // The flute key is left out because syncFromState does not touch the key editor.
    if (property == SdqState::transposeDirection || property == SdqState::transposeIntoNewPart
        || property == SdqState::transposeNewPartPlace || property == SdqState::transposeNewPartSize)
        syncFromState();
}
} // namespace sdq
