/*
 * Sends requests of three tool scripts to a score with nothing selected and checks that each is
 * refused without side effects. Every case loads its own host and sample, clears the selection,
 * takes a snapshot, makes the call and compares a second snapshot with the first. The refusal has
 * to arrive in the reply alone, with no message box and no host command.
 */
#include "standin/host/StandinHost.h"
#include "standin/score/SimulatedSelection.h"
#include "support/ToolScriptHost.h"
#include "support/TestEnvironment.h"

#include <gtest/gtest.h>

#include <stdexcept>

namespace
{
namespace nothing_selected_script_test
{
using standin::ScoreModel;

// Every object of every bar as "staff/bar kind@position", a note-rest with its pitches.
juce::StringArray nothingSelectedSnapshot (ScoreModel& model)
{
    // Staves and bars are numbered from 1. Objects keep their bar order, so a reordered bar counts
    // as a change too.
    juce::StringArray result;
    for (int staff = 1; staff <= (int) model.staves.size(); ++staff)
        for (int bar = 1; bar <= model.getBarCount(); ++bar)
            for (auto& o : model.findBar (staff, bar)->objects)
            {
                juce::String line;
                line << staff << "/" << bar << " " << (int) o->kind << "@" << o->position;
                // Both pitch numbers are written, so a note respelled at the same sounding pitch
                // would show up.
                for (auto& n : o->notes)
                    line << " " << n->pitch << "/" << n->diatonicPitch;
                result.add (line);
            }
    return result;
}

// The tools' main requests with the user's selection cleared, on the sample each tool is made
// for: the script answers what to select and the score stays as it was.
TEST (NothingSelectedScript, TheMainRequestsSayWhatToSelectAndChangeNothing)
{
    const struct
    {
        // The code picks the plug-in to load and the script name addresses the call. A tool
        // appears more than once where its requests differ in wording, as with transposing and
        // inserting a diagram.
        const char* code;
        const char* script;
        const char* sample;
        const char* method;
        const char* arg;
        const char* error;
    } cases[] {
        { "MRQ", "NOX_Marnet", "string-quartet.json", "insertDiagram",
          R"({"fingering": {"chordName": "Am7", "stringModes": [], "spots": []}, "diagramSize": "Default", "svgContent": "<svg/>"})",
          "Select a note or a passage where the diagram goes first." },
        { "SDQ", "NOX_Sandivar", "flute.json", "insertDiagram", R"({"fingering": "111111", "fluteType": "SixHole"})",
          "Select a note or a passage where the diagram goes first." },
        { "SDQ", "NOX_Sandivar", "flute.json", "transpose",
          R"({"fluteKey": "G4", "intoNewPart": false, "newPartPlace": "Below", "newPartSize": "Small", "direction": "NakaiTab",
              "playableNotesInfo": {"lowestPitch": 66, "highestPitch": 82, "uncomfortablePitches": [67]},
              "transposeInterval": {"degree": -1, "type": "4"}, "concertOctaves": 0})",
          "Please select a passage to transpose first." },
        { "QWL", "NOX_Quorrel", "harp-glissando.json", "apply",
          R"({"pedaling": "-------", "spell": "1", "writeGlissWord": "0", "beams": "Beams4", "slur": "1", "lineType": "Straight",
              "writePlayback": "1", "noSpellKeepNoteHead": "0", "noSpellFirstNoteBeams": "0", "nonWrittenAddBeams": true})",
          "Select the notes to join with a glissando first." },
        { "QWL", "NOX_Quorrel", "harp-glissando.json", "insertDiagram", R"({"pedaling": "--bb--b"})",
          "Select a note or a passage where the pedal diagram goes first." },
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE (juce::String (c.script) + "." + c.method);
        // A fresh host per case means that the records and commands checked at the end belong to
        // this call alone.
        auto host = quill::test::loadToolScripts ({ c.code });
        juce::String error;
        auto score = host->openScoreText (juce::File (QUILL_SOURCE_DIR).getChildFile ("standin/samples").getChildFile (c.sample).loadFileAsString(),
                                          error);
        ASSERT_NE (score, nullptr) << error;
        // Has to come before the snapshot and the call, as a sample may bring a selection of its
        // own.
        standin::SimulatedSelection::clear (score->getModel());
        const auto before = nothingSelectedSnapshot (score->getModel());

        const auto outcome = host->call (c.script, c.method, { juce::JSON::parse (c.arg) });
        // Refusing is a normal answer: the call itself succeeds, and the refusal is in the result.
        ASSERT_TRUE (outcome.succeeded()) << outcome.error.toString();
        // Comparing the whole printed reply fixes the order of its properties and rules out extra
        // ones.
        EXPECT_EQ (juce::JSON::toString (outcome.result, true),
                   juce::String (R"({"success": false, "error": ")") + c.error + "\"}");
        EXPECT_EQ (nothingSelectedSnapshot (score->getModel()), before);
        // On a mismatch the boxes or commands are printed, which shows what the script did before
        // it noticed the missing selection.
        EXPECT_TRUE (host->getRecords().messageBoxes.isEmpty()) << host->getRecords().messageBoxes.joinIntoString ("\n");
        EXPECT_TRUE (host->getDesk().commands.isEmpty()) << host->getDesk().commands.joinIntoString (" ");
    }
}
} // namespace nothing_selected_script_test
} // namespace
