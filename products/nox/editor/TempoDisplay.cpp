#include "products/nox/editor/TempoDisplay.h"

#include "engine/gfx/DrawingPlacement.h"
#include "engine/gfx/FontTable.h"
#include "engine/gfx/Numbers.h"
#include "engine/gfx/Shapes.h"
#include "products/nox/model/Score.h"
#include "products/nox/model/Transport.h"

#include <EngineImages.h>

namespace nox
{
TempoDisplay::TempoDisplay (Transport& t, Score& s)
    : transport (t),
      tempoCurve (s.getOrCreateTempoCurve()),
      score (s),
      noteIcon (juce::Drawable::createFromImageData (EngineImages::tempoDisplayQuarterNote_svg,
                                                     EngineImages::tempoDisplayQuarterNote_svgSize))
{
    readTempo();
    transport.tree.addListener (this);
    tempoCurve.tree.addListener (this);

    if (noteIcon != nullptr)
    {
        noteIcon->setInterceptsMouseClicks (false, false);
        addAndMakeVisible (*noteIcon);
        gfx::fitDrawingTo (*noteIcon, { 6.0f, 7.0f, 20.0f, 20.0f });
    }
}

TempoDisplay::~TempoDisplay()
{
    transport.tree.removeListener (this);
    tempoCurve.tree.removeListener (this);
}

juce::String TempoDisplay::getShownText() const
{
    return gfx::toFixed (static_cast<double> (tempo), 1);
}

void TempoDisplay::readTempo()
{
    tempo = score.getTempoAtPoser (transport.getPlayLinePoser());
}

bool TempoDisplay::isTransportTree (const juce::ValueTree& tree) const
{
    return tree == transport.tree;
}

// On the transport side only the play line's time counts, which the host reports with every
// position. Any change inside the tempo curve may change the tempo at the play line (a point's
// value, shape or muting, the start level, points added, removed or reordered), and finding
// it again is one halving lookup, so every one of them refreshes the display.
void TempoDisplay::valueTreePropertyChanged (juce::ValueTree& tree, const juce::Identifier& property)
{
    if (isTransportTree (tree) && property != Transport::timeMillis)
        return;

    readTempo();
    repaint();
}

void TempoDisplay::valueTreeChildAdded (juce::ValueTree& parent, juce::ValueTree&)
{
    if (isTransportTree (parent))
        return;

    readTempo();
    repaint();
}

void TempoDisplay::valueTreeChildRemoved (juce::ValueTree& parent, juce::ValueTree&, int)
{
    if (isTransportTree (parent))
        return;

    readTempo();
    repaint();
}

void TempoDisplay::valueTreeChildOrderChanged (juce::ValueTree& parent, int, int)
{
    if (isTransportTree (parent))
        return;

    readTempo();
    repaint();
}

void TempoDisplay::paint (juce::Graphics& g)
{
    const auto bounds = getLocalBounds().toFloat();

    g.setColour (juce::Colour (backgroundColour));
    gfx::fillRoundedRect (g, bounds, 5.0f, true, true, true, true);
    g.setColour (juce::Colour (upperHalfColour));
    gfx::fillRoundedRect (g, bounds.withHeight (static_cast<float> (juce::jmax (0, getHeight() / 2))), 5.0f,
                          true, true, false, false);

    gfx::setFont (g, gfx::fontStyle (0));
    g.setColour (textColour);
    // A three-figure tempo is a little wider than its box: it is narrowed to fit, not cut.
    g.drawFittedText (getShownText(), 20, 0, 30, getHeight(), juce::Justification::centred, 1, 0.6f);
}
} // namespace nox
