// The key editor as a new user meets it: the stand-in host (in the test process) runs the real
// scripts on the string quartet, its menu entry launches the real application, and the test
// works the real window with the real mouse through the X test extension, checking the
// simulated score after each edit and the window on the screen.
#include "standin/score/ScoreModel.h"
#include "support/AppOnStandin.h"
#include "support/AppProcess.h"
#include "support/Pixels.h"
#include "support/TestEnvironment.h"
#include "support/Xdotool.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

namespace nox
{
namespace
{
namespace key_editor_end_to_end_test
{
using quill::test::waitFor;
using quill::test::xdotool;

juce::String stringQuartet()
{
    return juce::File (QUILL_SOURCE_DIR).getChildFile ("standin/samples/string-quartet.json").loadFileAsString();
}

// The texts of one staff (0: the system staff) that start with the prefix, as "bar:pos text".
juce::StringArray hostTexts (standin::ScoreModel& model, int staff, const juce::String& prefix)
{
    juce::StringArray found;
    for (int bar = 1; bar <= 8; ++bar)
        if (const auto* b = model.findBar (staff, bar))
            for (const auto& object : b->objects)
                if (object->kind == standin::ScoreModel::Kind::text && ! object->deleted)
                    if (const auto text = standin::ScoreModel::plainText (object->text); text.startsWith (prefix))
                        found.add (juce::String (bar) + ":" + juce::String (object->position) + " " + text);
    return found;
}

// Pixels of an area of two shots of the same size that differ clearly in any channel.
int differingPixels (const juce::Image& a, const juce::Image& b, juce::Rectangle<int> area)
{
    if (a.getBounds() != b.getBounds())
        return area.getWidth() * area.getHeight();
    int count = 0;
    for (int y = area.getY(); y < area.getBottom(); ++y)
        for (int x = area.getX(); x < area.getRight(); ++x)
        {
            const auto p = a.getPixelAt (x, y), q = b.getPixelAt (x, y);
            count += std::abs (p.getRed() - q.getRed()) > 24 || std::abs (p.getGreen() - q.getGreen()) > 24
                             || std::abs (p.getBlue() - q.getBlue()) > 24
                         ? 1
                         : 0;
        }
    return count;
}

struct KeyEditorEndToEndTest : ::testing::Test, quill::test::AppOnStandin
{
    KeyEditorEndToEndTest() : AppOnStandin (stringQuartet()) {}

    void pickTheMenuEntry()
    {
        const auto run = host->call ("NOX_Noxara", "Run");
        ASSERT_TRUE (run.succeeded()) << run.error.toString();
    }

    // The key editor window's id once it shows.
    juce::String waitForEditor()
    {
        juce::String id;
        waitFor ([&] { return (id = quill::test::findVisibleWindow ("^NOX$")).isNotEmpty(); }, 30000);
        return id;
    }

    // Moves the mouse to a point of the window and clicks there.
    static bool clickAt (const juce::String& window, juce::Point<int> p, const juce::StringArray& keys = {})
    {
        juce::StringArray args { "mousemove", "--sync", "--window", window, juce::String (p.x), juce::String (p.y) };
        for (const auto& k : keys)
            args.addArray ({ "keydown", k });
        args.addArray ({ "click", "1" });
        for (const auto& k : keys)
            args.addArray ({ "keyup", k });
        return xdotool (args);
    }

    // A press at one point of the window, moves in steps to the other, and the release.
    static bool dragIn (const juce::String& window, juce::Point<int> from, juce::Point<int> to, const juce::StringArray& keys = {})
    {
        juce::StringArray args { "mousemove", "--sync", "--window", window, juce::String (from.x), juce::String (from.y) };
        // A person rests on the spot before pressing; the application then has the hover too.
        args.addArray ({ "sleep", "0.2" });
        for (const auto& k : keys)
            args.addArray ({ "keydown", k });
        args.addArray ({ "mousedown", "1" });
        constexpr int steps = 8;
        for (int i = 1; i <= steps; ++i)
            args.addArray ({ "sleep", "0.03", "mousemove", "--window", window, juce::String (from.x + (to.x - from.x) * i / steps),
                             juce::String (from.y + (to.y - from.y) * i / steps) });
        args.addArray ({ "sleep", "0.05", "mouseup", "1" });
        for (const auto& k : keys)
            args.addArray ({ "keyup", k });
        return xdotool (args);
    }

