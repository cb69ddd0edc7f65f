/*
 * Shows one property of the tempo state as a two-half switch. A press only writes to the state;
 * the tree callback then reads the shape back, moves the icons and repaints, so a change made
 * elsewhere takes the same path.
 */
#include "products/nox/tempo/NodeReachShapeSwitch.h"

#include "engine/gfx/DrawingPlacement.h"
#include "engine/gfx/Shapes.h"

#include <EngineImages.h>

namespace nox
{
NodeReachShapeSwitch::NodeReachShapeSwitch (NoxTempoState& state)
    : tempoState (state),
      jumpIcon (juce::Drawable::createFromImageData (EngineImages::jump_svg, EngineImages::jump_svgSize)),
      rampIcon (juce::Drawable::createFromImageData (EngineImages::ramp_svg, EngineImages::ramp_svgSize)),
      stateTree (state.tree)
{
    // An icon is null when its image data cannot be parsed. Mouse clicks pass through the icons,
    // so a press on one still reaches the switch's mouseDown.
    for (auto* icon : { jumpIcon.get(), rampIcon.get() })
        if (icon != nullptr)
        {
            icon->setInterceptsMouseClicks (false, false);
            addAndMakeVisible (*icon);
        }

    // The shape is read first because resized() shifts an icon by it. Calling resized() before the
    // switch has a size works, as the icon areas are fixed.
    readShape();
    resized();
    stateTree.addListener (this);
}

NodeReachShapeSwitch::~NodeReachShapeSwitch()
{
    stateTree.removeListener (this);
}

void NodeReachShapeSwitch::readShape()
{
    shape = static_cast<int> (NoxTempoState::ReachShape_fromString (stateTree[NoxTempoState::nodeReachShape].toString()));
}

void NodeReachShapeSwitch::mouseDown (const juce::MouseEvent& e)
{
    // The middle pixel counts as jump: at width 40, x 20 gives jump and x 21 gives ramp.
    tempoState.setNodeReachShape (e.x > getWidth() / 2 ? ReachShape::ramp : ReachShape::jump);
}

void NodeReachShapeSwitch::resized()
{
    auto jumpArea = juce::Rectangle<int> (5, 5, 14, 14);
    auto rampArea = juce::Rectangle<int> (22, 5, 7, 7);

    // The selected icon moves 1 px right and down with its pressed half. The areas are built anew
    // on each call, so the shifts never add up.
    if (shape == 0)
        jumpArea.translate (1, 1);
    else
        rampArea.translate (1, 1);

    if (jumpIcon != nullptr)
        gfx::fitDrawingTo (*jumpIcon, jumpArea.toFloat());
    if (rampIcon != nullptr)
        gfx::fitDrawingTo (*rampIcon, rampArea.toFloat());
}

void NodeReachShapeSwitch::paint (juce::Graphics& g)
{
    const auto bounds = getLocalBounds().toFloat();
    const auto w = static_cast<float> (getWidth()), h = static_cast<float> (getHeight());
    const auto half = getWidth() / 2;
    const auto halfF = static_cast<float> (half);

    // The whole switch pressed in; the half not selected is raised over it.
    g.setColour (onColour);
    gfx::fillRoundedRect (g, bounds, 3.0f, true, true, true, true);
    g.setColour (borderColour);
    // A second outline, 1 px in from the top and left, makes the inner edge of the pressed look.
    // The limits keep its size from going negative while the switch is empty.
    gfx::drawRoundedRect (g, { 1.0f, 1.0f, juce::jmax (w - 1.0f, 0.0f), juce::jmax (h - 1.0f, 0.0f) }, 3.0f, 1.0f,
                          true, true, true, true);

    if (shape == 0)
    {
        g.setColour (offColour);
        gfx::fillRoundedRect (g, { halfF, 0.0f, halfF, h }, 3.0f, false, true, false, true);
        g.setColour (juce::Colour (0x99ffffff));
        // The light line along the raised half stops 3 px short of the outer edge, the same length
        // as the corner radius.
        g.fillRect (half, 2, half - 3, 1);
    }
    else
    {
        g.setColour (offColour);
        gfx::fillRoundedRect (g, { 0.0f, 0.0f, halfF, h }, 3.0f, true, false, true, false);
        g.setColour (borderColour);
        g.fillRect (half, 0, 1, getHeight());
        g.setColour (juce::Colour (0x99ffffff));
        g.fillRect (3, 2, half - 3, 1);
    }

    // Drawn last, so the fills of the halves do not cover the outline.
    g.setColour (borderColour);
    gfx::drawRoundedRect (g, bounds, 3.0f, 1.0f, true, true, true, true);
}

void NodeReachShapeSwitch::valueTreePropertyChanged (juce::ValueTree& tree, const juce::Identifier& key)
{
    // A tree listener also hears changes in child trees, so both the tree and the key are checked.
    if (tree != stateTree || key != NoxTempoState::nodeReachShape)
        return;

    readShape();
    resized();
    repaint();
}
} // namespace nox
