/*
 * Tests the drawer that lists a score's parts, with a row for each part and a box that selects
 * them all. The score state ties everything together: the fixture fills it before building the
 * drawer, and the tests either change it and read the widgets or click and read it back. Requests
 * to the host end in a capturing sender and opened files in an interceptor, so neither leaves the
 * test. Real files are written to a temporary folder, because a row offers "SIB" and "PDF" only
 * for files it finds there.
 */
#include "engine/platform/Opener.h"
#include "products/trv/Drawer.h"
#include "support/CapturingActionSender.h"
#include "support/GadgetButtonClick.h"
#include "support/GestureDriver.h"
#include "support/Pixels.h"
#include "support/TestEnvironment.h"

#include <gtest/gtest.h>

namespace trv
{
namespace
{
namespace part_list_test
{
using PartItem = ScoreState::PartItem;
using CheckState = ui::CheckBox::State;

// The parts drawer on its own, 290 x 300, over a score state built here: three parts whose
// files would lie in a folder of the test's own.
struct PartListTest : ::testing::Test
{
    quill::test::CapturingActionSender sender;
    juce::ValueTree tree { ScoreState::type };
    ScoreState score { tree };
    juce::File folder = quill::test::getTempFolder().getChildFile ("part-list-test");
    juce::Array<juce::File> opened;
    // Declared last and so destroyed first, while the score state and the sender it was given
    // still exist.
    std::unique_ptr<Drawer> drawer;

    PartListTest()
    {
        // Files left by an interrupted run would enable buttons that a test expects to be
        // disabled.
        folder.deleteRecursively();
        folder.createDirectory();
        platform::Opener::setInterceptorForTesting ([this] (const juce::File& f) { opened.add (f); });
        for (const auto& [index, name] : { std::pair<int, const char*> { 0, "Flute" }, { 1, "Oboe" }, { 2, "Piano" } })
            score.getOrCreatePartList().appendPartItem (PartItem (index, name, sibPath (name)));
        // The parts are already in the state, so the drawer has to make its rows from what it
        // finds; rows for parts added later are tested separately.
        drawer = std::make_unique<Drawer> (score, sender);
        drawer->setSize (290, 300);
    }

    ~PartListTest() override
    {
        // The interceptor is static and captures this fixture, so it has to be removed before the
        // fixture goes; otherwise a later call would write to a destroyed array.
        platform::Opener::setInterceptorForTesting (nullptr);
        folder.deleteRecursively();
    }

