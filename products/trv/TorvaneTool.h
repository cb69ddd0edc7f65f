#pragma once

#include "engine/ProductRegistrar.h"

namespace trv
{
// Parts and PDFs: creates part scores from a template and PDFs of them.
class TorvaneTool : public Product
{
public:
    static constexpr const char* productCode = "TRV";

    TorvaneTool();

    juce::String getCode() const override { return productCode; }
    juce::String getInternalName() const override { return "TorvaneTool"; }
    juce::String getDisplayName() const override { return "Torvane Automatic Parts Creator"; }
    juce::String getPlgFileContents() override;

    juce::ValueTree getState() const { return state; }

    static ProductRegistrar<TorvaneTool> registrar_;

private:
    static constexpr const char* stateFileName = "TorvaneTool.xml";
    juce::ValueTree state { "TRV_STATE" };
    juce::ValueTree scoreState { "SCORE_STATE" };
};
} // namespace trv
