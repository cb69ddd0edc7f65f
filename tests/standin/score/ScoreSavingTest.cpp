#include "standin/host/StandinHost.h"
#include "standin/score/PageLayout.h"
#include "standin/score/ScoreDescriptionLoader.h"
#include "standin/score/ScoreDescriptionWriter.h"
#include "standin/score/ScorePdfWriter.h"
#include "support/SoundFileTools.h"

#include <gtest/gtest.h>
#include <juce_graphics/juce_graphics.h>

#include <map>

namespace
{
namespace score_saving_test
{
using standin::ScoreModel;

juce::File sampleFile (const juce::String& name)
{
    return juce::File (QUILL_SOURCE_DIR).getChildFile ("standin/samples/" + name);
}

// A stand-in host (no installed plug-ins) for scores that are saved and read back.
struct ScoreSavingTest : ::testing::Test
{
    ScoreSavingTest()
    {
        folder = juce::File::createTempFile ("saving");
        folder.createDirectory();
        host = std::make_unique<standin::StandinHost> (standin::StandinHost::Options { folder.getChildFile ("Plugins/Noxara") });
    }

    ~ScoreSavingTest() override { folder.deleteRecursively(); }

    std::shared_ptr<standin::SimulatedScore> open (const juce::String& sample)
    {
        ScoreModel model;
        juce::String error;
        EXPECT_TRUE (standin::ScoreDescriptionLoader::loadFile (sampleFile (sample), model, error)) << error;
        return host->getDesk().open (std::move (model));
    }

    juce::File folder;
    std::unique_ptr<standin::StandinHost> host;
};

// Every sample read back from what was written writes the same text again, and keeps what a
// part is made of.
TEST_F (ScoreSavingTest, SavedScoresReadBackAsTheyWere)
{
    for (const auto& sample : sampleFile ("").findChildFiles (juce::File::findFiles, false, "*.json"))
    {
        SCOPED_TRACE (sample.getFileName());
        ScoreModel first, second;
        juce::String error;
        ASSERT_TRUE (standin::ScoreDescriptionLoader::loadFile (sample, first, error)) << error;
        const auto text = standin::ScoreDescriptionWriter::toText (first);
        ASSERT_TRUE (standin::ScoreDescriptionLoader::loadText (text, "written", second, error)) << error;
        EXPECT_EQ (standin::ScoreDescriptionWriter::toText (second), text);
        EXPECT_EQ (second.getBarCount(), first.getBarCount());
        EXPECT_EQ (second.staves.size(), first.staves.size());
    }

    ScoreModel trio;
    juce::String error;
    ASSERT_TRUE (standin::ScoreDescriptionLoader::loadText (
        standin::ScoreDescriptionWriter::toText (open ("wind-trio.json")->getModel()), "trio", trio, error)) << error;
    EXPECT_EQ (trio.bars[6].numerator, 3);
    EXPECT_TRUE (trio.bars[6].meterChange);
    EXPECT_FALSE (trio.bars[7].meterChange);
    EXPECT_EQ (trio.bars[8].gapBefore, 3);
    EXPECT_TRUE (trio.staves[3].sharesInstrumentAbove);
    EXPECT_EQ (trio.staves[3].clefStyleId, "clef.bass");
    EXPECT_EQ (trio.bars[7].breakType, 4);
    EXPECT_EQ (trio.countInstrumentStaves (3), 2);
    EXPECT_EQ (trio.countInstrumentStaves (1), 1);

    // Accents, grace notes and the voices and offsets of texts come back as they were.
    ScoreModel drums;
    ASSERT_TRUE (standin::ScoreDescriptionLoader::loadText (
        R"({"bars": [{}], "staves": [{"bars": [{"bar": 1, "noteRests": [
            {"pos": 0, "duration": 128, "grace": "appoggiatura", "dx": -40, "notes": [{"pitch": 72}]},
            {"pos": 0, "duration": 256, "articulations": [5, 31], "notes": [{"pitch": 72}]}],
          "texts": [{"pos": 0, "text": "R", "voice": 2, "dx": -40, "dy": -160}]}]}]})", "drums", drums, error)) << error;
    ScoreModel drumsAgain;
    ASSERT_TRUE (standin::ScoreDescriptionLoader::loadText (standin::ScoreDescriptionWriter::toText (drums), "again", drumsAgain, error))
        << error;
    const auto& objects = drumsAgain.findBar (1, 1)->objects;
    ASSERT_EQ (objects.size(), 3u);
    EXPECT_EQ (objects[0]->grace, 2);
    EXPECT_EQ (objects[0]->dx, -40.0);
    EXPECT_EQ (objects[1]->articulations, (1u << 5) | (1u << 31));
    EXPECT_EQ (objects[2]->voice, 2);
    EXPECT_EQ (objects[2]->dx, -40.0);
}

