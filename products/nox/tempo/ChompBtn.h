#pragma once

#include "products/nox/core/NoxTempoState.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <memory>

namespace nox
{
// The tempo tray's chomp switch: pressed in while drawing returns the tempo after each drawn
// cell (chomp mode), raised while it does not. A press toggles the tempo state's chompMode.
class ChompBtn : public juce::Component, private juce::ValueTree::Listener, public juce::SettableTooltipClient
{
public:
    explicit ChompBtn (NoxTempoState& state);
    ~ChompBtn() override;

    void mouseDown (const juce::MouseEvent& e) override;
    void paint (juce::Graphics& g) override;
    void resized() override;

    bool isChomp() const { return chomp; }
    juce::Rectangle<int> getIconBounds() const { return iconBounds; }

private:
    void valueTreePropertyChanged (juce::ValueTree& tree, const juce::Identifier& key) override;
    void readChomp();

    juce::Colour offColour { 0xfff9b233 }, onColour { 0xfff49f16 }, borderColour { 0xff432918 };
    std::unique_ptr<juce::Drawable> icon;
    bool chomp = false;
    NoxTempoState& tempoState;
    juce::ValueTree stateTree;
    juce::Rectangle<int> iconBounds;
};
} // namespace nox
