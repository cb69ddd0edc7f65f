#pragma once

#include "products/wdk/SignatureSlot.h"

namespace wdk
{
// A custom key signature (a SIGNATURE tree): its SLOT_LIST child holds the slots from left
// to right in child order; sortOrder values may repeat or leave gaps and nothing sorts by them.
class Signature
{
public:
    static inline const juce::Identifier type { "SIGNATURE" };
    static inline const juce::Identifier slotListType { "SLOT_LIST" };

    explicit Signature (juce::ValueTree tree) : tree (std::move (tree)) {}

    // The slot list, made when missing.
    juce::ValueTree getSlotList();
    // The slot list, or an invalid tree; makes nothing.
    juce::ValueTree findSlotList() const;

    // The slots' compact records in order; an empty array without a slot list.
    juce::var toVar() const;
    // toVar() as one line of JSON: the record the score keeps after the signature's tag.
    juce::String toString() const;

    juce::ValueTree getTree() const { return tree; }

private:
    juce::ValueTree tree;
};
} // namespace wdk
