// The MIDI clip tool as a new user meets it, between programs: the stand-in host (in the test
// process) on the string quartet runs the tool's menu entry, which launches the real
// application. Real mouse input through the X test extension fetches a passage, drags its chip
// onto another program's window (a small XDND peer), and drags a MIDI file from that program
// onto the chip area; the dropped file is pasted, rewritten and pasted again.
#include "products/crv/MidiFixtures.h"
#include "standin/score/SimulatedSelection.h"
#include "support/AppOnStandin.h"
#include "support/AppProcess.h"
#include "support/Pixels.h"
#include "support/ScopedEnvironmentVariable.h"
#include "support/TestEnvironment.h"
#include "support/XdndPeer.h"
#include "support/Xdotool.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <thread>

namespace
{
namespace crv_drag_road_test
{
using standin::ScoreModel;

using quill::test::xdotool;

void pause (int ms)
{
    std::this_thread::sleep_for (std::chrono::milliseconds (ms));
}

bool moveTo (juce::Point<int> p)
{
    return xdotool ({ "mousemove", juce::String (p.x), juce::String (p.y) });
}

struct CrvDragRoadTest : ::testing::Test, quill::test::AppOnStandin
{
    CrvDragRoadTest()
        : AppOnStandin (juce::File (QUILL_SOURCE_DIR).getChildFile ("standin/samples/string-quartet.json").loadFileAsString())
    {
        appTemp.createDirectory();
    }

    ~CrvDragRoadTest() override { xdotool ({ "mouseup", "1" }); }

    ScoreModel& model() { return score->getModel(); }

    int handled (const juce::String& method) const { return handledCalls ("NOX_Corrovan", method); }

    bool waitForHandled (const juce::String& method, int n)
    {
        const auto arrived = quill::test::waitFor ([&] { return handled (method) >= n; }, 20000);
        for (const auto& e : host->getInvocationErrors())
            ADD_FAILURE() << e.toString();
        return arrived;
    }

    // Presses the main button's centre with the real mouse.
    void pressMainButton()
    {
        ASSERT_TRUE (moveTo (windowTopLeft + juce::Point<int> (100, 195)));
        ASSERT_TRUE (xdotool ({ "click", "1" }));
    }

    juce::StringArray notes (int staff, int bar)
    {
        juce::StringArray out;
        for (const auto& o : model().findBar (staff, bar)->objects)
            for (const auto& n : o->notes)
                out.add (juce::String (o->position) + "+" + juce::String (o->duration) + ":" + juce::String (n->pitch));
        return out;
    }

