#include "engine/EngineInstall.h"
#include "engine/KitPaths.h"
#include "engine/ProductMgr.h"
#include "engine/ProductRegistry.h"
#include "standin/host/StandinHost.h"
#include "standin/score/SimulatedStaffObjects.h"
#include "support/FakeActionSender.h"
#include "support/TestEnvironment.h"

#include <gtest/gtest.h>

namespace
{
const char* const svg = "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"240.00\" height=\"100.00\"></svg>";

// The cello chord tool's script and the engine installed as setup mode does, a stand-in host
// that has loaded them, and a score of three bars on two staves with a note-rest at
// position 256 of bar 3 of staff 1.
struct MarnetScriptTest : ::testing::Test
{
    MarnetScriptTest()
    {
        quill::test::FakeActionSender sender;
        ProductRegistry registry;
        ProductMgr products (sender, registry);
        products.installPlgFilesForProducts ({ "MRQ" });
        engine::installEnginePlgFileBeside (KitPaths::getKitRoot().getChildFile ("App/Noxara.app"));
        KitPaths::getTempDirectory().createDirectory();

        host = std::make_unique<standin::StandinHost> (
            standin::StandinHost::Options { KitPaths::getKitRoot(), 20240800, false, { 1024, 1024, 1024 } });
        for (const auto& p : host->loadPlugins())
            ADD_FAILURE() << p.toString();

        staves = std::make_unique<standin::SimulatedStaffObjects> (host->getScriptHost(), host->getScore(), 2);
        note = staves->addNoteRest (1, 3, 256);
    }

    ~MarnetScriptTest() override { folder().deleteRecursively(); }

    static juce::File folder() { return KitPaths::getTempDirectory().getChildFile ("Marnet"); }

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

    std::vector<int> rotations (int bar = 3)
    {
        std::vector<int> result;
        for (auto& g : staves->getGraphics (1, bar))
            result.push_back (g->rotation);
        return result;
    }

    std::unique_ptr<standin::StandinHost> host;
    std::unique_ptr<standin::SimulatedStaffObjects> staves;
    standin::SimulatedStaffObjects::Object note;
};

TEST_F (MarnetScriptTest, InsertingTwiceLeavesOneDiagramTurnedOnce)
{
    staves->select (note);
    insert ("Default", "<svg id='first'/>");
    insert();

    const auto graphics = staves->getGraphics (1, 3);
    ASSERT_EQ (graphics.size(), 1u);
    EXPECT_EQ (graphics[0]->position, 256);
    EXPECT_EQ (graphics[0]->rotation, 270);
    EXPECT_EQ (graphics[0]->fileText, svg);
    EXPECT_FALSE (graphics[0]->below);
    EXPECT_EQ (folder().getChildFile ("temp_diagram.svg").loadFileAsString(), svg);

    EXPECT_EQ (staves->commands, juce::StringArray ({ "graphic_rotate_270", "optimize_staff_spacing",
                                                      "graphic_rotate_270", "optimize_staff_spacing" }));
    EXPECT_EQ (host->getScore().redrawWrites, juce::Array<bool> ({ false, true, false, true }));
    EXPECT_TRUE (host->getRecords().messageBoxes.isEmpty());
}

TEST_F (MarnetScriptTest, AWholeBarSelectionPlacesAtTheStartAndStillReplaces)
{
    staves->selectPassage (2, 1, -1);
    insert();
    staves->selectPassage (2, 1, -1);
    insert();

    const auto graphics = staves->getGraphics (1, 2);
    ASSERT_EQ (graphics.size(), 1u);
    EXPECT_EQ (graphics[0]->position, 0);
    EXPECT_EQ (graphics[0]->rotation, 270);
    EXPECT_TRUE (staves->getGraphics (1, 3).empty());
}

TEST_F (MarnetScriptTest, OnlyTheFirstEarlierGraphicGoesAndOnlyTheNewOneTurns)
{
    auto first = staves->addGraphic (1, 3, 256, "first");
    auto second = staves->addGraphic (1, 3, 256, "second");
    auto elsewhere = staves->addGraphic (1, 3, 512, "elsewhere");
    first->rotation = second->rotation = elsewhere->rotation = 270;
    staves->select (note);

    insert();

    EXPECT_TRUE (first->deleted);
    EXPECT_FALSE (second->deleted);
    EXPECT_EQ (second->rotation, 270);
    EXPECT_EQ (elsewhere->rotation, 270);
    const auto graphics = staves->getGraphics (1, 3);
    ASSERT_EQ (graphics.size(), 3u);
    EXPECT_EQ (graphics[1]->fileText, svg);
    EXPECT_EQ (graphics[1]->rotation, 270);
    EXPECT_FALSE (graphics[1]->selected);
    EXPECT_TRUE (note->selected);
}

TEST_F (MarnetScriptTest, NoUsableSelectionChangesNothing)
{
    staves->clearSelection();
    staves->addGraphic (1, 3, 256, "earlier");
    insert();
    EXPECT_EQ (staves->getGraphics (1, 3).size(), 1u);
    EXPECT_TRUE (host->getScore().redrawWrites.isEmpty());
    EXPECT_TRUE (staves->commands.isEmpty());
    EXPECT_FALSE (folder().exists());
}

TEST_F (MarnetScriptTest, PlacementPerSize)
{
    const struct
    {
        const char* size;
        double scale, dx;
    } cases[] { { "Small", 1.30, -8.905 }, { "Default", 1.63, -11.1655 }, { "Big", 2.7, -18.495 } };

    int bar = 1;
    for (const auto& c : cases)
    {
        staves->select (staves->addNoteRest (2, bar, 0));
        insert (c.size);
        const auto graphics = staves->getGraphics (2, bar);
        ASSERT_EQ (graphics.size(), 1u) << c.size;
        EXPECT_DOUBLE_EQ (graphics[0]->scale, c.scale) << c.size;
        EXPECT_NEAR (graphics[0]->dx, c.dx, 1e-9) << c.size;
        EXPECT_DOUBLE_EQ (graphics[0]->dy, 16.0) << c.size;
        ++bar;
    }
}

TEST_F (MarnetScriptTest, FailuresLeaveTheEarlierDiagramAndRedrawOn)
{
    const struct
    {
        const char* what;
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
        folder().deleteRecursively();
        folder().deleteFile();
        host->getRecords().clear();
        host->getScore().redrawWrites.clear();
        staves->commands.clear();
        for (auto& g : staves->getGraphics (1, 3))
            g->deleted = true;

        auto earlier = staves->addGraphic (1, 3, 256, "earlier");
        earlier->rotation = 270;
        staves->select (note);
        c.breakIt();

        insert();

        ASSERT_EQ (host->getRecords().messageBoxes.size(), 1);
        const auto message = host->getRecords().messageBoxes[0];
        EXPECT_TRUE (message.startsWith (c.message)) << message;
        EXPECT_TRUE (message.contains ("/Marnet")) << message;
        EXPECT_EQ (staves->getGraphics (1, 3).size(), 1u);
        EXPECT_FALSE (earlier->deleted);
        EXPECT_EQ (earlier->rotation, 270);
        EXPECT_EQ (host->getScore().redrawWrites, juce::Array<bool> ({ false, true }));
        EXPECT_TRUE (staves->commands.isEmpty());
    }
    folder().deleteFile();
}

TEST_F (MarnetScriptTest, SizesAndTheirPlacementValues)
{
    const struct
    {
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
