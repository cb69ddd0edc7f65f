/*
 * Drives the import of MIDI files into score payloads, which are juce::var objects with totalTicks
 * and a staffList of notes, then the merging of such payloads and their compaction into paste
 * content. The read tests build a small file from CSV text or raw bytes, parse it and compare a
 * one-line summary of the payload or the error text. Expected times are in 256 ticks to the
 * quarter, whatever division the file declares. The merge and paste tests start from JSON text and
 * compare serialized JSON, so the order of properties counts there as well as their values.
 */
#include "products/crv/MidiFileImport.h"

#include "products/crv/MidiFixtures.h"

#include <gtest/gtest.h>

#include <chrono>
#include <future>
#include <limits>
#include <ostream>
#include <vector>

#include <fcntl.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

namespace
{
namespace midi_file_import_test
{
namespace
{
using crv::SnapSettings;
using crv::test::bytesToFile;
using crv::test::csvToMidi;

// One line per payload: "t=<totalTicks>", then per staff "<index>:" and its notes as
// "<relativeTicks>+<duration>:<pitch>*<velocity> v<voice> b<relativeBarIndex>@<positionInBar>".
juce::String summarize (const juce::var& payload)
{
    // Reading a property of a var that is not an object gives a void var, so an unset payload
    // comes out as "t=" and fails the comparison without crashing.
    juce::StringArray parts { "t=" + payload["totalTicks"].toString() };

    // getArray returns null for a var that holds no array; a payload without a staff list is then
    // summarized by its length alone.
    if (const auto* staves = payload["staffList"].getArray())
    {
        for (const auto& staff : *staves)
        {
            juce::StringArray notes;

            if (const auto* noteList = staff["noteList"].getArray())
                for (const auto& n : *noteList)
                    notes.add (n["relativeTicks"].toString() + "+" + n["duration"].toString() + ":" + n["pitch"].toString()
                               + "*" + n["velocity"].toString() + " v" + n["voice"].toString() + " b"
                               + n["relativeBarIndex"].toString() + "@" + n["positionInBar"].toString());

            // The index is the one stored in the payload, not the position in the loop, so a staff
            // numbered wrongly shows up in the text.
            parts.add (staff["relativeStaffIndex"].toString() + ": " + notes.joinIntoString (", "));
        }
    }

    return parts.joinIntoString (" | ");
}

// The payload is the return value, so the outcome goes out through result; callers check it before
// they read the payload.
juce::var parse (const juce::File& file, const juce::String& snap, juce::Result& result)
{
    juce::var payload;
    result = crv::parseMidiFileToScorePayload (file, payload, SnapSettings::fromString (snap));
    return payload;
}

// Holds bare pointers, which is enough because the cases are built from string literals that live
// as long as the program.
struct ReadCase
{
    // Serves both as the fixture's file name and as the test's name suffix, so it must be unique
    // and made of letters, digits and underscores only, as GoogleTest demands.
    const char* name;
    // Text for SnapSettings::fromString. "Sixteenth" rounds to steps of 64 ticks; with "off:" in
    // front the times stay as played, which is why the 20-tick note at 64 survives in one case and
    // vanishes in the other.
    const char* snap;
    // Times here count in the division given as the last number of the Header row, and channels
    // start at 0.
    const char* csv;
    const char* expected;
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// ReadCase. Without it a failing case would be printed as the raw bytes of its pointers.
void PrintTo (const ReadCase& c, std::ostream* os) { *os << c.name; }

class MidiFileRead : public ::testing::TestWithParam<ReadCase>
{
};

TEST_P (MidiFileRead, GivesTheStavesNotesBarsAndVoices)
{
    const auto& c = GetParam();
    const auto file = csvToMidi (juce::String (c.name) + ".mid", c.csv);
    auto result = juce::Result::ok();
    const auto payload = parse (file, c.snap, result);

    // Has to be an ASSERT: after a failed read the summary would only add a second, misleading
    // mismatch.
    ASSERT_TRUE (result.wasOk()) << result.getErrorMessage();
    EXPECT_EQ (summarize (payload), juce::String (c.expected));
}

// A file time t is expected as t * 256 / division: 960 at 480 to the quarter gives 512. In
// three_four a bar lasts 768, so the note at 1440 lands on 768, bar 1, position 0. Notes struck
// together take voices 1 to 4 from the highest pitch down. When all four are busy, the next note
// takes the voice that ends first: pitch 90 at 128 gets voice 4, whose note ends at 256. The
// prefix Files also keeps this suite's name apart from the plain TEST below that uses MidiFileRead
// too.
INSTANTIATE_TEST_SUITE_P (
    Files,
    MidiFileRead,
    ::testing::Values (
        ReadCase { "type0_channels_10_and_1", "Sixteenth", R"(
            0, 0, Header, 0, 1, 480
            1, 0, Start_track
            1, 0, Note_on_c, 9, 36, 100
            1, 0, Note_on_c, 0, 60, 90
            1, 480, Note_on_c, 0, 60, 0
            1, 480, Note_off_c, 9, 36, 0
            1, 960, End_track
            0, 0, End_of_file)",
                   "t=256 | 0: 0+256:60*90 v1 b0@0 | 1: 0+256:36*100 v1 b0@0" },

        ReadCase { "ppq480", "Sixteenth", R"(
            0, 0, Header, 0, 1, 480
            1, 0, Start_track
            1, 480, Note_on_c, 0, 64, 80
            1, 960, Note_off_c, 0, 64, 0
            1, 960, End_track
            0, 0, End_of_file)",
                   "t=512 | 0: 256+256:64*80 v1 b0@256" },

