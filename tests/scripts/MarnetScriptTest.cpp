/*
 * Checks how NOX_Marnet places a chord diagram in a score: where it goes, what it replaces, how it
 * is scaled and turned, and what remains when it fails. The helpers select a note or a bar, insert
 * sends the request, and the tests then read the bar's graphics, the host's commands, the redraw
 * switches and the message boxes. A selection has to be made before insert, since it decides the
 * place. The diagram also passes through a temporary folder on disk that outlives the host, so the
 * fixture removes it after each test.
 */
#include "engine/state/KitPaths.h"
#include "standin/host/StandinHost.h"
#include "standin/score/SimulatedSelection.h"
#include "support/TestEnvironment.h"
#include "support/ToolScriptHost.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <stdexcept>

namespace
{
namespace marnet_script_test
{
namespace
{
// The default content for insert; tests look for this same text in the placed graphic and in the
// temporary file.
const char* const svg = "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"240.00\" height=\"100.00\"></svg>";

using standin::ScoreModel;
using Object = std::shared_ptr<ScoreModel::BarObject>;

// The cello chord tool's script and the engine installed as setup mode does, a stand-in host
// that has loaded them, and a score of three bars on two staves: a note-rest at position 256
// of bar 3 of staff 1, and one at the start of every bar of staff 2.
struct MarnetScriptTest : ::testing::Test
{
    // Throws when the score does not open, because the next step already needs it: note is the
    // first object of bar 3 on staff 1.
    MarnetScriptTest()
    {
        host = quill::test::loadToolScripts ({ "MRQ" });

        juce::String error;
        score = host->openScoreText (R"({"bars": [{"meter": "4/4"}, {}, {}], "staves": [
            {"bars": [{"bar": 3, "noteRests": [{"pos": 256, "duration": 256, "notes": [{"pitch": 48}]}]}]},
            {"bars": [{"bar": 1, "noteRests": [{"pos": 0, "duration": 256, "notes": []}]},
                      {"bar": 2, "noteRests": [{"pos": 0, "duration": 256, "notes": []}]},
                      {"bar": 3, "noteRests": [{"pos": 0, "duration": 256, "notes": []}]}]}]})", error);
        if (score == nullptr)
            throw std::runtime_error (error.toStdString());
        note = objectsOf (1, 3).front();
    }

    // Some tests expect the folder to be absent at their start, so none may leave it behind.
    ~MarnetScriptTest() override { folder().deleteRecursively(); }

    static juce::File folder() { return KitPaths::getTempDirectory().getChildFile ("Marnet"); }

    ScoreModel& model() { return score->getModel(); }
    // Returns the live list, so a test sees, and may change, the bar's current objects.
    std::vector<Object>& objectsOf (int staff, int bar) { return model().findBar (staff, bar)->objects; }
    const juce::StringArray& commands() { return host->getDesk().commands; }

    // Graphics of a bar, in bar order.
    std::vector<Object> graphics (int staff, int bar)
    {
        std::vector<Object> result;
        for (auto& o : objectsOf (staff, bar))
            if (o->kind == ScoreModel::Kind::graphic)
                result.push_back (o);
        return result;
    }

    // A graphic an earlier import left, turned upright as the tool turns its diagrams.
    Object addGraphic (int staff, int bar, int position, const juce::String& text)
    {
        ScoreModel::BarObject graphic;
        graphic.kind = ScoreModel::Kind::graphic;
        graphic.position = position;
        graphic.text = text;
        graphic.rotation = 270;
        return model().addObject (staff, bar, graphic);
    }

    // Marks a single object and leaves no passage, the other kind of selection the script has to
    // understand.
    void select (const Object& object)
    {
        standin::SimulatedSelection::clear (model());
        object->selected = true;
    }

    // A whole bar of one staff, which the host reports as starting at -1.
    void selectWholeBar (int bar, int staff)
    {
        standin::SimulatedSelection::clear (model());
        model().selection = { true, bar, bar, staff, staff, -1, 1024, { staff } };
    }

