#include "standin/host/StandinHost.h"
#include "standin/score/ScoreDescriptionLoader.h"
#include "support/TestEnvironment.h"
#include "support/ToolScriptHost.h"

#include <EmbeddedResources.h>

#include <gtest/gtest.h>


namespace
{
namespace torvane_script_test
{
using standin::ScoreModel;

// The parts script and the engine installed as setup mode does, and the stand-in with the
// wind trio (Flute, Oboe, Piano on two staves) open from a folder in the host's sandbox; the
// factory template lies in the sandbox too.
struct TorvaneToolScriptTest : ::testing::Test
{
    // The trio needs a real file path, because the parts folder and the name of the full score's
    // PDF are derived from it. The template's folder is created before the data is written, as
    // writing a file does not create its directory.
    TorvaneToolScriptTest()
    {
        host = quill::test::loadToolScripts ({ "TRV" });
        folder = host->getUserFolder().getChildFile ("Scores/Trio");
        score = quill::test::openSampleAs (*host, "wind-trio.json", folder.getChildFile ("Wind Trio.sib"));
        templateFile = host->getUserFolder().getChildFile ("Templates/ZJQ_PARTS_TEMPLATE.sib");
        templateFile.getParentDirectory().createDirectory();
        templateFile.replaceWithData (embedded::resources::ZJQ_PARTS_TEMPLATE_sib, embedded::resources::ZJQ_PARTS_TEMPLATE_sibSize);
    }

    // A method without parameters still gets one void argument. A failed call is recorded as a
    // test failure, but the result is returned all the same, so the caller's own checks go on.
    juce::var call (const juce::String& method, const juce::var& arg = {})
    {
        auto outcome = host->call ("NOX_TorvaneTool", method, { arg });
        EXPECT_TRUE (outcome.succeeded()) << method << ": " << outcome.error.toString();
        return outcome.result;
    }

    juce::var run (int partIndex, const juce::String& mode, const juce::String& templatePath)
    {
        // The var made from this pointer holds a reference to the object and frees it with the
        // last copy, so nothing deletes it here.
        auto* arg = new juce::DynamicObject();
        arg->setProperty ("partTemplateFile", templatePath);
        arg->setProperty ("currentPartIndex", partIndex);
        arg->setProperty ("exportMode", mode);
        return call ("partsProcedureRun", juce::var (arg));
    }

    // Lists the parts of the score in front and keeps it as the working score.
    juce::var fetch() { return call ("fetchPartList"); }

    // The name includes the extension, for example "Flute.sib". The file is loaded straight into a
    // model of its own, so the desk's list of open scores, which some tests count, does not
    // change.
    ScoreModel readBack (const juce::String& name)
    {
        ScoreModel part;
        juce::String error;
        EXPECT_TRUE (standin::ScoreDescriptionLoader::loadFile (folder.getChildFile ("parts/" + name), part, error)) << error;
        return part;
    }

    // Pitches of a staff, bar by bar ("|" between bars).
    static juce::String musicOf (ScoreModel& m, int staff)
    {
        // Each note is written as position:pitch, so a chord of 60 and 64 at 0 gives "0:60 0:64".
        // A bar without notes adds an empty string, which keeps the bars aligned: music in bars 1
        // and 3 only reads "0:60||0:62". Durations and voices are not compared.
        juce::StringArray bars;
        for (int b = 1; b <= m.getBarCount(); ++b)
        {
            juce::StringArray notes;
            for (auto& o : m.findBar (staff, b)->objects)
                if (o->kind == ScoreModel::Kind::noteRest)
                    for (auto& n : o->notes)
                        notes.add (juce::String (o->position) + ":" + juce::String (n->pitch));
            bars.add (notes.joinIntoString (" "));
        }
        return bars.joinIntoString ("|");
    }

    static juce::String systemTexts (ScoreModel& m)
    {
        juce::StringArray found;
        // Staff 0 stands for the system staff. Each text gives its bar, its plain text and its
        // style, so a text that moved to another bar or changed style shows up as a difference.
        for (int b = 1; b <= m.getBarCount(); ++b)
            for (auto& o : m.findBar (0, b)->objects)
                if (o->kind == ScoreModel::Kind::text)
                    found.add (juce::String (b) + " " + ScoreModel::plainText (o->text) + " " + o->styleId);
        return found.joinIntoString (", ");
    }

    // This is the host's own list and not a copy, so a test can clear it between cases.
    juce::StringArray& messages() { return host->getRecords().messageBoxes; }