        ReadCase { "smpte_division_reads_at_960", "Sixteenth", R"(
            0, 0, Header, 0, 1, 59176
            1, 0, Start_track
            1, 960, Note_on_c, 0, 64, 80
            1, 1920, Note_off_c, 0, 64, 0
            1, 1920, End_track
            0, 0, End_of_file)",
                   "t=512 | 0: 256+256:64*80 v1 b0@256" },

        ReadCase { "type1_empty_middle_track_in_three_four", "Sixteenth", R"(
            0, 0, Header, 1, 4, 480
            1, 0, Start_track
            1, 0, Tempo, 500000
            1, 0, Time_signature, 3, 2, 24, 8
            1, 0, End_track
            2, 0, Start_track
            2, 0, Title_t, "Flute"
            2, 0, Note_on_c, 0, 72, 64
            2, 1440, Note_off_c, 0, 72, 0
            2, 1440, End_track
            3, 0, Start_track
            3, 0, Title_t, "Nothing here"
            3, 0, End_track
            4, 0, Start_track
            4, 1440, Note_on_c, 1, 48, 70
            4, 1920, Note_off_c, 1, 48, 0
            4, 1920, End_track
            0, 0, End_of_file)",
                   "t=1024 | 0: 0+768:72*64 v1 b0@0 | 1: 768+256:48*70 v1 b1@0" },

        // Track mode keys notes by channel and pitch, so one pitch on two channels is two
        // notes of one staff; a conductor track with notes is a staff too.
        ReadCase { "type1_track_mode_keys_by_channel", "Sixteenth", R"(
            0, 0, Header, 1, 2, 256
            1, 0, Start_track
            1, 0, Tempo, 500000
            1, 0, Note_on_c, 0, 40, 50
            1, 256, Note_off_c, 0, 40, 0
            1, 256, End_track
            2, 0, Start_track
            2, 0, Note_on_c, 0, 60, 100
            2, 128, Note_on_c, 1, 60, 90
            2, 256, Note_off_c, 0, 60, 0
            2, 384, Note_off_c, 1, 60, 0
            2, 384, End_track
            0, 0, End_of_file)",
                   "t=384 | 0: 0+256:40*50 v1 b0@0 | 1: 0+256:60*100 v1 b0@0, 128+256:60*90 v2 b0@128" },

