#pragma once

#include "products/nox/editor/PlayButton.h"
#include "products/nox/editor/PoserDisplay.h"
#include "products/nox/editor/TempoDisplay.h"
#include "products/nox/editor/TimeDisplay.h"

#include <memory>

namespace nox
{
class INoxara;

// The right part of the main toolbar: from left to right the play button and the position,
// time and tempo displays, all following the main tool's transport.
class TransportBar : public juce::Component
{
public:
    TransportBar (Transport& transport, INoxara& noxara);

    void layoutChildren();

    TimeDisplay& getTimeDisplay() { return timeDisplay; }
    PoserDisplay& getPoserDisplay() { return poserDisplay; }
    PlayButton& getPlayButton() { return playButton; }
    TempoDisplay& getTempoDisplay() { return *tempoDisplay; }

    void resized() override;

private:
    TimeDisplay timeDisplay;
    PoserDisplay poserDisplay;
    PlayButton playButton;
    std::unique_ptr<TempoDisplay> tempoDisplay;
};
} // namespace nox