    juce::String sibPath (const juce::String& name) const { return folder.getChildFile (name + ".sib").getFullPathName(); }
    // Counts by position in the list, not by the part's own index. A ValueTree is a handle to
    // shared data, so what is set through the returned item reaches the drawer's rows.
    PartItem part (int k) { return PartItem (score.getOrCreatePartList().getTree().getChild (k)); }
    PartListWidget& list() { return drawer->getViewport().getPartList(); }
    PartItemWidget& row (int k) { return list().getRow (k); }
    CheckState selectAll() { return drawer->getSelectAllCheckBox().getState(); }
    juce::Array<bool> selection()
    {
        juce::Array<bool> on;
        for (int k = 0; k < score.getOrCreatePartList().getTree().getNumChildren(); ++k)
            on.add (part (k).isSelected());
        return on;
    }
};

TEST_F (PartListTest, RowsStandInListOrderAndFollowTheList)
{
    ASSERT_EQ (list().getNumRows(), 3);
    // Of 290 x 300, the sides and the bottom keep 20 px and the top 48: 290 - 40 = 250 wide, 300 -
    // 48 - 20 = 232 high. The list is as high as its rows, 3 x 25 = 75, not as the viewport.
    EXPECT_EQ (drawer->getViewport().getBounds(), juce::Rectangle<int> (20, 48, 250, 232));
    EXPECT_EQ (list().getBounds(), juce::Rectangle<int> (0, 0, 250, 75));
    for (int k = 0; k < 3; ++k)
    {
        EXPECT_EQ (row (k).getBounds(), juce::Rectangle<int> (0, 25 * k, 250, 25));
        // ValueTree equality asks for the same underlying node, so a row that held an equal copy
        // of its part would fail here.
        EXPECT_EQ (row (k).getPartItem().getTree(), part (k).getTree());
    }
    const std::pair<juce::Component*, juce::Rectangle<int>> children[] {
        { &row (0).getCheckBox(), { 4, 6, 12, 12 } },
        { &row (0).getLed(), { 20, 2, 20, 20 } },
        { &row (0).getSibButton(), { 135, 5, 40, 15 } },
        { &row (0).getPdfButton(), { 180, 5, 40, 15 } },
    };
    for (const auto& [component, bounds] : children)
        EXPECT_EQ (component->getBounds(), bounds);

    // A new list from the host: every row made again, for the new parts only.
    score.clearPartList();
    EXPECT_EQ (list().getNumRows(), 0);
    // With no parts the box reads unchecked, although no part is unselected.
    EXPECT_EQ (selectAll(), CheckState::unchecked);
    // The cleared list is replaced by a new one, so the drawer has to follow the score state and
    // not hold on to the first list.
    score.getOrCreatePartList().appendPartItem (PartItem (0, "Horn", sibPath ("Horn")));
    ASSERT_EQ (list().getNumRows(), 1);
    EXPECT_EQ (row (0).getPartItem().getName(), "Horn");
    EXPECT_EQ (list().getHeight(), 25);
    // A part is selected from the start, so a single new one already counts as all.
    EXPECT_EQ (selectAll(), CheckState::checked);
}

TEST_F (PartListTest, SelectAllShowsAndSetsTheSelection)
{
    EXPECT_EQ (selectAll(), CheckState::checked);
    part (1).setSelected (false);
    // The box has three readings: checked when all parts are selected, unchecked when none is,
    // mixed for anything between. It follows a change of the state directly, with no messages
    // pumped.
    EXPECT_EQ (selectAll(), CheckState::mixed);
    EXPECT_EQ (row (1).getCheckBox().getState(), CheckState::unchecked);

    quill::test::GestureDriver mouse (*drawer);
    // A click on the mixed box selects all three; again, none.
    mouse.click ({ 31.0f, 25.0f });
    EXPECT_EQ (selection(), (juce::Array<bool> { true, true, true }));
    EXPECT_EQ (selectAll(), CheckState::checked);
    mouse.click ({ 31.0f, 25.0f });
    EXPECT_EQ (selection(), (juce::Array<bool> { false, false, false }));
    EXPECT_EQ (selectAll(), CheckState::unchecked);

    // The caption works the box; beside and below it nothing happens.
    struct Case { juce::Point<float> at; bool selectsAll; };
    // The caption takes x from 52 up to but not including 250, so 249 hits and 250 misses; 51
    // falls in the gap between box and caption.
    const Case cases[] { { { 52.0f, 25.0f }, true }, { { 51.0f, 25.0f }, false }, { { 60.0f, 41.0f }, false },
                         { { 60.0f, 10.0f }, true }, { { 249.0f, 25.0f }, true }, { { 250.0f, 25.0f }, false } };
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.at.toString());
        // With all parts off, a hit selects all three and a miss leaves all three off, so one flag
        // describes either result.
        for (int k = 0; k < 3; ++k)
            part (k).setSelected (false);
        mouse.click (c.at);
        EXPECT_EQ (selection(), (juce::Array<bool> { c.selectsAll, c.selectsAll, c.selectsAll }));
    }
}

TEST_F (PartListTest, GappedIndicesAllSelectedReadAsAll)
{
    // Indices 0 and 3: two parts, all of them selected.
    score.clearPartList();
    score.getOrCreatePartList().appendPartItem (PartItem (0, "Flute", sibPath ("Flute")));
    score.getOrCreatePartList().appendPartItem (PartItem (3, "Tuba", sibPath ("Tuba")));
    EXPECT_EQ (selectAll(), CheckState::checked);
    // This is the Tuba, at position 1 with index 3. The box must count the parts in the list;
    // taking index 3 to mean four parts would make it read mixed with both selected.
    part (1).setSelected (false);
    EXPECT_EQ (selectAll(), CheckState::mixed);
    part (0).setSelected (false);
    EXPECT_EQ (selectAll(), CheckState::unchecked);
}

TEST_F (PartListTest, ARowWorksItsBoxAndOpensItsFiles)
{
    quill::test::GestureDriver mouse (*drawer);
    // Gives a row's top in the drawer's coordinates: row 1 starts at 48 + 25 = 73, and the clicks
    // land 12 px lower, at 85. The 20 in the x values below is the list's left edge.
    const auto rowTop = [] (int k) { return 48.0f + 25.0f * (float) k; };
    // A click on the name toggles the part, as does the box itself; the lamp and the right end
    // do not.
    struct Case { const char* what; float x; bool toggles; };
    const Case cases[] { { "name", 20 + 60.0f, true }, { "box", 20 + 10.0f, true }, { "lamp", 20 + 30.0f, false },
                         { "name's left edge", 20 + 45.0f, true }, { "past the name box", 20 + 245.0f, false } };
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.what);
        mouse.click ({ c.x, rowTop (1) + 12.0f });
        // The part is selected at the start of each case and again at its end, so a toggle always
        // shows as unselected.
        EXPECT_EQ (part (1).isSelected(), ! c.toggles);
        EXPECT_EQ (row (1).getCheckBox().getState(), c.toggles ? CheckState::unchecked : CheckState::checked);
        part (1).setSelected (true);
    }

    // "SIB" and "PDF" are there only for files that exist, checked again when the part's
    // status changes.
    struct FileCase { const char* what; bool sib, pdf; };
    const FileCase files[] { { "neither", false, false }, { "the part score", true, false },
                             { "the PDF alone", false, true }, { "both", true, true } };
    for (const auto& f : files)
    {
        SCOPED_TRACE (f.what);
        const juce::File sib (sibPath ("Oboe"));
        sib.deleteFile();
        sib.withFileExtension ("pdf").deleteFile();
        if (f.sib)
            sib.replaceWithText ("part");
        if (f.pdf)
            sib.withFileExtension ("pdf").replaceWithText ("pdf");
        // The row looks at the files again only when the status changes. Going through InProgress
        // makes Finished a change on every pass; from the second pass on, setting Finished alone
        // would alter nothing.
        part (1).setExportStatus (ExportStatus::InProgress);
        part (1).setExportStatus (ExportStatus::Finished);
        EXPECT_EQ (row (1).getSibButton().enabled, f.sib);
        EXPECT_EQ (row (1).getPdfButton().enabled, f.pdf);
    }

    // "SIB" asks the host to open the part, by its index, expecting no answer.
    part (1).getTree().setProperty (PartItem::partIndex, 7, nullptr);
    // Index 7 differs from the row's position 1, so the request shows which of the two is sent.
    quill::test::clickGadgetButton (row (1).getSibButton());
    ASSERT_EQ (sender.requests.size(), 1u);
    EXPECT_EQ (sender.requests[0].method, "openPart");
    // The arguments are compared as text, so the order of the keys and the spacing count too.
    EXPECT_EQ (sender.requests[0].argJson, R"({"partIndex": 7, "mode": "Sib"})");
    EXPECT_FALSE (sender.requests[0].pressureLimited);
    EXPECT_FALSE ((bool) sender.requests[0].onResponse);
    part (1).getTree().removeProperty (PartItem::partIndex, nullptr);
    // Without the property the index is sent as 0, not as the row's position.
    quill::test::clickGadgetButton (row (1).getSibButton());
    EXPECT_EQ (sender.requests.back().argJson, R"({"partIndex": 0, "mode": "Sib"})");

    // The last file case left both files on disk, so the button is still enabled. The PDF is
    // opened on this side, by the part's path with its extension exchanged, and not through the
    // host.
    quill::test::clickGadgetButton (row (1).getPdfButton());
    EXPECT_EQ (opened, juce::Array<juce::File> { juce::File (sibPath ("Oboe")).withFileExtension ("pdf") });
    // A path the host gave that is not absolute names no file here.
    part (2).getTree().setProperty (PartItem::sibFile, "parts/Piano.sib", nullptr);
    // The new path alone is not what the test relies on; the change of status makes the row check
    // its files again.
    part (2).setExportStatus (ExportStatus::Finished);
    EXPECT_FALSE (row (2).getSibButton().enabled);
    EXPECT_FALSE (row (2).getPdfButton().enabled);
}