        ReadCase { "short_note_dropped_by_the_grid", "Sixteenth", R"(
            0, 0, Header, 0, 1, 256
            1, 0, Start_track
            1, 0, Note_on_c, 0, 60, 100
            1, 64, Note_on_c, 0, 62, 100
            1, 84, Note_off_c, 0, 62, 0
            1, 256, Note_off_c, 0, 60, 0
            1, 256, End_track
            0, 0, End_of_file)",
                   "t=256 | 0: 0+256:60*100 v1 b0@0" },

        ReadCase { "short_note_kept_without_the_grid", "off:Sixteenth", R"(
            0, 0, Header, 0, 1, 256
            1, 0, Start_track
            1, 0, Note_on_c, 0, 60, 100
            1, 64, Note_on_c, 0, 62, 100
            1, 84, Note_off_c, 0, 62, 0
            1, 256, Note_off_c, 0, 60, 0
            1, 256, End_track
            0, 0, End_of_file)",
                   "t=256 | 0: 0+256:60*100 v1 b0@0, 64+20:62*100 v2 b0@64" },

        ReadCase { "struck_triad_highest_first", "Sixteenth", R"(
            0, 0, Header, 0, 1, 256
            1, 0, Start_track
            1, 0, Note_on_c, 0, 60, 100
            1, 0, Note_on_c, 0, 64, 100
            1, 0, Note_on_c, 0, 67, 100
            1, 256, Note_off_c, 0, 60, 0
            1, 256, Note_off_c, 0, 64, 0
            1, 256, Note_off_c, 0, 67, 0
            1, 256, Note_on_c, 0, 74, 100
            1, 512, Note_off_c, 0, 74, 0
            1, 512, End_track
            0, 0, End_of_file)",
                   "t=512 | 0: 0+256:67*100 v1 b0@0, 0+256:64*100 v2 b0@0, 0+256:60*100 v3 b0@0, 256+256:74*100 v1 b0@256" },

        ReadCase { "five_equal_notes_share_the_first_voice", "Sixteenth", R"(
            0, 0, Header, 0, 1, 256
            1, 0, Start_track
            1, 0, Note_on_c, 0, 60, 100
            1, 0, Note_on_c, 0, 64, 100
            1, 0, Note_on_c, 0, 67, 100
            1, 0, Note_on_c, 0, 72, 100
            1, 0, Note_on_c, 0, 76, 100
            1, 256, Note_off_c, 0, 60, 0
            1, 256, Note_off_c, 0, 64, 0
            1, 256, Note_off_c, 0, 67, 0
            1, 256, Note_off_c, 0, 72, 0
            1, 256, Note_off_c, 0, 76, 0
            1, 256, End_track
            0, 0, End_of_file)",
                   "t=256 | 0: 0+256:76*100 v1 b0@0, 0+256:72*100 v2 b0@0, 0+256:67*100 v3 b0@0, 0+256:64*100 v4 b0@0, "
                   "0+256:60*100 v1 b0@0" },

        ReadCase { "all_voices_busy_takes_the_one_freeing_first", "Sixteenth", R"(
            0, 0, Header, 0, 1, 256
            1, 0, Start_track
            1, 0, Note_on_c, 0, 80, 100
            1, 0, Note_on_c, 0, 70, 100
            1, 0, Note_on_c, 0, 60, 100
            1, 0, Note_on_c, 0, 50, 100
            1, 128, Note_on_c, 0, 90, 100
            1, 256, Note_off_c, 0, 50, 0
            1, 256, Note_off_c, 0, 90, 0
            1, 512, Note_off_c, 0, 70, 0
            1, 768, Note_off_c, 0, 60, 0
            1, 1024, Note_off_c, 0, 80, 0
            1, 1024, End_track
            0, 0, End_of_file)",
                   "t=1024 | 0: 0+1024:80*100 v1 b0@0, 0+512:70*100 v2 b0@0, 0+768:60*100 v3 b0@0, 0+256:50*100 v4 b0@0, "
                   "128+128:90*100 v4 b0@128" },

        ReadCase { "hanging_note_on_lasts_to_the_last_event", "Sixteenth", R"(
            0, 0, Header, 0, 1, 480
            1, 0, Start_track
            1, 0, Note_on_c, 0, 60, 100
            1, 480, Note_on_c, 0, 64, 100
            1, 960, Note_off_c, 0, 64, 0
            1, 1920, End_track
            0, 0, End_of_file)",
                   "t=1024 | 0: 0+1024:60*100 v1 b0@0, 256+256:64*100 v2 b0@256" },

        ReadCase { "repeated_note_on_ends_the_sounding_note", "Sixteenth", R"(
            0, 0, Header, 0, 1, 256
            1, 0, Start_track
            1, 0, Note_on_c, 0, 60, 100
            1, 256, Note_on_c, 0, 60, 50
            1, 512, Note_off_c, 0, 60, 0
            1, 512, End_track
            0, 0, End_of_file)",
                   "t=512 | 0: 0+256:60*100 v1 b0@0, 256+256:60*50 v1 b0@256" },

        ReadCase { "meter_change_moves_the_bar_lines", "Sixteenth", R"(
            0, 0, Header, 1, 2, 256
            1, 0, Start_track
            1, 0, Time_signature, 2, 2, 24, 8
            1, 512, Time_signature, 3, 2, 24, 8
            1, 512, End_track
            2, 0, Start_track
            2, 512, Note_on_c, 0, 60, 100
            2, 768, Note_off_c, 0, 60, 0
            2, 1280, Note_on_c, 0, 62, 100
            2, 1536, Note_off_c, 0, 62, 0
            2, 1536, End_track
            0, 0, End_of_file)",
                   "t=1536 | 0: 512+256:60*100 v1 b1@0, 1280+256:62*100 v1 b2@0" },

        // In 7/8 the second bar starts between two quarter-note steps; its downbeat and its
        // beats stay where they are because the grid starts again at the bar line.
        ReadCase { "quarter_grid_in_seven_eight_keeps_downbeats", "Quarter", R"(
            0, 0, Header, 0, 1, 256
            1, 0, Start_track
            1, 0, Time_signature, 7, 3, 24, 8
            1, 0, Note_on_c, 0, 60, 100
            1, 896, Note_off_c, 0, 60, 0
            1, 896, Note_on_c, 0, 62, 100
            1, 1146, Note_on_c, 0, 64, 100
            1, 1152, Note_off_c, 0, 62, 0
            1, 1300, Note_off_c, 0, 64, 0
            1, 1792, Note_on_c, 0, 65, 100
            1, 2048, Note_off_c, 0, 65, 0
            1, 2048, End_track
            0, 0, End_of_file)",
                   "t=2048 | 0: 0+896:60*100 v1 b0@0, 896+256:62*100 v1 b1@0, 1152+256:64*100 v1 b1@256, "
                   "1792+256:65*100 v1 b2@0" },

        // A denominator exponent of 200 is capped instead of shifted by; the bar grid then
        // stops at its cap of 100000 bars and later notes fall in the last bar.
        ReadCase { "huge_meter_exponent", "Sixteenth", R"(
            0, 0, Header, 0, 1, 256
            1, 0, Start_track
            1, 0, Time_signature, 3, 200, 24, 8
            1, 0, Note_on_c, 0, 60, 100
            1, 256, Note_off_c, 0, 60, 0
            1, 512, Note_on_c, 0, 62, 100
            1, 768, Note_off_c, 0, 62, 0
            1, 768, End_track
            0, 0, End_of_file)",
                   "t=768 | 0: 0+256:60*100 v1 b0@0, 512+256:62*100 v1 b99999@512" },

        // At one tick to the quarter, times just inside the int range come through unwrapped.
        ReadCase { "times_near_the_int_limit", "off:Sixteenth", R"(
            0, 0, Header, 0, 1, 1
            1, 0, Start_track
            1, 8388600, Note_on_c, 0, 60, 100
            1, 8388607, Note_off_c, 0, 60, 0
            1, 8388607, End_track
            0, 0, End_of_file)",
                   "t=2147483392 | 0: 2147481600+1792:60*100 v1 b99999@2045082624" }),
    [] (const ::testing::TestParamInfo<ReadCase>& info) { return std::string (info.param.name); });

