#include "products/nox/editor/PlayButton.h"

#include "engine/gfx/Shapes.h"
#include "products/nox/core/INoxara.h"
#include "products/nox/model/Transport.h"

namespace nox
{
PlayButton::PlayButton (Transport& t, INoxara& n)
    : transport (t), noxara (n)
{
    transport.tree.addListener (this);
}

PlayButton::~PlayButton()
{
    transport.tree.removeListener (this);
}

void PlayButton::mouseDown (const juce::MouseEvent&)
{
    noxara.sendWsTransport (transport.isPlaying() ? actions::Transport::Cmd::Stop : actions::Transport::Cmd::Play);
}

void PlayButton::valueTreePropertyChanged (juce::ValueTree& tree, const juce::Identifier& property)
{
    if (property != Transport::playStatus)
        return;

    // Read from the tree that changed: the transport's thread-safe copy of the status follows
    // the tree through a listener of its own, which the framework may call after this one.
    playing = static_cast<int> (tree[Transport::playStatus]) == Transport::playing ? 1 : 0;
    repaint();
}

void PlayButton::paint (juce::Graphics& g)
{
    const auto w = static_cast<float> (getWidth());
    const auto h = static_cast<float> (getHeight());

    g.setColour (juce::Colour (playing == 1 ? playingColour : stoppedColour));
    gfx::fillRoundedRect (g, getLocalBounds().toFloat(), 6.0f, true, false, true, false);

    g.setColour (juce::Colour (0x80ffffff));
    g.fillRect (juce::Rectangle<float> (6.0f, 2.0f, w - 8.0f, 1.0f));

    // Pressed in by a pixel while playing.
    const auto shift = playing == 1 ? 1.0f : 0.0f;
    const auto x0 = w - 23.0f + shift;
    const auto y0 = (h - 15.0f) / 2.0f + shift;
    juce::Path triangle;
    triangle.addTriangle (x0, y0, x0 + 13.0f, y0 + 7.5f, x0, y0 + 15.0f);
    g.setColour (juce::Colour (0xff000000));
    g.fillPath (triangle);
}
} // namespace nox