    std::unique_ptr<standin::StandinHost> host;
    juce::File folder, templateFile;
    std::shared_ptr<standin::SimulatedScore> score;
};
} // namespace torvane_script_test

using torvane_script_test::TorvaneToolScriptTest;

TEST_F (TorvaneToolScriptTest, ListsEachInstrumentWithItsStavesAndPartFile)
{
    const auto reply = fetch();
    EXPECT_EQ (reply["scoreFile"].toString(), folder.getChildFile ("Wind Trio.sib").getFullPathName());
    // Both sides go through the same JSON writer, so spacing does not matter but the order of the
    // keys does. Part indexes start at 0 and staff numbers at 1; the piano's two staves form one
    // entry.
    EXPECT_EQ (juce::JSON::toString (reply["partList"], true),
               juce::JSON::toString (juce::JSON::parse (R"([
                   {"partIndex":0,"staffNumList":[1],"name":"Flute","sibFile":")" + folder.getFullPathName() + R"(/parts/Flute.sib"},
                   {"partIndex":1,"staffNumList":[2],"name":"Oboe","sibFile":")" + folder.getFullPathName() + R"(/parts/Oboe.sib"},
                   {"partIndex":2,"staffNumList":[3,4],"name":"Piano","sibFile":")" + folder.getFullPathName() + R"(/parts/Piano.sib"}])"),
                                     true));
}

TEST_F (TorvaneToolScriptTest, PartFileNamesAreLegalAndNeverShared)
{
    // Instruments that share a name, and names that would leave the parts folder.
    const juce::String names[] { "Horn in F", "Horn in F", "a/b:c", "..", "../../x", "Horn in F", "Tpt. \"1\"", "C\\D|E" };
    auto& model = score->getModel();
    // The resize keeps the trio's four staves and fills up with copies of the first, so the loop
    // below has to renumber and rename them all. Clearing sharesInstrumentAbove makes each staff
    // an instrument of its own; the piano's second staff would otherwise join the one above it.
    model.staves.resize (std::size (names), model.staves.front());
    for (size_t i = 0; i < std::size (names); ++i)
    {
        model.staves[i].number = (int) i + 1;
        model.staves[i].fullName = names[i];
        model.staves[i].sharesInstrumentAbove = false;
    }
    const auto list = fetch()["partList"];
    // Illegal characters are dropped, so "a/b:c" becomes "abc" and "../../x" becomes "x". A name
    // with nothing left becomes "Part". Repeated names are numbered from (2) even when others
    // stand between them. The name shown in the list keeps its original spelling.
    const char* expected[] { "Horn in F", "Horn in F (2)", "abc", "Part", "x", "Horn in F (3)", "Tpt. 1", "CDE" };
    ASSERT_EQ (list.size(), (int) std::size (expected));
    for (int i = 0; i < list.size(); ++i)
    {
        EXPECT_EQ (list[i]["name"].toString(), names[i]);
        EXPECT_EQ (list[i]["sibFile"].toString(), folder.getFullPathName() + "/parts/" + expected[i] + ".sib") << names[i];
    }
}

