/*
 * Draws a two-state button whose truth lives in the tempo state's tree. A press only writes
 * `chompMode`; the tree's change callback then refreshes the cached flag, moves the icon and
 * repaints, so a change made elsewhere shows in the same way.
 */
#include "products/nox/tempo/ChompBtn.h"

#include "engine/gfx/DrawingPlacement.h"
#include "engine/gfx/Shapes.h"

#include <EngineImages.h>

namespace nox
{
ChompBtn::ChompBtn (NoxTempoState& state)
    : icon (juce::Drawable::createFromImageData (EngineImages::chomp_svg, EngineImages::chomp_svgSize)),
      tempoState (state),
      stateTree (state.tree)
{
    if (icon != nullptr)
    {
        // Without this the icon would take the presses that land on it, and mouseDown would not
        // run for them.
        icon->setInterceptsMouseClicks (false, false);
        addAndMakeVisible (*icon);
    }

    readChomp();
    resized();
    repaint();
    stateTree.addListener (this);
}

ChompBtn::~ChompBtn()
{
    stateTree.removeListener (this);
}

void ChompBtn::readChomp()
{
    chomp = static_cast<bool> (stateTree[NoxTempoState::chompMode]);
}

void ChompBtn::mouseDown (const juce::MouseEvent&)
{
    stateTree.setProperty (NoxTempoState::chompMode, ! static_cast<bool> (stateTree[NoxTempoState::chompMode]), nullptr);
}

void ChompBtn::resized()
{
    // A 30 by 30 button puts the icon at 5, 5, and at 6, 6 while pressed in.
    iconBounds = juce::Rectangle<int> ((getWidth() - 20) / 2, (getHeight() - 20) / 2, 20, 20);

    if (chomp)
        iconBounds.translate (1, 1);

    if (icon != nullptr)
        gfx::fitDrawingTo (*icon, iconBounds.toFloat());
}

void ChompBtn::paint (juce::Graphics& g)
{
    const auto bounds = getLocalBounds().toFloat();
    g.setColour (chomp ? onColour : offColour);
    gfx::fillRoundedRect (g, bounds, 3.0f, true, true, true, true);
    g.setColour (borderColour);
    gfx::drawRoundedRect (g, bounds, 3.0f, 1.0f, true, true, true, true);

    if (chomp)
    {
        // A second outline a pixel in: the button looks pressed.
        const auto inner = juce::Rectangle<float> (1.0f, 1.0f, juce::jmax (bounds.getWidth() - 1.0f, 0.0f),
                                                   juce::jmax (bounds.getHeight() - 1.0f, 0.0f));
        // In a button 30 wide this outline runs from x 1 to 30, so just its left and top sides
        // stand in from the first one.
        gfx::drawRoundedRect (g, inner, 3.0f, 1.0f, true, true, true, true);
    }
    else
    {
        g.setColour (juce::Colour (0x99ffffff));
        g.fillRect (3, 2, getWidth() - 6, 1);
    }
}

void ChompBtn::valueTreePropertyChanged (juce::ValueTree& tree, const juce::Identifier& key)
{
    // The listener also hears changes in child trees, hence the check on the tree.
    if (tree != stateTree || key != NoxTempoState::chompMode)
        return;

    readChomp();
    resized();
    repaint();
}
} // namespace nox