TEST_F (PartListTest, RowsArePaintedByTheirPartsState)
{
    // The three rows differ in one setting or more: row 0 is finished, row 1 unselected and in
    // progress, and row 2 untouched, so its grey lamp is the one for a part with no export yet.
    part (1).setSelected (false);
    part (0).setExportStatus (ExportStatus::Finished);
    part (1).setExportStatus (ExportStatus::InProgress);
    const auto image = quill::test::paintComponent (*drawer, juce::Colours::black);
    struct Case { int row; juce::uint32 background; juce::uint32 lampHue; };
    // Background just right of the lamp; the lamp's colour off its highlight.
    for (const auto& [k, background, lamp] : { Case { 0, 0xffcccccc, 0xff00dd37 }, Case { 1, 0xff666666, 0xffffff00 },
                                               Case { 2, 0xffcccccc, 0xffa9a9a9 } })
    {
        SCOPED_TRACE (k);
        const auto top = 48 + 25 * k;
        EXPECT_EQ (image.getPixelAt (20 + 43, top + 12).getARGB(), background);
        // The middle of the lamp, which is 20 px wide and starts 20 px into the row.
        const auto shown = image.getPixelAt (20 + 20 + 10, top + 2 + 10);
        const auto expected = juce::Colour (lamp);
        // The lamp is shaded, so its exact colour is not compared. Hue tells green from yellow,
        // and saturation tells both from grey, whose hue means nothing.
        EXPECT_LT (std::abs (shown.getHue() - expected.getHue()), 0.05f) << shown.toDisplayString (true);
        EXPECT_EQ (shown.getSaturation() > 0.5f, expected.getSaturation() > 0.5f) << shown.toDisplayString (true);
    }
    // "SELECT ALL" in the window's cream on the drawer's grey.
    EXPECT_EQ (image.getPixelAt (200, 5).getARGB(), 0xff333333u);
    // Letters have soft edges, so light pixels are counted in the caption's area instead of
    // probing one point.
    EXPECT_GT (quill::test::countPixels (image, { 52, 10, 80, 30 }, [] (juce::Colour c) { return c.getRed() > 200 && c.getBlue() > 150; }), 10);
}
} // namespace part_list_test
} // namespace
} // namespace trv