    // Clicks a control that changes what the window shows, and waits until the window has
    // changed and stopped repainting, so that the next gesture meets the new layout.
    static bool clickAndWaitForTheChange (const juce::String& window, juce::Point<int> p)
    {
        const auto area = quill::test::windowGeometry (window);
        const auto before = quill::test::captureSettledScreen (area);
        if (! clickAt (window, p))
            return false;
        const auto changed = quill::test::captureScreenWhen (area, [&] (const juce::Image& shot) {
            return differingPixels (before, shot, shot.getBounds()) > 0;
        }, 20000);
        if (differingPixels (before, changed, changed.getBounds()) == 0)
            return false;
        quill::test::captureSettledScreen (area);
        return true;
    }

    bool waitForCalls (const juce::String& method, int count)
    {
        return waitFor ([&] { return handledCalls ("NOX_Noxara", method) >= count; }, 20000);
    }

    // The whole window as the screen shows it once it has stopped repainting after the last
    // event (or as soon as it shows what `ready` asks for), saved for a person to look at.
    juce::Image shoot (const juce::String& window, const juce::String& name,
                       const std::function<bool (const juce::Image&)>& ready = {})
    {
        const auto area = quill::test::windowGeometry (window);
        const auto shot = ready ? quill::test::captureScreenWhen (area, ready, 30000) : quill::test::captureSettledScreen (area);
        quill::test::saveArtifact (shot, "key-editor-end-to-end-" + name);
        return shot;
    }

