#pragma once

#include "engine/gadget/GadgetButton.h"
#include "engine/music/Interval.h"
#include "products/dvxm/DvxState.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <array>

namespace dvxm
{
// The column of interval qualities beside the dial: "Aug", "Maj", "Perfect", "min", "Dim".
// A press gives the selected interval that quality (fitted to its number) and remembers it
// for the next intervals the dial picks; the lit button and the enabled ones follow the state.
class DvxIntervalTypeWidget : public juce::Component, public juce::ValueTree::Listener
{
public:
    explicit DvxIntervalTypeWidget (DvxState state);
    ~DvxIntervalTypeWidget() override;

    void resized() override;
    void valueTreePropertyChanged (juce::ValueTree& tree, const juce::Identifier& property) override;

    void onButtonPressed (music::Interval::Type type);

    // Top to bottom.
    static constexpr std::array<music::Interval::Type, 5> types {
        music::Interval::Type::Aug, music::Interval::Type::Maj, music::Interval::Type::Per,
        music::Interval::Type::Min, music::Interval::Type::Dim
    };
    GadgetButton& getButton (music::Interval::Type type);

private:
    void updateButtons();

    DvxState state;
    juce::ValueTree tree; // the handle listened on
    std::array<GadgetButton, 5> buttons;
};
} // namespace dvxm
