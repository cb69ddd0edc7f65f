#include "engine/kit/Kit.h"
#include "engine/state/KitPaths.h"
#include "engine/product/ProductMgr.h"
#include "engine/comm/Comm.h"
#include "engine/platform/DialogService.h"
#include "products/crv/Corrovan.h"
#include "products/crv/CrvGadget.h"
#include "products/crv/MidiFileExport.h"
#include "products/crv/MidiFixtures.h"
#include "products/crv/State.h"
#include "standin/host/StandinHost.h"
#include "standin/score/SimulatedSelection.h"
#include "standin/server/HostServer.h"
#include "support/Pixels.h"
#include "support/StandinRoad.h"
#include "support/TestEnvironment.h"
#include "support/ToolScriptHost.h"

#include <gtest/gtest.h>

#include <cmath>
#include <stdexcept>

namespace
{
namespace crv_road_test
{
using standin::ScoreModel;

// The MIDI clip tool on the whole road in one process: the kernel and its host link here, the
// stand-in host's server on its own thread running the real engine and tool scripts on the
// string quartet sample (eight bars, 3/4 from bar 5).
struct CrvRoadTest : ::testing::Test
{
    CrvRoadTest()
    {
        host = quill::test::loadToolScripts (kit.getProductMgr(), { "CRV" });
        juce::String error;
        score = host->openScoreText (
            juce::File (QUILL_SOURCE_DIR).getChildFile ("standin/samples/string-quartet.json").loadFileAsString(), error);
        // Thrown rather than asserted, because gtest's ASSERT macros return from the function and
        // cannot be used in a constructor.
        if (score == nullptr)
            throw std::runtime_error (error.toStdString());

        quill::test::connectToStandin (kit.getComm()->getWebSocketManager(), *host, server, alerts);
        // Answers dialogs at once so that none can block the run, and keeps their texts; the tests
        // expect that list to be empty.
        platform::DialogService::setInterceptorForTesting ([this] (const platform::DialogService::Request& r) {
            alerts.add (r.message);
            return platform::DialogService::Answer::confirmed;
        });
    }

    ~CrvRoadTest() override
    {
        // The interceptor captures this fixture and is set through a static function, so it must
        // be cleared before the fixture goes. The kit's side of the connection is then shut down
        // before the server stops.
        platform::DialogService::setInterceptorForTesting ({});
        kit.getComm()->shutDown();
        server.stop();
    }

    ScoreModel& model() { return score->getModel(); }

    // Counts from the start of the server, not since the last wait.
    int invocations (const juce::String& method) const
    {
        int count = 0;
        for (const auto& invocation : server.getHandledInvocations())
            if (invocation.targetScript == "NOX_Corrovan" && invocation.method == method)
                ++count;
        return count;
    }

    // Waits until the host has run the request `count` times.
    void waitForHost (const juce::String& method, int count)
    {
        // The count is a running total, so a second wait for the same method must ask for 2. A
        // timeout leaves only this helper; the calling test goes on.
        ASSERT_TRUE (quill::test::pumpMessagesUntil ([&] { return invocations (method) >= count; }, 10000));
        // A request that ran but failed in the script still counts as handled, so script errors
        // are reported separately.
        for (const auto& e : host->getInvocationErrors())
            ADD_FAILURE() << e.toString();
    }

    crv::Corrovan& openTool()
    {
        // Running the script leaves one message in the host's outbox, and the window opens when
        // the kit processes it.
        const auto run = host->call ("NOX_Corrovan", "Run");
        EXPECT_TRUE (run.succeeded()) << run.error.toString();
        EXPECT_EQ (kit.getComm()->processHostOutbox(), 1);
        auto* tool = dynamic_cast<crv::Corrovan*> (kit.getProductMgr().findProductByCode ("CRV"));
        // The function returns a reference, so it has no way to hand back a missing tool.
        if (tool == nullptr || dynamic_cast<crv::CrvGadget*> (tool->getWindow()) == nullptr)
            throw std::runtime_error ("the tool did not open its window");
        return *tool;
    }

