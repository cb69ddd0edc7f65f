#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

namespace nox
{
class INoxara;
class Transport;

// The transport bar's play button: a click asks the main tool to stop while the host plays
// and to play otherwise. It shows the playing colour only from the first change of the play
// status after it was built.
class PlayButton : public juce::Component, private juce::ValueTree::Listener
{
public:
    PlayButton (Transport& transport, INoxara& noxara);
    ~PlayButton() override;

    int getDeclaredWidth() const { return declaredWidth; }
    int getDeclaredHeight() const { return declaredHeight; }
    // Whether the button shows the playing state.
    bool showsPlaying() const { return playing == 1; }

    // Any mouse button acts.
    void mouseDown (const juce::MouseEvent&) override;
    void paint (juce::Graphics& g) override;

    static constexpr juce::uint32 playingColour = 0xff009640;
    static constexpr juce::uint32 stoppedColour = 0xff7ec4e0;

private:
    void valueTreePropertyChanged (juce::ValueTree& tree, const juce::Identifier& property) override;

    int declaredWidth = 40;
    int declaredHeight = 24;
    int playing = 0;
    Transport& transport;
    INoxara& noxara;
};
} // namespace nox
