/*
 * Lays out the tool's controls and connects them to the shared state tree. The action buttons call
 * the tool directly, while the two toggles translate between pressed and a text property of the
 * tree. A change of transposing mode, whoever writes it, comes back through the tree listener,
 * which enables or disables the minor toggle. The dial and the interval column get their own
 * handles on the same tree, so the controls affect one another through it and not by direct calls.
 */
#include "products/dvxm/DvxGadgetBody.h"

#include "EmbeddedResources.h"
#include "engine/gfx/FontTable.h"
#include "products/dvxm/DvxColours.h"

namespace dvxm
{
DvxGadgetBody::DvxGadgetBody (IGadget& window, IDrumlish& owner, DvxState stateToShare)
    : GadgetBody (window),
      tool (owner),
      state (stateToShare),
      tree (state.getTree()),
      knob (owner, stateToShare),
      intervalTypeWidget (stateToShare),
      logo (juce::ImageCache::getFromMemory (embedded::resources::dvx_logo_png, (int) embedded::resources::dvx_logo_pngSize))
{
    transposeButton.text = "Transpose";
    transposeButton.onClick = [this] { tool.apply (false); };
    signatureButton.text = "Set Signature";
    signatureButton.onClick = [this] { tool.insertSignature(); };
    playButton.text = "Play";
    playButton.onClick = [this] { tool.play(); };

    minorButton.text = "m";
    minorButton.activeColour = dvx::kByKeyColour;
    // The first function stores the toggle as the text of a key type, the second reads it back.
    // They capture nothing and work only on the tree they are given.
    minorButton.attachValueTreeProperty (
        state.getTree(), dvx::IDs::knobKeyType,
        [] (juce::ValueTree& tree, const juce::Identifier& id, bool minor) {
            tree.setProperty (id, dvx::Key::typeToString (minor ? dvx::Key::Type::Minor : dvx::Key::Type::Major), nullptr);
        },
        [] (juce::ValueTree& tree, const juce::Identifier& id) { return dvx::Key::typeFromString (tree[id].toString()) == dvx::Key::Type::Minor; });

    intervalModeButton.text = "By Int.";
    intervalModeButton.activeColour = dvx::kIntervalBtnColor;
    intervalModeButton.attachValueTreeProperty (
        state.getTree(), DvxState::transposingMode,
        [] (juce::ValueTree& tree, const juce::Identifier& id, bool interval) {
            // Interval mode starts from no interval: the dial goes to its top and the
            // qualities wait for a drag.
            if (interval)
                tree.removeProperty (DvxState::selectedInterval, nullptr);
            // Written after the interval is removed, so listeners told of the mode change already
            // find none. Switching back to key mode leaves the stored interval in place.
            tree.setProperty (id, DvxState::modeToString (interval ? DvxState::TransposingMode::Interval : DvxState::TransposingMode::Key), nullptr);
        },
        [] (juce::ValueTree& tree, const juce::Identifier&) { return DvxState (tree).getTransposingMode() == DvxState::TransposingMode::Interval; });

    for (auto* c : std::initializer_list<juce::Component*> { &knob, &minorButton, &signatureButton, &transposeButton, &playButton, &intervalModeButton, &intervalTypeWidget })
        addAndMakeVisible (c);
    // The listener reports later changes only, so the mode already stored has to be applied once
    // by hand.
    updateMinorButton();
    // Listeners belong to the ValueTree handle, not to the shared data, so this must be a member
    // that lives as long as the body; registering on a temporary from getTree() would be lost at
    // once.
    tree.addListener (this);
}

DvxGadgetBody::~DvxGadgetBody()
{
    tree.removeListener (this);
}

void DvxGadgetBody::updateMinorButton()
{
    // The key type is sent in key mode only, so the toggle is disabled while an interval is in
    // use.
    minorButton.enabled = state.getTransposingMode() == DvxState::TransposingMode::Key;
    minorButton.repaint();
}

void DvxGadgetBody::valueTreePropertyChanged (juce::ValueTree&, const juce::Identifier& property)
{
    if (property == DvxState::transposingMode)
        updateMinorButton();
}

void DvxGadgetBody::resized()
{
    const auto front = getFrontBounds();
    const auto x0 = (int) (front.getX() + 10.0f);
    const auto y0 = (int) (front.getY() + 10.0f);
    // A front narrower than the two 10-pixel margins gives 0, not a negative width: 15 - 20
    // becomes 0.
    const auto w = (int) juce::jmax (front.getWidth() - 20.0f, 0.0f);
    const auto h = (int) juce::jmax (front.getHeight() - 20.0f, 0.0f);

    knob.setBounds (x0, y0 + 40, 160, 160);
    // Overlaps the dial's top-left corner, and receives clicks there because it was added after
    // the knob and so lies in front of it.
    minorButton.setBounds (knob.getX(), knob.getY(), 30, 20);
    signatureButton.setBounds (x0, y0 + h - 40, 90, 40);
    transposeButton.setBounds (x0 + w - 90, y0 + h - 40, 90, 40);
    // The right-hand column keeps its place whatever the body's height.
    intervalModeButton.setBounds (x0 + w - 50, 60, 50, 20);
    // The widget divides its height by its five buttons, so 75 gives rows of 15 pixels.
    intervalTypeWidget.setBounds (x0 + w - 50, 100, 50, 75);
    playButton.setBounds (x0 + w - 50, 190, 50, 20);
}

void DvxGadgetBody::paintOverlays (juce::Graphics& g)
{
    g.setColour (juce::Colours::black);
    g.drawImageAt (logo, 10, 23);

    // Has to be set before the caption is measured below, since the width is taken from the
    // current font.
    g.setFont (gfx::getFont (gfx::fontStyle (7)).withHeight (18.0f));
    g.setColour (captionColour);
    const auto front = getFrontBounds();
    const auto captions = juce::Rectangle<int> ((int) front.getX() + 10, (int) front.getY() + 215, getWidth() - 20, 20);
    // Both captions share one line: the left one keeps clear of the right one, squeezed if
    // this face makes it too wide to fit beside it.
    const auto transposeWidth = (int) std::ceil (g.getCurrentFont().getStringWidthFloat ("TRANSPOSE"));
    // The left caption loses the right one's width plus a gap of 8: in a 220-pixel line with
    // "TRANSPOSE" 90 wide, 122 remain. The text may be squeezed to 70 percent of its width before
    // it is cut short.
    g.drawFittedText ("KEY SIGNATURE", captions.withTrimmedRight (transposeWidth + 8), juce::Justification::centredLeft, 1, 0.7f);
    g.drawText ("TRANSPOSE", captions, juce::Justification::centredRight, true);
}
} // namespace dvxm