TEST (MidiFileReadErrors, EveryFailureHasItsText)
{
    // Also the source of the two resized copies and of the file with appended bytes below, so
    // those cases differ from a readable file only in what follows the last track.
    const auto valid = csvToMidi ("valid.mid", R"(
        0, 0, Header, 0, 1, 480
        1, 0, Start_track
        1, 0, Note_on_c, 0, 60, 100
        1, 480, Note_off_c, 0, 60, 0
        1, 480, End_track
        0, 0, End_of_file)");

    auto oversized = crv::test::getFixtureFolder().getChildFile ("oversized.mid");
    valid.copyFileTo (oversized);
    // truncate also lengthens a file, filling the new part with zero bytes, so this makes a file
    // one byte past the limit without writing out its contents.
    ASSERT_EQ (::truncate (oversized.getFullPathName().toRawUTF8(), crv::maxMidiFileBytes + 1), 0);

    auto atTheCap = crv::test::getFixtureFolder().getChildFile ("at-the-cap.mid");
    valid.copyFileTo (atTheCap);
    // The limit itself is still allowed. This file passes the size check and is refused later for
    // the zeros after its last track, so the two different messages pin down the boundary.
    ASSERT_EQ (::truncate (atTheCap.getFullPathName().toRawUTF8(), crv::maxMidiFileBytes), 0);

    struct Case
    {
        const char* what;
        juce::File file;
        const char* snap;
        const char* expected;
    };

    // Several rows sit just past a boundary. The truncated track announces 0x20 = 32 bytes but
    // holds 4. In all-short the note lasts 10 ticks, under half of a 64-tick step, so the grid
    // leaves no note at all. In overflow one tick is a whole quarter, so the note ends at 9000000
    // * 256 = 2304000000, above the int maximum of 2147483647. "No tracks" and "no note data" are
    // told apart by a header that counts zero tracks and by tracks that hold only tempo and title.
    const Case cases[] = {
        { "missing file", crv::test::getFixtureFolder().getChildFile ("missing.mid"), "", "MIDI file does not exist." },
        { "folder", crv::test::getFixtureFolder(), "", "MIDI file does not exist." },
        { "one byte over the size cap", oversized, "", "MIDI file is too large to import." },
        { "text file", bytesToFile ("text.mid", { 'h', 'e', 'l', 'l', 'o' }), "", "Could not read MIDI file." },
        { "bytes after the last track", crv::test::withAppendedBytes (valid, "trailing.mid", { 0, 0, 0, 0 }), "",
          "Could not read MIDI file." },
        { "padded up to the size cap", atTheCap, "", "Could not read MIDI file." },
        { "track shorter than its header says",
          bytesToFile ("truncated.mid",
                       { 'M', 'T', 'h', 'd', 0, 0, 0, 6, 0, 0, 0, 1, 0x01, 0xE0, 'M', 'T', 'r', 'k', 0, 0, 0, 0x20, 0x00, 0x90, 60, 100 }),
          "", "Could not read MIDI file." },
        { "no tracks", bytesToFile ("no-tracks.mid", { 'M', 'T', 'h', 'd', 0, 0, 0, 6, 0, 1, 0, 0, 0x01, 0xE0 }), "",
          "MIDI file contains no tracks." },
        { "tempo only", csvToMidi ("tempo-only.mid", R"(
            0, 0, Header, 1, 2, 480
            1, 0, Start_track
            1, 0, Tempo, 500000
            1, 0, End_track
            2, 0, Start_track
            2, 0, Title_t, "Empty"
            2, 0, End_track
            0, 0, End_of_file)"),
          "", "MIDI file contains no note data." },
        { "every note shorter than half a step", csvToMidi ("all-short.mid", R"(
            0, 0, Header, 0, 1, 256
            1, 0, Start_track
            1, 0, Note_on_c, 0, 60, 100
            1, 10, Note_off_c, 0, 60, 0
            1, 10, End_track
            0, 0, End_of_file)"),
          "Sixteenth", "MIDI file contains no note data." },
        { "note ending past the int range", csvToMidi ("overflow.mid", R"(
            0, 0, Header, 0, 1, 1
            1, 0, Start_track
            1, 0, Note_on_c, 0, 60, 100
            1, 9000000, Note_off_c, 0, 60, 0
            1, 9000000, End_track
            0, 0, End_of_file)"),
          "off:Sixteenth", "MIDI file is too long to import." },
    };

    for (const auto& c : cases)
    {
        // A recognizable value rather than a void var, so the last check can prove that a failed
        // single-file read leaves the caller's payload as it was.
        juce::var payload { "untouched" };
        const auto result = crv::parseMidiFileToScorePayload (c.file, payload, SnapSettings::fromString (c.snap));

        EXPECT_TRUE (result.failed()) << c.what;
        EXPECT_EQ (result.getErrorMessage(), juce::String (c.expected)) << c.what;
        EXPECT_EQ (payload, juce::var ("untouched")) << c.what;
    }
}

