#pragma once

#include "engine/gadget/GadgetButton.h"
#include "products/sdq/SdqDiagramBuilder.h"
#include "products/sdq/SdqState.h"

#include <functional>

namespace sdq
{
// The left half of the flute window: the hole diagram, the "Insert" button beside it and the
// Shift hint below.
class SdqDiagBuilderContainer : public juce::Component
{
public:
    explicit SdqDiagBuilderContainer (SdqState state);

    void paint (juce::Graphics& g) override;
    void resized() override;

    SdqDiagramBuilder& getBuilder() { return builder; }
    GadgetButton& getInsertButton() { return insertButton; }

    std::function<void()> onInsert;

    static constexpr int buttonWidth = 75;

private:
    SdqState state;
    SdqDiagramBuilder builder { state };
    GadgetButton insertButton;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (SdqDiagBuilderContainer)
};
} // namespace sdq
