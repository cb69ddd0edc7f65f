/*
 * Sorts the 128 pitches once into 53 black and 75 white keys, then asks the port for their
 * positions on every paint. White keys are drawn first, by index from the lowest, and black keys
 * afterwards on their pitch rows, so that they lie on top. No position is kept between paints, so
 * a scroll or zoom shows at the next repaint.
 */
#include "products/nox/lanes/PianoRollKeyboard.h"

#include "engine/gfx/FontTable.h"
#include "products/nox/lanes/IRollPort.h"

namespace nox::roll
{
PianoRollKeyboard::PianoRollKeyboard (IRollPort& p)
    : port (p)
{
    for (int pitch = 0; pitch < 128; ++pitch)
    {
        switch (pitch % 12)
        {
            case 1: case 3: case 6: case 8: case 10:
                blackKeys.push_back (pitch);
                break;
            default:
                whiteKeys.push_back (pitch);
                break;
        }
    }

    setInterceptsMouseClicks (false, false);
}

juce::String PianoRollKeyboard::cLabel (int pitch)
{
    return "C" + juce::String (pitch / 12 - 1);
}

void PianoRollKeyboard::paint (juce::Graphics& g)
{
    const auto w = getWidth();
    const auto keyHeight = port.getKeyViewHeight();
    // Seven white keys fill twelve rows: rows of 14 pixels give white keys of 24.
    const auto whiteHeight = keyHeight * 12.0f / 7.0f;
    const auto whiteCount = static_cast<int> (whiteKeys.size());

    g.fillAll (juce::Colours::black);
    gfx::setFont (g, gfx::fontStyle (12));

    for (int i = 0; i < whiteCount; ++i)
    {
        const auto y = port.getWhiteKeyViewY (whiteCount, i);
        // Starting at -5 pushes the rounded left corners out of view.
        const juce::Rectangle<float> key (-5.0f, y, static_cast<float> (w + 4), whiteHeight);
        g.setColour (juce::Colour (0xffeeeeee));
        g.fillRoundedRectangle (key, 4.0f);
        g.setColour (juce::Colour (0x33000000));
        g.drawRoundedRectangle (key, 4.0f, 2.0f);

        if (const auto pitch = whiteKeys[static_cast<std::size_t> (i)]; pitch % 12 == 0)
        {
            g.setColour (juce::Colour (0xff333333));
            // This box ends at w - 6, which keeps the label 5 pixels from the key's right edge at
            // w - 1.
            g.drawText (cLabel (pitch), juce::Rectangle<float> (-5.0f, y, static_cast<float> (w - 1), whiteHeight),
                        juce::Justification::bottomRight, true);
        }
    }

    g.setColour (juce::Colours::black);

    for (const auto pitch : blackKeys)
        g.fillRoundedRectangle (-5.0f, port.getKeyViewY (pitch), static_cast<float> (w / 2 + 5), keyHeight, 2.0f);
}

void PianoRollKeyboard::resized()
{
}
} // namespace nox::roll
