#pragma once

#include "engine/gui/ComboMenu.h"
#include "engine/gui/ComboOption.h"
#include "engine/gui/ICombo.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <functional>
#include <memory>
#include <vector>

namespace gui
{
// The first-generation drop-down: the selected option's text on a dark rounded field with
// a white arrow. A click opens the list of all options in an always-on-top window right
// below it; a click on an option selects it and closes the list. A click elsewhere leaves
// the list open.
class Combo : public ICombo, public juce::Component
{
public:
    Combo();
    ~Combo() override;

    // Stores the id and repaints, then calls onChange (also for an id no option has) as
    // the last thing: the callback may delete the drop-down.
    void setSelectedId (juce::String id) override;
    std::vector<std::unique_ptr<ComboOption>>& getOptions() override { return options; }
    void closePopUp() override;

    void paint (juce::Graphics& g) override;
    void mouseDown (const juce::MouseEvent&) override;

    void addOption (juce::String id, juce::String text);
    // Empty when no option has the stored id.
    juce::String getSelectedId() const;
    // The first option, in the order of adding, with the stored id; null for none.
    ComboOption* getSelectedOption() const;
    void setBgColor (juce::Colour colour) { background = colour; }

    void showPopUp();
    ComboMenu& getMenu() { return menu; }

    std::function<void (juce::String)> onChange;

private:
    std::vector<std::unique_ptr<ComboOption>> options;
    juce::Value selected { juce::var (juce::String()) };
    ComboMenu menu { *this };
    juce::Colour background { 0xff666666 };
};
} // namespace gui
