/*
 * Checks the small text formats that carry staff commands: solo, mute and track properties. Each
 * builder reads the staff's id, with -1 for a staff that has none, and joins its fields with its
 * own separators. Names are free text that could contain those separators, so they are escaped
 * first, and the last tests check that splitting and decoding give back what went in.
 */
#include "products/nox/core/actions/DataStr.h"
#include "products/nox/core/actions/StaffDataStrs.h"
#include "products/nox/model/Score.h"

#include <gtest/gtest.h>

namespace nox::actions
{
namespace
{
namespace staff_data_strs_test
{
namespace
{
// A score whose staves carry the given ids; std::nullopt leaves a staff without one.
Score scoreWithStaves (std::initializer_list<std::optional<int>> ids)
{
    Score score { juce::ValueTree (Score::SCORE) };
    for (const auto& id : ids)
    {
        juce::ValueTree staff (Staff::STAFF);
        if (id.has_value())
            staff.setProperty (Staff::id, *id, nullptr);
        score.getStaffList().appendChild (staff, nullptr);
    }
    return score;
}

// The index is the place in the staff list and not the id: index 1 is staff 2 in the solo test.
Staff staffAt (Score& score, int index)
{
    return Staff (score.getStaffList().getChild (index));
}

TEST (StaffDataStrsTest, SoloNamesTheStaffAndEveryOpenTrackInListOrder)
{
    auto score = scoreWithStaves ({ 1, 2, 3 });
    auto second = staffAt (score, 1);
    // The text holds the staff, T or F for the solo state, then the ids of the whole list,
    // including the staff itself.
    EXPECT_EQ (buildStaffSoloDataStr (second, true, score), "2;T;1,2,3");
    EXPECT_EQ (buildStaffSoloDataStr (second, false, score), "2;F;1,2,3");

    auto unordered = scoreWithStaves ({ 5, std::nullopt, 3 });
    auto withoutId = staffAt (unordered, 1);
    EXPECT_EQ (buildStaffSoloDataStr (withoutId, true, unordered), "-1;T;5,-1,3");
}

TEST (StaffDataStrsTest, MuteWritesOneLetterPerModeAndNothingForAnUnknownOne)
{
    auto score = scoreWithStaves ({ 3 });
    auto staff = staffAt (score, 0);

    // Modes 3 and -1 have no letter. The id and the comma are still written, so the field is empty
    // and not missing.
    const std::pair<int, const char*> cases[] {
        { 0, "3,M" }, { 1, "3,H" }, { 2, "3,N" }, { 3, "3," }, { -1, "3," },
    };
    for (const auto& [mode, expected] : cases)
        EXPECT_EQ (buildStaffMuteDataStr (staff, static_cast<Staff::Mute> (mode)), expected) << mode;
}

TEST (StaffDataStrsTest, TrackPropertiesWritePlainNamesAsTheyAre)
{
    auto score = scoreWithStaves ({ 4, std::nullopt });
    auto staff = staffAt (score, 0);
    staff.tree.setProperty (Staff::name, "Violin I", nullptr);
    staff.tree.setProperty (Staff::shortName, "Vln. I", nullptr);
    EXPECT_EQ (buildSetTrackPropsDataStr (staff), "staffIndex:4|name:Violin I|shortName:Vln. I");

    // A staff without names still gives all three pairs, two of them with empty values.
    EXPECT_EQ (buildSetTrackPropsDataStr (staffAt (score, 1)), "staffIndex:-1|name:|shortName:");
}

TEST (StaffDataStrsTest, SeparatorsInANameCannotAddOrCutAPair)
{
    auto score = scoreWithStaves ({ 2 });
    auto staff = staffAt (score, 0);
    staff.tree.setProperty (Staff::name, "Vln|staffIndex:1", nullptr);
    staff.tree.setProperty (Staff::shortName, "100% a,b;c", nullptr);

    const auto text = buildSetTrackPropsDataStr (staff);
    // Unescaped, this name would add a second staffIndex pair. Spaces pass as they are, and the
    // percent sign becomes %25.
    EXPECT_EQ (text, "staffIndex:2|name:Vln%7CstaffIndex%3A1|shortName:100%25 a%2Cb%3Bc");

    // Split as the score side splits it: three pairs, each with one ":".
    const auto pairs = juce::StringArray::fromTokens (text, "|", "");
    ASSERT_EQ (pairs.size(), 3);
    // The first and the last colon fall at the same place only if the pair has a single one.
    for (const auto& pair : pairs)
        EXPECT_EQ (pair.indexOfChar (':'), pair.lastIndexOfChar (':')) << pair;
}

TEST (StaffDataStrsTest, EscapeWritesPercentFirstSoDecodingInReverseGivesTheTextBack)
{
    const std::pair<const char*, const char*> cases[] {
        { "", "" },
        { "Flute", "Flute" },
        { "%", "%25" },
        { "%2C", "%252C" }, // already looks escaped: must still come back as itself
        { ",:;|", "%2C%3A%3B%7C" },
        { "a|b:c;d,e%f", "a%7Cb%3Ac%3Bd%2Ce%25f" },
    };

    for (const auto& [plain, escaped] : cases)
    {
        const auto text = juce::String::fromUTF8 (plain);
        EXPECT_EQ (escapeDataStrText (text), juce::String::fromUTF8 (escaped)) << plain;

        // Decoding has to treat the percent sign last. "%2C" is escaped to "%252C", and only the
        // final step turns it back into "%2C"; with that step first, the result would be a comma.
        const auto decoded = escapeDataStrText (text)
                                 .replace ("%7C", "|").replace ("%3B", ";").replace ("%3A", ":")
                                 .replace ("%2C", ",").replace ("%25", "%");
        EXPECT_EQ (decoded, text) << plain;
    }

    // The accented letter takes two UTF-8 bytes and must come through untouched, while the colon
    // after it is escaped.
    const auto accented = juce::String::fromUTF8 ("Fl\xc3\xbbte: solo");
    EXPECT_EQ (escapeDataStrText (accented), juce::String::fromUTF8 ("Fl\xc3\xbbte%3A solo"));
}
} // namespace
} // namespace staff_data_strs_test
} // namespace
} // namespace nox::actions
