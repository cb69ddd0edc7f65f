/*
 * Checks that score descriptions in JSON become the right model, or are refused with an error that
 * leads to the fault. Descriptions go in either as files through loadFile or as text through
 * loadText, which is also given the name that opens its error messages; both fill a model and an
 * error text and return whether they succeeded. The successful loads are then checked through the
 * model's own methods, which turn bars and positions into ticks, ticks into milliseconds, and
 * stored texts into plain ones. The refusals are tables of broken input, each row paired with the
 * part of the message it must produce.
 */
#include "standin/score/ScoreDescriptionLoader.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace
{
namespace score_description_loader_test
{
namespace
{
using standin::ScoreDescriptionLoader;
using standin::ScoreModel;

juce::File samples()
{
    return juce::File (QUILL_SOURCE_DIR).getChildFile ("standin/samples");
}

TEST (ScoreDescriptionLoader, EverySampleLoadsWithAPassageSelected)
{
    const auto files = samples().findChildFiles (juce::File::findFiles, false, "*.json");
    // An exact count keeps the loop from passing on an empty or misplaced folder. It has to be
    // changed whenever a sample is added or removed.
    ASSERT_EQ (files.size(), 9);
    for (const auto& file : files)
    {
        ScoreModel model;
        juce::String error;
        EXPECT_TRUE (ScoreDescriptionLoader::loadFile (file, model, error)) << error;
        EXPECT_FALSE (model.staves.empty()) << file.getFileName();
        if (file.getFileName() != "harp-glissando.json")
        {
            EXPECT_TRUE (model.selection.isPassage) << file.getFileName();
            continue;
        }
        // The harp sample selects the glissando's two ends one by one, in E major.
        EXPECT_FALSE (model.selection.isPassage);
        EXPECT_TRUE (model.findBar (1, 1)->objects.back()->selected);
        EXPECT_TRUE (model.findBar (1, 2)->objects.front()->selected);
        const auto& first = model.findBar (1, 1)->objects;
        // A key signature is kept among the objects of its bar, next to the notes, so it has to be
        // searched for by kind. The check for end() must come before the iterator is used.
        const auto key = std::find_if (first.begin(), first.end(), [] (auto& o) { return o->kind == ScoreModel::Kind::keySignature; });
        ASSERT_NE (key, first.end());
        EXPECT_EQ ((*key)->sharps, 4);
        EXPECT_EQ (model.staves[1].clefStyleId, "clef.bass");
    }
}

TEST (ScoreDescriptionLoader, BarsTakeMetersPickupsAndExternalNumbers)
{
    ScoreModel model;
    juce::String error;
    ASSERT_TRUE (ScoreDescriptionLoader::loadText (R"({"bars": [{"meter": "3/4", "pickup": true, "length": 256}, {}, {"meter": "6/8"},
        {"externalNumber": 10}, {}]})", "d", model, error)) << error;
    ASSERT_EQ (model.getBarCount(), 5);
    // A quarter note is 256 ticks, so 3/4 lasts 3 * 256 = 768 and 6/8 lasts 6 * 128 = 768 too;
    // only the numerators show that the meter changed at the third bar and carried on after it.
    // The pickup keeps its own length of 256 and gets number 0, the next bars count 1 and 2, and
    // the given 10 restarts the count, so that the last bar is 11.
    const int lengths[] = { 256, 768, 768, 768, 768 }, externals[] = { 0, 1, 2, 10, 11 }, numerators[] = { 3, 3, 6, 6, 6 };
    for (size_t i = 0; i < 5; ++i)
    {
        EXPECT_EQ (model.bars[i].length, lengths[i]) << i;
        EXPECT_EQ (model.bars[i].externalNumber, externals[i]) << i;
        EXPECT_EQ (model.bars[i].numerator, numerators[i]) << i;
    }
    // Bar 3 starts after the shortened pickup and one full bar, at tick 1024.
    EXPECT_EQ (model.toGlobalTicks (3, 0), 256 + 768);
}

TEST (ScoreDescriptionLoader, TextsArePlainAndKeepTheirBackslashes)
{
    ScoreModel model;
    juce::String error;
    // Once the JSON escapes are resolved, the text still holds one backslash, in front of the
    // quote before A. It must survive although backslashes also mark formatting in stored texts.
    ASSERT_TRUE (ScoreDescriptionLoader::loadText (R"({"bars": [{}], "staves": [{"bars": [{"bar": 1,
        "texts": [{"pos": 0, "text": "~[NOX]{\"ini\":\"\\\"A\"}"}]}]}]})", "d", model, error)) << error;
    const auto& text = model.staves[0].bars[0].objects[0]->text;
    EXPECT_EQ (ScoreModel::plainText (text), "~[NOX]{\"ini\":\"\\\"A\"}");
    EXPECT_EQ (ScoreModel::plainText ("\\fArial\\\\s12\\~N60,100"), "~N60,100");
}

