#pragma once

#include "engine/ProductRegistrar.h"

namespace bnk
{
// Drum stickings written above the selected notes.
class BrannockTool : public Product
{
public:
    static constexpr const char* productCode = "BNK";

    BrannockTool();

    juce::String getCode() const override { return productCode; }
    juce::String getInternalName() const override { return "BrannockTool"; }
    juce::String getDisplayName() const override { return "Brannock Tool"; }
    juce::String getPlgFileContents() override;

    juce::ValueTree getState() const { return state; }

    static ProductRegistrar<BrannockTool> registrar_;

private:
    static constexpr const char* stateFileName = "BrannockTool.xml";
    juce::ValueTree state { "BNK_STATE" };
};
} // namespace bnk
