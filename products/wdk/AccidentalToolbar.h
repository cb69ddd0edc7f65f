#pragma once

#include "products/wdk/AccidentalChip.h"

#include <array>
#include <memory>

namespace wdk
{
// The dark strip of chips to drag onto the staff: Sharp, Flat, QuarterSharp, QuarterFlat, Natural.
class AccidentalToolbar : public juce::Component
{
public:
    explicit AccidentalToolbar (juce::DragAndDropContainer& container);

    void paint (juce::Graphics& g) override;
    void resized() override;

    int getNumChips() const { return (int) chips.size(); }
    AccidentalChip& getChip (int index) { return *chips[(size_t) index]; }

private:
    void buildChips();

    juce::DragAndDropContainer& container;
    std::array<std::unique_ptr<AccidentalChip>, 5> chips;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (AccidentalToolbar)
};
} // namespace wdk
