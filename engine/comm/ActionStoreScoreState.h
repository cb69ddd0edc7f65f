#pragma once

#include "engine/comm/Action.h"

#include <juce_data_structures/juce_data_structures.h>

// Asks the engine script to keep a tool's state tree inside the score, as a named section of
// the score's information text. The tree is turned into one line of XML at construction.
class ActionStoreScoreState : public Action
{
public:
    ActionStoreScoreState (juce::String sectionName, juce::ValueTree state);

    juce::String getType() override { return "Ombra.StoreScoreState"; }
    juce::String getDataString() override { return sectionName + "|" + xmlText; }

private:
    juce::String sectionName;
    juce::String xmlText;
};