// Each broken description is refused with its name and the path of the member at fault.
TEST (ScoreDescriptionLoader, BrokenDescriptionsNameTheMember)
{
    struct Case
    {
        const char* json;
        // Looked for anywhere in the message. Rows that go on after the path, such as "colour:
        // unknown member", pin the reason as well; the others pin only the place.
        const char* path;
    };
    // Bars without a meter last 1024 ticks, which sets the limits here: pos 1024 is already
    // outside the bar, and a note-rest at 768 lasting 512 would end at 1280. Of two overlapping
    // note-rests the later one is named, since the first runs to 512 and the second starts at 256.
    // Indexes in paths count from 0, whereas bar and staff numbers inside a description count from
    // 1. An empty list of bars and a missing one give different messages, and diatonicPitch is
    // refused on both sides of pitch 60, at 33 and at 38.
    const Case cases[] = {
        { R"({"bars": [{}], "colour": 1})", "colour: unknown member" },
        { R"({"bars": [{"meter": "0/4"}]})", "bars[0].meter" },
        { R"({"bars": [{"meter": "4/3"}]})", "bars[0].meter" },
        { R"({"bars": [{"meter": "4"}]})", "bars[0].meter" },
        { R"({"bars": [{}, {"pickup": true, "length": 256}]})", "bars[1].pickup" },
        { R"({"bars": []})", "bars:" },
        { R"({"staves": []})", "bars: missing" },
        { R"({"bars": [{}], "staves": [{"bars": [{"bar": 2}]}]})", "staves[0].bars[0].bar" },
        { R"({"bars": [{}], "staves": [{"bars": [{"bar": 1, "texts": [{"pos": 1024}]}]}]})", "staves[0].bars[0].texts[0].pos" },
        { R"({"bars": [{}], "staves": [{"bars": [{"bar": 1, "noteRests": [{"pos": 0, "duration": 512, "notes": []},
             {"pos": 256, "duration": 256, "notes": []}]}]}]})", "staves[0].bars[0].noteRests[1]: overlaps" },
        { R"({"bars": [{}], "staves": [{"bars": [{"bar": 1, "noteRests": [{"pos": 768, "duration": 512}]}]}]})",
          "staves[0].bars[0].noteRests[0].duration" },
        { R"({"bars": [{}], "staves": [{"bars": [{"bar": 1, "noteRests": [{"pos": 0, "duration": 256, "notes": [{"pitch": 60, "velo": 3}]}]}]}]})",
          "staves[0].bars[0].noteRests[0].notes[0].velo: unknown member" },
        { R"({"bars": [{}], "staves": [{"bars": [{"bar": 1, "noteRests": [{"pos": 0, "duration": 256, "tuplets": [[3]]}]}]}]})",
          "staves[0].bars[0].noteRests[0].tuplets[0]" },
        { R"({"bars": [{}], "staves": [{"mute": "X"}]})", "staves[0].mute" },
        { R"({"bars": [{}], "systemStaff": {"lines": [{"bar": 1, "pos": 0, "duration": 2048}]}})", "systemStaff.lines[0].duration" },
        { R"({"bars": [{}], "staves": [{}], "selection": {"passage": {"firstBar": 1, "lastBar": 1, "topStaff": 1, "bottomStaff": 2}}})",
          "selection.passage.bottomStaff" },
        { R"({"bars": [{}], "staves": [{}], "selection": {"noteRests": [{"staff": 1, "bar": 1, "pos": 0}]}})",
          "selection.noteRests[0]: no note-rest" },
        { R"({"bars": [{}], "hitPoints": [{"time": -5}]})", "hitPoints[0].time" },
        { R"({"bars": [{}], "playLine": {"bar": 3}})", "playLine.bar" },
        { R"([1, 2])", "(top): not an object" },
        { R"({"bars": [{}], "staves": [{"bars": [{"bar": 1, "chordSymbols": [{"pos": 0, "text": "C", "root": 48}]}]}]})",
          "staves[0].bars[0].chordSymbols[0].root: unknown member" },
        { R"({"bars": [{}], "staves": [{"bars": [{"bar": 1, "chordSymbols": [{"pos": 0, "chromaticRoot": "C"}]}]}]})",
          "staves[0].bars[0].chordSymbols[0].chromaticRoot" },
        { R"({"bars": [{}], "staves": [{"bars": [{"bar": 1, "chordSymbols": [{"pos": 0, "suffixes": ["m", 7]}]}]}]})",
          "staves[0].bars[0].chordSymbols[0].suffixes[1]" },
        { R"({"bars": [{}], "staves": [{"bars": [{"bar": 1, "chordSymbols": [{"pos": 0, "closePositionPitches": [60, 128]}]}]}]})",
          "staves[0].bars[0].chordSymbols[0].closePositionPitches[1]" },
        { R"({"bars": [{}], "staves": [{"bars": [{"bar": 1, "chordSymbols": [{"pos": 0, "closePositionPitches": 60}]}]}]})",
          "staves[0].bars[0].chordSymbols[0].closePositionPitches: not an array" },
        { R"({"bars": [{}], "staves": [{"keys": [{"bar": 1, "pos": 0, "sharps": 8}]}]})", "staves[0].keys[0].sharps" },
        { R"({"bars": [{}], "staves": [{"keys": [{"bar": 2, "pos": 0, "sharps": 1}]}]})", "staves[0].keys[0].bar" },
        { R"({"bars": [{}], "staves": [{"bars": [{"bar": 1, "noteRests": [{"pos": 0, "duration": 256, "notes": [{"pitch": 60, "diatonicPitch": 38}]}]}]}]})",
          "staves[0].bars[0].noteRests[0].notes[0].diatonicPitch" },
        { R"({"bars": [{}], "staves": [{"bars": [{"bar": 1, "noteRests": [{"pos": 0, "duration": 256, "notes": [{"pitch": 60, "diatonicPitch": 33}]}]}]}]})",
          "staves[0].bars[0].noteRests[0].notes[0].diatonicPitch" },
        { R"({"bars": [{}], "staves": [{"bars": [{"bar": 1, "noteRests": [{"pos": 0, "duration": 256, "notes": [{"pitch": 60, "tied": 1}]}]}]}]})",
          "staves[0].bars[0].noteRests[0].notes[0].tied" },
        { R"({"bars": [{}], "keySignature": {"sharps": 8}})", "keySignature.sharps" },
        { R"({"bars": [{}], "keySignature": {"major": true}})", "keySignature.sharps: missing" },
        { R"({"bars": [{}], "dynamicPart": "yes"})", "dynamicPart" },
        { R"({"bars": [{}], "staves": [{"bars": [{"bar": 1, "noteRests": [{"pos": 0, "duration": 128, "grace": "flam"}]}]}]})",
          "staves[0].bars[0].noteRests[0].grace" },
        { R"({"bars": [{}], "staves": [{"bars": [{"bar": 1, "noteRests": [{"pos": 0, "duration": 128, "articulations": [5, 32]}]}]}]})",
          "staves[0].bars[0].noteRests[0].articulations[1]" },
        { R"({"bars": [{}], "staves": [{"bars": [{"bar": 1, "texts": [{"pos": 0, "text": "R", "voice": 5}]}]}]})",
          "staves[0].bars[0].texts[0].voice" },
    };
    for (const auto& c : cases)
    {
        ScoreModel model;
        // None of the descriptions gives a title, so this value is lost if the loader resets the
        // caller's model before it finds the error. A refused load must leave the model as it was.
        model.title = "unchanged";
        juce::String error;
        EXPECT_FALSE (ScoreDescriptionLoader::loadText (c.json, "broken.json", model, error)) << c.json;
        EXPECT_TRUE (error.startsWith ("broken.json: ")) << error;
        EXPECT_TRUE (error.contains (c.path)) << error << " / expected " << c.path;
        EXPECT_EQ (model.title, "unchanged");
    }

    ScoreModel model;
    juce::String error;
    // Text that cannot be parsed has no member to name, so the message gives only the name and the
    // reason.
    EXPECT_FALSE (ScoreDescriptionLoader::loadText ("{not json", "x.json", model, error));
    EXPECT_TRUE (error.startsWith ("x.json: not JSON")) << error;
}

