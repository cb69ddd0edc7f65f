/*
 * Builds fingerings through the setters or from JSON text and checks what is stored, found and
 * written back. String modes sit in a map, so there is one per string and they come out in string
 * order. Spots sit in a vector, which keeps arrival order and can hold duplicates. Each test makes
 * its own values, so the tests can run in any order.
 */
#include "products/mrq/MrqFingering.h"

#include "support/PropertyNames.h"

#include <gtest/gtest.h>

namespace mrq
{
namespace
{
namespace mrq_fingering_test
{
namespace
{
using Spot = MrqFingering::Spot;

using quill::test::propertyNames;

TEST (MrqFingering, WritesKeysInOrderOverSeveralLinesAndReadsItBack)
{
    MrqFingering f;
    f.setChordName ("F#m7b5");
    f.addOrUpdateSpot (3, 4, 2);
    // A spot set without a finger is written without the fingerNumber key, as the last of the key
    // lists below shows.
    f.addOrUpdateSpot (1, 1, std::nullopt);
    f.setStringMode (4, MrqFingering::Muted);
    f.setStringMode (2, MrqFingering::Open);
    f.setBassNote ({ "Db", 0 });

    const auto text = f.toString();
    EXPECT_TRUE (text.containsChar ('\n'));

    const auto json = juce::JSON::parse (text);
    // StringArray compares element by element, so a changed key order fails here just as a missing
    // key does.
    EXPECT_EQ (propertyNames (json), juce::StringArray ({ "chordName", "bassNote", "stringModes", "spots" }));
    EXPECT_EQ (propertyNames (json["bassNote"]), juce::StringArray ({ "text", "fretNumber" }));

    const auto modes = json["stringModes"];
    ASSERT_EQ (modes.size(), 2);
    EXPECT_EQ (propertyNames (modes[0]), juce::StringArray ({ "stringNumber", "stringMode" }));
    EXPECT_EQ ((int) modes[0]["stringNumber"], 2); // ascending by string, not in the order set
    EXPECT_EQ (modes[0]["stringMode"].toString(), "Open");
    EXPECT_EQ (modes[1]["stringMode"].toString(), "Muted");

    const auto spots = json["spots"];
    ASSERT_EQ (spots.size(), 2);
    EXPECT_EQ (propertyNames (spots[0]), juce::StringArray ({ "fretNumber", "stringNumber", "fingerNumber" }));
    EXPECT_EQ (propertyNames (spots[1]), juce::StringArray ({ "fretNumber", "stringNumber" }));

    EXPECT_EQ (MrqFingering::fromString (text), f);
}

TEST (MrqFingering, EmptyFingeringWritesNameAndTwoEmptyArrays)
{
    const auto json = MrqFingering().toVar();
    EXPECT_EQ (propertyNames (json), juce::StringArray ({ "chordName", "stringModes", "spots" }));
    EXPECT_EQ (json["chordName"].toString(), "");
    // A juce::var that is not an array also reports size 0, so the type is checked apart from the
    // sizes.
    EXPECT_TRUE (json["stringModes"].isArray());
    EXPECT_TRUE (json["spots"].isArray());
    EXPECT_EQ (json["stringModes"].size() + json["spots"].size(), 0);
}

TEST (MrqFingering, ReadsStoredTextAsItComes)
{
    // Each row pairs a text with the parts that survive reading it. Spot is given as string, fret,
    // finger although the JSON writes the fret first: fretNumber 3, stringNumber 2, fingerNumber 5
    // becomes { 2, 3, 5 }.
    const struct
    {
        const char* what;
        const char* json;
        std::vector<Spot> spots;
        // An object with an unknown or absent mode still takes its place in the map as NoMark,
        // while the bare 7 in that row leaves no trace.
        std::map<int, MrqFingering::StringMode> modes;
        juce::String name;
        // Empty and absent differ: an empty bassNote object gives a note with no text at fret 0, a
        // plain string gives no note.
        std::optional<MrqFingering::BassNote> bass;
    } cases[] = {
        { "not an object", "[1, 2]", {}, {}, "", std::nullopt },
        { "not JSON", "chord", {}, {}, "", std::nullopt },
        { "without stringModes the spots are not read",
          R"({"chordName":"C","spots":[{"fretNumber":2,"stringNumber":1}]})", {}, {}, "C", std::nullopt },
        { "stringModes not an array stops reading",
          R"({"stringModes":{"stringNumber":1},"spots":[{"fretNumber":2,"stringNumber":1}]})", {}, {}, "",
          std::nullopt },
        { "mode texts: exact words only, others kept as no mark",
          R"({"stringModes":[{"stringNumber":1,"stringMode":"open"},{"stringNumber":2,"stringMode":"Open"},
              {"stringNumber":3,"stringMode":"Muted"},{"stringNumber":4},7]})",
          {}, { { 1, MrqFingering::NoMark }, { 2, MrqFingering::Open }, { 3, MrqFingering::Muted },
                { 4, MrqFingering::NoMark } }, "", std::nullopt },
        { "duplicate spots both stay, non-objects skipped",
          R"({"stringModes":[],"spots":[{"fretNumber":3,"stringNumber":2},{"fretNumber":3,"stringNumber":2,
              "fingerNumber":5},"x"]})",
          { { 2, 3, std::nullopt }, { 2, 3, 5 } }, {}, "", std::nullopt },
        { "bass note with missing keys", R"({"bassNote":{}})", {}, {}, "", MrqFingering::BassNote { "", 0 } },
        { "bass note not an object", R"({"bassNote":"F"})", {}, {}, "", std::nullopt },
        { "a number as chord name", R"({"chordName":7})", {}, {}, "7", std::nullopt },
    };

    for (const auto& c : cases)
    {
        const auto f = MrqFingering::fromString (c.json);
        EXPECT_EQ (f.getSpots(), c.spots) << c.what;
        EXPECT_EQ (f.getStringModes(), c.modes) << c.what;
        EXPECT_EQ (f.getChordName(), c.name) << c.what;
        EXPECT_EQ (f.getBassNote(), c.bass) << c.what;
    }
}

