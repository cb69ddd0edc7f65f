/*
 * Finds or creates a signature's slot list and writes its slots out as compact records, skipping
 * children of other types.
 */
#include "products/wdk/Signature.h"

namespace wdk
{
juce::ValueTree Signature::getSlotList()
{
    return tree.getOrCreateChildWithName (slotListType, nullptr);
}

juce::ValueTree Signature::findSlotList() const
{
    return tree.getChildWithName (slotListType);
}

juce::var Signature::toVar() const
{
    juce::Array<juce::var> slots;
    for (const auto& child : findSlotList())
        if (child.hasType (SignatureSlot::type))
            slots.add (SignatureSlot (child).toVar());
    return slots;
}

juce::String Signature::toString() const
{
    // True puts everything on one line; 15 is the maximum number of decimal places.
    return juce::JSON::toString (toVar(), true, 15);
}
} // namespace wdk
