/*
 * Checks how a signature's slots are turned into the compact records that go out as JSON. The
 * tests build slot trees by hand or from XML, wrap them in Signature or SignatureSlot, and compare
 * the resulting keys, their order and their values. They fix what is left out, what is converted
 * from text, what an unknown or missing property becomes, and that reading a signature does not
 * alter its tree.
 */
#include "products/wdk/Signature.h"

#include <gtest/gtest.h>

namespace wdk
{
namespace
{
namespace signature_test
{
// The type is stored as plain text without a check, just as a state tree holds it. The slot has no
// parent until a test appends it.
juce::ValueTree makeSlot (int sortOrder, const juce::String& type, int pitch)
{
    juce::ValueTree slot (SignatureSlot::type);
    slot.setProperty (SignatureSlot::sortOrder, sortOrder, nullptr);
    slot.setProperty (SignatureSlot::accidentalType, type, nullptr);
    slot.setProperty (SignatureSlot::diatonicPitch, pitch, nullptr);
    return slot;
}

// Names come in the order they were set, so comparing the result checks the order of the keys too.
// Anything but an object gives an empty list.
juce::StringArray keysOf (const juce::var& object)
{
    juce::StringArray keys;
    if (auto* o = object.getDynamicObject())
        for (const auto& p : o->getProperties())
            keys.add (p.name.toString());
    return keys;
}

TEST (WdkSignature, CompactRecordsKeepChildOrderAndOnlyTheFiveKeys)
{
    Signature signature { juce::ValueTree (Signature::type) };
    // This is a handle on the list inside the signature's tree, so slots appended to it are what
    // toVar reads.
    auto list = signature.getSlotList();
    list.appendChild (makeSlot (0, "Sharp", 45), nullptr);
    list.appendChild (makeSlot (1, "Flat", 41), nullptr);

    const auto records = signature.toVar();
    // Also guards the loop below: a var that is no array has size 0, and its getArray would be
    // null.
    ASSERT_EQ (records.size(), 2);
    for (const auto& record : *records.getArray())
        EXPECT_EQ (keysOf (record), juce::StringArray ({ "so", "at", "sid", "dp", "mso" }));
    // "sid" and "mso" are stored in no slot; they follow from the type, 262 and 1000 for a sharp.
    EXPECT_EQ (signature.toString(),
               R"([{"so": 0, "at": "Sharp", "sid": 262, "dp": 45, "mso": 1000}, )"
               R"({"so": 1, "at": "Flat", "sid": 258, "dp": 41, "mso": -1000}])");
}

TEST (WdkSignature, WidthAndMarginAreWrittenOnlyWhenSetAndNotZero)
{
    struct Case
    {
        const char* name;
        juce::var width, leftMargin; // void: absent
        juce::StringArray keys;
    };
    const juce::StringArray five { "so", "at", "sid", "dp", "mso" };
    // Zero counts as unset, whether it is a double or an int. A negative width is kept, and so is
    // text that isn't a number, unchanged.
    const Case cases[] {
        { "absent", {}, {}, five },
        { "zero", 0.0, 0, five },
        { "w 1.5", 1.5, {}, { "so", "at", "sid", "dp", "mso", "w" } },
        { "lm 2", {}, 2, { "so", "at", "sid", "dp", "mso", "lm" } },
        { "lm not a number", {}, "wide", { "so", "at", "sid", "dp", "mso", "lm" } },
        { "both", -1.0, 0.25, { "so", "at", "sid", "dp", "mso", "w", "lm" } },
    };
    for (const auto& c : cases)
    {
        auto tree = makeSlot (3, "QuarterFlat", 40);
        // Only a void value leaves the property off; the "zero" case really stores its zeros, so
        // the writer has to drop them itself.
        if (! c.width.isVoid())
            tree.setProperty (SignatureSlot::width, c.width, nullptr);
        if (! c.leftMargin.isVoid())
            tree.setProperty (SignatureSlot::leftMargin, c.leftMargin, nullptr);
        const auto record = SignatureSlot (tree).toVar();
        EXPECT_EQ (keysOf (record), c.keys) << c.name;
        if (c.keys.contains ("w"))
            EXPECT_EQ (record["w"], c.width) << c.name;
        if (c.keys.contains ("lm"))
            EXPECT_EQ (record["lm"], c.leftMargin) << c.name;
    }
}

TEST (WdkSignature, NumbersReadFromAStateFileAreWrittenAsNumbers)
{
    // A state file keeps every property as text.
    const auto tree = juce::ValueTree::fromXml (R"(<SIGNATURE_SLOT sortOrder="2" accidentalType="Natural" )"
                                                R"(diatonicPitch="38" width="1.5" leftMargin="0"/>)");
    // The width "1.5" comes out without quotes, and the margin "0" is recognised as zero and left
    // out.
    EXPECT_EQ (juce::JSON::toString (SignatureSlot (tree).toVar(), true),
               R"({"so": 2, "at": "Natural", "sid": 260, "dp": 38, "mso": 0, "w": 1.5})");

    // Text is converted only if all of it is a number: "1.5x" stays text, while the spaces round
    // the 2 are ignored.
    const auto text = juce::ValueTree::fromXml (R"(<SIGNATURE_SLOT width="1.5x" leftMargin=" 2 "/>)");
    const auto record = SignatureSlot (text).toVar();
    EXPECT_EQ (record["w"], juce::var ("1.5x"));
    EXPECT_EQ (record["lm"], juce::var (2.0));
}

TEST (WdkSignature, UnknownTypesAreSentAsFlatsAndMissingNumbersAsZero)
{
    // Neither sort order nor pitch is set, so both come out as 0. The identifier and offset go
    // with the Flat that replaces "foo".
    juce::ValueTree tree (SignatureSlot::type);
    tree.setProperty (SignatureSlot::accidentalType, "foo", nullptr);
    EXPECT_EQ (juce::JSON::toString (SignatureSlot (tree).toVar(), true),
               R"({"so": 0, "at": "Flat", "sid": 258, "dp": 0, "mso": -1000})");
}

TEST (WdkSignature, EmptySignaturesAndTheSlotList)
{
    juce::ValueTree tree (Signature::type);
    Signature signature (tree);
    // findSlotList only looks, whereas getSlotList creates what it doesn't find. The checks on the
    // missing list must therefore come before the first call of getSlotList.
    EXPECT_FALSE (signature.findSlotList().isValid());
    EXPECT_EQ (signature.toString(), "[]");
    EXPECT_FALSE (signature.findSlotList().isValid()) << "reading made the list";

    const auto list = signature.getSlotList();
    EXPECT_TRUE (list.hasType (Signature::slotListType));
    // Trees compare equal when they share the same node, so this and the child count show that the
    // second call made no new list.
    EXPECT_EQ (signature.getSlotList(), list);
    EXPECT_EQ (tree.getNumChildren(), 1);
    EXPECT_EQ (signature.toString(), "[]");
}

TEST (WdkSignature, RepeatedSortOrdersStayInChildOrder)
{
    Signature signature { juce::ValueTree (Signature::type) };
    auto list = signature.getSlotList();
    // Sorting would bring the 0 to the front, and merging would leave two records; neither may
    // happen.
    list.appendChild (makeSlot (2, "Natural", 44), nullptr);
    list.appendChild (makeSlot (0, "QuarterSharp", 42), nullptr);
    list.appendChild (makeSlot (2, "Sharp", 43), nullptr);

    const auto records = signature.toVar();
    ASSERT_EQ (records.size(), 3);
    EXPECT_EQ (records[0]["dp"], juce::var (44));
    EXPECT_EQ (records[1]["at"], juce::var ("QuarterSharp"));
    EXPECT_EQ (records[1]["sid"], juce::var (261));
    EXPECT_EQ (records[1]["mso"], juce::var (500));
    EXPECT_EQ (records[2]["so"], juce::var (2));
}
} // namespace signature_test
} // namespace
} // namespace wdk