    Kit kit { KitShellKind::plugin };
    // Declared before the host and so destroyed after it, which is why the destructor stops the
    // server explicitly while the host still exists.
    standin::HostServer server;
    std::unique_ptr<standin::StandinHost> host;
    std::shared_ptr<standin::SimulatedScore> score;
    juce::StringArray alerts;
};

TEST_F (CrvRoadTest, ThePassageLeavesAsAMidiFileWithExactlyItsNotes)
{
    auto& tool = openTool();
    standin::SimulatedSelection::clear (model());
    // Bars 1 to 4 on staves 1 and 2, up to tick 1024, the full length of a 4/4 bar.
    model().selection = { true, 1, 4, 1, 2, 0, 1024, { 1, 2 } };

    tool.fetchMidi();
    waitForHost ("fetchMidi", 1);
    // A handled request is not enough: the reply must also have travelled back and been stored as
    // an object.
    ASSERT_TRUE (quill::test::pumpMessagesUntil ([&] { return crv::State (tool.getState()).getExportChipContentVar().isObject(); }));
    auto* window = dynamic_cast<crv::CrvGadget*> (tool.getWindow());
    EXPECT_EQ (window->getClipStatus(), GadgetLed::Status::custom);
    EXPECT_TRUE (window->isOnDesktop());
    quill::test::saveArtifact (window->createComponentSnapshot (window->getLocalBounds()), "crv-road-window");

    // What the score holds in bars 1 to 4 of the two violins, as (track, on, off, pitch) in score ticks.
    juce::StringArray expected;
    for (int staff = 1; staff <= 2; ++staff)
        for (int bar = 1; bar <= 4; ++bar)
            for (const auto& o : model().findBar (staff, bar)->objects)
                for (const auto& n : o->notes)
                {
                    // Note positions count from their bar, while the file counts from the start of
                    // the passage; as the passage begins at bar 1, the score's global ticks match
                    // it.
                    const auto on = model().toGlobalTicks (bar, o->position);
                    // Staff 1 is file track 2, because the first track holds tempo and meters.
                    expected.add (juce::String (staff + 1) + " " + juce::String (on) + " " + juce::String (on + o->duration)
                                  + " " + juce::String (n->pitch));
                }
    // Guards against two nearly empty lists comparing equal.
    ASSERT_GT (expected.size(), 20);

    const auto file = quill::test::getTempFolder().getChildFile ("VEXA_Corrovan_clip.mid");
    const auto written = crv::writeMidiFileFromScoreData (file, crv::State (tool.getState()).getExportChipContentVar());
    ASSERT_TRUE (written.wasOk()) << written.getErrorMessage();

    // midicsv's notes turned back into score ticks (3.75 file ticks each), paired per pitch.
    juce::StringArray names, found;
    // Start tick of the latest note-on, keyed by track and pitch.
    std::map<juce::String, juce::int64> open;
    for (const auto& line : crv::test::midiToCsv (file))
    {
        juce::StringArray f;
        // The quote character keeps a comma inside a title from splitting it, and the quotes stay
        // in the field.
        f.addTokens (line, ",", "\"");
        f.trim();
        if (f[2] == "Title_t")
            names.add (f[0] + " " + f[3]);
        // The file has 960 ticks to a quarter and the score 256, so file tick 960 gives 960 / 3.75
        // = 256.
        const auto scoreTick = (juce::int64) std::llround (f[1].getLargeIntValue() / 3.75);
        // In MIDI a note-on with velocity 0 ends a note, so it is counted as an off.
        const bool isOn = f[2] == "Note_on_c" && f[5].getIntValue() > 0;
        const bool isOff = f[2] == "Note_off_c" || (f[2] == "Note_on_c" && f[5].getIntValue() == 0);
        const auto key = f[0] + " " + f[4];
        if (isOn)
            open[key] = scoreTick;
        else if (isOff)
            found.add (f[0] + " " + juce::String (open[key]) + " " + juce::String (scoreTick) + " " + f[4]);
    }
    // One list was built staff by staff and the other in file order, so both are sorted as text
    // before comparing.
    expected.sort (false);
    found.sort (false);
    EXPECT_EQ (found.joinIntoString ("\n"), expected.joinIntoString ("\n"));
    EXPECT_EQ (names.joinIntoString (", "), "2 \"Violin I\", 3 \"Violin II\"");
    EXPECT_TRUE (alerts.isEmpty()) << alerts.joinIntoString ("\n");
}

TEST_F (CrvRoadTest, ADroppedFileIsPastedAtTheSelectedBarTiedOverTheBarLine)
{
    auto& tool = openTool();

    // A quarter note, then a half note from the third beat: in the 3/4 bar 5 it crosses into bar 6.
    const auto dropped = crv::test::csvToMidi ("dropped.mid", R"(
        0, 0, Header, 1, 2, 480
        1, 0, Start_track
        1, 0, End_track
        2, 0, Start_track
        2, 0, Note_on_c, 0, 60, 90
        2, 480, Note_off_c, 0, 60, 0
        2, 960, Note_on_c, 0, 62, 90
        2, 1920, Note_off_c, 0, 62, 0
        2, 1920, End_track
        0, 0, End_of_file)");
    tool.handleMidiFilesDropped ({ dropped });
    // The drop itself switches the mode; the test never sets it.
    EXPECT_EQ (crv::State (tool.getState()).getTransferMode(), crv::TransferMode::Import);

    standin::SimulatedSelection::clear (model());
    // Bar 5 on staff 3 alone; 768 ticks is the length of a 3/4 bar.
    model().selection = { true, 5, 5, 3, 3, -1, 768, { 3 } };
    tool.pasteMidi();
    waitForHost ("pasteMidi", 1);

    // Writes a note as position+duration:pitch, with "~" when it is tied.
    auto describe = [this] (int bar) {
        juce::StringArray out;
        for (const auto& o : model().findBar (3, bar)->objects)
            for (const auto& n : o->notes)
                out.add (juce::String (o->position) + "+" + juce::String (o->duration) + ":" + juce::String (n->pitch)
                         + (n->tied ? "~" : ""));
        return out;
    };
    // File ticks 960 to 1920 at 480 per quarter are score ticks 512 to 1024. Bar 5 ends at 768, so
    // the note is split into a tied 256 there and 256 at the start of bar 6.
    EXPECT_EQ (describe (5).joinIntoString (", "), "0+256:60, 512+256:62~");
    // Just the first entry, as the rest of bar 6 is not pinned here.
    EXPECT_EQ (describe (6)[0], "0+256:62");
    EXPECT_EQ (model().selection.firstBar, 5);
    EXPECT_EQ (model().selection.staves, std::vector<int> { 3 });
    EXPECT_TRUE (alerts.isEmpty()) << alerts.joinIntoString ("\n");
}
} // namespace crv_road_test
} // namespace
