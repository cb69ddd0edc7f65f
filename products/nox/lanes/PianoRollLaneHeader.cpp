/*
 * Owns the drawn keyboard of a track header, stretches it over the header and repaints it from the
 * roll port's scroll callback. Until a port is set there is no keyboard, so resizing and scrolling
 * then do nothing.
 */
#include "products/nox/lanes/PianoRollLaneHeader.h"

#include "products/nox/lanes/PianoRollKeyboard.h"
#include "products/nox/lanes/RollPort.h"

namespace nox::roll
{
PianoRollLaneHeader::PianoRollLaneHeader() = default;

PianoRollLaneHeader::~PianoRollLaneHeader() = default;

void PianoRollLaneHeader::setRollPort (IRollPort& port)
{
    keyboard = std::make_unique<PianoRollKeyboard> (port);
    addAndMakeVisible (*keyboard);
    // Gives the new keyboard its bounds at once, without waiting for the header's next resize.
    resized();
}

void PianoRollLaneHeader::wireRollPortScrollRepaint (RollPort& port)
{
    // Looked up at each call: the keyboard may be replaced after the wiring.
    port.scrollCallback = [safeThis = juce::Component::SafePointer<PianoRollLaneHeader> (this)]
    {
        if (safeThis != nullptr && safeThis->keyboard != nullptr)
            safeThis->keyboard->repaint();
    };
}

void PianoRollLaneHeader::resized()
{
    if (keyboard != nullptr)
        keyboard->setBounds (getLocalBounds());
}
} // namespace nox::roll
