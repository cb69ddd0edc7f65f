// The piano roll's note area: hit classification, off-view bands, keeping one roll note per
// NOTE, rubber-band selection, the vertical wheel, mouse dispatch, repaints and pixels.
#include "products/nox/editor/lanekit/Tool.h"
#include "products/nox/lanes/RollGrid.h"
#include "support/PianoRollRig.h"
#include "support/Pixels.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>

namespace nox::roll
{
namespace
{
namespace roll_grid_test
{
using quill::test::PianoRollRig;

// Records what the grid hands its tool.
struct SpyTool final : Tool
{
    void handleMouseDown (const juce::MouseEvent& e, const void* hit) override
    {
        presses.push_back (*static_cast<const RollHitResult*> (hit));
        pressedAt = e.position;
    }
    void handleMouseDrag (const juce::MouseEvent&) override { ++drags; }
    void handleMouseUp (const juce::MouseEvent& e) override
    {
        ++releases;
        releasedAt = e.position;
    }

    std::vector<RollHitResult> presses;
    juce::Point<float> pressedAt, releasedAt;
    int drags = 0, releases = 0;
};

// Notices whether a component asked to be repainted whole.
struct RepaintSpy final : juce::CachedComponentImage
{
    void paint (juce::Graphics&) override {}
    bool invalidateAll() override
    {
        ++wholeRepaints;
        return true;
    }
    bool invalidate (const juce::Rectangle<int>&) override { return true; }
    void releaseResources() override {}

