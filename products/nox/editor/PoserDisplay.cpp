/*
 * Shows the play line's position as three cached numbers: readPlayLine copies them from the
 * transport, the listener calls it again when the place or its meter changes, and paint draws from
 * the copies. Listening starts in the constructor and ends in the destructor, so the transport
 * must outlive the display. Painting goes from back to front: background, upper half, labels, then
 * numbers.
 */
#include "products/nox/editor/PoserDisplay.h"

#include "engine/gfx/FontTable.h"
#include "products/nox/model/Transport.h"

namespace nox
{
PoserDisplay::PoserDisplay (Transport& t)
    : transport (t)
{
    barArea.setHeight (declaredHeight - 5);
    // Without this read the display would stay at zeros until the first change.
    readPlayLine();
    transport.tree.addListener (this);
}

PoserDisplay::~PoserDisplay()
{
    transport.tree.removeListener (this);
}

void PoserDisplay::readPlayLine()
{
    const auto shown = transport.getPlayLineDisplayPoser();
    bar = shown.barId;
    beat = shown.beat;
    ticks = shown.ticks;
}

void PoserDisplay::valueTreePropertyChanged (juce::ValueTree&, const juce::Identifier& property)
{
    // The meter counts too: it can split the same place into other beats and ticks.
    if (property != Transport::playLinePoser && property != Transport::playLineMeter)
        return;

    readPlayLine();
    repaint();
}

void PoserDisplay::paint (juce::Graphics& g)
{
    g.fillAll (background);
    g.setColour (juce::Colour (upperHalfColour));
    g.fillRect (getLocalBounds().withHeight (juce::jmax (0, getHeight() / 2)));

    gfx::setFont (g, gfx::fontStyle (18));
    g.setColour (labelColour);
    g.drawText ("BEAT", beatColumn.getX(), labelRow.getY(), beatColumn.getWidth(), labelRow.getHeight(),
                juce::Justification::centred, true);
    g.drawText ("TICKS", ticksColumn.getX(), labelRow.getY(), ticksColumn.getWidth(), labelRow.getHeight(),
                juce::Justification::centred, true);

    // The padded number first, faint, so that the bright number over it leaves its missing
    // leading digits showing as zeros.
    gfx::setFont (g, gfx::fontStyle (16));
    // Bar 7 draws "007" and then "7" in the same right-justified area, so the last digits
    // coincide; paddedLeft leaves 1234 unchanged.
    const auto barText = juce::String (bar);
    g.setColour (juce::Colour (0xff33607f).withAlpha (0.4f));
    g.drawText (barText.paddedLeft ('0', 3), barArea, juce::Justification::topRight, true);
    g.setColour (valueColour);
    g.drawText (barText, barArea, juce::Justification::topRight, true);

    gfx::setFont (g, gfx::fontStyle (0));
    g.setColour (valueColour);
    g.drawText (juce::String (beat), beatColumn.getX(), numberRow.getY(), beatColumn.getWidth(), numberRow.getHeight(),
                juce::Justification::centred, false);
    g.setColour (valueColour.withAlpha (0.6f));
    g.drawText (juce::String (ticks), ticksColumn.getX(), numberRow.getY(), ticksColumn.getWidth(), numberRow.getHeight(),
                juce::Justification::centred, false);
}
} // namespace nox