TEST (MrqFingering, ModeWithoutMarkIsWrittenBackEmpty)
{
    // "Bent" is no known mode, so string 3 is kept as NoMark. Writing back keeps the entry but
    // loses the word.
    const auto f = MrqFingering::fromString (R"({"stringModes":[{"stringNumber":3,"stringMode":"Bent"}]})");
    const auto modes = f.toVar()["stringModes"];
    ASSERT_EQ (modes.size(), 1);
    EXPECT_EQ (modes[0]["stringMode"].toString(), "");
}

TEST (MrqFingering, DuplicateSpotsFoundFirstAndRemovedTogether)
{
    auto f = MrqFingering::fromString (R"({"stringModes":[],"spots":[{"fretNumber":3,"stringNumber":2,"fingerNumber":1},
        {"fretNumber":1,"stringNumber":4},{"fretNumber":3,"stringNumber":2,"fingerNumber":4}]})");

    // The lookup goes by string and fret and ignores the finger, so of the fingers 1 and 4 the
    // earlier spot's 1 comes back.
    EXPECT_EQ (f.findSpot (2, 3), (Spot { 2, 3, 1 }));
    EXPECT_EQ (f.findSpot (2, 4), std::nullopt);

    f.addOrUpdateSpot (2, 3, std::nullopt); // the first one takes the (empty) finger
    EXPECT_EQ (f.getSpots(), (std::vector<Spot> { { 2, 3, std::nullopt }, { 4, 1, std::nullopt }, { 2, 3, 4 } }));

    f.removeSpot (2, 3);
    EXPECT_EQ (f.getSpots(), (std::vector<Spot> { { 4, 1, std::nullopt } }));

    f.addOrUpdateSpot (1, 10, 2);
    EXPECT_EQ (f.getSpots().back(), (Spot { 1, 10, 2 }));
}

TEST (MrqFingering, StringModesSetAndCleared)
{
    MrqFingering f;
    // Through the setter, NoMark erases the string's entry or adds none, unlike reading from text,
    // which can keep a NoMark entry in the map.
    f.setStringMode (2, MrqFingering::NoMark);
    EXPECT_TRUE (f.getStringModes().empty());

    f.setStringMode (2, MrqFingering::Muted);
    f.setStringMode (2, MrqFingering::Open);
    EXPECT_EQ (f.getStringMode (2), MrqFingering::Open);
    f.setStringMode (2, MrqFingering::NoMark);
    EXPECT_TRUE (f.getStringModes().empty());
    EXPECT_EQ (f.getStringMode (2), MrqFingering::NoMark);
}

TEST (MrqFingering, StringColumnsRunFromTheCStringLeft)
{
    // Strings 1 to 4 map to 4 minus the number, so string 1 lands in column 3. The numbers outside
    // that range give 0, which is also the column of string 4, so a 0 does not reveal a bad
    // number.
    const std::pair<int, int> cases[] { { 1, 3 }, { 2, 2 }, { 3, 1 }, { 4, 0 }, { 0, 0 }, { 5, 0 }, { -1, 0 } };
    for (const auto& [stringNumber, column] : cases)
        EXPECT_EQ (MrqFingering::stringNumberToIndex (stringNumber), column) << stringNumber;
}
} // namespace
} // namespace mrq_fingering_test
} // namespace
} // namespace mrq
