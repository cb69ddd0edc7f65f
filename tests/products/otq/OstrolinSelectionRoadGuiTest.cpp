// The walking-bass tool in one process with the stand-in host running the real scripts on the
// lead-sheet sample, to which a bass staff without chord symbols is added below the lead. The
// tool's main button is pressed on different selections; the score is read back after each.
#include "engine/state/EngineInstall.h"
#include "engine/kit/Kit.h"
#include "engine/state/KitPaths.h"
#include "engine/product/ProductMgr.h"
#include "engine/comm/Comm.h"
#include "engine/platform/DialogService.h"
#include "products/otq/Ostrolin.h"
#include "standin/host/StandinHost.h"
#include "standin/server/HostServer.h"
#include "support/StandinRoad.h"
#include "support/TestEnvironment.h"

#include <gtest/gtest.h>

#include <map>
#include <stdexcept>

namespace
{
namespace ostrolin_selection_road_test
{
using platform::DialogService;
using standin::ScoreModel;

// The lead sheet (chord symbols in bars 2 to 9, a G4 in bar 1) with a bass staff of one
// quarter-note E2 at the start of each bar and no chord symbol.
juce::String leadSheetWithPlainBass()
{
    auto description = juce::JSON::parse (juce::File (QUILL_SOURCE_DIR).getChildFile ("standin/samples/lead-sheet.json"));
    // This points into the array held by description, so the staff added at the end shows up in
    // the text returned.
    auto* staves = description["staves"].getArray();
    // Exactly one staff is required so that the added bass becomes staff 2, the number the test
    // cases and staffNotes() calls rely on.
    if (staves == nullptr || staves->size() != 1)
        throw std::runtime_error ("the lead-sheet sample should have one staff");
    juce::Array<juce::var> bars;
    // Every bar gets a note so that a bar wrongly cleared on the bass staff shows up as a
    // difference; an empty staff could not reveal that.
    for (int bar = 1; bar <= 9; ++bar)
        bars.add (juce::JSON::parse ("{\"bar\": " + juce::String (bar)
                                     + ", \"noteRests\": [{\"pos\": 0, \"duration\": 256, \"notes\": [{\"pitch\": 40}]}]}"));
    auto* bass = new juce::DynamicObject();
    bass->setProperty ("fullName", "Bass");
    bass->setProperty ("shortName", "Bs.");
    bass->setProperty ("styleId", "instrument.strings.bass");
    bass->setProperty ("bars", bars);
    staves->add (juce::var (bass));
    return juce::JSON::toString (description);
}

struct OstrolinSelectionRoadTest : ::testing::Test
{
    // The order matters: the script files are installed under the kit root before the host loads
    // its plugins from there, and the score is open before the connection is made, so the tool
    // never talks to a host without a score.
    OstrolinSelectionRoadTest()
    {
        DialogService::setInterceptorForTesting ([this] (const DialogService::Request& request) {
            messages.add (request.message);
            return DialogService::Answer::confirmed;
        });
        kit.getProductMgr().installPlgFilesForProducts ({ "OTQ" });
        engine::installEnginePlgFileBeside (KitPaths::getKitRoot().getChildFile ("App/Noxara.app"));

        host = std::make_unique<standin::StandinHost> (standin::StandinHost::Options { KitPaths::getKitRoot(), 20240800, false });
        // A plugin that fails to load is reported as a test failure without stopping the setup, so
        // all the problems are listed together.
        for (const auto& problem : host->loadPlugins())
            ADD_FAILURE() << problem.toString();
        juce::String error;
        score = host->openScoreText (leadSheetWithPlainBass(), error);
        // Everything after this point dereferences the score, so the fixture gives up here with
        // the host's own error text.
        if (score == nullptr)
            throw std::runtime_error (error.toStdString());

        quill::test::connectToStandin (kit.getComm()->getWebSocketManager(), *host, server, alerts);
    }

    ~OstrolinSelectionRoadTest() override
    {
        // The client side closes before the server stops, and the interceptor is removed last, so
        // a dialog raised during shutdown is still recorded instead of shown.
        kit.getComm()->shutDown();
        server.stop();
        DialogService::setInterceptorForTesting ({});
    }

    ScoreModel& model() { return score->getModel(); }

    int handled (const juce::String& method) const
    {
        // Reads the handled calls rather than the received ones, because the test reads the score
        // as soon as this count rises.
        int count = 0;
        for (const auto& invocation : server.getHandledInvocations())
            count += invocation.targetScript == "NOX_Ostrolin" && invocation.method == method ? 1 : 0;
        return count;
    }

    // Each note of every bar of a staff as "position:pitch"; bars without notes are absent.
    std::map<int, juce::StringArray> staffNotes (int staff)
    {
        // The map entry is created by the first note found in a bar, so callers must use count()
        // before at(). Every bar from 1 to the bar count must exist on the staff, as the result of
        // findBar() is dereferenced unchecked.
        std::map<int, juce::StringArray> result;
        for (int bar = 1; bar <= model().getBarCount(); ++bar)
            for (auto& o : model().findBar (staff, bar)->objects)
                for (auto& n : o->notes)
                    result[bar].add (juce::String (o->position) + ":" + juce::String (n->pitch));
        return result;
    }

