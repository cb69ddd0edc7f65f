/*
 * Turns a signature into the nested object that "apply" sends, leaving the signature's tree
 * unchanged.
 */
#include "products/wdk/ActionApply.h"

namespace wdk
{
juce::var ActionApply::buildSignatureArg (const Signature& signature)
{
    juce::Array<juce::var> slots;
    // Without a slot list there is nothing to loop over, and "slots" goes out as an empty array.
    for (const auto& child : signature.findSlotList())
    {
        if (! child.hasType (SignatureSlot::type))
            continue;
        const SignatureSlot slot (child);
        const Accidental accidental (slot.getAccidentalType());
        auto* object = new juce::DynamicObject();
        object->setProperty ("sortOrder", slot.getSortOrder());
        object->setProperty ("accidentalType", SignatureSlot::AccidentalType_toString (accidental.getType()));
        // The symbol and the pitch offset follow from the type, so text that reads as Flat also
        // gets Flat's values.
        object->setProperty ("sibeliusSymbolId", accidental.getProps().symbolId);
        object->setProperty ("diatonicPitch", slot.getDiatonicPitch());
        object->setProperty ("milliSemitonesOffset", accidental.milliSemitonesOffset());
        // Unlike in the compact record, width and margin are written even when 0.
        object->setProperty ("width", slot.getWidth());
        object->setProperty ("leftMargin", slot.getLeftMargin());
        slots.add (juce::var (object));
    }

    auto* object = new juce::DynamicObject();
    object->setProperty ("slots", slots);
    return juce::var (object);
}
} // namespace wdk
