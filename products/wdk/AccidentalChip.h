#pragma once

#include "products/wdk/Accidental.h"

#include <juce_gui_basics/juce_gui_basics.h>

namespace wdk
{
// A white tile showing one accidental; dragged at least 5 px, it starts a drag in its container
// whose description is the accidental's name ("Sharp"). The drag stays inside the window.
class AccidentalChip : public juce::Component
{
public:
    static constexpr int dragThreshold = 5;

    explicit AccidentalChip (juce::DragAndDropContainer& container);

    void setAccidentalType (Accidental::Type newType);
    Accidental::Type getAccidentalType() const { return type; }

    void paint (juce::Graphics& g) override;
    void mouseDrag (const juce::MouseEvent& e) override;

private:
    juce::DragAndDropContainer& container;
    Accidental::Type type = Accidental::Type::Sharp;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (AccidentalChip)
};
} // namespace wdk