// Files the program once ended on: nesting deep enough to overflow the stack, numbers too
// long for 64 bits, a lone byte-order mark, bytes that are not UTF-8. Each is refused with
// the file's name, or read where it is a description.
TEST (ScoreDescriptionLoader, HostileFilesAreRefusedByName)
{
    const auto folder = juce::File::getSpecialLocation (juce::File::tempDirectory).getChildFile ("score-description-loader-test");
    // The folder has a fixed name, so whatever an earlier run left there goes first.
    folder.deleteRecursively();
    ASSERT_TRUE (folder.createDirectory().wasOk());
    struct Case
    {
        const char* name;
        // Held with its length and written byte for byte, so that no text conversion repairs the
        // invalid bytes on their way to the file.
        std::string bytes;
        const char* error; // empty: the description loads
    };
    // The byte \xe9 opens a three-byte sequence in UTF-8, but a plain quote follows it, so the
    // file is not valid UTF-8. A byte-order mark alone is refused, while the same mark before a
    // proper description is skipped. The 23-digit bar number is well-formed JSON but exceeds 64
    // bits, and so is reported at its member and not as a syntax error.
    const Case cases[] = {
        { "deep.json", std::string (200000, '['), "deep.json: not JSON" },
        { "deep-objects.json", "{\"bars\": " + std::string (200000, '{'), "deep-objects.json: not JSON" },
        { "mark.json", "\xef\xbb\xbf", "mark.json: " },
        { "latin1.json", "{\"title\": \"Caf\xe9\"}", "latin1.json: not UTF-8" },
        { "marked.json", "\xef\xbb\xbf{\"bars\": [{}]}", "" },
        { "long-number.json", R"({"bars": [{}], "playLine": {"bar": 12345678901234567890123}})", "long-number.json: playLine.bar" },
    };
    for (const auto& c : cases)
    {
        const auto file = folder.getChildFile (c.name);
        ASSERT_TRUE (file.replaceWithData (c.bytes.data(), c.bytes.size()));
        ScoreModel model;
        juce::String error;
        const bool loaded = ScoreDescriptionLoader::loadFile (file, model, error);
        EXPECT_EQ (loaded, juce::String (c.error).isEmpty()) << c.name << ": " << error;
        // Every text starts with an empty one, so for the description that loads, the check above
        // is the one that counts.
        EXPECT_TRUE (error.startsWith (c.error)) << error;
    }
    folder.deleteRecursively();
}

