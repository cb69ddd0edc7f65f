#pragma once

#include "engine/gui/ICombo.h"

#include <juce_gui_basics/juce_gui_basics.h>

namespace gui
{
// The list of the first-generation drop-down: its rows stacked 20 pixels apart.
class ComboMenu : public juce::Component
{
public:
    explicit ComboMenu (ICombo& owner);
    ~ComboMenu() override;

    void paint (juce::Graphics& g) override;
    void resized() override;

    static constexpr int rowHeight = 20;

private:
    ICombo& owner;
};
} // namespace gui
