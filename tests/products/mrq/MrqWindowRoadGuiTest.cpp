// The cello chord tool as a new user meets it: the stand-in host (here, in the test process)
// on the string-quartet sample with a cello note selected runs the tool's menu entry, which
// launches the real application; the test draws a chord in its window with real mouse clicks
// and keys through the X test extension, inserts it and keeps it in the library.
#include "engine/state/KitPaths.h"
#include "products/mrq/MrqFingering.h"
#include "products/mrq/MrqSvgBuilder.h"
#include "support/AppOnStandin.h"
#include "support/AppProcess.h"
#include "support/Pixels.h"
#include "support/SampleWithSelection.h"
#include "support/SvgRendering.h"
#include "support/TestEnvironment.h"
#include "support/Xdotool.h"

#include <gtest/gtest.h>

#include <stdexcept>

namespace mrq
{
namespace
{
namespace mrq_window_road_test
{
using quill::test::xdotool;
using standin::ScoreModel;

// The window's layout, from its top-left corner: the body starts 20 px down, its client
// area 10 px in and 16 px lower, the fingerboard card 20 and 50 px inside that.
constexpr juce::Point<int> card { 30, 86 };
constexpr juce::Point<int> insertButton { 330, 156 };
constexpr juce::Point<int> bigButton { 375, 241 };
constexpr juce::Point<int> bassButton { 330, 291 };
constexpr juce::Point<int> libraryButton { 330, 361 };
constexpr juce::Point<int> closeButton { 390, 10 };

// The SVG text without its lines of outlined glyphs.
juce::String withoutGlyphs (const juce::String& svg)
{
    juce::StringArray kept;
    for (const auto& line : juce::StringArray::fromLines (svg))
        if (! line.contains ("<path"))
            kept.add (line);
    return kept.joinIntoString ("\n");
}

juce::Point<int> crossing (int stringNumber, int fret)
{
    return card + juce::Point<int> (60 + MrqFingering::stringNumberToIndex (stringNumber) * 40, 80 + fret * 40);
}

juce::Point<int> marker (int stringNumber)
{
    return card + juce::Point<int> (60 + MrqFingering::stringNumberToIndex (stringNumber) * 40, 60);
}

struct MrqWindowRoadTest : ::testing::Test, quill::test::AppOnStandin
{
    // The quartet with the cello's second note in bar 2 selected.
    MrqWindowRoadTest() : AppOnStandin (quill::test::sampleWithNoteSelected ("string-quartet.json", 4, 2, 256)) {}

    // Runs the menu entry and waits for the window; false when it does not show.
    bool openFromTheMenu()
    {
        const auto run = host->call ("NOX_Marnet", "Run");
        EXPECT_TRUE (run.succeeded()) << run.error.toString();
        return quill::test::waitFor ([&] { return (windowId = quill::test::findVisibleWindow ("^Marnet$")).isNotEmpty(); }, 20000);
    }

    void clickAt (juce::Point<int> p, int button = 1)
    {
        ASSERT_TRUE (xdotool ({ "mousemove", "--window", windowId, juce::String (p.x), juce::String (p.y) }));
        ASSERT_TRUE (xdotool ({ "click", juce::String (button) }));
    }

    // What the window shows, away from the pointer (its hover marks would differ), once it
    // has stopped repainting or, with `ready`, once it shows what that asks for.
    juce::Image windowPicture (const std::function<bool (const juce::Image&)>& ready = {})
    {
        EXPECT_TRUE (xdotool ({ "mousemove", "0", "0" }));
        const auto area = quill::test::windowGeometry (windowId).withSize (420, 620);
        return ready ? quill::test::captureScreenWhen (area, ready, 20000) : quill::test::captureSettledScreen (area);
    }

    // Keys go to the window that has the X input focus when the server takes them: the
    // application takes it as it handles the click, which may come later on a busy machine.
    bool waitForKeyboardFocus()
    {
        return quill::test::waitFor ([&] {
            juce::String focused;
            return xdotool ({ "getwindowfocus" }, &focused) && focused == windowId;
        }, 20000);
    }

    int insertions() const { return handledCalls ("NOX_Marnet", "insertDiagram"); }

