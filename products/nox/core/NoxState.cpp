/*
 * Hands out the arrangement and tempo settings as children of one state tree, creating them on
 * first request so that they are saved with it.
 */
#include "products/nox/core/NoxState.h"

namespace nox
{
const juce::Identifier NoxState::NOX_STATE ("NOX_STATE");
const juce::Identifier NoxState::welcomeWizardFinished ("welcomeWizardFinished");

NoxState::NoxState (juce::ValueTree t)
    : tree (std::move (t))
{
}

ArrangementState NoxState::getOrCreateArrangementState()
{
    return ArrangementState (tree.getOrCreateChildWithName (ArrangementState::ARRANGEMENT_STATE, nullptr));
}

NoxTempoState NoxState::getOrCreateTempoState()
{
    // Making the handle also writes missing tempo defaults into the tree.
    return NoxTempoState (tree.getOrCreateChildWithName (NoxTempoState::TEMPO_STATE, nullptr));
}
} // namespace nox