    // The expectation covers the script call itself. A refused insert still counts as succeeded
    // and carries its message in the result, which the failure test reads.
    standin::CallOutcome insert (const juce::String& size = "Default", const juce::String& content = svg)
    {
        auto* arg = new juce::DynamicObject();
        arg->setProperty ("fingering", juce::JSON::parse ("{\"chordName\":\"Am7\",\"stringModes\":[],\"spots\":[]}"));
        arg->setProperty ("diagramSize", size);
        arg->setProperty ("svgContent", content);
        auto outcome = host->call ("NOX_Marnet", "insertDiagram", { juce::var (arg) });
        EXPECT_TRUE (outcome.succeeded()) << outcome.error.toString();
        return outcome;
    }

    std::unique_ptr<standin::StandinHost> host;
    std::shared_ptr<standin::SimulatedScore> score;
    Object note;
};

TEST_F (MarnetScriptTest, InsertingTwiceLeavesOneDiagramTurnedOnce)
{
    select (note);
    // The first content differs from the default, so the text check below tells which of the two
    // diagrams survived.
    insert ("Default", "<svg id='first'/>");
    insert();

    const auto placed = graphics (1, 3);
    ASSERT_EQ (placed.size(), 1u);
    EXPECT_EQ (placed[0]->position, 256);
    EXPECT_EQ (placed[0]->rotation, 270);
    EXPECT_EQ (placed[0]->text, svg);
    EXPECT_FALSE (placed[0]->below);
    EXPECT_EQ (folder().getChildFile ("temp_diagram.svg").loadFileAsString(), svg);

    EXPECT_EQ (commands(), juce::StringArray ({ "graphic_rotate_270", "optimize_staff_spacing",
                                                "graphic_rotate_270", "optimize_staff_spacing" }));
    // Each insert switches redraw off and then on again, giving one false, true pair per call.
    EXPECT_EQ (score->redrawWrites, juce::Array<bool> ({ false, true, false, true }));
    EXPECT_TRUE (host->getRecords().messageBoxes.isEmpty());
}

TEST_F (MarnetScriptTest, AWholeBarSelectionPlacesAtTheStartAndStillReplaces)
{
    selectWholeBar (2, 1);
    insert();
    // Selects the bar again so that the second insert starts from the same -1. It has to find the
    // diagram placed at 0 for the replacement to work.
    selectWholeBar (2, 1);
    insert();

    const auto placed = graphics (1, 2);
    ASSERT_EQ (placed.size(), 1u);
    EXPECT_EQ (placed[0]->position, 0);
    EXPECT_EQ (placed[0]->rotation, 270);
    EXPECT_TRUE (graphics (1, 3).empty());
}

TEST_F (MarnetScriptTest, OnlyTheFirstEarlierGraphicGoesAndOnlyTheNewOneTurns)
{
    // Two graphics share the note's position and a third stands elsewhere, to show how far the
    // replacement reaches.
    auto first = addGraphic (1, 3, 256, "first");
    auto second = addGraphic (1, 3, 256, "second");
    auto elsewhere = addGraphic (1, 3, 512, "elsewhere");
    select (note);

    insert();

    EXPECT_TRUE (first->deleted);
    EXPECT_FALSE (second->deleted);
    EXPECT_EQ (second->rotation, 270);
    EXPECT_EQ (elsewhere->rotation, 270);
    // With the first one gone, the new graphic follows the remaining one at 256 and precedes the
    // one at 512.
    const auto placed = graphics (1, 3);
    ASSERT_EQ (placed.size(), 3u);
    EXPECT_EQ (placed[0], second);
    EXPECT_EQ (placed[1]->text, svg);
    EXPECT_EQ (placed[1]->rotation, 270);
    // The user's selection has to come back: the note stays selected and the new diagram does not.
    EXPECT_FALSE (placed[1]->selected);
    EXPECT_TRUE (note->selected);
}

TEST_F (MarnetScriptTest, NoUsableSelectionChangesNothing)
{
    standin::SimulatedSelection::clear (model());
    addGraphic (1, 3, 256, "earlier");
    insert();
    // The script stops before it touches anything: no redraw switch, no command and no temporary
    // folder.
    EXPECT_EQ (graphics (1, 3).size(), 1u);
    EXPECT_TRUE (score->redrawWrites.isEmpty());
    EXPECT_TRUE (commands().isEmpty());
    EXPECT_FALSE (folder().exists());
}

TEST_F (MarnetScriptTest, PlacementPerSize)
{
    const struct
    {
        // The expected dx is -6.85 times the scale, for example 1.30 * 6.85 = 8.905 for Small,
        // while dy is 16 for all three sizes.
        const char* size;
        double scale, dx;
    } cases[] { { "Small", 1.30, -8.905 }, { "Default", 1.63, -11.1655 }, { "Big", 2.7, -18.495 } };

    int bar = 1;
    for (const auto& c : cases)
    {
        // Each size gets its own bar of staff 2, so no case meets the diagram of the one before.
        select (objectsOf (2, bar).front());
        insert (c.size);
        const auto placed = graphics (2, bar);
        ASSERT_EQ (placed.size(), 1u) << c.size;
        EXPECT_DOUBLE_EQ (placed[0]->scale, c.scale) << c.size;
        EXPECT_NEAR (placed[0]->dx, c.dx, 1e-9) << c.size;
        EXPECT_DOUBLE_EQ (placed[0]->dy, 16.0) << c.size;
        ++bar;
    }
}

TEST_F (MarnetScriptTest, FailuresLeaveTheEarlierDiagramAndRedrawOn)
{
    const struct
    {
        const char* what;
        // Each case blocks one step by putting the wrong kind of entry in its place: a file where
        // the folder belongs, or a folder where the file belongs.
        std::function<void()> breakIt;
        juce::String message;
    } cases[] {
        { "the folder cannot be made", [] { folder().replaceWithText ("a file in the way"); },
          "Error: Failed to create the temporary folder: " },
        { "the file cannot be written", [] { folder().getChildFile ("temp_diagram.svg").createDirectory(); },
          "Error: Failed to write the diagram file: " },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.what);
        // The cases share one fixture, so disk, records and bar are reset here; otherwise the
        // counts below would include the previous case.
        folder().deleteRecursively();
        folder().deleteFile();
        host->getRecords().clear();
        score->redrawWrites.clear();
        host->getDesk().commands.clear();
        auto& objects = objectsOf (1, 3);
        objects.erase (std::remove_if (objects.begin(), objects.end(), [] (auto& o) { return o->kind == ScoreModel::Kind::graphic; }),
                       objects.end());

        auto earlier = addGraphic (1, 3, 256, "earlier");
        select (note);
        // Runs after the reset, which would remove the obstacle, and before the insert that has to
        // meet it.
        c.breakIt();

        // The host's box and the reply, which the tool's window shows.
        EXPECT_EQ (insert().result["error"].toString(), "The diagram could not be placed in the score.");

        ASSERT_EQ (host->getRecords().messageBoxes.size(), 1);
        const auto message = host->getRecords().messageBoxes[0];
        EXPECT_TRUE (message.startsWith (c.message)) << message;
        EXPECT_TRUE (message.contains ("/Marnet")) << message;
        // The earlier diagram survives unturned, so a failed write must come to light before
        // anything is removed. Redraw is switched on again even then.
        EXPECT_EQ (graphics (1, 3).size(), 1u);
        EXPECT_FALSE (earlier->deleted);
        EXPECT_EQ (earlier->rotation, 270);
        EXPECT_EQ (score->redrawWrites, juce::Array<bool> ({ false, true }));
        EXPECT_TRUE (commands().isEmpty());
    }
    folder().deleteFile();
}

TEST_F (MarnetScriptTest, SizesAndTheirPlacementValues)
{
    const struct
    {
        // Names are matched by case: "small" is as unknown as "Huge", and both give an empty value
        // instead of a default size.
        const char* size;
        juce::var ratio, displacement;
    } cases[] { { "Small", 1.30, 16 }, { "Default", 1.63, 16 }, { "Big", 2.7, 16 }, { "Huge", {}, {} }, { "small", {}, {} } };

    for (const auto& c : cases)
    {
        const auto ratio = host->call ("NOX_Marnet", "diagram_sizeToRatio", { c.size });
        const auto displacement = host->call ("NOX_Marnet", "diagram_displaceXForSize", { c.size });
        ASSERT_TRUE (ratio.succeeded() && displacement.succeeded()) << c.size;
        EXPECT_EQ (ratio.result, c.ratio) << c.size;
        EXPECT_EQ (displacement.result, c.displacement) << c.size;
    }
}
} // namespace
} // namespace marnet_script_test
} // namespace