// Every member a sample gives, at its place, with its value: "staves[3].bars[0].noteRests[1].pos".
// Members that only repeat what the loader takes when they are missing are left out.
void collectMembers (const juce::var& value, const juce::String& path, std::map<juce::String, juce::String>& members)
{
    if (auto* object = value.getDynamicObject())
    {
        for (const auto& property : object->getProperties())
            collectMembers (property.value, (path.isEmpty() ? "" : path + ".") + property.name.toString(), members);
        return;
    }
    if (auto* array = value.getArray())
    {
        // Objects of a bar are known by their place and voice, not by their order in the list
        // (a description may list voice 2 after the whole of voice 1).
        for (int i = 0; i < array->size(); ++i)
        {
            const auto& item = array->getReference (i);
            const bool placed = item.hasProperty ("pos") && ! item.hasProperty ("bar") && ! item.hasProperty ("staff");
            const auto voice = item.hasProperty ("voice") ? (int) item["voice"] : 1;
            collectMembers (item, path + "[" + (placed ? "at " + item["pos"].toString() + " voice " + juce::String (voice) + " " + item["text"].toString() : juce::String (i)) + "]",
                            members);
        }
        return;
    }
    const auto name = path.fromLastOccurrenceOf (".", false, false);
    const bool loaderDefault = (value.isBool() && ! (bool) value && name != "major") || (name == "voice" && (int) value == 1)
                               || (name == "mute" && value.toString() == "N") || (name == "dy" && (int) value == 0);
    if (! loaderDefault)
        members[path] = value.isInt() || value.isInt64() || value.isDouble() ? juce::String ((double) value) : juce::JSON::toString (value, true);
}

// What --dump writes for a sample keeps everything the sample gave: a round trip through the
// writer and the loader gives the same description.
TEST_F (ScoreSavingTest, DescriptionsOfTheSamplesKeepEverythingTheSamplesGive)
{
    for (const auto& sample : sampleFile ("").findChildFiles (juce::File::findFiles, false, "*.json"))
    {
        SCOPED_TRACE (sample.getFileName());
        ScoreModel model;
        juce::String error;
        ASSERT_TRUE (standin::ScoreDescriptionLoader::loadFile (sample, model, error)) << error;
        std::map<juce::String, juce::String> given, written;
        collectMembers (juce::JSON::parse (sample), "", given);
        collectMembers (juce::JSON::parse (standin::ScoreDescriptionWriter::toText (model)), "", written);
        for (const auto& [path, value] : given)
        {
            const auto found = written.find (path);
            EXPECT_TRUE (found != written.end() && found->second == value)
                << path << " = " << value << " was written as " << (found != written.end() ? found->second : juce::String ("nothing"));
        }
    }
}

// The PDF is one the checker passes, with a page per laid-out page and the texts readable.
TEST_F (ScoreSavingTest, PdfsHaveAPagePerLaidOutPageAndTheirTexts)
{
    auto score = open ("wind-trio.json");
    score->getModel().partName = "Piano Part";
    const auto pdf = folder.getChildFile ("trio.pdf");
    ASSERT_TRUE (standin::ScorePdfWriter::write (*score, pdf));
    EXPECT_TRUE (quill::test::runForOutput ({ "qpdf", "--check", pdf.getFullPathName() }).contains ("No syntax or stream encoding errors"));
    EXPECT_EQ (quill::test::runForOutput ({ "qpdf", "--show-npages", pdf.getFullPathName() }).trim(),
               juce::String ((int) standin::PageLayout::compute (*score).size()));
    const auto text = quill::test::runForOutput ({ "pdftotext", pdf.getFullPathName(), "-" });
    EXPECT_TRUE (text.contains ("Wind Trio")) << text;
    EXPECT_TRUE (text.contains ("Piano Part")) << text;

    // A folder that does not exist cannot take the file.
    EXPECT_FALSE (standin::ScorePdfWriter::write (*score, folder.getChildFile ("missing/trio.pdf")));
}
// Note heads are drawn alone: nothing between a bar line and the bar's first head, and a
// head on a bass staff sits where the bass clef puts it.
TEST_F (ScoreSavingTest, PdfNoteHeadsStandAloneOnTheirStaffsClef)
{
    juce::String error;
    auto score = host->openScoreText (R"({"title": "Heads", "bars": [{}], "staves": [
        {"fullName": "Flute", "bars": [{"bar": 1, "noteRests": [{"pos": 0, "duration": 256, "notes": [{"pitch": 64}]}]}]},
        {"fullName": "Bass", "clef": "clef.bass", "bars": [{"bar": 1, "noteRests": [{"pos": 0, "duration": 256, "notes": [{"pitch": 43}]}]}]}]})",
                                      error);
    ASSERT_NE (score, nullptr) << error;
    const auto pdf = folder.getChildFile ("heads.pdf");
    ASSERT_TRUE (standin::ScorePdfWriter::write (*score, pdf));
    quill::test::runForOutput ({ "pdftoppm", "-r", "288", "-f", "1", "-l", "1", "-png", pdf.getFullPathName(),
                                 folder.getChildFile ("heads").getFullPathName() });
    const auto page = juce::ImageFileFormat::loadFrom (folder.getChildFile ("heads-1.png"));
    ASSERT_TRUE (page.isValid());
    // Points of the page (72 to the inch) at 288 dots to the inch.
    const auto dark = [&page] (double x, double y) { return page.getPixelAt ((int) (x * 4), (int) (y * 4)).getBrightness() < 0.5f; };

    // The first system's staves: tops at 158 and 206 points, the bar line at 96, the heads at 102.
    struct Case { const char* what; double x, y; bool isDark; };
    const Case cases[] = {
        { "the treble E4 on the bottom line", 102.0, 176.5, true },
        { "between the bar line and the head, between lines", 97.5, 165.5, false },
        { "between the bar line and the head, further down", 98.0, 170.5, false },
        { "the bass G2 on the bottom line", 102.0, 224.5, true },
        { "the bass G2 not where a treble G2 would stand", 102.0, 246.0, false },
    };
    for (const auto& c : cases)
        EXPECT_EQ (dark (c.x, c.y), c.isDark) << c.what;
}
} // namespace score_saving_test
} // namespace
