/*
 * Stores the tree as single-line XML, since Comm::sendMessage refuses text with line breaks.
 */
#include "engine/comm/ActionStoreScoreState.h"

ActionStoreScoreState::ActionStoreScoreState (juce::String section, juce::ValueTree state)
    : sectionName (std::move (section))
{
    cancelled = false;
    // An invalid tree gives no XML, and xmlText stays empty.
    if (auto xml = state.createXml())
        xmlText = xml->toString (juce::XmlElement::TextFormat().singleLine());
}