    int wholeRepaints = 0;
};

// Pitch 120 is row 7: y 126 to 144 at zoom 1 and no scroll. At the default 0.15625 px per tick
// 640 ticks are 100 px and 256 ticks 40 px.
constexpr int gridTestPitch = 120;
constexpr float gridTestRowMiddle = 135.0f;
} // namespace roll_grid_test
} // namespace

using namespace roll_grid_test;

// The edges are the 10 px at each end, the left one winning on notes of 20 px or less; a press
// between notes is land and still names the grid's staff.
TEST (RollGridTest, APressIsClassifiedAsEdgeBodyOrLand)
{
    PianoRollRig rig;
    const auto wide = rig.phantom (1, 640, gridTestPitch, 256);      // x 100, 40 px
    const auto narrow = rig.phantom (2, 896, gridTestPitch, 128);    // x 300, 20 px
    auto gone = rig.written (3, 512, gridTestPitch, 256);            // x 400, 40 px
    gone.tree.setProperty (Note::deleteRequested, true, nullptr);
    rig.open (600, 200);
    ASSERT_EQ (rig.rollNoteOf (wide)->viewBounds(), juce::Rectangle<float> (100, 126, 40, 18));

    struct Case
    {
        float x;
        int kind;
        const Note* note;
    };
    const Case cases[] = {
        { 100.0f, RollHitResult::leftEdge, &wide },
        { 110.0f, RollHitResult::leftEdge, &wide },
        { 110.5f, RollHitResult::body, &wide },
        { 129.5f, RollHitResult::body, &wide },
        { 130.0f, RollHitResult::rightEdge, &wide },
        { 139.9f, RollHitResult::rightEdge, &wide },
        { 140.0f, RollHitResult::land, nullptr },
        { 50.0f, RollHitResult::land, nullptr },
        { 310.0f, RollHitResult::leftEdge, &narrow },
        { 310.5f, RollHitResult::rightEdge, &narrow },
        { 420.0f, RollHitResult::body, &gone },
    };

    for (const auto& c : cases)
    {
        const auto hit = rig.grid().classifyHit (c.x, gridTestRowMiddle);
        EXPECT_EQ (hit.kind, c.kind) << "x " << c.x;
        EXPECT_EQ (hit.note, c.note != nullptr ? rig.rollNoteOf (*c.note) : nullptr) << "x " << c.x;
        EXPECT_EQ (hit.staff.getId(), PianoRollRig::staffId) << "x " << c.x;
    }

    EXPECT_EQ (rig.grid().classifyHit (120.0f, 125.0f).kind, RollHitResult::land) << "the row above";
}

// Only a grid of 80 px or more puts rectangles outside its rows into the bands; 4.5 px from
// either edge is the limit.
TEST (RollGridTest, LandTypeOfARectangle)
{
    struct Case
    {
        juce::Rectangle<float> rect;
        int tall, low;
    };
    const Case cases[] = {
        { { 10, -10, 20, 10 }, 0, 1 },
        { { 10, 0, 20, 4 }, 0, 1 },
        { { 10, 0, 20, 4.5f }, 1, 1 },
        { { 10, 100, 20, 18 }, 1, 1 },
        { { 10, 195.5f, 20, 18 }, 1, 1 },
        { { 10, 196, 20, 18 }, 2, 1 },
        { { 10, 400, 20, 18 }, 2, 1 },
    };

    PianoRollRig tall, low;
    tall.open (400, 200);
    low.open (400, 60);
    ASSERT_EQ (low.grid().getHeight(), 60);

    for (const auto& c : cases)
    {
        EXPECT_EQ (tall.grid().getLandType (c.rect), c.tall) << c.rect.toString() << " in 200 px";
        EXPECT_EQ (low.grid().getLandType (c.rect), c.low) << c.rect.toString() << " in 60 px";
    }
}

// An appended NOTE gets a roll note painted and hit last; removing one removes only its roll
// note, and the others keep their identity and order, in the list and in the lane.
TEST (RollGridTest, RollNotesFollowTheNoteList)
{
    PianoRollRig rig;
    const auto a = rig.phantom (1, 0, 60, 256);
    const auto b = rig.written (1, 256, 62, 256);
    const auto c = rig.phantom (1, 512, 64, 256);
    rig.open (400, 200);

    const auto shown = [&]
    {
        std::vector<const void*> notes;
        for (auto& r : rig.grid().getRollNotes())
            notes.push_back (r.get());
        return notes;
    };
    const auto laneOrder = [&]
    {
        std::vector<const void*> elements;
        for (auto* e : rig.grid().getObjects())
            elements.push_back (dynamic_cast<RollNote*> (e));
        return elements;
    };
    auto* ra = rig.rollNoteOf (a);
    auto* rb = rig.rollNoteOf (b);
    auto* rc = rig.rollNoteOf (c);
    ASSERT_EQ (shown(), (std::vector<const void*> { ra, rb, rc }));

    // Over the first note, at the same place: the newcomer is on top.
    const auto d = rig.phantom (1, 0, 60, 256);
    auto* rd = rig.rollNoteOf (d);
    ASSERT_NE (rd, nullptr);
    EXPECT_EQ (shown(), (std::vector<const void*> { ra, rb, rc, rd }));
    EXPECT_EQ (laneOrder(), shown());
    EXPECT_EQ (rig.grid().classifyHit (20, rd->viewBounds().getCentreY()).note, rd);

    rig.staff.removeNote (b);
    EXPECT_EQ (shown(), (std::vector<const void*> { ra, rc, rd }));
    EXPECT_EQ (laneOrder(), shown());

    // A note put in the middle of the list is still new to the grid.
    auto e = Staff::createNote (2, 0, 67, 128, Note::Type::phantom);
    rig.staff.getNoteListSt().addChild (e.tree, 1, nullptr);
    EXPECT_EQ (shown(), (std::vector<const void*> { ra, rc, rd, rig.rollNoteOf (e) }));

    // Children that are not notes get no roll note.
    rig.staff.getNoteListSt().appendChild (juce::ValueTree ("SOMETHING"), nullptr);
    EXPECT_EQ (shown().size(), 4u);

    rig.staff.removeAllNotes();
    EXPECT_TRUE (shown().empty());
    EXPECT_TRUE (rig.grid().getObjects().empty());
}

// A staff without notes has no note list yet; the first note creates one and is shown.
TEST (RollGridTest, TheFirstNoteOfAnEmptyStaffIsShown)
{
    PianoRollRig rig;
    rig.open (400, 200);
    ASSERT_FALSE (rig.staff.getNoteListSt().isValid());

    const auto note = rig.phantom (1, 0, 60, 256);
    EXPECT_NE (rig.rollNoteOf (note), nullptr);
    EXPECT_EQ (rig.grid().getRollNotes().size(), 1u);
}

// The band selects what it meets; replace mode deselects the grid's other notes, add mode
// never deselects.
TEST (RollGridTest, SelectNotesWithinRect)
{
    for (const auto addMode : { false, true })
    {
        PianoRollRig rig;
        const auto left = rig.phantom (1, 0, gridTestPitch, 256);      // x 0 to 40
        const auto middle = rig.written (1, 512, gridTestPitch, 256);  // x 80 to 120
        const auto right = rig.phantom (2, 0, gridTestPitch, 256);     // x 160 to 200
        rig.open (400, 200);
        rig.noxara.getSelectionSvc().setSelected (left, true);
        rig.noxara.getSelectionSvc().setSelected (right, true);

        // Touching the right note's left edge is not meeting it.
        rig.grid().selectNotesWithinRect ({ 60, 130, 100, 5 }, addMode);

        EXPECT_TRUE (static_cast<bool> (middle.tree[Note::selected])) << "add mode " << addMode;
        EXPECT_EQ (static_cast<bool> (left.tree[Note::selected]), addMode) << "add mode " << addMode;
        EXPECT_EQ (static_cast<bool> (right.tree[Note::selected]), addMode) << "add mode " << addMode;
    }
}

// A wheel step is a fifth of the grid's height in document pixels, rounded half to even;
// Shift, Ctrl and sideways wheels leave the rows where they are.
TEST (RollGridTest, TheWheelScrollsTheRows)
{
    struct Case
    {
        const char* what;
        int height;
        double zoom;
        float deltaX, deltaY;
        juce::ModifierKeys mods;
        float expected;
    };
    const auto none = juce::ModifierKeys();
    const Case cases[] = {
        { "up", 200, 1.0, 0, 1, none, 460 },
        { "down", 200, 1.0, 0, -0.25f, none, 540 },
        { "zoom 2: 20 px", 200, 2.0, 0, -1, none, 520 },
        { "20.5 rounds to 20", 205, 2.0, 0, -1, none, 520 },
        { "21.5 rounds to 22", 215, 2.0, 0, -1, none, 522 },
        { "shift", 200, 1.0, 0, 1, juce::ModifierKeys (juce::ModifierKeys::shiftModifier), 500 },
        { "ctrl", 200, 1.0, 0, 1, juce::ModifierKeys (juce::ModifierKeys::ctrlModifier), 500 },
        { "sideways", 200, 1.0, 1, 0, none, 500 },
    };

    for (const auto& c : cases)
    {
        PianoRollRig rig;
        rig.setVerticalZoom (c.zoom);
        rig.open (400, c.height);
        rig.port().setScrollDocY (500);
        juce::MouseWheelDetails wheel {};
        wheel.deltaX = c.deltaX;
        wheel.deltaY = c.deltaY;

        rig.grid().mouseWheelMove (quill::test::makeMouseEvent (rig.grid(), { 50, 50 }, c.mods), wheel);
        EXPECT_EQ (rig.port().getScrollDocY(), c.expected) << c.what;
    }

    PianoRollRig top;
    top.open (400, 200);
    juce::MouseWheelDetails up {};
    up.deltaY = 1;
    top.grid().mouseWheelMove (quill::test::makeMouseEvent (top.grid(), { 50, 50 }, {}), up);
    EXPECT_EQ (top.port().getScrollDocY(), 0.0f) << "held at the top";
}

// Presses and releases reach any tool, the press with the hit under it; other tools get no
// drags.
TEST (RollGridTest, PressesAndReleasesReachTheTool)
{
    SpyTool tool;
    PianoRollRig rig;
    const auto note = rig.phantom (1, 640, gridTestPitch, 256);
    rig.open (400, 200, &tool);
    auto& grid = rig.grid();

    grid.mouseDown (quill::test::makeMouseEvent (grid, { 125, gridTestRowMiddle }));
    grid.mouseDrag (quill::test::makeMouseEvent (grid, { 150, gridTestRowMiddle }));
    grid.mouseUp (quill::test::makeMouseEvent (grid, { 150, 20 }));
    grid.mouseDown (quill::test::makeMouseEvent (grid, { 300, 20 }));

    ASSERT_EQ (tool.presses.size(), 2u);
    EXPECT_EQ (tool.presses[0].kind, RollHitResult::body);
    EXPECT_EQ (tool.presses[0].note, rig.rollNoteOf (note));
    EXPECT_EQ (tool.presses[1].kind, RollHitResult::land);
    EXPECT_EQ (tool.presses[1].staff.tree, rig.staff.tree);
    EXPECT_EQ (tool.pressedAt, juce::Point<float> (300, 20));
    EXPECT_EQ (tool.drags, 0);
    EXPECT_EQ (tool.releases, 1);
    EXPECT_EQ (tool.releasedAt, juce::Point<float> (150, 20));
    EXPECT_FALSE (grid.keyPressed (juce::KeyPress ('a'))) << "keys travel on";
}

// The whole grid repaints on any change of a note or of the snap settings, not on other
// changes of the staff.
TEST (RollGridTest, NoteAndSnapChangesRepaintTheGrid)
{
    PianoRollRig rig;
    auto note = rig.phantom (1, 0, 60, 256);
    rig.open (400, 200);
    auto* spy = new RepaintSpy();
    rig.grid().setCachedComponentImage (spy);

    note.tree.setProperty (Note::vel, 90, nullptr);
    EXPECT_GE (spy->wholeRepaints, 1) << "a NOTE property";
    spy->wholeRepaints = 0;
    rig.snap.tree.setProperty (SnapSettings::enabled, true, nullptr);
    EXPECT_GE (spy->wholeRepaints, 1) << "the snap settings";
    spy->wholeRepaints = 0;
    rig.staff.tree.setProperty (Staff::name, "Viola", nullptr);
    EXPECT_EQ (spy->wholeRepaints, 0) << "the staff's name";

    rig.grid().setCachedComponentImage (nullptr);
}

// Key rows, black-key rows, the off-view bands (80 px and more only), the bar at the score's
// end and the shade past it.
TEST (RollGridTest, PixelsOfTheBackground)
{
    // 80 % black over the background and over the bar-line grey, give or take a rounding step.
    const auto near = [] (juce::uint32 argb, juce::uint8 grey)
    {
        const juce::Colour c (argb);
        return c.getAlpha() == 255 && std::abs (c.getRed() - grey / 5) <= 1 && std::abs (c.getGreen() - grey / 5) <= 1
               && std::abs (c.getBlue() - grey / 5) <= 1;
    };

    for (const auto height : { 200, 80, 79 })
    {
        PianoRollRig rig;   // four 4/4 bars end at 640 px
        rig.open (800, height);
        // Rows from pitch 127 (G) down: F# 18 to 36, F 36 to 54, E 54 to 72 (a line on its top).
        const auto image = quill::test::paintComponent (rig.grid());
        const auto at = [&] (int x, int y) { return quill::test::argbAt (image, x, y); };
        const auto banded = height >= RollGrid::minBandHeight;

        EXPECT_EQ (at (55, 45), 0xffe6e6e6u) << height;
        EXPECT_EQ (at (55, 27), 0xffaca1b2u) << height;
        EXPECT_EQ (at (55, height - 1) == 0xff000000u, banded) << height;
        EXPECT_EQ (at (55, 4) == 0xff000000u, banded) << height;
        EXPECT_TRUE (near (at (640, 45), 0x66)) << "the score's end, under the shade, " << height;
        EXPECT_TRUE (near (at (641, 45), 0x66)) << height;
        EXPECT_TRUE (near (at (642, 45), 0xe6)) << height;
        EXPECT_TRUE (near (at (700, 45), 0xe6)) << height;
        EXPECT_TRUE (near (at (799, 45), 0xe6)) << height;
        EXPECT_EQ (at (639, 45), 0xffe6e6e6u) << height;
    }
}
// A paint through a narrow clip (a play-line strip, a dirty region) draws in it exactly what a
// paint of the whole grid draws there: notes that only reach into the clip from far left, that
// have no length, that sound away from where they are written (and show their written head
// there) or are being dragged elsewhere; and again once a bar before them changes its length.
TEST (RollGridTest, AClippedPaintShowsWhatTheWholePaintShowsThere)
{
    PianoRollRig rig;   // 4/4 bars of 160 px; rows of 18 px from pitch 127 down
    rig.phantom (1, 0, 125, 3000);   // 0 to 469 px
    rig.phantom (3, 0, 124, 0);      // 320 px, 3 px wide
    auto shifted = rig.written (1, 0, 122, 256);
    shifted.setSoundDeltaAndUseFromPos (900);   // sounds at 140 px, its head marker at 0 to 40
    auto dragged = rig.written (4, 0, 120, 256);
    rig.phantom (2, 0, 123, 64);     // 160 to 170 px
    rig.phantom (2, 400, 123, 64);   // 222.5 to 232.5 px
    rig.open (700, 200);
    dragged.beginPreview();
    dragged.updatePreview (2, 512, 128);   // 240 to 260 px

    auto& grid = rig.grid();
    const auto whole = [&] { return quill::test::paintToImage (700, 200, [&] (juce::Graphics& g) { grid.paint (g); }); };
    const juce::Rectangle<int> clips[] = { { 236, 0, 2, 200 }, { 318, 0, 4, 200 }, { 138, 0, 6, 200 },
                                           { 10, 0, 10, 200 },  { 171, 0, 2, 200 }, { 0, 0, 700, 200 },
                                           { 80, 0, 2, 200 },   { 464, 0, 30, 200 } };

    for (const auto barOneLength : { 1024, 512 })
    {
        rig.noxara.getScore().setBarLength (1, barOneLength);
        const auto expected = whole();

        for (const auto& clip : clips)
        {
            const auto clipped = quill::test::paintToImage (700, 200, [&] (juce::Graphics& g)
            {
                g.reduceClipRegion (clip);
                grid.paint (g);
            });
            int differing = 0;

            // The renderer rounds shapes cut by a clip a few levels differently along the cut;
            // a note left out or drawn elsewhere differs by far more.
            for (int y = clip.getY(); y < clip.getBottom(); ++y)
                for (int x = clip.getX(); x < clip.getRight(); ++x)
                {
                    const juce::Colour p (quill::test::argbAt (clipped, x, y));
                    const juce::Colour q (quill::test::argbAt (expected, x, y));
                    const auto off = std::max ({ std::abs (p.getRed() - q.getRed()), std::abs (p.getGreen() - q.getGreen()),
                                                 std::abs (p.getBlue() - q.getBlue()), std::abs (p.getAlpha() - q.getAlpha()) });
                    const auto alongCut = x == clip.getX() || x == clip.getRight() - 1;
                    differing += off > 3 || (off > 0 && ! alongCut) ? 1 : 0;
                }

            EXPECT_EQ (differing, 0) << "bar 1 of " << barOneLength << ", clip " << clip.toString();
        }
    }
}
} // namespace nox::roll
