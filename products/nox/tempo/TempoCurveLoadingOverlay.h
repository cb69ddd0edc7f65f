#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

namespace nox
{
// Covers the tempo tray while its tempo curve is being fetched, and takes every click meant
// for what lies under it.
class TempoCurveLoadingOverlay : public juce::Component
{
public:
    TempoCurveLoadingOverlay();

    void paint (juce::Graphics& g) override;

    static constexpr juce::uint32 fillArgb = 0x782864b4;
};
} // namespace nox
