/*
 * Builds score payloads as JSON, writes them with writeMidiFileFromScoreData and checks the files
 * through two readers: midicsv for the exact events, and the project's own importer for a random
 * round trip. Files have 960 ticks to a quarter against 256 in the score, so score ticks are
 * multiplied by 3.75. Track 1 carries tempo and meters, and the staves follow from track 2.
 * Separate tests cover track names, error texts with an untouched target, and replacing a longer
 * file.
 */
#include "products/crv/MidiFileExport.h"

#include "products/crv/MidiFileImport.h"
#include "products/crv/MidiFixtures.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <ostream>
#include <tuple>
#include <vector>

namespace
{
namespace midi_export_test
{
using crv::test::getFixtureFolder;
using crv::test::midiToCsv;

// One bar per meter text; its length follows from the meter, 1024 for an odd one.
juce::String barsJson (std::initializer_list<const char*> meters)
{
    juce::StringArray bars;
    int number = 1;
    for (const juce::String meter : meters)
    {
        const auto numerator = meter.upToFirstOccurrenceOf ("/", false, false).getIntValue();
        const auto denominator = meter.fromFirstOccurrenceOf ("/", false, false).getIntValue();
        // Also keeps the division below from dividing by zero: "x" and "4" both give a denominator
        // of 0.
        const bool plain = numerator > 0 && numerator <= 32 && denominator > 0 && denominator <= 32 && juce::isPowerOfTwo (denominator);
        // 6/8 gives 6 * 1024 / 8 = 768. In the case with meters the file cannot hold, eight bars
        // of 1024 come before the 2/2, which puts its change at 8192 * 3.75 = 30720.
        const auto length = plain ? numerator * 1024 / denominator : 1024;
        bars.add ("{\"barNumber\": " + juce::String (number) + ", \"externalBarNumber\": " + juce::String (number)
                  + ", \"meter\": \"" + meter + "\", \"length\": " + juce::String (length) + "}");
        ++number;
    }
    return "[" + bars.joinIntoString (", ") + "]";
}

// Reports malformed test JSON by itself, so a typing slip in a payload is not taken for a writer
// error.
juce::var payloadOf (const juce::String& json)
{
    auto parsed = juce::JSON::parse (json);
    EXPECT_TRUE (parsed.isObject()) << json;
    return parsed;
}

// The events of one track as midicsv shows them, without its start and end lines.
juce::StringArray trackLines (const juce::StringArray& csv, int track)
{
    juce::StringArray lines;
    // The comma belongs to the match, so track 1 does not pick up the lines of track 10.
    for (const auto& line : csv)
        if (line.startsWith (juce::String (track) + ",") && ! line.contains ("Start_track") && ! line.contains ("End_track"))
            lines.add (line);
    return lines;
}

// The name becomes the file name. A failed write is reported here with its message, and the
// reading is still tried.
juce::StringArray writeAndRead (const juce::var& payload, const juce::String& name)
{
    const auto file = getFixtureFolder().getChildFile (name + ".mid");
    const auto result = crv::writeMidiFileFromScoreData (file, payload);
    EXPECT_TRUE (result.wasOk()) << result.getErrorMessage();
    return midiToCsv (file);
}

struct WriteCase
{
    // Serves as file name and as gtest parameter name, so it must be unique and made of letters,
    // digits or underscores.
    const char* name;
    juce::String payload;
    // The track as midicsv numbers it: 1 for tempo and meters, 2 for the first staff.
    int track;
    std::vector<const char*> expected;
};

// gtest finds this by argument lookup and prints the case name in place of a byte dump.
void PrintTo (const WriteCase& c, std::ostream* os) { *os << c.name; }

// One staff of one 4/4 bar holding the given pots and commands.
juce::String oneBar (const juce::String& pots, const juce::String& commands)
{
    // Both arguments are the inside of a JSON list, and either may be empty.
    return "{\"barList\": " + barsJson ({ "4/4" }) + ", \"staffList\": [{\"header\": {\"fullInstrumentName\": \"Piano\"},"
           " \"staffBarList\": [{\"barNumber\": 1, \"potList\": [" + pots + "], \"commandList\": [" + commands + "]}]}]}";
}

// The text goes into the JSON unescaped, so it must hold no quotes or backslashes. In the expected
// bends the second number is the high part: "~B5,70" gives 70 * 128 + 5 = 8965 and "~B127,127" the
// top value 16383. "~B,64" gives 8192, as does the full value in "~B,8192", and -5 is raised to 0.
// Controller 200, the "~N" text, a controller without a value and plain words leave no event.
juce::String command (int position, const char* text)
{
    return "{\"position\": " + juce::String (position) + ", \"text\": \"" + text + "\", \"cmdType\": 1}";
}

// The chord sits in the second 3/4 bar, so it starts at (768 + 256) * 3.75 = 3840 and, 128 ticks
// long, ends at 4320. The pot of length 0 at 512 has its on and off both at 1280 * 3.75 = 4800.
// Pitch 200 and the notes of bar 9, which is not in the bar list, give no events. A meter is
// written only where it differs from the last one written: after two 3/4 bars the 6/8 comes at
// 1536 * 3.75 = 5760.
const WriteCase writeCases[] {
    { "QuarterNote", oneBar ("{\"potNum\": 1, \"position\": 0, \"duration\": 256, \"noteList\": [{\"pitch\": 60}]}", ""), 2,
      { "2, 0, Title_t, \"Piano\"", "2, 0, Note_on_c, 0, 60, 100", "2, 960, Note_off_c, 0, 60, 0" } },
    { "ChordInTheSecondBarAndAZeroLengthPot",
      "{\"barList\": " + barsJson ({ "3/4", "3/4" }) + ", \"staffList\": [{\"header\": {\"fullInstrumentName\": \"Organ\"},"
      " \"staffBarList\": [{\"barNumber\": 2, \"potList\": [{\"potNum\": 2, \"position\": 256, \"duration\": 128, \"noteList\":"
      " [{\"pitch\": 64}, {\"pitch\": 67}, {\"pitch\": 200}]}, {\"potNum\": 3, \"position\": 512, \"duration\": 0, \"noteList\":"
      " [{\"pitch\": 72}]}, {\"potNum\": 4, \"position\": 600, \"duration\": 10, \"noteList\": []}], \"commandList\": []},"
      " {\"barNumber\": 9, \"potList\": [{\"potNum\": 1, \"position\": 0, \"duration\": 256, \"noteList\": [{\"pitch\": 50}]}]}]}]}",
      2,
      { "2, 0, Title_t, \"Organ\"", "2, 3840, Note_on_c, 0, 64, 100", "2, 3840, Note_on_c, 0, 67, 100",
        "2, 4320, Note_off_c, 0, 64, 0", "2, 4320, Note_off_c, 0, 67, 0", "2, 4800, Note_on_c, 0, 72, 100",
        "2, 4800, Note_off_c, 0, 72, 0" } },
    { "MetersChangeWhereTheyDiffer", "{\"barList\": " + barsJson ({ "3/4", "3/4", "6/8" }) + ", \"staffList\": [{}]}", 1,
      { "1, 0, Tempo, 500000", "1, 0, Time_signature, 3, 2, 1, 96", "1, 5760, Time_signature, 6, 3, 1, 96" } },
    { "MetersTheFileCannotHoldAreLeftOut",
      "{\"barList\": " + barsJson ({ "4/4", "x", "4", "/4", "300/4", "4/3", "4/4", "0/4", "2/2" }) + ", \"staffList\": [{}]}", 1,
      { "1, 0, Tempo, 500000", "1, 0, Time_signature, 4, 2, 1, 96", "1, 30720, Time_signature, 2, 1, 1, 96" } },
    { "CommandTexts",
      oneBar ("", command (0, "~C7,100") + ", "
                      + command (4, "~C 11 , 64") + ", "
                      + command (8, "~B0,64") + ", "
                      + command (12, "~B,64") + ", "
                      + command (16, "~B5,70") + ", "
                      + command (20, "~B,8192") + ", "
                      + command (24, "~B,-5") + ", "
                      + command (28, "~.C7,99") + ", "
                      + command (32, "~-B127,127") + ", "
                      + command (36, "~C200,5") + ", "
                      + command (40, "~N60,1") + ", "
                      + command (44, "~C7") + ", "
                      + command (48, "hello, world")),
      2,
      { "2, 0, Title_t, \"Piano\"", "2, 0, Control_c, 0, 7, 100", "2, 15, Control_c, 0, 11, 64", "2, 30, Pitch_bend_c, 0, 8192",
        "2, 45, Pitch_bend_c, 0, 8192", "2, 60, Pitch_bend_c, 0, 8965", "2, 75, Pitch_bend_c, 0, 8192",
        "2, 90, Pitch_bend_c, 0, 0", "2, 105, Control_c, 0, 7, 99", "2, 120, Pitch_bend_c, 0, 16383" } },
    { "NotesComeBeforeCommandsAtOneTick",
      oneBar ("{\"potNum\": 1, \"position\": 256, \"duration\": 256, \"noteList\": [{\"pitch\": 60}]}", command (256, "~C64,127")), 2,
      { "2, 0, Title_t, \"Piano\"", "2, 960, Note_on_c, 0, 60, 100", "2, 960, Control_c, 0, 64, 127",
        "2, 1920, Note_off_c, 0, 60, 0" } },
};

class MidiFileWrite : public ::testing::TestWithParam<WriteCase>
{
};

TEST_P (MidiFileWrite, GivesTheEventsAnotherReaderSees)
{
    const auto& c = GetParam();
    const auto csv = writeAndRead (payloadOf (c.payload), c.name);
    // Stops here when nothing could be read, since the header checks below need a first line.
    ASSERT_FALSE (csv.isEmpty());
    EXPECT_TRUE (csv[0].startsWith ("0, 0, Header, 1, ")) << csv[0];
    // The last header field is the number of ticks per quarter; the track count between the two
    // checks is not pinned.
    EXPECT_TRUE (csv[0].endsWith (", 960")) << csv[0];
    // Compares the whole track in order, so a surplus or misplaced event fails as well.
    EXPECT_EQ (trackLines (csv, c.track), juce::StringArray (c.expected.data(), (int) c.expected.size()));
}

INSTANTIATE_TEST_SUITE_P (Payloads, MidiFileWrite, ::testing::ValuesIn (writeCases),
                          [] (const auto& info) { return std::string (info.param.name); });

TEST (MidiFileWriteNames, BlankNamesAreNumberedOverTheStavesThatAreObjects)
{
    // The full name is tried first, then the short one, both trimmed, and then "Track n". The 7 is
    // not a staff and takes no number or track, so the staff without a header is the third object:
    // "Track 3" on file track 4.
    const auto csv = writeAndRead (
        payloadOf ("{\"barList\": " + barsJson ({ "4/4" }) + ", \"staffList\": ["
                   "{\"header\": {\"fullInstrumentName\": \"  \", \"shortInstrumentName\": \"\"}}, 7,"
                   " {\"header\": {\"fullInstrumentName\": \" \", \"shortInstrumentName\": \" Vc. \"}},"
                   " {\"staffBarList\": []}, {\"header\": {\"fullInstrumentName\": \" Violin I \"}}]}"),
        "names");
    juce::StringArray names;
    for (const auto& line : csv)
        if (line.contains ("Title_t"))
            names.add (line);
    EXPECT_EQ (names.joinIntoString ("\n"), juce::StringArray ({ "2, 0, Title_t, \"Track 1\"", "3, 0, Title_t, \"Vc.\"",
                                                                  "4, 0, Title_t, \"Track 3\"", "5, 0, Title_t, \"Violin I\"" })
                                                 .joinIntoString ("\n"));
}

TEST (MidiFileWriteErrors, FailWithTheirTextAndLeaveTheTargetAlone)
{
    const auto bars = barsJson ({ "4/4" });
    // A list of the wrong type reads like a missing one, while an array without a single bar
    // object has an error text of its own.
    const std::pair<juce::String, juce::String> cases[] {
        { "[1, 2]", "Score payload is not a JSON object." },
        { "{\"staffList\": [{}]}", "Score payload is missing the bar list." },
        { "{\"barList\": {}, \"staffList\": [{}]}", "Score payload is missing the bar list." },
        { "{\"barList\": [1, \"bar\"], \"staffList\": [{}]}", "Score payload contains no bars in the selection." },
        { "{\"barList\": " + bars + "}", "Score payload contains no staves to export." },
        { "{\"barList\": " + bars + ", \"staffList\": []}", "Score payload contains no staves to export." },
        { "{\"barList\": " + bars + ", \"staffList\": {}}", "Score payload contains no staves to export." },
    };

    const auto target = getFixtureFolder().getChildFile ("kept.mid");
    for (const auto& [json, text] : cases)
    {
        // Written afresh for each case, so damage done by one cannot carry over into the next.
        ASSERT_TRUE (target.replaceWithText ("earlier bytes"));
        // Parsed directly, because payloadOf would itself fail on the array case.
        const auto result = crv::writeMidiFileFromScoreData (target, juce::JSON::parse (json));
        EXPECT_EQ (result.getErrorMessage(), text) << json;
        EXPECT_EQ (target.loadFileAsString(), "earlier bytes") << json;
        // The target is the sole file left in the folder, so a failed write leaves no temporary
        // file behind.
        EXPECT_EQ (target.getParentDirectory().findChildFiles (juce::File::findFiles, false).size(), 1) << json;
    }

    // A folder that cannot exist: its parent is a file.
    const auto blocked = target.getChildFile ("clip.mid");
    const auto valid = payloadOf ("{\"barList\": " + bars + ", \"staffList\": [{}]}");
    EXPECT_EQ (crv::writeMidiFileFromScoreData (blocked, valid).getErrorMessage(),
               "Could not write MIDI file to disk: " + blocked.getFullPathName());
    EXPECT_EQ (target.loadFileAsString(), "earlier bytes");

    // A target that is a folder keeps its contents.
    const auto folder = getFixtureFolder().getChildFile ("folder.mid");
    // The folder is given content, so that a writer which deleted or replaced the target would be
    // caught.
    ASSERT_TRUE (folder.getChildFile ("inside.txt").create().wasOk());
    EXPECT_EQ (crv::writeMidiFileFromScoreData (folder, valid).getErrorMessage(),
               "Could not write MIDI file to disk: " + folder.getFullPathName());
    EXPECT_TRUE (folder.getChildFile ("inside.txt").existsAsFile());
}

TEST (MidiFileWriteReplace, ASecondWriteReplacesTheWholeFile)
{
    const auto target = getFixtureFolder().getChildFile ("replaced.mid");
    juce::MemoryBlock big;
    // Filled with zeros and far longer than the clip, so leftover bytes would show in the size
    // check.
    big.setSize (100000, true);
    ASSERT_TRUE (target.replaceWithData (big.getData(), big.getSize()));

    const auto payload = payloadOf (oneBar ("{\"potNum\": 1, \"position\": 0, \"duration\": 256, \"noteList\": [{\"pitch\": 60}]}", ""));
    ASSERT_TRUE (crv::writeMidiFileFromScoreData (target, payload).wasOk());
    EXPECT_LT (target.getSize(), 200);
    // The title, one note-on and one note-off.
    EXPECT_EQ (trackLines (midiToCsv (target), 2).size(), 3);
}

// Score payloads of random bars, staves and notes: what our writer writes, our reader reads
// back (without snapping) as every start and duration in score ticks.
TEST (MidiFileRoundTrip, OurReaderGivesBackEveryStartAndDuration)
{
    // Each of these gives a whole number of ticks: 7/16 is 448 and 9/8 is 1152.
    const char* meters[] { "4/4", "3/4", "6/8", "5/8", "7/16", "2/2", "9/8" };

    // Fixed seeds repeat the same payloads on every run, and a failure names its seed.
    for (int seed = 1; seed <= 12; ++seed)
    {
        juce::Random random (seed);
        auto* payloadObject = new juce::DynamicObject();
        // The var takes shared ownership of the object; the raw pointer is used for adding
        // properties only while this var is alive.
        const juce::var payload (payloadObject);

        juce::Array<juce::var> barList;
        std::vector<int> barStarts, barLengths;
        int scoreTicks = 0;
        const int barCount = 1 + random.nextInt (12);
        for (int b = 1; b <= barCount; ++b)
        {
            const juce::String meter = meters[random.nextInt ((int) std::size (meters))];
            // getIntValue stops at the slash, so "7/16" reads as 7.
            const int length = meter.getIntValue() * 1024 / meter.fromFirstOccurrenceOf ("/", false, false).getIntValue();
            auto* bar = new juce::DynamicObject();
            bar->setProperty ("barNumber", b);
            bar->setProperty ("meter", meter);
            bar->setProperty ("length", length);
            barList.add (juce::var (bar));
            // Stored before the length is added, so it is the bar's first tick.
            barStarts.push_back (scoreTicks);
            barLengths.push_back (length);
            scoreTicks += length;
        }
        // Set after the loop, because the var takes a copy of the array.
        payloadObject->setProperty ("barList", barList);

        using Note = std::tuple<int, int, int, int>; // staff, start, pitch, duration
        std::vector<Note> written;
        juce::Array<juce::var> staffList;
        const int staffCount = 1 + random.nextInt (4);
        for (int staff = 0; staff < staffCount; ++staff)
        {
            // For each pitch, the tick where its last accepted note ends. It starts over for each
            // staff, since staves go to separate tracks.
            std::vector<int> freeFrom (128, 0);
            juce::Array<juce::var> staffBars;
            for (int b = 0; b < barCount; ++b)
            {
                juce::Array<juce::var> pots;
                for (int n = random.nextInt (6); n > 0; --n)
                {
                    const int pitch = 36 + random.nextInt (60);
                    const int position = random.nextInt (barLengths[(size_t) b]);
                    const int start = barStarts[(size_t) b] + position;
                    // The position lies inside the bar, so at least one tick remains. The note may
                    // cross bar lines but ends no later than the last bar.
                    const int duration = 1 + random.nextInt (scoreTicks - start);
                    // After a note from 100 to 300, the same pitch may start again at 301. As the
                    // table starts at 0, a note at tick 0 is skipped too.
                    if (start <= freeFrom[(size_t) pitch])
                        continue; // same pitch overlapping or touching: a reader cannot pair it
                    freeFrom[(size_t) pitch] = start + duration;
                    // Recorded only once accepted, so the list matches the payload exactly.
                    written.emplace_back (staff, start, pitch, duration);

                    auto* note = new juce::DynamicObject();
                    note->setProperty ("pitch", pitch);
                    auto* pot = new juce::DynamicObject();
                    pot->setProperty ("position", position);
                    pot->setProperty ("duration", duration);
                    pot->setProperty ("noteList", juce::Array<juce::var> { juce::var (note) });
                    pots.add (juce::var (pot));
                }
                auto* staffBar = new juce::DynamicObject();
                // Bar numbers start at 1 as in the bar list; a staff bar whose number is not
                // listed would lose its notes.
                staffBar->setProperty ("barNumber", b + 1);
                staffBar->setProperty ("potList", pots);
                staffBars.add (juce::var (staffBar));
            }
            auto* staffObject = new juce::DynamicObject();
            staffObject->setProperty ("staffBarList", staffBars);
            staffList.add (juce::var (staffObject));
        }
        payloadObject->setProperty ("staffList", staffList);
        // Without notes there is nothing to compare.
        if (written.empty())
            continue;

        const auto file = getFixtureFolder().getChildFile ("round-trip.mid");
        ASSERT_TRUE (crv::writeMidiFileFromScoreData (file, payload).wasOk());
        juce::var imported;
        // A whole score tick survives the trip because it spans 3.75 file ticks: tick 1 lands on 3
        // or 4, which is 0.8 or 1.07 going back, nearest to 1 either way.
        const auto result = crv::parseMidiFileToScorePayload (file, imported, crv::SnapSettings::fromString ("off:Sixteenth"));
        ASSERT_TRUE (result.wasOk()) << result.getErrorMessage();

        // The reader numbers only the tracks that hold notes.
        std::vector<int> staffWithNotes;
        // Maps the reader's index back to the written staff. With notes on staves 0 and 2 the list
        // is {0, 2}, so index 1 means staff 2.
        for (int staff = 0; staff < staffCount; ++staff)
            if (std::any_of (written.begin(), written.end(), [staff] (const Note& n) { return std::get<0> (n) == staff; }))
                staffWithNotes.push_back (staff);

        std::vector<Note> read;
        for (const auto& staff : *imported["staffList"].getArray())
            for (const auto& note : *staff["noteList"].getArray())
                read.emplace_back (staffWithNotes[(size_t) (int) staff["relativeStaffIndex"]], (int) note["relativeTicks"],
                                   (int) note["pitch"], (int) note["duration"]);

        // Tuples sort by staff, start, pitch and duration, so the order in which either side lists
        // its notes does not matter.
        std::sort (written.begin(), written.end());
        std::sort (read.begin(), read.end());
        EXPECT_EQ (read, written) << "seed " << seed;
    }
}
} // namespace midi_export_test
} // namespace
