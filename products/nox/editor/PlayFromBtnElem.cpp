/*
 * Draws the play-from tab from two cached values, the play status and the play-from place, which
 * the constructor reads from the transport and valueTreePropertyChanged refreshes when the tree
 * changes. viewBounds turns the cached place into view coordinates on request, so the tab follows
 * the lane's mapping without storing pixels. The preview is separate state, set through
 * showPreview and hidePreview, and paint lays it over the tab. Changes repaint the whole ruler,
 * since the element draws into that lane.
 */
#include "products/nox/editor/PlayFromBtnElem.h"

#include "engine/gfx/Shapes.h"
#include "products/nox/editor/lanekit/Lane.h"

namespace nox::ruler
{
namespace
{
constexpr float playFromTabTop = 21.0f;
constexpr float playFromTabSize = 18.0f;
constexpr float playFromTabCorner = 8.0f;

// The tab: square on the left, rounded on the right.
void fillPlayFromTab (juce::Graphics& g, juce::Rectangle<float> area)
{
    gfx::fillRoundedRect (g, area, playFromTabCorner, false, true, false, true);
}

void outlinePlayFromTab (juce::Graphics& g, juce::Rectangle<float> area)
{
    gfx::drawRoundedRect (g, area, playFromTabCorner, 1.0f, false, true, false, true);
}

juce::Path playFromTriangle (float x)
{
    juce::Path triangle;
    // Centred on y 30, the middle of a tab that spans 21 to 39.
    triangle.addTriangle (x + 6.0f, 26.0f, x + 14.0f, 30.0f, x + 6.0f, 34.0f);
    return triangle;
}
} // namespace

PlayFromBtnElem::PlayFromBtnElem (Lane& lane, Transport& t)
    : LaneElem (lane), ruler (lane), transport (t)
{
    playing = static_cast<int> (transport.tree[Transport::playStatus]) == Transport::playing ? 1 : 0;
    playFromPoser = transport.getPlayFromPoser();
    // Registered on top of the reads above, as a listener hears of changes and not of the values
    // already there.
    transport.addListener (this);
}

PlayFromBtnElem::~PlayFromBtnElem() = default;

juce::Rectangle<float> PlayFromBtnElem::viewBounds() const
{
    return { ruler.poserToViewX (playFromPoser), playFromTabTop, playFromTabSize, playFromTabSize };
}

juce::String PlayFromBtnElem::getDebugInfo() const
{
    return "PlayFromBtnElem " + playFromPoser.toString() + (playing != 0 ? " playing" : " stopped");
}

void PlayFromBtnElem::paint (juce::Graphics& g)
{
    const auto b = viewBounds();

    g.setColour (juce::Colour (0x33000000));
    fillPlayFromTab (g, b.translated (2.0f, 2.0f));
    g.setColour (juce::Colour (tabColour));
    fillPlayFromTab (g, b);
    g.setColour (juce::Colour (0xff333333));
    outlinePlayFromTab (g, b);

    g.setColour (juce::Colour (playing != 0 ? stopDiscColour : playDiscColour));
    g.fillEllipse (b.getX() + 2.0f, 23.0f, 14.0f, 14.0f);

    g.setColour (juce::Colours::white);
    // The 6 px stop square is centred on the disc: both middles lie at x + 9, y 30.
    if (playing != 0)
        g.fillRect (b.getX() + 6.0f, 27.0f, 6.0f, 6.0f);
    else
        g.fillPath (playFromTriangle (b.getX()));

    // Compared with the transport's current place and not the cached one; no outline is drawn
    // where playback already starts.
    if (previewVisible && ! (previewPoser == transport.getPlayFromPoser()))
    {
        const auto px = ruler.poserToViewX (previewPoser);
        g.setColour (juce::Colour (playDiscColour));
        outlinePlayFromTab (g, { px, playFromTabTop, playFromTabSize, playFromTabSize });
        g.strokePath (playFromTriangle (px), juce::PathStrokeType (1.0f));
    }
}

void PlayFromBtnElem::showPreview (const Poser& poser)
{
    previewPoser = poser;
    previewVisible = true;
    ruler.repaint();
}

void PlayFromBtnElem::hidePreview()
{
    // Mouse moves outside the lower stripe call this repeatedly, so an already hidden preview
    // costs no repaint.
    if (! previewVisible)
        return;

    previewVisible = false;
    ruler.repaint();
}

void PlayFromBtnElem::valueTreePropertyChanged (juce::ValueTree& tree, const juce::Identifier& property)
{
    if (property == Transport::playStatus)
    {
        // Read from the tree that changed: the transport's own copy of the status may not have
        // heard the change yet.
        playing = static_cast<int> (tree[Transport::playStatus]) == Transport::playing ? 1 : 0;
        ruler.repaint();
    }
    else if (property == Transport::playFromPoser)
    {
        playFromPoser = transport.getPlayFromPoser();
        ruler.repaint();
    }
}
} // namespace nox::ruler