TEST (ScoreDescriptionLoader, TheTempoMapTimesTextsAndRampingLines)
{
    ScoreModel model;
    juce::String error;
    ASSERT_TRUE (ScoreDescriptionLoader::loadText (R"({"tempo": 60, "bars": [{}, {}, {}],
        "systemStaff": {"texts": [{"bar": 2, "pos": 0, "text": "Presto", "bpm": 120}],
                        "lines": [{"bar": 3, "pos": 0, "duration": 512, "toBpm": 60}]}})", "d", model, error)) << error;
    EXPECT_DOUBLE_EQ (model.getTimeMillisAt (1024), 4000.0);        // four beats at 60
    EXPECT_DOUBLE_EQ (model.getTimeMillisAt (2048), 6000.0);        // then four at 120
    EXPECT_DOUBLE_EQ (model.getTempoAt (2048 + 16), 120.0);         // the line has not moved yet
    // Tick 256 is halfway along the line of 512, where the tempo must already have dropped.
    EXPECT_LT (model.getTempoAt (2048 + 256), 120.0);
    // Tick 600 lies beyond the line's end at 512, so this also shows that the tempo reached there
    // stays in force.
    EXPECT_DOUBLE_EQ (model.getTempoAt (2048 + 600), 60.0);         // reached at its end
    // The first 4000 ms fill bar 1; the remaining 1000 ms are two beats at 120, or 512 ticks into
    // bar 2.
    EXPECT_EQ (model.getTicksAtTime (5000.0), 1024 + 512);
    EXPECT_EQ (model.fromGlobalTicks (1024 + 512), std::make_pair (2, 512));

    // Playback started at a place reads that place back at its first moment, at tempos whose
    // tick lengths are not whole milliseconds too.
    ScoreModel quartet;
    ASSERT_TRUE (ScoreDescriptionLoader::loadText (R"({"tempo": 112, "bars": [{}, {}, {}]})", "d", quartet, error)) << error;
    // At 112 a tick lasts 60000 / 112 / 256, about 2.09 ms, so times are fractions that cannot be
    // held exactly. If the way back simply cut off the remainder, a time a hair too small would
    // read as the tick before. The places tried are a bar's start, the tick after it and one
    // inside the last bar.
    for (const std::int64_t ticks : { 1024, 1024 + 1, 2048 + 511 })
        EXPECT_EQ (quartet.getTicksAtTime (quartet.getTimeMillisAt (ticks)), ticks) << ticks;
}
} // namespace
} // namespace score_description_loader_test
} // namespace