    void expectNoScriptErrors()
    {
        for (const auto& e : host->getInvocationErrors())
            ADD_FAILURE() << e.toString();
        EXPECT_TRUE (dialogLog.loadFileAsString().isEmpty()) << dialogLog.loadFileAsString();
    }
};

TEST_F (KeyEditorEndToEndTest, OpenedFromTheMenuEditedWithTheMouseClosedAndReopenedAsItWas)
{
    // First use: the welcome window comes first, and its "Continue" goes on to the editor,
    // which opens where the mouse is, at its first size, whole on the screen.
    ASSERT_TRUE (xdotool ({ "mousemove", "40", "40" }));
    pickTheMenuEntry();
    juce::String welcome;
    ASSERT_TRUE (waitFor ([&] { return (welcome = quill::test::findVisibleWindow ("Welcome!$")).isNotEmpty(); }, 30000));
    EXPECT_EQ (handledCalls ("NOX_Noxara", "retrieveScore"), 0) << "nothing is fetched before the welcome is done";
    shoot (welcome, "welcome");
    const auto continuePress = quill::test::windowGeometry (welcome).getPosition() + juce::Point<int> (520, 348);
    ASSERT_TRUE (clickAt (welcome, { 520, 348 }));

    auto editor = waitForEditor();
    ASSERT_TRUE (editor.isNotEmpty());
    // The mouse is near the screen's lower right: the window moves in to lie whole on it.
    juce::String display;
    ASSERT_TRUE (xdotool ({ "getdisplaygeometry" }, &display));
    const auto displaySize = juce::StringArray::fromTokens (display, false);
    const auto opened = quill::test::windowGeometry (editor);
    EXPECT_EQ (opened, juce::Rectangle<int> (juce::jmin (continuePress.x, displaySize[0].getIntValue() - 600),
                                             juce::jmin (continuePress.y, displaySize[1].getIntValue() - 400), 600, 400));
    EXPECT_EQ (handledCalls ("NOX_Noxara", "retrieveScore"), 1);

    // Its drag bar takes it to the top left.
    const auto from = opened.getPosition() + juce::Point<int> (300, 20);
    const juce::Point<int> to (340, 60);
    ASSERT_TRUE (xdotool ({ "mousemove", "--sync", juce::String (from.x), juce::String (from.y), "mousedown", "1",
                            "sleep", "0.05", "mousemove", juce::String ((from.x + to.x) / 2), juce::String ((from.y + to.y) / 2),
                            "sleep", "0.05", "mousemove", juce::String (to.x), juce::String (to.y), "sleep", "0.05", "mouseup", "1" }));
    ASSERT_TRUE (waitFor ([&] { return quill::test::windowGeometry (editor) == juce::Rectangle<int> (40, 40, 600, 400); }, 5000))
        << quill::test::windowGeometry (editor).toString();
    shoot (editor, "opened");

    // Full screen through the window's own button, for room to work.
    ASSERT_TRUE (clickAt (editor, { 600 - 65 + 14, 16 }));
    ASSERT_TRUE (waitFor ([&] { return quill::test::windowGeometry (editor).getWidth() > 600; }, 10000));
    const auto screen = quill::test::windowGeometry (editor);
    const int w = screen.getWidth(), h = screen.getHeight();
    // A spot where the window shows nothing that reacts to the mouse, for the shots.
    const auto restMouse = [&] { return xdotool ({ "mousemove", "--window", editor, juce::String (w - 100), juce::String (h - 10) }); };
    ASSERT_TRUE (restMouse());
    shoot (editor, "full-screen");

    // Where things are: the body lies 30 px below the window's top; time runs from x 100 at
    // 0.15625 px per tick (the quartet fits, so the view starts at the score's start); the
    // four auto-fit rows share the tracks' height below the ruler.
    const auto xOf = [] (int bar, int pos) { return 100 + juce::roundToInt ((juce::jmin (bar - 1, 4) * 1024 + juce::jmax (bar - 5, 0) * 768 + pos) * 0.15625); };
    const int rowHeight = juce::jmax (120, (int) std::nearbyint ((h - 150 - 4) / 4.0f));
    const int violaTop = 100 + 2 * (rowHeight + 1);
    const int overlayTop = violaTop + rowHeight - rowHeight / 2;

    // A phantom note drawn in the viola's bar 7 with the phantom tool: a pair of note texts.
    ASSERT_TRUE (clickAt (editor, { 155, 45 }));
    const int noteY = violaTop + 20;
    // Snapping is off (the toolbar's "Off"): the note lies exactly where it was drawn.
    ASSERT_TRUE (dragIn (editor, { xOf (7, 96), noteY }, { xOf (7, 352), noteY }));
    ASSERT_TRUE (waitForCalls ("commandNoteInsert", 1));
    const auto drawn = hostTexts (score->getModel(), 3, "~N");
    ASSERT_EQ (drawn.size(), 2) << drawn.joinIntoString (" | ");
    EXPECT_TRUE (drawn[0].startsWith ("7:96 ~N") && drawn[0].endsWith (",100")) << drawn[0];
    EXPECT_TRUE (drawn[1].startsWith ("7:352 ~N") && drawn[1].endsWith (",0")) << drawn[1];
    const auto pitch = drawn[0].fromFirstOccurrenceOf ("~N", false, false).upToFirstOccurrenceOf (",", false, false);
    shoot (editor, "phantom-drawn");

    // Moved 288 ticks (45 px) later with the pointer tool.
    ASSERT_TRUE (clickAt (editor, { 119, 45 }));
    ASSERT_TRUE (dragIn (editor, { xOf (7, 224), noteY }, { xOf (7, 512), noteY }));
    ASSERT_TRUE (waitForCalls ("noteSound", 1));
    EXPECT_EQ (hostTexts (score->getModel(), 3, "~N"), juce::StringArray ("7:384 ~N" + pitch + ",100", "7:640 ~N" + pitch + ",0"));
    shoot (editor, "phantom-moved");

    // The velocity lanes, and a stroke across the phantom's stick high in the viola's lane.
    ASSERT_TRUE (clickAndWaitForTheChange (editor, { 90, h - 15 }));
    const int velocityY = overlayTop + (rowHeight / 2) / 10;
    ASSERT_TRUE (dragIn (editor, { xOf (7, 256), velocityY }, { xOf (7, 448), velocityY }));
    ASSERT_TRUE (waitForCalls ("noteVel", 1));
    const auto stroked = hostTexts (score->getModel(), 3, "~N");
    ASSERT_EQ (stroked.size(), 2) << stroked.joinIntoString (" | ");
    const auto velocity = stroked[0].fromLastOccurrenceOf (",", false, false).getIntValue();
    EXPECT_TRUE (stroked[0].startsWith ("7:384 ~N" + pitch + ",")) << stroked[0];
    EXPECT_GT (velocity, 100) << "drawn near the top of the lane";
    shoot (editor, "velocity-stroke");

    // The volume tab swaps the velocity lanes for controller 7's; a level drawn across the
    // viola's bar 2 becomes controller texts in the score.
    ASSERT_TRUE (clickAndWaitForTheChange (editor, { 180, 15 }));
    const int curveY = overlayTop + (rowHeight / 2) / 3;
    ASSERT_TRUE (dragIn (editor, { xOf (2, 64), curveY }, { xOf (2, 960), curveY }));
    ASSERT_TRUE (waitForCalls ("editCurve", 1));
    juce::StringArray curve;
    for (const auto& text : hostTexts (score->getModel(), 3, "~"))
        if (text.contains ("C7,"))
            curve.add (text);
    ASSERT_GE (curve.size(), 2) << hostTexts (score->getModel(), 3, "~").joinIntoString (" | ");
    EXPECT_EQ (curve[0], "2:64 ~-C7,88") << "a node where the stroke began, at the level drawn";
    EXPECT_EQ (curve[curve.size() - 1], "2:960 ~-C7,88") << "and one where it ended";
    shoot (editor, "controller-curve");

    // Shift and a click on the ruler's lower stripe in bar 8: a third hit point.
    ASSERT_TRUE (clickAt (editor, { xOf (8, 384), 90 }, { "shift" }));
    ASSERT_TRUE (waitForCalls ("addHitPoint", 1));
    const auto& hitPoints = score->getModel().hitPoints;
    ASSERT_EQ (hitPoints.size(), 3u);
    EXPECT_TRUE (std::any_of (hitPoints.begin(), hitPoints.end(), [] (const auto& p) { return p.label == "New hit point"; }));
    shoot (editor, "hit-point");

    // The tempo tab opens the tray over the rows and fetches the curve; a stroke across
    // bar 2 of its lane writes hidden tempo texts into the system staff.
    const auto tempoBefore = hostTexts (score->getModel(), 0, "~|");
    ASSERT_TRUE (clickAndWaitForTheChange (editor, { 50, 90 }));
    ASSERT_TRUE (waitForCalls ("requestTempoCurve", 1));
    quill::test::captureSettledScreen (quill::test::windowGeometry (editor));
    ASSERT_TRUE (dragIn (editor, { xOf (2, 64), 100 + 80 }, { xOf (2, 960), 100 + 80 }));
    ASSERT_TRUE (waitForCalls ("editTempoCurve", 1));
    const auto tempo = hostTexts (score->getModel(), 0, "~|");
    EXPECT_NE (tempo, tempoBefore);
    EXPECT_TRUE (tempo.joinIntoString (" ").contains ("2:")) << tempo.joinIntoString (" | ");
    ASSERT_TRUE (restMouse());
    const auto beforeClosing = shoot (editor, "edited");

    // Closed with its close button: the view goes into the score on the way out.
    ASSERT_TRUE (clickAt (editor, { w - 15, 15 }));
    ASSERT_TRUE (waitFor ([&] { return handledCalls ("NOX_Noxara", "storeAllStavesMetaData") == 1; }, 20000));
    ASSERT_TRUE (waitFor ([&] { return quill::test::findVisibleWindow ("^NOX$").isEmpty(); }, 10000));
    EXPECT_EQ (handledCalls ("NOX_Noxara", "storeScoreMetadata"), 1);

    // Reopened from the menu: the same view, placement included.
    ASSERT_TRUE (xdotool ({ "mousemove", "300", "300" }));
    pickTheMenuEntry();
    editor = waitForEditor();
    ASSERT_TRUE (editor.isNotEmpty());
    EXPECT_EQ (quill::test::windowGeometry (editor), screen);
    // The tray is open, so the curve is fetched again behind its loading veil.
    ASSERT_TRUE (waitForCalls ("requestTempoCurve", 2));
    ASSERT_TRUE (restMouse());
    // The chrome, toolbar, ruler with its labels and the tray's controls come back pixel for
    // pixel; the rolls below are centred on their notes again at each opening. (The row
    // zoomer right of the ruler is left out: it shows the stored zoom only from the second
    // opening on.) The window may still be drawing the fetched curve when first looked at.
    const auto chromeDiffers = [&] (const juce::Image& shot) { return differingPixels (beforeClosing, shot, { 0, 0, w - 20, 100 }); };
    const auto trayDiffers = [&] (const juce::Image& shot) { return differingPixels (beforeClosing, shot, { 0, 100, 100, 190 }); };
    const auto reopened = shoot (editor, "reopened", [&] (const juce::Image& shot) { return chromeDiffers (shot) < 50 && trayDiffers (shot) < 50; });
    EXPECT_LT (chromeDiffers (reopened), 50);
    EXPECT_LT (trayDiffers (reopened), 50);
    expectNoScriptErrors();
}
} // namespace key_editor_end_to_end_test
} // namespace
} // namespace nox