// A one-track file at 96 ticks to the quarter around the given track events.
std::vector<juce::uint8> oneTrackFile (std::initializer_list<juce::uint8> events)
{
    // The file header takes 14 bytes and the track header 8, so the events start at offset 22 and
    // the track length fills bytes 18 to 21, big-endian.
    std::vector<juce::uint8> bytes { 'M', 'T', 'h', 'd', 0, 0, 0, 6, 0, 0, 0, 1, 0, 0x60, 'M', 'T', 'r', 'k', 0, 0, 0, 0 };
    bytes.insert (bytes.end(), events.begin(), events.end());
    // The end-of-track event with a delta time of 0; it counts towards the track length.
    bytes.insert (bytes.end(), { 0x00, 0xFF, 0x2F, 0x00 });
    // Must come after both inserts. Only the lowest length byte is written, so the given events
    // and the 4 closing bytes may not exceed 255 together. Eight event bytes, as in the first
    // case, give 12.
    bytes[21] = (juce::uint8) (bytes.size() - 22);
    return bytes;
}

TEST (MidiFileRead, NoteEventsWithDataBytesAbove127AreIgnored)
{
    struct Case
    {
        const char* what;
        std::vector<juce::uint8> bytes;
        // Either a summary or an error text, depending on whether a valid note is left in the
        // file.
        const char* expected;
    };

    // The bytes are delta time, status, key, velocity; 0x60 is 96 ticks, one quarter here, hence
    // the duration of 256. Key 188 on the first channel is paired with key 60 on the second
    // because 0 * 128 + 188 equals 1 * 128 + 60: in a flat table of 128 keys per channel both
    // would share a slot, and the stray event could start or end the valid note.
    const Case cases[] = {
        { "key 255 on channel 16, the last row of the key table",
          oneTrackFile ({ 0x00, 0x9F, 0xFF, 0x40, 0x60, 0x8F, 0xFF, 0x00 }), "MIDI file contains no note data." },
        { "key 188 on channel 1 beside key 60 on channel 2",
          oneTrackFile ({ 0x00, 0x90, 0xBC, 0x40, 0x00, 0x91, 0x3C, 0x64, 0x60, 0x80, 0xBC, 0x00, 0x00, 0x81, 0x3C, 0x00 }),
          "t=256 | 0: 0+256:60*100 v1 b0@0" },
        { "velocity 255 beside a valid note",
          oneTrackFile ({ 0x00, 0x90, 0x3E, 0xFF, 0x00, 0x90, 0x3C, 0x64, 0x60, 0x80, 0x3C, 0x00, 0x00, 0x80, 0x3E, 0x00 }),
          "t=256 | 0: 0+256:60*100 v1 b0@0" },
    };

    for (const auto& c : cases)
    {
        juce::var payload;
        const auto result = crv::parseMidiDataToScorePayload (c.bytes.data(), c.bytes.size(), payload, {});
        // Folds both outcomes into one string, so a read that wrongly succeeds or fails shows what
        // it gave instead of a bare false.
        EXPECT_EQ (result.wasOk() ? summarize (payload) : result.getErrorMessage(), juce::String (c.expected)) << c.what;
    }
}

