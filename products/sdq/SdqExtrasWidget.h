#pragma once

#include "engine/gadget/GadgetButton.h"

#include <functional>

namespace sdq
{
// The extras drawer of the flute window: "Select Only Charts".
class SdqExtrasWidget : public juce::Component
{
public:
    SdqExtrasWidget();

    void paint (juce::Graphics& g) override;
    void resized() override;

    GadgetButton& getSelectButton() { return selectButton; }

    std::function<void()> onSelect;

private:
    GadgetButton selectButton;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (SdqExtrasWidget)
};
} // namespace sdq
