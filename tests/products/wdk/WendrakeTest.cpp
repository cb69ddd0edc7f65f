/*
 * Checks what the product sends on apply for a given stored state, without opening a window. Each
 * apply test writes the state file first and then calls applyOnce, which starts the product,
 * applies and returns the sent argument as one line of JSON. The expected texts therefore fix the
 * order of the properties as well as their values and defaults.
 */
#include "products/wdk/Wendrake.h"
#include "support/ProductFixture.h"

#include <gtest/gtest.h>

namespace wdk
{
namespace
{
namespace wendrake_test
{
struct WendrakeTest : quill::test::ProductFixture<Wendrake>
{
    WendrakeTest() : ProductFixture ("Wendrake") {}

    // Has to come before the test's first product() call, so that the product starts from this
    // file.
    void writeState (const juce::String& xml)
    {
        ASSERT_TRUE (stateFile.getParentDirectory().createDirectory().wasOk());
        ASSERT_TRUE (stateFile.replaceWithText (xml));
    }

    // Expects a single message with a callback and no pressure limit. With nothing sent it returns
    // an empty string, because back() on an empty list is undefined.
    juce::String applyOnce()
    {
        product().apply();
        EXPECT_EQ (sender.sent.size(), 1u);
        if (sender.sent.empty())
            return {};
        EXPECT_EQ (sender.sent.back().internalName, "Wendrake");
        EXPECT_EQ (sender.sent.back().method, "apply");
        EXPECT_FALSE (sender.sent.back().pressureLimited);
        EXPECT_TRUE (sender.sent.back().hasCallback);
        return juce::JSON::toString (sender.sent.back().arg, true, 15);
    }
};

// The match is exact and case-sensitive: "selectedStaves" already falls back to all staves. In the
// other direction 1 alone among the tried numbers gives "SelectedStaves"; 5, outside the two
// values, reads as "AllStaves".
TEST_F (WendrakeTest, ApplyTargetReadsAnythingButSelectedStavesAsAllStaves)
{
    const std::pair<const char*, ApplyTarget::Value> cases[] {
        { "SelectedStaves", ApplyTarget::SelectedStaves }, { "AllStaves", ApplyTarget::AllStaves },
        { "Staves", ApplyTarget::AllStaves },              { "selectedStaves", ApplyTarget::AllStaves },
        { "", ApplyTarget::AllStaves },
    };
    for (const auto& [text, value] : cases)
        EXPECT_EQ (ApplyTarget::fromString (text), value) << text;
    EXPECT_EQ (ApplyTarget::toString (1), "SelectedStaves");
    EXPECT_EQ (ApplyTarget::toString (0), "AllStaves");
    EXPECT_EQ (ApplyTarget::toString (5), "AllStaves");
}

// The stored target "Staves" goes out as "AllStaves", and the absent applyPitchShift as true. The
// full slots carry width and leftMargin even at 0.0, while the compact text has "w" for the second
// slot alone, whose width is 1.5.
TEST_F (WendrakeTest, ApplySendsTheSlotsTheirCompactFormTargetAndPitchShift)
{
    writeState (R"(<WDK_STATE applyTarget="Staves"><SIGNATURE><SLOT_LIST>)"
                R"(<SIGNATURE_SLOT sortOrder="0" accidentalType="Sharp" diatonicPitch="45"/>)"
                R"(<SIGNATURE_SLOT sortOrder="1" accidentalType="QuarterFlat" diatonicPitch="41" width="1.5"/>)"
                R"(</SLOT_LIST></SIGNATURE></WDK_STATE>)");

    EXPECT_EQ (applyOnce(),
               R"({"signature": {"slots": [)"
               R"({"sortOrder": 0, "accidentalType": "Sharp", "sibeliusSymbolId": 262, "diatonicPitch": 45, )"
               R"("milliSemitonesOffset": 1000, "width": 0.0, "leftMargin": 0.0}, )"
               R"({"sortOrder": 1, "accidentalType": "QuarterFlat", "sibeliusSymbolId": 259, "diatonicPitch": 41, )"
               R"("milliSemitonesOffset": -500, "width": 1.5, "leftMargin": 0.0}]}, )"
               R"("signatureJson": "[{\"so\": 0, \"at\": \"Sharp\", \"sid\": 262, \"dp\": 45, \"mso\": 1000}, )"
               R"({\"so\": 1, \"at\": \"QuarterFlat\", \"sid\": 259, \"dp\": 41, \"mso\": -500, \"w\": 1.5}]", )"
               R"("applyTarget": "AllStaves", "applyPitchShift": true})");
}

// A state with no SIGNATURE child still sends both forms, as an empty slot list and "[]", and a
// stored "0" becomes false.
TEST_F (WendrakeTest, ApplyWithoutASignatureSendsAnEmptyOne)
{
    writeState (R"(<WDK_STATE applyTarget="SelectedStaves" applyPitchShift="0"/>)");
    EXPECT_EQ (applyOnce(), R"({"signature": {"slots": []}, "signatureJson": "[]", "applyTarget": "SelectedStaves", "applyPitchShift": false})");
}

TEST_F (WendrakeTest, UnknownTypesGoAsFlatsAndOtherChildrenAreLeftOut)
{
    // The NOTE stands before the slot, yet the slot goes out first and with sort order 0, though
    // none is stored. Type "foo" takes the flat's symbol 258 and offset -1000.
    writeState (R"(<WDK_STATE><SIGNATURE><SLOT_LIST><NOTE/>)"
                R"(<SIGNATURE_SLOT accidentalType="foo" diatonicPitch="40"/>)"
                R"(</SLOT_LIST></SIGNATURE></WDK_STATE>)");
    const auto arg = applyOnce();
    EXPECT_TRUE (arg.contains (R"({"slots": [{"sortOrder": 0, "accidentalType": "Flat", "sibeliusSymbolId": 258, "diatonicPitch": 40, "milliSemitonesOffset": -1000,)"))
        << arg;
    // The brackets on both sides of the one entry show that the NOTE left nothing in the compact
    // form either.
    EXPECT_TRUE (arg.contains (R"("signatureJson": "[{\"so\": 0, \"at\": \"Flat\", \"sid\": 258, \"dp\": 40, \"mso\": -1000}]")")) << arg;
}
} // namespace wendrake_test
} // namespace
} // namespace wdk