TEST (MidiFileReadErrors, FileThatCannotBeOpened)
{
    // The file has to be written before the limit is lowered, since creating it needs a descriptor
    // too.
    const auto file = csvToMidi ("unopenable.mid", R"(
        0, 0, Header, 0, 1, 480
        1, 0, Start_track
        1, 0, Note_on_c, 0, 60, 100
        1, 480, Note_off_c, 0, 60, 0
        1, 480, End_track
        0, 0, End_of_file)");

    // Permissions do not stop a test run as root, so take away every free file descriptor instead.
    rlimit saved {};
    // The limit holds for the whole process, so the old value is kept to be put back.
    ASSERT_EQ (::getrlimit (RLIMIT_NOFILE, &saved), 0);
    rlimit none = saved;
    // Only the soft limit drops. The hard limit stays, which lets the process raise the soft one
    // again without privileges. Descriptors that are already open keep working; opening a new one
    // fails.
    none.rlim_cur = 0;
    ASSERT_EQ (::setrlimit (RLIMIT_NOFILE, &none), 0);

    juce::var payload;
    const auto result = crv::parseMidiFileToScorePayload (file, payload, {});

    // Restored before the result is checked, so that a failing check can still be reported and
    // later tests can open files. Nothing between the two setrlimit calls may leave the test
    // early.
    ASSERT_EQ (::setrlimit (RLIMIT_NOFILE, &saved), 0);
    EXPECT_EQ (result.getErrorMessage(), "Could not open MIDI file.");
}

TEST (MidiFileReadErrors, PipeNamedLikeAMidiFileDoesNotBlock)
{
    const auto fifo = crv::test::getFixtureFolder().getChildFile ("x.mid");
    // mkfifo fails if the path exists, as it would after an earlier run in the same folder.
    fifo.deleteFile();
    ASSERT_EQ (::mkfifo (fifo.getFullPathName().toRawUTF8(), 0600), 0);

    // Runs on its own thread so that a blocked open or read cannot hang the test itself.
    // launch::async is needed: a deferred task would not start during wait_for, which would then
    // never report ready. The file is captured by value, so the task does not depend on the test's
    // locals.
    auto reading = std::async (std::launch::async, [fifo] {
        juce::var payload;
        return crv::parseMidiFileToScorePayload (fifo, payload, {}).getErrorMessage();
    });

    if (reading.wait_for (std::chrono::seconds (5)) != std::future_status::ready)
    {
        // Give the blocked reader a writer and an end of file, so the test can finish.
        const int writer = ::open (fifo.getFullPathName().toRawUTF8(), O_WRONLY | O_NONBLOCK);
        // With O_NONBLOCK the open fails instead of waiting when nobody is reading the FIFO, so
        // there may be nothing to close. Closing the writer gives the reader its end of file. That
        // matters because the destructor of a future from std::async waits for the task, and FAIL
        // below returns through it.
        if (writer >= 0)
            ::close (writer);
        FAIL() << "reading a FIFO blocked";
    }

    EXPECT_EQ (reading.get(), "MIDI file is not a regular file.");
}

// One track with two channels, which the reader splits into two staves, lasting 256 ticks.
juce::File twoStaffFile()
{
    return csvToMidi ("two-staves.mid", R"(
        0, 0, Header, 0, 1, 256
        1, 0, Start_track
        1, 0, Note_on_c, 0, 60, 100
        1, 0, Note_on_c, 1, 48, 100
        1, 256, Note_off_c, 0, 60, 0
        1, 256, Note_off_c, 1, 48, 0
        1, 256, End_track
        0, 0, End_of_file)");
}

// Its only staff is number 0 when the file is read alone, although the notes are on channel 3. At
// 1024 ticks it is longer than the two-staff file, so a merge of both must take its length.
juce::File longOneStaffFile()
{
    return csvToMidi ("one-long-staff.mid", R"(
        0, 0, Header, 0, 1, 256
        1, 0, Start_track
        1, 512, Note_on_c, 3, 72, 80
        1, 1024, Note_off_c, 3, 72, 0
        1, 1024, End_track
        0, 0, End_of_file)");
}

TEST (MidiFilesRead, MergesFilesStaffAfterStaff)
{
    juce::var payload;
    // Filled beforehand to show that the call empties the list and does not append to what the
    // caller left in it.
    juce::StringArray errors { "stale line" };
    // The third staff of the result is the second file's staff 0, renumbered after the two staves
    // already there.
    const auto result = crv::parseMidiFilesToScorePayload ({ twoStaffFile(), longOneStaffFile() }, payload, {}, &errors);

    ASSERT_TRUE (result.wasOk()) << result.getErrorMessage();
    EXPECT_TRUE (errors.isEmpty());
    EXPECT_EQ (summarize (payload),
               "t=1024 | 0: 0+256:60*100 v1 b0@0 | 1: 0+256:48*100 v1 b0@0 | 2: 512+512:72*80 v1 b0@512");
}

