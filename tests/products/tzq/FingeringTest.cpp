/*
 * Checks the fingering value that holds a name, open or muted marks, stopped spots and an optional
 * barre. It is filled in two ways that follow different rules: the edit methods refuse impossible
 * places, while reading JSON takes numbers much as they come and drops only what has the wrong
 * shape. Writing gives a fixed property order, and reading that text back gives an equal
 * fingering. Together with a tuning the marks, spots and barre decide which pitch a string sounds,
 * if any.
 */
#include "products/tzq/Fingering.h"

#include "support/PropertyNames.h"

#include <gtest/gtest.h>

namespace tzq
{
namespace
{
namespace fingering_test
{
namespace
{
using Spot = Fingering::PlayingSpot;

// F major with a barre at the first fret.
Fingering makeFBarre()
{
    // Only strings 5, 4 and 3 get spots; the barre itself stops strings 6, 2 and 1 at fret 1.
    Fingering f;
    f.setBarreAtFret (1);
    f.setPlayingSpot (5, 3, std::nullopt);
    f.setPlayingSpot (4, 3, std::nullopt);
    f.setPlayingSpot (3, 2, std::nullopt);
    return f;
}

using quill::test::propertyNames;

TEST (Fingering, ReadsAnythingButAnObjectAsEmpty)
{
    // Some of these texts fail to parse, others parse to an array, a number or a string. Either
    // way the result must equal a fresh fingering.
    for (const char* text : { "", "[]", "nonsense", "42", "\"text\"", "{" })
    {
        const auto f = Fingering::fromString (text);
        EXPECT_EQ (f, Fingering()) << text;

        const auto json = juce::JSON::parse (f.toString());
        // The name and both arrays are written even when empty, while the barre is left out when
        // there is none.
        EXPECT_EQ (propertyNames (json), juce::StringArray ({ "name", "stringModes", "playingSpots" })) << text;
        EXPECT_EQ (json["name"].toString(), "");
        ASSERT_TRUE (json["stringModes"].isArray());
        ASSERT_TRUE (json["playingSpots"].isArray());
        EXPECT_EQ (json["stringModes"].size(), 0);
        EXPECT_EQ (json["playingSpots"].size(), 0);
    }
}

TEST (Fingering, WritesItsJsonInFieldOrderOverSeveralLines)
{
    // Adds two modes and a spot with a finger to the barre shape, so that each optional part of
    // the JSON appears at least once.
    auto f = makeFBarre();
    f.setStringMode (1, Fingering::open);
    f.setStringMode (6, Fingering::muted);
    f.setPlayingSpot (2, 1, 1);

    const auto text = f.toString();
    EXPECT_TRUE (text.containsChar ('\n'));

    const auto json = juce::JSON::parse (text);
    EXPECT_EQ (propertyNames (json), juce::StringArray ({ "name", "stringModes", "playingSpots", "barre" }));

    const auto modes = json["stringModes"];
    ASSERT_EQ (modes.size(), 2);
    EXPECT_EQ (propertyNames (modes[0]), juce::StringArray ({ "stringNumber", "stringMode" }));
    // Modes are held in a map, so they come out by ascending string number.
    EXPECT_EQ ((int) modes[0]["stringNumber"], 1);
    EXPECT_EQ (modes[0]["stringMode"].toString(), "Open");
    EXPECT_EQ ((int) modes[1]["stringNumber"], 6);
    EXPECT_EQ (modes[1]["stringMode"].toString(), "Muted");

    const auto spots = json["playingSpots"];
    ASSERT_EQ (spots.size(), 4);
    EXPECT_EQ (propertyNames (spots[0]), juce::StringArray ({ "fretNumber", "stringNumber" }));
    EXPECT_EQ ((int) spots[0]["fretNumber"], 3);
    EXPECT_EQ ((int) spots[0]["stringNumber"], 5);
    // The finger is written only for a spot that has one. The spot added last also comes last,
    // after the three of the barre shape.
    EXPECT_EQ (propertyNames (spots[3]), juce::StringArray ({ "fretNumber", "stringNumber", "fingerNumber" }));
    EXPECT_EQ ((int) spots[3]["fingerNumber"], 1);

    EXPECT_EQ (propertyNames (json["barre"]), juce::StringArray ({ "fretNumber" }));
    EXPECT_EQ ((int) json["barre"]["fretNumber"], 1);

    EXPECT_EQ (Fingering::fromString (text), f);
}

TEST (Fingering, ReadsJsonAsItComes)
{
    // The expected spots read string, fret, finger, while the JSON names the fret first. Elements
    // that are no objects, such as 7 and "x", are skipped, but string 0 with fret -2 is kept,
    // which setPlayingSpot would refuse. The lowest int is written as -2147483647 - 1 because
    // 2147483648 does not fit an int.
    const struct
    {
        const char* what;
        const char* json;
        std::vector<Spot> spots;
        std::map<int, Fingering::StringMode> modes;
        std::optional<int> barre;
        juce::String name;
    } cases[] = {
        { "modes: only the exact words count; others are kept as none",
          R"({"stringModes":[{"stringNumber":1,"stringMode":"open"},{"stringNumber":2,"stringMode":"Open"},
              {"stringNumber":3,"stringMode":"Muted"},{"stringNumber":4,"stringMode":"Bent"},{"stringNumber":5}]})",
          {}, { { 1, Fingering::none }, { 2, Fingering::open }, { 3, Fingering::muted }, { 4, Fingering::none },
                { 5, Fingering::none } }, std::nullopt, "" },
        { "spots are taken unchecked, duplicates and all",
          R"({"playingSpots":[{"fretNumber":3,"stringNumber":5},{"fretNumber":3,"stringNumber":5,"fingerNumber":2},
              {"fretNumber":-2,"stringNumber":0}, 7, "x"]})",
          { { 5, 3, std::nullopt }, { 5, 3, 2 }, { 0, -2, std::nullopt } }, {}, std::nullopt, "" },
        { "a barre needs a fret of 1 or more", R"({"barre":{"fretNumber":0}})", {}, {}, std::nullopt, "" },
        { "a barre must be an object", R"({"barre":5})", {}, {}, std::nullopt, "" },
        { "barre", R"({"barre":{"fretNumber":7}})", {}, {}, 7, "" },
        { "numbers beyond the int range are cut to it, never wrapped",
          R"({"playingSpots":[{"fretNumber":1e300,"stringNumber":1},{"fretNumber":-12345678901234567890123,"stringNumber":2}],
              "barre":{"fretNumber":99999999999999999999}})",
          { { 1, 2147483647, std::nullopt }, { 2, -2147483647 - 1, std::nullopt } }, {}, 2147483647, "" },
        { "arrays of the wrong kind are ignored",
          R"({"name":"Shape 1","stringModes":{"stringNumber":1},"playingSpots":"none"})", {}, {}, std::nullopt,
          "Shape 1" },
    };

    for (const auto& c : cases)
    {
        const auto f = Fingering::fromString (c.json);
        EXPECT_EQ (f.getPlayingSpots(), c.spots) << c.what;
        EXPECT_EQ (f.getStringModes(), c.modes) << c.what;
        EXPECT_EQ (f.getBarreOp(), c.barre) << c.what;
        EXPECT_EQ (f.getName(), c.name) << c.what;
    }
}