TEST_F (TorvaneToolScriptTest, PartsCopyStavesBarsMusicMetersTempoTextsAndGaps)
{
    // The indexes passed to run refer to this list, so it has to be fetched first.
    fetch();
    for (int part = 0; part < 3; ++part)
        EXPECT_TRUE ((bool) run (part, "CreateParts", templateFile.getFullPathName()));
    EXPECT_TRUE (messages().isEmpty()) << messages().joinIntoString ("\n");
    EXPECT_EQ (score->redrawWrites.getLast(), true);
    // Six writes fit three runs that each turn redraw off and on again.
    EXPECT_EQ (score->redrawWrites.size(), 6);

    auto& full = score->getModel();
    struct Case { const char* file; const char* name; std::vector<int> staves; };
    const Case cases[] { { "Flute.sib", "Flute", { 1 } }, { "Oboe.sib", "Oboe", { 2 } }, { "Piano.sib", "Piano", { 3, 4 } } };
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.file);
        auto part = readBack (c.file);
        EXPECT_EQ (part.partName, c.name);
        EXPECT_EQ (part.title, "Wind Trio");
        EXPECT_EQ (part.fileName, folder.getFullPathName() + "/parts/" + c.file);
        EXPECT_TRUE (part.showMultiRests);
        ASSERT_EQ (part.staves.size(), c.staves.size());
        // The bar loop below indexes by these counts, so a wrong count has to stop the test here.
        ASSERT_EQ (part.getBarCount(), 14);
        for (size_t s = 0; s < c.staves.size(); ++s)
        {
            EXPECT_EQ (part.staves[s].styleId, full.staves[(size_t) c.staves[s] - 1].styleId);
            EXPECT_EQ (part.staves[s].sharesInstrumentAbove, s > 0);
            // The part numbers its staves from 1 again: the piano's staves 3 and 4 of the full
            // score are 1 and 2 in its part.
            EXPECT_EQ (musicOf (part, (int) s + 1), musicOf (full, c.staves[s]));
        }
        for (int b = 1; b <= 14; ++b)
        {
            const auto& bar = part.bars[(size_t) b - 1];
            EXPECT_EQ (bar.length, full.bars[(size_t) b - 1].length) << b;
            EXPECT_EQ (juce::String (bar.numerator) + "/" + juce::String (bar.denominator),
                       juce::String (full.bars[(size_t) b - 1].numerator) + "/" + juce::String (full.bars[(size_t) b - 1].denominator)) << b;
            // Any gap in the score is a gap of 2 in the parts.
            EXPECT_EQ (bar.gapBefore, b == 9 ? 2 : 0) << b;
        }
        EXPECT_EQ (systemTexts (part), "1 Allegretto q=100 text.system.tempo, 9 Meno mosso q=84 text.system.tempo");
    }
    // Index 8 is bar 9. Its gap of 3 in the source shows that the 2 read back from the parts is
    // not simply copied.
    ASSERT_EQ (full.bars[8].gapBefore, 3);
    // The template is as it came, and only the full score is still open.
    juce::MemoryBlock bytes;
    templateFile.loadFileAsData (bytes);
    EXPECT_EQ (bytes, juce::MemoryBlock (embedded::resources::ZJQ_PARTS_TEMPLATE_sib, embedded::resources::ZJQ_PARTS_TEMPLATE_sibSize));
    // The trio is in front again, so the template and the parts opened on the way are no longer
    // active.
    EXPECT_EQ (host->getDesk().getActive(), score.get());
}

TEST_F (TorvaneToolScriptTest, APianoPartHasTwoStavesWhateverTheTemplateHolds)
{
    // Every staff of the template goes, so the instrument's own staff is the first one.
    struct Case { const char* name; int templateStaves; int staveCommands; };
    const Case cases[] { { "one staff", 1, 1 }, { "three staves", 3, 1 } };
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        juce::String staves;
        // The tuba style differs from the piano's, so a template staff left in the part fails the
        // style check below.
        for (int s = 0; s < c.templateStaves; ++s)
            staves << (s > 0 ? "," : "") << R"({"fullName":"T)" << s << R"(","styleId":"instrument.brass.tuba"})";
        const auto custom = templateFile.getSiblingFile (juce::String (c.templateStaves) + ".sib");
        // Three 2/4 bars are fewer than the trio's 14, so the bar count checked below cannot come
        // from the template.
        custom.replaceWithText (R"({"title":"T","bars":[{"meter":"2/4"},{},{}],"staves":[)" + staves + "]}");
        host->getDesk().commands.clear();
        fetch();
        EXPECT_TRUE ((bool) run (2, "CreateParts", custom.getFullPathName()));
        auto part = readBack ("Piano.sib");
        ASSERT_EQ (part.staves.size(), 2u);
        for (auto& staff : part.staves)
            EXPECT_EQ (staff.styleId, "instrument.keyboard.piano");
        // Works on a copy of the commands, without the spacing command, so that only commands that
        // add staves are compared. The list was cleared before the run and holds this case alone.
        juce::StringArray added (host->getDesk().commands);
        added.removeString ("optimize_staff_spacing");
        EXPECT_EQ (added.joinIntoString (" "), juce::String::repeatedString ("add_stave_below ", c.staveCommands).trim());
        EXPECT_EQ (part.getBarCount(), 14);
        EXPECT_EQ (musicOf (part, 2), musicOf (score->getModel(), 4));
    }
}