TEST (MidiFilesRead, FailedFilesAreListedAndTheOthersImported)
{
    // Only the four-letter chunk name, with no header behind it.
    const auto broken = bytesToFile ("broken.mid", { 'M', 'T', 'h', 'd' });
    const auto missing = crv::test::getFixtureFolder().getChildFile ("gone.mid");

    juce::var payload;
    juce::StringArray errors;
    auto result = crv::parseMidiFilesToScorePayload ({ broken, longOneStaffFile(), missing }, payload, {}, &errors);

    // One readable file is enough for success, so a caller learns of the failed ones from the
    // error list alone.
    ASSERT_TRUE (result.wasOk());
    EXPECT_EQ (errors, juce::StringArray ({ "broken.mid: Could not read MIDI file.", "gone.mid: MIDI file does not exist." }));
    EXPECT_EQ (summarize (payload), "t=1024 | 0: 512+512:72*80 v1 b0@512");

    // The list is optional. When no file can be read, the result carries the same lines joined by
    // newlines, in the order of the files.
    result = crv::parseMidiFilesToScorePayload ({ broken, missing }, payload, {}, nullptr);
    EXPECT_EQ (result.getErrorMessage(), "broken.mid: Could not read MIDI file.\ngone.mid: MIDI file does not exist.");
    // The payload still held the staff of the previous call. Unlike a failed single-file read, a
    // failed read of several files clears it.
    EXPECT_TRUE (payload.isVoid());

    // errors still holds the two lines of the first call, since the second was given no list, so
    // this also checks that the early exit for no files empties it.
    result = crv::parseMidiFilesToScorePayload ({}, payload, {}, &errors);
    EXPECT_EQ (result.getErrorMessage(), "No MIDI files to import.");
    EXPECT_TRUE (errors.isEmpty());
}

// Each call builds new objects, so two payloads made here share nothing. Malformed text gives a
// void var instead of an error, which makes a typo in a case look like a payload that is not an
// object.
juce::var json (const char* text)
{
    return juce::JSON::parse (text);
}

TEST (ImportPayloadMerge, AppendsNumberedStavesAndKeepsTheLongerLength)
{
    struct Case
    {
        const char* what;
        juce::var target;
        juce::var source;
        const char* expected;
    };

    // With no staves of its own, the target takes over the source's length even when its own is
    // larger: 900 becomes 7. With staves on both sides the larger one wins, and the text "512" is
    // read as a number. The two target staves push source staves 0 and 1 to 2 and 3; the entry
    // that is not a staff is skipped without using up a number.
    const Case cases[] = {
        { "source not an object", json (R"({"staffList":[{"relativeStaffIndex":0}],"totalTicks":5})"), juce::var ("x"),
          R"({"staffList":[{"relativeStaffIndex":0}],"totalTicks":5})" },
        { "source without staves", json (R"({"staffList":[{"relativeStaffIndex":0}],"totalTicks":5})"),
          json (R"({"staffList":[],"totalTicks":99})"), R"({"staffList":[{"relativeStaffIndex":0}],"totalTicks":5})" },
        { "target not an object", juce::var(), json (R"({"staffList":[{"relativeStaffIndex":0}],"totalTicks":7})"),
          R"({"staffList":[{"relativeStaffIndex":0}],"totalTicks":7})" },
        { "target without staves", json (R"({"totalTicks":900})"), json (R"({"staffList":[{"relativeStaffIndex":0}],"totalTicks":7})"),
          R"({"totalTicks":7,"staffList":[{"relativeStaffIndex":0}]})" },
        { "both with staves",
          json (R"({"staffList":[{"relativeStaffIndex":0},{"relativeStaffIndex":1}],"totalTicks":300})"),
          json (R"({"staffList":[{"relativeStaffIndex":0,"noteList":[{"pitch":60}]},"not a staff",{"relativeStaffIndex":1}],"totalTicks":"512"})"),
          R"({"staffList":[{"relativeStaffIndex":0},{"relativeStaffIndex":1},{"relativeStaffIndex":2,"noteList":[{"pitch":60}]},{"relativeStaffIndex":3}],"totalTicks":512})" },
    };

    for (const auto& c : cases)
    {
        auto target = c.target;
        // Kept as text because a copied var would share its object with the source and change
        // along with it.
        const auto sourceText = juce::JSON::toString (c.source, true);

        crv::appendImportPayloadStaffList (target, c.source);

        // The expected text is parsed and printed again, so its spacing does not matter, but the
        // order of its properties does.
        EXPECT_EQ (juce::JSON::toString (target, true), juce::JSON::toString (json (c.expected), true)) << c.what;
        EXPECT_EQ (juce::JSON::toString (c.source, true), sourceText) << c.what << ": the source changed";
    }
}