    juce::String windowId;
};

TEST_F (MrqWindowRoadTest, ADrawnChordGoesIntoTheScoreAndTheLibraryAndComesBack)
{
    ASSERT_TRUE (openFromTheMenu());

    // A minor: the C string muted, G string fret 2 finger 1, D string fret 2 finger 2, A string
    // fret 3 finger 3 (one click per finger number).
    clickAt (marker (4));
    clickAt (crossing (3, 2));
    for (int i = 0; i < 2; ++i)
        clickAt (crossing (2, 2));
    for (int i = 0; i < 3; ++i)
        clickAt (crossing (1, 3));
    clickAt (card + juce::Point<int> (120, 30));
    ASSERT_TRUE (waitForKeyboardFocus());
    ASSERT_TRUE (xdotool ({ "type", "--delay", "50", "Am" }));
    clickAt (bassButton);
    clickAt (bigButton);
    clickAt (insertButton);
    ASSERT_TRUE (quill::test::waitFor ([&] { return insertions() >= 1; }, 20000));
    for (const auto& e : host->getInvocationErrors())
        ADD_FAILURE() << e.toString();

    MrqFingering expected;
    expected.setStringMode (4, MrqFingering::Muted);
    expected.addOrUpdateSpot (3, 2, 1);
    expected.addOrUpdateSpot (2, 2, 2);
    expected.addOrUpdateSpot (1, 3, 3);
    expected.setChordName ("Am");
    expected.setBassNote ({ "A", 2 }); // the G string stopped at fret 2 sounds lowest

    std::vector<std::shared_ptr<ScoreModel::BarObject>> graphics;
    for (const auto& object : score->getModel().findBar (4, 2)->objects)
        if (object->kind == ScoreModel::Kind::graphic)
            graphics.push_back (object);
    ASSERT_EQ (graphics.size(), 1u);
    EXPECT_EQ (graphics[0]->position, 256);
    EXPECT_DOUBLE_EQ (graphics[0]->scale, 2.7);
    EXPECT_EQ (graphics[0]->rotation, 270);
    // The application's own fonts outline the names, so their paths are left out of the comparison.
    EXPECT_EQ (withoutGlyphs (graphics[0]->text), withoutGlyphs (MrqSvgBuilder().buildDiagram (expected, MrqDiagramSize::Big)));
    const auto glyphGroups = [] (const juce::String& svg) { return svg.length() - svg.replace ("<path", "").length(); };
    EXPECT_EQ (glyphGroups (graphics[0]->text), glyphGroups (MrqSvgBuilder().buildDiagram (expected, MrqDiagramSize::Big)));
    const auto upright = quill::test::turnBy270Degrees (quill::test::renderSvgWithRsvg (graphics[0]->text, 3));
    ASSERT_TRUE (upright.isValid());
    quill::test::saveArtifact (upright, "mrq-window-road-diagram");

    // Kept in the library, then the window closed with its own button: both files written.
    clickAt (libraryButton);
    const auto before = windowPicture();
    quill::test::saveArtifact (before, "mrq-window-road-before-close");
    clickAt (closeButton);
    const auto temp = KitPaths::getTempDirectory();
    const auto stateFile = temp.getChildFile ("Marnet/state.xml");
    const auto libraryFile = KitPaths::getKitRoot().getChildFile ("Preferences/Marnet/library.xml");
    ASSERT_TRUE (quill::test::waitFor ([&] { return quill::test::findVisibleWindow ("^Marnet$").isEmpty(); }, 10000));
    ASSERT_TRUE (quill::test::waitFor ([&] { return libraryFile.existsAsFile() && stateFile.existsAsFile(); }, 10000));
    const auto library = juce::parseXML (libraryFile);
    ASSERT_NE (library, nullptr);
    EXPECT_EQ (library->getStringAttribute ("filterLetter"), "A");
    const auto* item = library->getChildByName ("ITEM_LIST") != nullptr ? library->getChildByName ("ITEM_LIST")->getChildByName ("ITEM") : nullptr;
    ASSERT_NE (item, nullptr);
    EXPECT_EQ (item->getStringAttribute ("storeName"), "Am");
    EXPECT_EQ (MrqFingering::fromString (item->getStringAttribute ("fingering")), expected);

    // Opened again from the menu, the window shows the same diagram, size and library.
    ASSERT_TRUE (openFromTheMenu());
    // Anti-aliased edges may differ by a shade, and the name field's caret blinks; a different
    // diagram or list differs by far more.
    const juce::Rectangle<int> nameField { card.x + 35, card.y + 10, 170, 40 };
    const auto differing = [&] (const juce::Image& after) {
        if (! before.isValid() || after.getBounds() != before.getBounds())
            return before.getWidth() * before.getHeight();
        int count = 0;
        for (int y = 0; y < before.getHeight(); ++y)
            for (int x = 0; x < before.getWidth(); ++x)
            {
                if (nameField.contains (x, y))
                    continue;
                const auto a = before.getPixelAt (x, y), b = after.getPixelAt (x, y);
                count += std::abs (a.getRed() - b.getRed()) > 24 || std::abs (a.getGreen() - b.getGreen()) > 24
                                 || std::abs (a.getBlue() - b.getBlue()) > 24
                             ? 1 : 0;
            }
        return count;
    };
    const auto after = windowPicture ([&] (const juce::Image& shot) { return differing (shot) < 20; });
    quill::test::saveArtifact (after, "mrq-window-road-reopened");
    ASSERT_TRUE (before.isValid() && after.isValid());
    EXPECT_LT (differing (after), 20) << "the reopened window shows something else";
    EXPECT_TRUE (host->getInvocationErrors().isEmpty());
    EXPECT_TRUE (dialogLog.loadFileAsString().isEmpty()) << dialogLog.loadFileAsString();
}
} // namespace mrq_window_road_test
} // namespace
} // namespace mrq