TEST_F (TorvaneToolScriptTest, PdfsOfPartsAndOfTheFullScore)
{
    fetch();
    // A part never made: no PDF, no message, and the answer says that nothing was made.
    EXPECT_FALSE ((bool) run (1, "MakePdfs", ""));
    EXPECT_FALSE (folder.getChildFile ("parts/Oboe.pdf").exists());
    EXPECT_TRUE (messages().isEmpty());

    // Only creating parts needs a template: the PDF run passes an empty path and still succeeds
    // once the part file exists.
    EXPECT_TRUE ((bool) run (1, "CreateParts", templateFile.getFullPathName()));
    EXPECT_TRUE ((bool) run (1, "MakePdfs", ""));
    const auto pdf = folder.getChildFile ("parts/Oboe.pdf");
    ASSERT_TRUE (pdf.existsAsFile());
    EXPECT_TRUE (pdf.loadFileAsString().startsWith ("%PDF-"));
    EXPECT_EQ (host->getDesk().getScores().size(), 2u); // the blank score and the trio

    // The full score's PDF goes into the same parts folder and takes its name from the score file.
    const auto reply = call ("createPdfFullScore");
    EXPECT_EQ (reply["pdfFilePath"].toString(), folder.getFullPathName() + "/parts/Wind Trio.pdf");
    EXPECT_TRUE (folder.getChildFile ("parts/Wind Trio.pdf").existsAsFile());
    EXPECT_TRUE (messages().isEmpty()) << messages().joinIntoString ("\n");
}

TEST_F (TorvaneToolScriptTest, EveryFailureIsToldAndRedrawComesBackOn)
{
    const auto path = templateFile.getFullPathName();
    fetch();
    struct Case { const char* name; std::function<void()> setUp; juce::String mode, templatePath; bool result; juce::String message; };
    // The cases run in order on the same folder. The file that the third puts in place of the
    // parts folder is not removed, so it is still there for the fourth, which expects no message
    // about it, and for the PDF call after the loop.
    const Case cases[] {
        { "no template", [] {}, "CreateParts", "", false, "Error: Please specify a template file first." },
        { "template missing", [] {}, "CreateParts", path + "x", false, "Error: could not find the template file:\n" + path + "x" },
        { "parts folder blocked", [this] { folder.getChildFile ("parts").replaceWithText ("a file"); }, "CreateParts", path, false,
          "Error: Could not create the destination folder for the parts.\n\n" + folder.getFullPathName() + "/parts" },
        { "not a score", [this] { templateFile.getSiblingFile ("bad.sib").replaceWithText ("{}"); }, "CreateParts",
          templateFile.getSiblingFile ("bad.sib").getFullPathName(), false, "" },
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        messages().clear();
        score->redrawWrites.clear();
        c.setUp();
        EXPECT_EQ ((bool) run (0, c.mode, c.templatePath), c.result);
        EXPECT_EQ (messages().joinIntoString ("|"), c.message);
        // The list was cleared for this case, and getLast on an empty array gives false, so this
        // also proves that the run wrote redraw at least once.
        EXPECT_EQ (score->redrawWrites.getLast(), true);
        EXPECT_FALSE (folder.getChildFile ("parts/Flute.sib").existsAsFile());
        // The template was closed unsaved, never saved over.
        EXPECT_EQ (host->getDesk().getScores().size(), 2u);
    }
    juce::MemoryBlock bytes;
    templateFile.loadFileAsData (bytes);
    EXPECT_EQ (bytes.getSize(), embedded::resources::ZJQ_PARTS_TEMPLATE_sibSize);

    messages().clear();
    EXPECT_TRUE (call ("createPdfFullScore")["pdfFilePath"].isVoid());
    EXPECT_EQ (messages().joinIntoString ("|"), "Error: Could not create the destination folder for the parts.\n\n" + folder.getFullPathName() + "/parts");

    // The working score closed: both methods say so.
    host->getDesk().close (*score);
    for (const auto* method : { "partsProcedureRun", "openPart" })
    {
        messages().clear();
        // One argument carries the keys of both methods. The template path is empty, yet the
        // message is about the closed score, so that check comes before the one for the template.
        // A method that returns nothing also reads as false here.
        EXPECT_FALSE ((bool) call (method, juce::JSON::parse (R"({"partTemplateFile":"","currentPartIndex":0,"exportMode":"CreateParts","partIndex":0,"mode":"Sib"})")));
        EXPECT_EQ (messages().joinIntoString ("|"), "The Working Full Score is no longer valid. Check the file is open.") << method;
    }
}

TEST_F (TorvaneToolScriptTest, OpenPartOpensThePartScore)
{
    fetch();
    run (0, "CreateParts", templateFile.getFullPathName());
    call ("openPart", juce::JSON::parse (R"({"partIndex":0,"mode":"Sib"})"));
    ASSERT_NE (host->getDesk().getActive(), nullptr);
    EXPECT_EQ (host->getDesk().getActive()->getModel().fileName, folder.getFullPathName() + "/parts/Flute.sib");
    // No such part: nothing opens.
    host->getDesk().activate (*score);
    call ("openPart", juce::JSON::parse (R"({"partIndex":7,"mode":"Sib"})"));
    EXPECT_EQ (host->getDesk().getActive(), score.get());
}
} // namespace
