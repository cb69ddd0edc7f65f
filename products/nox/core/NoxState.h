#pragma once

#include "products/nox/core/ArrangementState.h"
#include "products/nox/core/NoxTempoState.h"

namespace nox
{
// The main tool's settings that belong to the user and outlive a run, kept as "nox-state.xml":
// whether the welcome page was confirmed, the arrangement's camera and snapping and the tempo
// tray's settings. A handle on the NOX_STATE tree; copies share it.
class NoxState
{
public:
    static const juce::Identifier NOX_STATE;
    static const juce::Identifier welcomeWizardFinished;

    static constexpr const char* fileName = "nox-state.xml";

    explicit NoxState (juce::ValueTree tree);

    ArrangementState getOrCreateArrangementState();
    NoxTempoState getOrCreateTempoState();

    juce::ValueTree tree;
};
} // namespace nox
