/*
 * Builds the key signature window on a shared state tree, places its controls and paints the
 * options panel with its heading. The "Apply Sound" button writes straight into that tree and the
 * signature builder and target widget are built on the same state, so "Apply" passes no data and
 * just calls onApply when it is set. Both layout and painting start from clientArea(), so the
 * panel, its heading and its button keep their places relative to each other.
 */
#include "products/wdk/WdkGadget.h"

#include "engine/gfx/FontTable.h"

namespace wdk
{
// The base class is initialised first and takes its tree before stateToShare is moved away. The
// builder and the target widget then use the member state, which must stay declared before them.
WdkGadget::WdkGadget (State stateToShare)
    : Gadget2 (GadgetState (stateToShare.getTree())), state (std::move (stateToShare)),
      signatureBuilder (state.getOrCreateSignature()), applyTargetWidget (state)
{
    setBodyWidth (500);
    setBodyHeight (400);
    setHeadVisible (true);
    setGradient (juce::Colour (Constants::kMainColor), juce::Colour (Constants::kMainColorDark));
    setOverlayColor (juce::Colour (Constants::kOverlayColor));

    applySoundButton.text = "Apply Sound";
    applySoundButton.activeColour = juce::Colour (Constants::kMainColorDark);
    // Absent counts as lit; a click writes the opposite of what is shown.
    applySoundButton.attachValueTreeProperty (
        state.getTree(), State::applyPitchShift,
        [] (juce::ValueTree& tree, const juce::Identifier& id, bool value) { tree.setProperty (id, value, nullptr); },
        [] (juce::ValueTree& tree, const juce::Identifier& id) { return (bool) tree.getProperty (id, true); });

    applyButton.text = "Apply";
    applyButton.onClick = [this] {
        if (onApply)
            onApply();
    };

    for (auto* child : std::initializer_list<juce::Component*> { &signatureBuilder, &applySoundButton, &applyTargetWidget,
                                                                 &applyButton })
        addAndMakeVisible (child);
    // Called from the constructor, this runs WdkGadget's own version even if a derived class
    // overrides it.
    afterResized();
}

WdkGadget::~WdkGadget() = default;

juce::Rectangle<int> WdkGadget::optionsPanelBounds() const
{
    const auto area = clientArea();
    // The panel ends at y + 360, level with the bottom of the Apply button (315 + 45). Its 140
    // pixels leave 10 on either side of the 120 wide sound button.
    return { area.getX(), area.getY() + 280, 140, 80 };
}

void WdkGadget::afterResized()
{
    const auto area = clientArea();
    const auto x = area.getX(), y = area.getY(), w = area.getWidth();
    signatureBuilder.setBounds (x, y + 30, w, 230);
    applySoundButton.setBounds (x + 10, y + 320, 120, 30);
    applyTargetWidget.setBounds (x + w - 230, y + 280, 220, 25);
    applyButton.setBounds (x + w - 230, y + 315, 220, 45);
}

void WdkGadget::paintBodyOverlays (juce::Graphics& g)
{
    // The body paints in its own coordinates.
    g.setColour (juce::Colour (kOptionsPanelColor));
    // optionsPanelBounds() is in window coordinates, so the body's origin is taken off: with a
    // body at y 40, a panel at y 320 is painted at 280.
    g.fillRoundedRectangle (optionsPanelBounds().translated (-getBodyBounds().getX(), -getBodyBounds().getY()).toFloat(), 5.0f);
}

void WdkGadget::paintOverlays (juce::Graphics& g)
{
    const auto area = clientArea();
    g.setColour (getOverlayColor());
    gfx::setFont (g, gfx::FontStyle::style25);
    g.drawText ("OPTIONS", juce::Rectangle<int> (area.getX() + 10, area.getY() + 280, 130, 24),
                juce::Justification::centredLeft, true);
}
} // namespace wdk
