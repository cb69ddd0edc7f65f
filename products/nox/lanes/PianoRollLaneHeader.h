#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include <memory>

namespace nox::roll
{
class IRollPort;
class PianoRollKeyboard;
class RollPort;

// The keyboard column of a staff's track header: a drawn keyboard on the staff's roll port,
// repainted whenever the port scrolls or zooms.
class PianoRollLaneHeader : public juce::Component
{
public:
    PianoRollLaneHeader();
    ~PianoRollLaneHeader() override;

    // Replaces the keyboard by a new one on the port.
    void setRollPort (IRollPort& port);
    // Makes the port's scroll callback repaint this header's keyboard, replacing any callback
    // installed before.
    void wireRollPortScrollRepaint (RollPort& port);

    PianoRollKeyboard* getKeyboard() const { return keyboard.get(); }

    void resized() override;

private:
    std::unique_ptr<PianoRollKeyboard> keyboard;
};
} // namespace nox::roll
