/*
 * Frames the clip library widget, which receives the state and the load callback, on a plain
 * background.
 */
#include "products/crv/ClipLibraryDrawer.h"

#include "products/crv/Constants.h"

namespace crv
{
ClipLibraryDrawer::ClipLibraryDrawer (State state, ClipLibraryItemWidget::LoadCallback onLoad)
    : library (std::move (state), std::move (onLoad))
{
    addAndMakeVisible (library);
}

void ClipLibraryDrawer::paint (juce::Graphics& g)
{
    g.setColour (Constants::kDrawerBackground);
    // The outermost pixel stays unpainted; the library, inset by 5, leaves a 4 pixel band of
    // background.
    g.fillRect (1, 1, std::max (getWidth() - 2, 0), std::max (getHeight() - 2, 0));
}

void ClipLibraryDrawer::resized()
{
    library.setBounds (getLocalBounds().reduced (5));
}
} // namespace crv
