#pragma once

#include "products/wdk/Accidental.h"

#include <juce_data_structures/juce_data_structures.h>

namespace wdk
{
// One accidental of a custom key signature on one staff position (a SIGNATURE_SLOT tree).
class SignatureSlot
{
public:
    static inline const juce::Identifier type { "SIGNATURE_SLOT" };
    static inline const juce::Identifier sortOrder { "sortOrder" };
    static inline const juce::Identifier accidentalType { "accidentalType" };
    static inline const juce::Identifier diatonicPitch { "diatonicPitch" };
    static inline const juce::Identifier width { "width" };
    static inline const juce::Identifier leftMargin { "leftMargin" };

    explicit SignatureSlot (juce::ValueTree tree) : tree (std::move (tree)) {}

    // The texts the tree holds, indexed by type.
    static const juce::StringArray& AccidentalTypeStringArray();
    // Lenient: any text that is not one of the array's reads as Flat.
    static Accidental::Type AccidentalType_fromString (const juce::String& text);
    static juce::String AccidentalType_toString (Accidental::Type type);

    // Absent values read as 0.
    int getSortOrder() const { return (int) tree.getProperty (sortOrder, 0); }
    Accidental::Type getAccidentalType() const;
    int getDiatonicPitch() const { return (int) tree.getProperty (diatonicPitch, 0); }
    double getWidth() const { return (double) tree.getProperty (width, 0.0); }
    double getLeftMargin() const { return (double) tree.getProperty (leftMargin, 0.0); }

    // The compact record: so, at, sid, dp, mso, then w and lm only where they are set and not 0.
    juce::var toVar() const;

    juce::ValueTree getTree() const { return tree; }

private:
    juce::ValueTree tree;
};
} // namespace wdk