// The first merge takes the source whole (into an empty target, or into a target without
// staves); the second merge must then grow the target alone.
TEST (ImportPayloadMerge, LaterMergesLeaveAnEarlierSourceAlone)
{
    for (const char* start : { "", R"({"totalTicks":1})" })
    {
        SCOPED_TRACE (start);
        auto target = juce::String (start).isEmpty() ? juce::var() : json (start);
        const auto first = json (R"({"staffList":[{"relativeStaffIndex":0,"noteList":[{"pitch":60}]}],"totalTicks":10})");
        // Taken before the first merge, so that sharing introduced by either merge is caught.
        const auto firstText = juce::JSON::toString (first, true);

        crv::appendImportPayloadStaffList (target, first);
        crv::appendImportPayloadStaffList (target, json (R"({"staffList":[{"relativeStaffIndex":0}],"totalTicks":20})"));
        // Edits go through the object pointers into whatever the target holds. The staff number
        // checks that the staff objects were copied, the pitch that the notes inside them were
        // too; a copy of the outer list alone would change first as well.
        target["staffList"][0].getDynamicObject()->setProperty ("relativeStaffIndex", 9);
        target["staffList"][0]["noteList"][0].getDynamicObject()->setProperty ("pitch", 61);

        EXPECT_EQ (juce::JSON::toString (first, true), firstText);
        // Makes sure the second merge really added its staff; otherwise an unchanged source would
        // prove little.
        EXPECT_EQ (target["staffList"].size(), 2);
    }
}

TEST (ImportPayloadMerge, PayloadMergedIntoItselfDoublesOnce)
{
    auto payload = json (R"({"staffList":[{"relativeStaffIndex":0},{"relativeStaffIndex":1}],"totalTicks":10})");
    // Target and source are the same object here, so a loop that reads the list while appending to
    // it would meet its own additions. Two staves must become exactly four, and the length stays
    // 10 because it is a maximum, not a sum.
    crv::appendImportPayloadStaffList (payload, payload);

    EXPECT_EQ (juce::JSON::toString (payload, true),
               R"({"staffList": [{"relativeStaffIndex": 0}, {"relativeStaffIndex": 1}, {"relativeStaffIndex": 2}, {"relativeStaffIndex": 3}], "totalTicks": 10})");
}

TEST (PasteMidiContent, CompactsEveryNoteToFiveIntegers)
{
    struct Case
    {
        const char* what;
        juce::var payload;
        // An empty text stands for a void result.
        const char* expected;
    };

    // Each note becomes [relativeTicks, pitch, duration, velocity, voice]; the bar fields are left
    // out. Text and fractions turn into integers, "384" to 384 and 62.7 to 62, while a duration of
    // 0 or -5 and a voice that is 0 or absent are raised to 1. The length and the staff index are
    // passed on unchanged, so a lone staff 4 stays 4, and entries that are not objects are
    // dropped.
    const Case cases[] = {
        { "not an object", juce::var ("text"), "" },
        { "notes read as integers, duration and voice at least 1",
          json (R"({"totalTicks":640,"staffList":[{"relativeStaffIndex":0,"noteList":[
                   {"relativeTicks":0,"pitch":60,"duration":256,"velocity":90,"voice":2,"relativeBarIndex":0,"positionInBar":0},
                   {"relativeTicks":"384","pitch":62.7,"duration":0,"velocity":80,"voice":0},
                   "not a note",
                   {"relativeTicks":512,"pitch":64,"duration":-5,"velocity":70}]}]})"),
          R"({"totalTicks": 640, "staffList": [{"relativeStaffIndex": 0, "noteList": [[0, 60, 256, 90, 2], [384, 62, 1, 80, 1], [512, 64, 1, 70, 1]]}]})" },
        { "staff without notes and the length copied as it is",
          json (R"({"totalTicks":"12 bars","staffList":[{"relativeStaffIndex":4},7]})"),
          R"({"totalTicks": "12 bars", "staffList": [{"relativeStaffIndex": 4, "noteList": []}]})" },
        { "no staff list", json (R"({"totalTicks":1})"), R"({"totalTicks": 1, "staffList": []})" },
    };

    for (const auto& c : cases)
    {
        // This text is compared as written, without the parse and reprint of the merge test, so it
        // must match the spacing of JUCE's one-line output.
        const auto content = crv::buildPasteMidiContent (c.payload);

        if (juce::String (c.expected).isEmpty())
            EXPECT_TRUE (content.isVoid()) << c.what;
        else
            EXPECT_EQ (juce::JSON::toString (content, true), juce::String (c.expected)) << c.what;
    }
}

// Joins the two halves: the property names that the reader writes must be the ones the compaction
// looks up, which the JSON cases alone would not reveal.
TEST (PasteMidiContent, ReadPayloadBecomesThePasteArgument)
{
    juce::var payload;
    ASSERT_TRUE (crv::parseMidiFileToScorePayload (twoStaffFile(), payload, {}).wasOk());

    EXPECT_EQ (juce::JSON::toString (crv::buildPasteMidiContent (payload), true),
               R"({"totalTicks": 256, "staffList": [{"relativeStaffIndex": 0, "noteList": [[0, 60, 256, 100, 1]]}, )"
               R"({"relativeStaffIndex": 1, "noteList": [[0, 48, 256, 100, 1]]}]})");
}
} // namespace
} // namespace midi_file_import_test
} // namespace