TEST (Fingering, WritesUnknownModesBackAsEmptyText)
{
    // The lower-case word is read as none, yet its entry stays in the map and is written back with
    // an empty text. It reads as none again the next time.
    const auto f = Fingering::fromString (R"({"stringModes":[{"stringNumber":2,"stringMode":"open"}]})");
    const auto modes = juce::JSON::parse (f.toString())["stringModes"];
    ASSERT_EQ (modes.size(), 1);
    EXPECT_EQ ((int) modes[0]["stringNumber"], 2);
    EXPECT_EQ (modes[0]["stringMode"].toString(), "");
}

TEST (Fingering, EditsSpotsModesAndBarre)
{
    Fingering f;
    // Strings count from 1 and frets from 0 in these checks; a refused spot leaves the fingering
    // unchanged.
    f.setPlayingSpot (0, 3, std::nullopt);   // no such string
    f.setPlayingSpot (2, -1, std::nullopt);  // no such fret
    EXPECT_TRUE (f.getPlayingSpots().empty());

    f.setPlayingSpot (2, 1, std::nullopt);
    f.setPlayingSpot (4, 2, 2);
    f.setPlayingSpot (2, 1, 1);              // same place: takes the finger, stays first
    EXPECT_EQ (f.getPlayingSpots(), (std::vector<Spot> { { 2, 1, 1 }, { 4, 2, 2 } }));

    // A toggle looks at string and fret only: the spot goes although it has finger 1.
    f.togglePlayingSpot (2, 1);              // off
    EXPECT_EQ (f.getPlayingSpots(), (std::vector<Spot> { { 4, 2, 2 } }));
    f.togglePlayingSpot (2, 1);              // on again: at the end, finger 0
    // Finger 0 is not the same as no finger. A toggled spot carries 0, and the JSON below writes
    // it out, whereas std::nullopt would leave the property away.
    EXPECT_EQ (f.getPlayingSpots(), (std::vector<Spot> { { 4, 2, 2 }, { 2, 1, 0 } }));
    EXPECT_EQ ((int) juce::JSON::parse (f.toString())["playingSpots"][1]["fingerNumber"], 0);

    f.togglePlayingSpot (0, 5);              // toggling on goes through the same checks
    EXPECT_EQ (f.getPlayingSpots().size(), 2u);

    f.setPlayingSpot (5, 2, std::nullopt);
    // Strings 4 and 5 both have a spot at fret 2 and lose it; the spot at fret 1 stays.
    f.clearPlayingSpotsAtFret (2);
    EXPECT_EQ (f.getPlayingSpots(), (std::vector<Spot> { { 2, 1, 0 } }));

    f.setStringMode (6, Fingering::muted);
    f.setStringMode (1, Fingering::open);
    // Setting none removes the entry, unlike reading an unknown word, which keeps one. That is why
    // a single mode is left below.
    f.setStringMode (6, Fingering::none);
    EXPECT_EQ (f.getStringMode (6), Fingering::none);
    EXPECT_EQ (f.getStringMode (1), Fingering::open);
    EXPECT_EQ (f.getStringMode (3), Fingering::none);
    EXPECT_EQ (f.getStringModes().size(), 1u);

    EXPECT_FALSE (f.getBarreOp().has_value());
    f.setBarreAtFret (5);
    EXPECT_EQ (f.getBarreOp(), 5);
}