    // The application's temporary folder, where its private folder for dragged clips goes.
    juce::File appTemp = quill::test::TestEnvironment::getHome().getChildFile ("app-tmp");
    quill::test::ScopedEnvironmentVariable tmpdir { "TMPDIR", appTemp.getFullPathName() };
    juce::String windowId;
    juce::Point<int> windowTopLeft;
};

TEST_F (CrvDragRoadTest, ChipDraggedOutAndFileDraggedInBetweenPrograms)
{
    standin::SimulatedSelection::clear (model());
    model().selection = { true, 1, 4, 1, 2, 0, 1024, { 1, 2 } };

    const auto run = host->call ("NOX_Corrovan", "Run");
    ASSERT_TRUE (run.succeeded()) << run.error.toString();
    ASSERT_TRUE (quill::test::waitFor (
        [&] { return xdotool ({ "search", "--onlyvisible", "--name", "^Corrovan$" }, &windowId) && windowId.isNotEmpty(); },
        20000));
    windowId = juce::StringArray::fromLines (windowId)[0];
    juce::String geometry;
    ASSERT_TRUE (xdotool ({ "getwindowgeometry", "--shell", windowId }, &geometry));
    const auto lines = juce::StringArray::fromLines (geometry);
    windowTopLeft = { lines[1].fromFirstOccurrenceOf ("=", false, false).getIntValue(),
                      lines[2].fromFirstOccurrenceOf ("=", false, false).getIntValue() };

    // The other program, beside the window.
    const auto peerX = windowTopLeft.x < 700 ? 1000 : 100;
    quill::test::XdndPeer peer ({ peerX, 300, 200, 150 });
    ASSERT_TRUE (peer.isRunning());
    const auto peerCentre = peer.getBounds().getCentre();

    // Bars 1 to 4 of the two violins are fetched; the chip appears in the head.
    pressMainButton();
    ASSERT_TRUE (waitForHandled ("fetchMidi", 1));
    const auto chipCentre = windowTopLeft + juce::Point<int> (100, 35);
    const auto chipShown = quill::test::waitFor (
        [&] {
            const auto shot = quill::test::captureScreen ({ chipCentre.x - 40, chipCentre.y - 10, 4, 4 });
            return shot.isValid() && shot.getPixelAt (1, 1).getARGB() == 0xffffffff;
        },
        30000);
    if (! chipShown) // what the screen showed instead, for whoever looks into it
        quill::test::saveArtifact (quill::test::captureScreen ({ 0, 0, 1440, 900 }), "crv-road-drag-no-chip");
    ASSERT_TRUE (chipShown) << "the white export chip";
    quill::test::saveArtifact (quill::test::captureScreen ({ windowTopLeft.x, windowTopLeft.y, 200, 300 }), "crv-road-drag-export");

    // Drag it onto the peer with the real mouse. Each step waits for the programs to have
    // followed the last: the application to have started its drag, the peer to have been
    // offered the drop; a release before that would drop nothing.
    ASSERT_TRUE (moveTo (chipCentre));
    ASSERT_TRUE (xdotool ({ "mousedown", "1" }));
    ASSERT_TRUE (moveTo (chipCentre + juce::Point<int> (12, 0)));
    ASSERT_TRUE (quill::test::waitFor ([&] { return peer.anotherWindowIsDragging(); }, 20000)) << "the chip's drag started";
    ASSERT_TRUE (moveTo (peerCentre));
    ASSERT_TRUE (moveTo (peerCentre + juce::Point<int> (3, 2)));
    ASSERT_TRUE (quill::test::waitFor ([&] { return peer.isUnderADrag(); }, 20000)) << "the drag reached the peer";
    ASSERT_TRUE (xdotool ({ "mouseup", "1" }));
    ASSERT_TRUE (quill::test::waitFor ([&] { return peer.getReceivedUriLists().size() == 1; }, 10000));

    auto uris = juce::StringArray::fromLines (peer.getReceivedUriLists()[0]);
    uris.removeEmptyStrings();
    ASSERT_EQ (uris.size(), 1) << peer.getReceivedUriLists()[0];
    const auto written = juce::URL (uris[0]).getLocalFile();
    EXPECT_EQ (written.getFileName(), "VEXA_Corrovan_clip.mid");
    EXPECT_TRUE (written.isAChildOf (appTemp)) << uris[0];
    ASSERT_TRUE (written.existsAsFile());

    // midicsv lists exactly the selected notes (as pitches per track).
    juce::StringArray expected, found;
    for (int staff = 1; staff <= 2; ++staff)
        for (int bar = 1; bar <= 4; ++bar)
            for (const auto& o : model().findBar (staff, bar)->objects)
                for (const auto& n : o->notes)
                    expected.add (juce::String (staff + 1) + ":" + juce::String (n->pitch));
    for (const auto& line : crv::test::midiToCsv (written))
    {
        juce::StringArray f;
        f.addTokens (line, ",", "\"");
        f.trim();
        if (f[2] == "Note_on_c" && f[5].getIntValue() > 0)
            found.add (f[0] + ":" + f[4]);
    }
    expected.sort (false);
    found.sort (false);
    EXPECT_EQ (found, expected);

    // A file made by csvmidi, dragged from the peer onto the chip area.
    const auto makeFile = [] (int first, int second) {
        return crv::test::csvToMidi ("from-peer.mid", R"(
            0, 0, Header, 1, 2, 480
            1, 0, Start_track
            1, 0, End_track
            2, 0, Start_track
            2, 0, Note_on_c, 0, )" + juce::String (first) + R"(, 90
            2, 480, Note_off_c, 0, )" + juce::String (first) + R"(, 0
            2, 480, Note_on_c, 0, )" + juce::String (second) + R"(, 90
            2, 960, Note_off_c, 0, )" + juce::String (second) + R"(, 0
            2, 960, End_track
            0, 0, End_of_file)");
    };
    const auto dropped = makeFile (60, 64);
    ASSERT_TRUE (dropped.existsAsFile());
    peer.offerOnPress (juce::URL (dropped).toString (false) + "\r\n");
    ASSERT_TRUE (moveTo (peerCentre));
    ASSERT_TRUE (xdotool ({ "mousedown", "1" }));
    ASSERT_TRUE (quill::test::waitFor ([&] { return peer.isDragging(); }, 20000)) << "the peer's drag started";
    ASSERT_TRUE (moveTo (chipCentre));
    ASSERT_TRUE (moveTo (chipCentre + juce::Point<int> (2, 1)));
    ASSERT_TRUE (quill::test::waitFor ([&] { return peer.isOverAnAcceptingTarget(); }, 20000)) << "the window takes the drop";
    ASSERT_TRUE (xdotool ({ "mouseup", "1" }));
    ASSERT_TRUE (quill::test::waitFor ([&] { return peer.getFinishedDrags() == 1; }, 10000)) << "the window took the file";
    ASSERT_TRUE (quill::test::waitFor (
        [&] {
            const auto shot = quill::test::captureScreen ({ chipCentre.x - 40, chipCentre.y - 10, 4, 4 });
            return shot.isValid() && shot.getPixelAt (1, 1).getARGB() == 0xff76a172;
        },
        10000))
        << "the green import chip";
    quill::test::saveArtifact (quill::test::captureScreen ({ windowTopLeft.x, windowTopLeft.y, 200, 300 }), "crv-road-drag-import");

    // The main button pastes it at the selection; rewriting the file replaces the clip.
    // The viola's third beat lies beyond the clip and stays.
    const auto thirdBeat = notes (3, 6).joinIntoString (", ").fromFirstOccurrenceOf ("512+", true, false);
    standin::SimulatedSelection::clear (model());
    model().selection = { true, 6, 6, 3, 3, -1, 768, { 3 } };
    pressMainButton();
    ASSERT_TRUE (waitForHandled ("pasteMidi", 1));
    EXPECT_EQ (notes (3, 6).joinIntoString (", "), "0+256:60, 256+256:64, " + thirdBeat);

    const juce::Rectangle<int> chipArea { chipCentre.x - 46, chipCentre.y - 16, 92, 32 };
    const auto chipBefore = quill::test::captureSettledScreen (chipArea);
    pause (1100); // a new second, so that even a coarse clock would see the rewrite
    ASSERT_TRUE (makeFile (67, 69).existsAsFile());
    // The window looks at the file once a second and shows the new notes in the chip.
    const auto chipAfter = quill::test::captureScreenWhen (chipArea, [&] (const juce::Image& shot) {
        return quill::test::countDifferingPixels (chipBefore, shot) > 0;
    }, 20000);
    ASSERT_GT (quill::test::countDifferingPixels (chipBefore, chipAfter), 0) << "the chip shows the rewritten clip";
    model().selection = { true, 6, 6, 3, 3, -1, 768, { 3 } };
    pressMainButton();
    ASSERT_TRUE (waitForHandled ("pasteMidi", 2));
    EXPECT_EQ (notes (3, 6).joinIntoString (", "), "0+256:67, 256+256:69, " + thirdBeat);
    EXPECT_EQ (dialogLog.loadFileAsString(), "");
}
} // namespace crv_drag_road_test
} // namespace
