#pragma once

#include "products/sdq/FluteKey.h"
#include "products/sdq/NewPartPlace.h"
#include "products/sdq/NewPartSize.h"
#include "products/sdq/SdqFingering.h"
#include "products/sdq/SdqFluteType.h"
#include "products/sdq/TransposeDirection.h"

#include <juce_data_structures/juce_data_structures.h>

namespace sdq
{
// The flute tool's state tree (SDQ_STATE), also its window's placement. Copies share one
// tree. Nothing writes defaults: an absent key reads as its default.
class SdqState
{
public:
    static const juce::Identifier type;
    static const juce::Identifier fingering;
    static const juce::Identifier fluteType;
    static const juce::Identifier transposeFluteKey;
    static const juce::Identifier transposeIntoNewPart;
    static const juce::Identifier transposeNewPartPlace;
    static const juce::Identifier transposeNewPartSize;
    static const juce::Identifier transposeDirection;

    // A new, empty SDQ_STATE tree.
    SdqState();
    explicit SdqState (juce::ValueTree treeToWrap) : tree (std::move (treeToWrap)) {}

    juce::ValueTree getTree() const { return tree; }

    // Every hole open when absent.
    SdqFingering getFingering() const;
    void setFingering (const SdqFingering& value);

    // Six holes when absent.
    SdqFluteType getFluteType() const;
    void setFluteType (SdqFluteType value);

    // "F#" when absent or empty.
    FluteKey getTransposeFluteKey() const;
    void setTransposeFluteKey (const juce::String& key);

    // The window writes 0 and 1; false when absent.
    bool getTransposeIntoNewPart() const;
    void setTransposeIntoNewPart (bool intoNewPart);

    // "Below", "Small" and "NakaiTab" when absent.
    NewPartPlace getTransposeNewPartPlace() const;
    NewPartSize getTransposeNewPartSize() const;
    TransposeDirection getTransposeDirection() const;
    void setTransposeDirection (TransposeDirection direction);

private:
    juce::ValueTree tree;
};
} // namespace sdq