TEST (Fingering, MapsStringNumbersToDiagramColumns)
{
    // The column is 6 minus the string number, so string 6 is column 0 at the left. Numbers
    // outside 1 to 6 fall back to column 0, so a caller can't tell them from string 6.
    const std::pair<int, int> cases[] = { { 1, 5 }, { 2, 4 }, { 5, 1 }, { 6, 0 }, { 9, 0 }, { 0, 0 }, { -1, 0 } };
    for (const auto& [stringNumber, index] : cases)
        EXPECT_EQ (Fingering::stringNumberToIndex (stringNumber), index) << stringNumber;
}

TEST (Fingering, SoundsTheHighestStopOfEachString)
{
    const GuitarTuning standard;
    const auto dropD = GuitarTuning::fromString ("64,59,55,50,45,38");

    EXPECT_EQ (makeFBarre().getMidiPitches (standard), (std::vector<int> { 65, 60, 57, 53, 48, 41 }));
    // Only the sixth string changes: its open pitch is 38 and the barre adds 1.
    EXPECT_EQ (makeFBarre().getMidiPitches (dropD), (std::vector<int> { 65, 60, 57, 53, 48, 39 }));

    // Nothing set: every string rings open.
    EXPECT_EQ (Fingering().getMidiPitches (standard), (std::vector<int> { 64, 59, 55, 50, 45, 40 }));

    // From here on marks, spots and the barre compete for the same strings. Muted wins over a
    // spot, the barre wins over an open mark, and of two spots the higher fret wins: string 3
    // sounds 55 + 5 = 60, not 57.
    auto f = makeFBarre();
    f.setStringMode (6, Fingering::muted);
    f.setPlayingSpot (6, 3, std::nullopt);    // a muted string stays silent, spot or not
    f.setStringMode (1, Fingering::open);     // the barre stops an open-marked string too
    f.setPlayingSpot (3, 5, std::nullopt);    // two spots on string 3: the higher sounds
    EXPECT_EQ (f.getMidiPitchForStringOp (6, standard), std::nullopt);
    EXPECT_EQ (f.getMidiPitchForStringOp (1, standard), 65);
    EXPECT_EQ (f.getMidiPitchForStringOp (3, standard), 60);
    // The muted string leaves no gap or placeholder, so five pitches remain and a position in this
    // list no longer tells the string number.
    EXPECT_EQ (f.getMidiPitches (standard), (std::vector<int> { 65, 60, 60, 53, 48 }));

    // A reply's fret is taken unchecked: the highest one sounds as the highest pitch there is.
    const auto absurd = Fingering::fromString (R"({"playingSpots":[{"fretNumber":2147483647,"stringNumber":1}]})");
    // 64 plus the largest int would overflow, so the sum has to be held at the limit.
    EXPECT_EQ (absurd.getMidiPitchForStringOp (1, standard), 2147483647);

    Fingering allMuted;
    for (int s = 1; s <= 6; ++s)
        allMuted.setStringMode (s, Fingering::muted);
    EXPECT_TRUE (allMuted.getMidiPitches (standard).empty());
}
} // namespace
} // namespace fingering_test
} // namespace
} // namespace tzq
