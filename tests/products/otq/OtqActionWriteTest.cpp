/*
 * Checks how a score model becomes the argument of the "write" call. Each case gives a model as
 * XML and the exact JSON expected from it, and a fresh action is built for each. Together they fix
 * the rules: only the first staff is sent, only bars holding at least one note are listed, and a
 * missing spelling becomes 0 and an empty text.
 */
#include "products/otq/OtqActionWrite.h"

#include <gtest/gtest.h>

namespace otq
{
namespace
{
namespace otq_action_write_test
{
// A model built from XML, as the loader and the generator leave it.
Score scoreFrom (const char* xml)
{
    // Attributes read from XML are held as text, so the unquoted numbers in the expected JSON also
    // show that the action converts them to integers.
    return Score (juce::ValueTree::fromXml (xml));
}

TEST (OtqActionWrite, ListsTheFirstStaffWithTheBarsThatGotNotes)
{
    // The results are compared as text, so key order and spacing count as well as values. A note's
    // own barNumber does not appear in the output; the number is given once, on the bar around it.
    const struct
    {
        const char* what;
        const char* model;
        const char* arg;
    } cases[] {
        { "two staves: only the first, which holds the line",
          R"(<SCORE><STAFF_LIST>
               <STAFF staffNum="2"><STAFF_BAR_LIST><STAFF_BAR barNumber="4"><NOTE_LIST>
                 <NOTE barNumber="4" position="0" duration="256" pitch="43" diatonicPitch="25" info="StaffPitch:G2"/>
               </NOTE_LIST></STAFF_BAR></STAFF_BAR_LIST></STAFF>
               <STAFF staffNum="3"><STAFF_BAR_LIST><STAFF_BAR barNumber="4"/></STAFF_BAR_LIST></STAFF>
             </STAFF_LIST></SCORE>)",
          R"({"score": {"staffList": [{"staffNum": 2, "staffBarList": [{"barNumber": 4, "noteList": [)"
          R"({"position": 0, "duration": 256, "pitch": 43, "diatonicPitch": 25, "info": "StaffPitch:G2"}]}]}]}})" },
        { "a note its chord does not spell: 0 and an empty text",
          R"(<SCORE><STAFF_LIST><STAFF staffNum="1"><STAFF_BAR_LIST><STAFF_BAR barNumber="1"><NOTE_LIST>
               <NOTE barNumber="1" position="256" duration="256" pitch="44"/>
             </NOTE_LIST></STAFF_BAR></STAFF_BAR_LIST></STAFF></STAFF_LIST></SCORE>)",
          R"({"score": {"staffList": [{"staffNum": 1, "staffBarList": [{"barNumber": 1, "noteList": [)"
          R"({"position": 256, "duration": 256, "pitch": 44, "diatonicPitch": 0, "info": ""}]}]}]}})" },
        { "bars the line did not reach, with or without a note list, are left out so they keep their notes",
          R"(<SCORE><STAFF_LIST><STAFF staffNum="1"><STAFF_BAR_LIST>
               <STAFF_BAR barNumber="1"><CHORD_LIST/></STAFF_BAR><STAFF_BAR barNumber="2"><NOTE_LIST/></STAFF_BAR>
               <STAFF_BAR barNumber="3"><NOTE_LIST><NOTE barNumber="3" position="0" duration="256" pitch="40"/></NOTE_LIST></STAFF_BAR>
             </STAFF_BAR_LIST></STAFF></STAFF_LIST></SCORE>)",
          R"({"score": {"staffList": [{"staffNum": 1, "staffBarList": [{"barNumber": 3, "noteList": [)"
          R"({"position": 0, "duration": 256, "pitch": 40, "diatonicPitch": 0, "info": ""}]}]}]}})" },
        { "a first staff without bars, or no staff: an empty list",
          R"(<SCORE><STAFF_LIST><STAFF staffNum="1"/><STAFF staffNum="2"><STAFF_BAR_LIST/></STAFF></STAFF_LIST></SCORE>)",
          R"({"score": {"staffList": []}})" },
        { "no staff list", R"(<SCORE/>)", R"({"score": {"staffList": []}})" },
    };
    for (const auto& c : cases)
    {
        OtqActionWrite write;
        write.buildAndSetArgFromScore (scoreFrom (c.model));
        // The one-line form is what the expected texts are written in; their adjacent string
        // literals are joined by the compiler.
        EXPECT_EQ (juce::JSON::toString (write.getArg(), true), c.arg) << c.what;
    }
    // The name selects the script method that receives the argument, so it has to match exactly.
    EXPECT_EQ (OtqActionWrite().getMethodName(), "write");
}
} // namespace otq_action_write_test
} // namespace
} // namespace otq