    // Opens the tool the way a user would, through the script's Run entry. The outbox is then
    // processed by hand, so the request is handled before the lookup. The lookup does not create
    // the tool, so a request that never arrived ends in the exception.
    otq::Ostrolin& openTool()
    {
        const auto run = host->call ("NOX_Ostrolin", "Run");
        EXPECT_TRUE (run.succeeded()) << run.error.toString();
        kit.getComm()->processHostOutbox();
        auto* tool = dynamic_cast<otq::Ostrolin*> (kit.getProductMgr().findProductByCode ("OTQ"));
        if (tool == nullptr)
            throw std::runtime_error ("the tool did not open");
        return *tool;
    }

    Kit kit { KitShellKind::plugin };
    standin::HostServer server;
    std::unique_ptr<standin::StandinHost> host;
    std::shared_ptr<standin::SimulatedScore> score;
    // alerts is handed to the connection helper and must stay empty throughout; messages collects
    // the tool's dialogs and is cleared before each case.
    juce::StringArray alerts, messages;
};

TEST_F (OstrolinSelectionRoadTest, BarsAndStavesTheLineDoesNotReachKeepTheirNotes)
{
    const juce::String noChords = otq::Ostrolin::noChordSymbolsText;
    const struct
    {
        const char* what;
        int firstBar, lastBar, topStaff, bottomStaff;
        bool passage;
        juce::String message; // empty: the line is written
        std::vector<int> walkedBars; // bars of staff 1 that get the line
    } cases[] {
        { "bar 1 only, which has no chord symbol", 1, 1, 1, 1, true, noChords, {} },
        { "the bass staff only, which has no chord symbols", 2, 4, 2, 2, true, noChords, {} },
        { "bars 1 to 3: bar 1 keeps its G4", 1, 3, 1, 1, true, {}, { 2, 3 } },
        { "both staves: the bass gets no line and keeps its notes", 2, 3, 1, 2, true, {}, { 2, 3 } },
        { "nothing selected", 0, 0, 0, 0, false, "Please select at least one staff", {} },
    };

    // One tool and one score serve all the cases, so a later case starts from the notes an earlier
    // one wrote.
    auto& tool = openTool();
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.what);
        std::vector<int> staves;
        for (int s = c.topStaff; s <= c.bottomStaff; ++s)
            staves.push_back (s);
        // Cleared first, so the case without a passage leaves nothing selected; its zero bar and
        // staff numbers are never used.
        model().selection = {};
        if (c.passage)
            model().selection = { true, c.firstBar, c.lastBar, c.topStaff, c.bottomStaff, 0, 1024, staves };

        // Taken afresh for each case: bars 2 and 3 of staff 1 are walked by two of them, so a
        // snapshot from the start would no longer match.
        const auto lead = staffNotes (1);
        const auto bass = staffNotes (2);
        const auto writesBefore = handled ("write");
        messages.clear();

        tool.fetchAndWrite();
        // Either outcome ends the wait, a handled write or a dialog, so a case that takes the
        // wrong path fails on the checks below instead of running into the timeout.
        ASSERT_TRUE (quill::test::pumpMessagesUntil ([&] { return handled ("write") > writesBefore || ! messages.isEmpty(); },
                                                     10000));
        if (c.message.isNotEmpty())
        {
            EXPECT_EQ (messages, juce::StringArray (c.message));
            EXPECT_EQ (handled ("write"), writesBefore);
        }
        else
            EXPECT_TRUE (messages.isEmpty()) << messages.joinIntoString ("\n");

        // Holds in every case, including the one that selects both staves, as only the first staff
        // receives the line.
        EXPECT_EQ (staffNotes (2), bass);
        const auto after = staffNotes (1);
        for (int bar = 1; bar <= model().getBarCount(); ++bar)
        {
            const bool walked = std::find (c.walkedBars.begin(), c.walkedBars.end(), bar) != c.walkedBars.end();
            // A bar missing from a map counts as an empty list, so a bar that had no notes must
            // still have none, and one that had notes must not lose them.
            if (! walked)
                EXPECT_EQ (after.count (bar) ? after.at (bar) : juce::StringArray(),
                           lead.count (bar) ? lead.at (bar) : juce::StringArray())
                    << "bar " << bar;
            else
            {
                // The line's notes lie in the bass range, far below the lead's.
                ASSERT_TRUE (after.count (bar)) << "bar " << bar;
                // The ASSERT above is needed because at() throws for a bar without notes.
                for (const auto& note : after.at (bar))
                {
                    // Takes the part after the colon: "256:52" gives 52. The limits 28 and 55 are
                    // E1 and G3, both allowed.
                    const auto pitch = note.fromFirstOccurrenceOf (":", false, false).getIntValue();
                    EXPECT_TRUE (pitch >= 28 && pitch <= 55) << "bar " << bar << ": " << note;
                }
            }
        }
    }
    // Script errors are gathered over all the cases and reported once here, so a failing script is
    // noticed even if the notes came out right.
    for (const auto& e : host->getInvocationErrors())
        ADD_FAILURE() << e.toString();
    EXPECT_TRUE (alerts.isEmpty()) << alerts.joinIntoString ("\n");
}
} // namespace ostrolin_selection_road_test
} // namespace
