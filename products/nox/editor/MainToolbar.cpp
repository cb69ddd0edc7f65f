/*
 * Gives the edit toolbar its calculated width and the transport bar whatever remains.
 */
#include "products/nox/editor/MainToolbar.h"

namespace nox
{
MainToolbar::MainToolbar (KeyEditorState& keyEditorState, Transport& transport, INoxara& n)
    : noxara (n),
      editToolbar (keyEditorState, n),
      transportBar (transport, n)
{
    addAndMakeVisible (transportBar);
    addAndMakeVisible (editToolbar);
    resized();
}

void MainToolbar::paint (juce::Graphics& g)
{
    g.fillAll (juce::Colour (backgroundColour));
}

void MainToolbar::resized()
{
    editToolbar.setBounds (0, 0, editToolbar.calcWidth(), getHeight());
    const auto x = editToolbar.getRight() + 2;
    // At 500 wide with a 300 edit toolbar, x is 302 and 198 remain; narrower strips clamp to zero.
    transportBar.setBounds (x, 0, juce::jmax (0, getWidth() - x), getHeight());
}
} // namespace nox
