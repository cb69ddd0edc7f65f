// The walking-bass tool as a new user meets it: the stand-in host (here, in the test process)
// on the lead-sheet sample runs the tool's menu entry, which launches the real application;
// its window opens and the test presses the main button with a real mouse click through the
// X test extension. The line comes back into the simulated score.
#include "engine/state/KitPaths.h"
#include "support/AppOnStandin.h"
#include "support/AppProcess.h"
#include "support/TestEnvironment.h"
#include "support/Xdotool.h"

#include <gtest/gtest.h>

#include <stdexcept>

namespace
{
namespace ostrolin_road_test
{
using standin::ScoreModel;

using quill::test::xdotool;

// The lead-sheet sample with a bass staff under the lead that carries the lead's chord
// symbols (added unless the sample already has a staff named "Bass").
juce::String leadSheetWithBass()
{
    auto description = juce::JSON::parse (juce::File (QUILL_SOURCE_DIR).getChildFile ("standin/samples/lead-sheet.json"));
    auto* staves = description["staves"].getArray();
    if (staves == nullptr || staves->isEmpty())
        throw std::runtime_error ("the lead-sheet sample has no staff");
    for (const auto& staff : *staves)
        if (staff["fullName"].toString() == "Bass")
            return juce::JSON::toString (description);

    juce::Array<juce::var> bars;
    for (const auto& bar : *(*staves)[0]["bars"].getArray())
        if (bar.hasProperty ("chordSymbols"))
        {
            auto* copy = new juce::DynamicObject();
            copy->setProperty ("bar", bar["bar"]);
            copy->setProperty ("chordSymbols", bar["chordSymbols"]);
            bars.add (juce::var (copy));
        }
    auto* bass = new juce::DynamicObject();
    bass->setProperty ("fullName", "Bass");
    bass->setProperty ("shortName", "Bs.");
    bass->setProperty ("styleId", "instrument.strings.bass");
    bass->setProperty ("bars", bars);
    staves->add (juce::var (bass));
    return juce::JSON::toString (description);
}

struct OstrolinRoadTest : ::testing::Test, quill::test::AppOnStandin
{
    OstrolinRoadTest() : AppOnStandin (leadSheetWithBass()) { bass = (int) score->getModel().staves.size(); }

    ScoreModel& model() { return score->getModel(); }

    void selectPassage (int topStaff, int bottomStaff)
    {
        std::vector<int> staves;
        for (int s = topStaff; s <= bottomStaff; ++s)
            staves.push_back (s);
        model().selection = { true, 2, 5, topStaff, bottomStaff, 0, 1024, staves };
    }

    int writes() const { return handledCalls ("NOX_Ostrolin", "write"); }

    int fetches() const
    {
        int count = 0;
        for (const auto& invocation : server.getInvocations())
            count += invocation.targetScript == "NOX_Ostrolin" && invocation.method == "fetch" ? 1 : 0;
        return count;
    }

    // Clicks the centre of the window's main button: 100 px from the window's left, 218 down.
    void pressMainButton()
    {
        ASSERT_FALSE (windowId.isEmpty());
        ASSERT_TRUE (xdotool ({ "mousemove", "--window", windowId, "100", "218" }));
        ASSERT_TRUE (xdotool ({ "click", "1" }));
    }

    // Each note of a staff's bar as "position:duration:pitch".
    juce::StringArray notes (int staff, int bar)
    {
        juce::StringArray result;
        for (auto& o : model().findBar (staff, bar)->objects)
            for (auto& n : o->notes)
                result.add (juce::String (o->position) + ":" + juce::String (o->duration) + ":" + juce::String (n->pitch));
        return result;
    }

    std::map<int, juce::StringArray> staffNotes (int staff)
    {
        std::map<int, juce::StringArray> result;
        for (int bar = 1; bar <= model().getBarCount(); ++bar)
            result[bar] = notes (staff, bar);
        return result;
    }

    // Waits until the script has run its part of the n-th write (the interpreter runs one call
    // at a time, so a call of ours waits for it).
    bool waitForWrites (int n)
    {
        const auto arrived = quill::test::waitFor ([&] { return writes() >= n; }, 20000);
        EXPECT_TRUE (host->call ("NOX_Ostrolin", "Boot").succeeded());
        for (const auto& e : host->getInvocationErrors())
            ADD_FAILURE() << e.toString();
        return arrived;
    }

    int bass = 0;
    juce::String windowId;
};

TEST_F (OstrolinRoadTest, TheMainButtonWalksTheSelectedStaffAndNothingElse)
{
    selectPassage (bass, bass);
    const auto lead = staffNotes (1);

    // The user picks the tool in the host's menu; the application starts and shows its window.
    const auto run = host->call ("NOX_Ostrolin", "Run");
    ASSERT_TRUE (run.succeeded()) << run.error.toString();
    ASSERT_TRUE (quill::test::waitFor ([&] {
        return xdotool ({ "search", "--onlyvisible", "--name", "^Ostrolin$" }, &windowId) && windowId.isNotEmpty();
    }, 20000));
    windowId = juce::StringArray::fromLines (windowId)[0];

    pressMainButton();
    ASSERT_TRUE (waitForWrites (1));
    EXPECT_EQ (fetches(), 1);

    // Each chord starts on its bass folded into E1..G3: C6 on C3, Am7 on A2, Dm7 on D3, G7 on G3.
    // The last chord of the passage writes only its start note.
    const int starts[] { 48, 45, 50, 55 };
    for (int bar = 2; bar <= 5; ++bar)
    {
        SCOPED_TRACE (bar);
        const auto written = notes (bass, bar);
        ASSERT_EQ (written.size(), bar < 5 ? 4 : 1) << written.joinIntoString (" ");
        EXPECT_EQ (written[0], "0:256:" + juce::String (starts[bar - 2]));
        for (int i = 0; i < written.size(); ++i)
        {
            const auto parts = juce::StringArray::fromTokens (written[i], ":", "");
            EXPECT_EQ (parts[0].getIntValue(), 256 * i);
            EXPECT_EQ (parts[1], "256");
            EXPECT_GE (parts[2].getIntValue(), 28);
            EXPECT_LE (parts[2].getIntValue(), 55);
        }
    }
    for (int bar : { 1, 6, 7, 8, 9 })
        EXPECT_TRUE (notes (bass, bar).isEmpty()) << bar;
    EXPECT_EQ (staffNotes (1), lead);

    // With the lead selected above the bass, only the lead (the first staff) gets the line;
    // the bass keeps the notes it has now.
    const auto walked = staffNotes (bass);
    selectPassage (1, bass);
    pressMainButton();
    ASSERT_TRUE (waitForWrites (2));
    EXPECT_EQ (staffNotes (bass), walked);
    EXPECT_EQ (notes (1, 2)[0], "0:256:48");
    EXPECT_EQ (notes (1, 1), lead.at (1));
    EXPECT_EQ (notes (1, 6), lead.at (6));

    // Nothing selected: the application says so and writes nothing.
    const auto before = staffNotes (1);
    model().selection = {};
    pressMainButton();
    EXPECT_TRUE (quill::test::waitFor ([&] { return dialogLog.loadFileAsString().contains ("Please select at least one staff"); }, 20000))
        << dialogLog.loadFileAsString();
    EXPECT_EQ (fetches(), 3);
    EXPECT_EQ (writes(), 2);
    EXPECT_EQ (staffNotes (1), before);
    EXPECT_TRUE (host->getInvocationErrors().isEmpty());
}
} // namespace ostrolin_road_test
} // namespace
