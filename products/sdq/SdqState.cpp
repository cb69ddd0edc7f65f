/*
 * Typed access to one juce::ValueTree: a setter turns its value into a plain property and a getter
 * parses it back on each call, so nothing is cached. ValueTree is a reference-counted handle, so a
 * write through one copy of the state is seen by the others and reported to listeners on the tree.
 * The setters pass a null UndoManager, so their writes cannot be undone.
 */
#include "products/sdq/SdqState.h"

namespace sdq
{
const juce::Identifier SdqState::type { "SDQ_STATE" };
const juce::Identifier SdqState::fingering { "fingering" };
const juce::Identifier SdqState::fluteType { "fluteType" };
const juce::Identifier SdqState::transposeFluteKey { "transposeFluteKey" };
const juce::Identifier SdqState::transposeIntoNewPart { "transposeIntoNewPart" };
const juce::Identifier SdqState::transposeNewPartPlace { "transposeNewPartPlace" };
const juce::Identifier SdqState::transposeNewPartSize { "transposeNewPartSize" };
const juce::Identifier SdqState::transposeDirection { "transposeDirection" };

SdqState::SdqState() : tree (type)
{
}

SdqFingering SdqState::getFingering() const
{
    // A missing property is a void var, whose text is empty, so the default is whatever fromString
    // makes of an empty string.
    return SdqFingering::fromString (tree[fingering].toString());
}

void SdqState::setFingering (const SdqFingering& value)
{
    tree.setProperty (fingering, value.toString(), nullptr);
}

SdqFluteType SdqState::getFluteType() const
{
    return SdqFluteType::fromString (tree[fluteType].toString());
}

void SdqState::setFluteType (SdqFluteType value)
{
    tree.setProperty (fluteType, value.toString(), nullptr);
}

FluteKey SdqState::getTransposeFluteKey() const
{
    return FluteKey (tree[transposeFluteKey].toString());
}

void SdqState::setTransposeFluteKey (const juce::String& key)
{
    tree.setProperty (transposeFluteKey, key, nullptr);
}

bool SdqState::getTransposeIntoNewPart() const
{
    // The cast also copes with a tree read back from XML, where 1 has become the text "1".
    return (bool) tree.getProperty (transposeIntoNewPart, false);
}

void SdqState::setTransposeIntoNewPart (bool intoNewPart)
{
    tree.setProperty (transposeIntoNewPart, intoNewPart ? 1 : 0, nullptr);
}

NewPartPlace SdqState::getTransposeNewPartPlace() const
{
    return NewPartPlace::fromString (tree[transposeNewPartPlace].toString());
}

NewPartSize SdqState::getTransposeNewPartSize() const
{
    return NewPartSize::fromString (tree[transposeNewPartSize].toString());
}

TransposeDirection SdqState::getTransposeDirection() const
{
    // Empty text differs from "Concert", so an absent direction becomes value 1, NakaiTab.
    return TransposeDirection::fromString (tree[transposeDirection].toString());
}

void SdqState::setTransposeDirection (TransposeDirection direction)
{
    tree.setProperty (transposeDirection, direction.toString(), nullptr);
}
} // namespace sdq
