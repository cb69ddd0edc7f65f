/*
 * Keeps the transport's time as ready-made text and paints that text. The text is read once at
 * construction and again whenever the time property changes, so painting never reads the tree.
 */
#include "products/nox/editor/TimeDisplay.h"

#include "engine/gfx/DrawingPlacement.h"
#include "engine/gfx/FontTable.h"
#include "products/nox/model/Transport.h"

#include <EngineImages.h>

#include <cmath>

namespace nox
{
TimeDisplay::TimeDisplay (Transport& t)
    : transport (t),
      clockIcon (juce::Drawable::createFromImageData (EngineImages::time_display_clock_svg, EngineImages::time_display_clock_svgSize))
{
    readTime();
    transport.tree.addListener (this);

    if (clockIcon != nullptr)
    {
        clockIcon->setInterceptsMouseClicks (false, false);
        addAndMakeVisible (*clockIcon);
        gfx::fitDrawingTo (*clockIcon, { 11.0f, 5.0f, 8.0f, 8.0f });
    }
}

TimeDisplay::~TimeDisplay()
{
    transport.tree.removeListener (this);
}

juce::String TimeDisplay::formatTime (int ms)
{
    if (ms < 0)
        return "-";

    // Each part is cut, not rounded: 83456 ms gives 1 minute, 83 - 60 = 23 seconds and 456 / 10 =
    // 45 hundredths, shown as "01:23:45".
    const auto minutes = ms / 60000;
    const auto seconds = ms / 1000 - minutes * 60;
    const auto hundredths = static_cast<int> (std::floor (static_cast<float> (ms % 1000) / 10.0f));

    return juce::String (minutes).paddedLeft ('0', 2) + ":" + juce::String (seconds).paddedLeft ('0', 2) + ":"
           + juce::String (hundredths).paddedLeft ('0', 2);
}

void TimeDisplay::readTime()
{
    // A missing property becomes -1, which formatTime turns into "-"; a stored 0 still shows as
    // "00:00:00".
    text = formatTime (transport.tree.hasProperty (Transport::timeMillis) ? static_cast<int> (transport.tree[Transport::timeMillis]) : -1);
}

void TimeDisplay::valueTreePropertyChanged (juce::ValueTree&, const juce::Identifier& property)
{
    // Other transport changes leave the text as it is and cost no repaint.
    if (property != Transport::timeMillis)
        return;

    readTime();
    repaint();
}

void TimeDisplay::paint (juce::Graphics& g)
{
    g.fillAll (juce::Colour (backgroundColour));
    g.setColour (juce::Colour (upperHalfColour));
    g.fillRect (getLocalBounds().withHeight (juce::jmax (0, getHeight() / 2)));

    gfx::setFont (g, gfx::fontStyle (7));
    g.setColour (juce::Colour (textColour));
    // The text area starts at x = 20, just right of the clock drawing, which ends at 19.
    g.drawText (text, 20, 0, juce::jmax (0, getWidth() - 20), juce::jmax (0, getHeight() - 2),
                juce::Justification::centred, true);
}
} // namespace nox
