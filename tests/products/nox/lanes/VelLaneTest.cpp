// The velocity lane without a window: heights to velocities, which sticks a point hits, which
// notes of a chord a stroke may change, where the value tag goes, and what painting puts where.
#include "products/nox/lanes/VelLane.h"
#include "support/FakeNoxara.h"
#include "support/Pixels.h"
#include "support/ScoreBuilder.h"

#include <gtest/gtest.h>

#include <functional>

namespace nox::ve
{
namespace
{
namespace vel_lane_test
{
using quill::test::ScoreBuilder;

// Four 4/4 bars at 0.25 px per tick (bar b starts at x = 256 (b - 1)), staff 1. In the
// default 127-px lane a stick is as many pixels high as its velocity.
struct VelRig
{
    explicit VelRig (int height = 127)
    {
        builder.bars (4, 4, 4);
        builder.staff (1, "Violin");
        camera.tree.setProperty (CameraState::zoomX, 0.25, nullptr);
        lane = std::make_unique<VelLane> (Staff (noxara.getScore().getStaff (1)), LaneContext (noxara.getScore(), camera, snap),
                                          noxara);
        lane->setSize (1024, height);
    }

    // A written note whose playback velocity is in use.
    Note written (int bar, int pos, int soundVel, bool selected = false)
    {
        auto note = builder.note (1, bar, pos, 60, 256);
        note.tree.setProperty (Note::soundVel, soundVel, nullptr);
        note.tree.setProperty (Note::useSoundVel, true, nullptr);
        note.tree.setProperty (Note::selected, selected, nullptr);
        return note;
    }

    Note phantom (int bar, int pos, int vel, bool selected = false)
    {
        auto note = builder.phantomNote (1, bar, pos, 64, 256);
        note.tree.setProperty (Note::vel, vel, nullptr);
        note.tree.setProperty (Note::selected, selected, nullptr);
        return note;
    }

    quill::test::FakeNoxara noxara;
    ScoreBuilder builder { noxara.getScore() };
    CameraState camera { juce::ValueTree (CameraState::CAMERA_STATE) };
    SnapSettings snap { juce::ValueTree (SnapSettings::SNAP_SETTINGS) };
    std::unique_ptr<VelLane> lane;
};

// Each group of the hit map as "tick:pitch,pitch".
juce::StringArray groups (const std::map<int, std::vector<juce::ValueTree>>& found)
{
    juce::StringArray list;
    for (const auto& [tick, notes] : found)
    {
        juce::StringArray pitches;
        for (const auto& n : notes)
            pitches.add (n[Note::pitch].toString());
        list.add (juce::String (tick) + ":" + pitches.joinIntoString (","));
    }
    return list;
}

bool isNear (juce::Colour a, juce::Colour b, int tolerance = 3)
{
    return std::abs (a.getRed() - b.getRed()) <= tolerance && std::abs (a.getGreen() - b.getGreen()) <= tolerance
           && std::abs (a.getBlue() - b.getBlue()) <= tolerance;
}
} // namespace vel_lane_test
} // namespace

using namespace vel_lane_test;

TEST (VelLaneTest, RowsToVelocities)
{
    struct Case
    {
        int height, y, value;
    };
    const Case cases[] = {
        { 127, 0, 127 },   { 127, 127, 0 },   { 127, -5, 127 }, { 127, 200, 0 },
        { 127, 27, 100 },  // the top of a 100 stick reads 100 again
        { 254, 1, 127 },   // 0.5 rows: the tie goes to the even row 0
        { 254, 3, 125 },   // 1.5 rows: to row 2
        { 254, 5, 125 },   // 2.5 rows: to row 2 as well
        { 0, 10, 0 },      // a lane without height: no rows, and no division by zero
    };
    for (const auto& c : cases)
    {
        VelRig rig (c.height);
        EXPECT_EQ (rig.lane->viewYToVal (c.y), c.value) << "height " << c.height << ", y " << c.y;
    }
}

TEST (VelLaneTest, SticksStandWhereTheNotesSoundAndAreHitTwentyPixelsWide)
{
    VelRig rig;
    auto shifted = rig.builder.note (1, 2, 0, 50, 256); // written at 2:0, sounding 128 ticks later
    shifted.tree.setProperty (Note::soundDelta, 128, nullptr);
    shifted.tree.setProperty (Note::useSoundDelta, true, nullptr);
    auto moved = rig.phantom (2, 64, 90);
    moved.tree.setProperty (Note::soundDelta, 512, nullptr); // a phantom note plays where it is
    rig.builder.note (1, 2, 128, 51, 256);                   // shares its tick with the shifted one
    rig.phantom (1, 0, 90);

    EXPECT_EQ (rig.lane->getRollNoteGlobalPos (shifted), 1024 + 128);
    EXPECT_EQ (rig.lane->getRollNoteGlobalPos (moved), 1024 + 64);

    // Sticks at x 256 + 16 (tick 1088) and 256 + 32 (tick 1152, two notes), and 0.
    struct Case
    {
        float x;
        std::vector<const char*> groups;
        int hitKind, hitTick;
    };
    const Case cases[] = {
        { 271.9f, {}, VelLane::Hit::none, 0 },
        { 272.0f, { "1088:64" }, VelLane::Hit::stick, 1088 },
        { 290.0f, { "1088:64", "1152:50,51" }, VelLane::Hit::stick, 1152 }, // the list's first note hit
        { 292.0f, { "1088:64", "1152:50,51" }, VelLane::Hit::stick, 1152 }, // stick x + 20 hits
        { 293.0f, { "1152:50,51" }, VelLane::Hit::stick, 1152 },            // + 21 misses
        { 309.0f, {}, VelLane::Hit::none, 0 },
        { 0.0f, { "0:64" }, VelLane::Hit::stick, 0 },
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.x);
        EXPECT_EQ (groups (rig.lane->findNotesAtViewX (c.x)), juce::StringArray (c.groups.data(), (int) c.groups.size()));
        const auto hit = rig.lane->classifyHit (c.x, 500.0f);
        EXPECT_EQ (hit.kind, c.hitKind);
        EXPECT_EQ (hit.tick, c.hitTick);
    }
}

TEST (VelLaneTest, WhereSomeNotesOfAPositionAreSelectedOnlyThoseChange)
{
    VelRig rig;
    const auto a = rig.written (2, 0, 10);
    const auto b = rig.written (2, 0, 20, true);
    const auto c = rig.phantom (2, 0, 30);
    const auto alone = rig.written (3, 0, 40);

    auto map = rig.lane->buildPositionSelectionMap();
    ASSERT_EQ (map.size(), 2u);
    EXPECT_EQ (map[1024].count, 3);
    EXPECT_EQ (map[1024].selectedCount, 1);
    EXPECT_EQ (map[2048].count, 1);
    EXPECT_EQ (map[2048].selectedCount, 0);

    EXPECT_FALSE (VelLane::shouldApplyVelocityToNote (a, map[1024]));
    EXPECT_TRUE (VelLane::shouldApplyVelocityToNote (b, map[1024]));
    EXPECT_FALSE (VelLane::shouldApplyVelocityToNote (c, map[1024]));
    EXPECT_TRUE (VelLane::shouldApplyVelocityToNote (alone, map[2048]));
    // With none selected every note of the position changes.
    for (const auto& n : { a, c })
        EXPECT_TRUE (VelLane::shouldApplyVelocityToNote (n, PositionSelectionState { 3, 0 }));
}

TEST (VelLaneTest, TheTagStandsOverItsValueAndStaysInsideTheLane)
{
    struct Case
    {
        const char* what;
        Poser poser;
        int value;
        juce::Rectangle<float> bounds;
    };
    const Case cases[] = {
        { "127 has tag y 0: drawn 16 px below its point", { 2, 512 }, 127, { 372, 16, 24, 16 } },
        { "0 at tag y 42", { 2, 512 }, 0, { 372, 26, 24, 16 } },
        { "64 at tag y 20.8, above it", { 2, 512 }, 64, { 372, 5, 24, 16 } },
        { "at the score's start, 100 at tag y 8.9: below its point, moved right into the lane", { 1, 0 }, 100, { 0, 25, 24, 16 } },
        { "at the lane's right end: moved left into it", { 4, 1024 }, 0, { 1000, 26, 24, 16 } },
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.what);
        VelRig rig (60);
        EXPECT_TRUE (rig.lane->getTag().viewBounds().isEmpty()) << "hidden until shown";
        rig.lane->showTag (c.poser, c.value);
        EXPECT_EQ (rig.lane->getTag().getLabel(), juce::String (c.value));
        EXPECT_EQ (rig.lane->getTag().viewBounds(), c.bounds);
        rig.lane->hideTag();
        EXPECT_TRUE (rig.lane->getTag().viewBounds().isEmpty());
    }
}

TEST (VelLaneTest, PaintingSticksDashesAndTheTag)
{
    VelRig rig;
    rig.written (1, 64, 100);            // x 16, body rows 27..126
    rig.phantom (1, 512, 60);            // x 128, rows 67..126
    rig.written (2, 64, 80, true);       // x 272, selected
    rig.phantom (2, 512, 100);           // x 384: a chord of two, both half-alpha pink
    rig.written (2, 512, 50);
    auto plain = rig.builder.note (1, 3, 64, 60, 256); // x 528: the score's own velocity
    plain.tree.setProperty (Note::soundVel, 120, nullptr);
    rig.lane->showTag ({ 4, 0 }, 127);   // over x 768, below the top

    const auto image = quill::test::paintComponent (*rig.lane, juce::Colours::white);
    quill::test::saveArtifact (image, "velocity-lane-probes");
    const auto at = [&image] (int x, int y) { return image.getPixelAt (x, y); };
    const juce::Colour shade (0xff666666); // the lane's 0x99000000 over white
    const juce::Colour pink (VelLane::writtenColour);

    EXPECT_EQ (at (20, 80).getARGB(), VelLane::writtenColour);
    EXPECT_EQ (at (16, 80).getARGB(), 0xff000000u) << "the outline";
    EXPECT_TRUE (isNear (at (20, 24), shade)) << "nothing above velocity 100";
    EXPECT_EQ (at (132, 100).getARGB(), VelLane::phantomColour);
    EXPECT_TRUE (isNear (at (132, 60), shade));
    EXPECT_EQ (at (272, 100).getARGB(), 0xff3fa9f5u) << "the selection outline";

    // Each half-alpha body lets its own shadow (0x33000000, one pixel down and right) show through.
    const juce::Colour shadow (0x33000000);
    const auto once = shade.overlaidWith (shadow).overlaidWith (pink.withAlpha (0.5f));
    const auto twice = once.overlaidWith (shadow).overlaidWith (pink.withAlpha (0.5f));
    EXPECT_TRUE (isNear (at (388, 50), once)) << "above the 50 only the phantom 100, in half-alpha pink";
    EXPECT_TRUE (isNear (at (388, 110), twice)) << "the later stick over the earlier";

    // The dashed line at x 533 from the height of 50 (row 77) down, whatever soundVel says.
    const auto lit = [] (juce::Colour c) { return c.getRed() > 0x80; };
    EXPECT_EQ (quill::test::countPixels (image, { 528, 1, 12, 75 }, lit), 0);
    const auto dashRows = quill::test::countPixels (image, { 532, 77, 2, 50 }, lit);
    EXPECT_GT (dashRows, 30);
    EXPECT_LT (dashRows, 70) << "dashes, not a solid line";

    // The tag: a light box with the dark label, 16 px below the top of the lane.
    const auto light = quill::test::countPixels (image, { 756, 16, 24, 16 }, [] (juce::Colour c) { return c.getRed() > 0xb0; });
    const auto text = quill::test::countPixels (image, { 756, 16, 24, 16 }, [] (juce::Colour c) { return c.getRed() < 0x50; });
    EXPECT_GT (light, 150);
    EXPECT_GT (text, 8);
    EXPECT_TRUE (isNear (at (770, 10), shade));

    EXPECT_EQ (at (600, 0).getARGB(), 0xff000000u) << "the line along the top";
}

// A paint through a narrow clip (a play-line strip, a dirty region) draws in it exactly what a
// paint of the whole lane draws there: sticks and dashes cut by the clip's edges, a shadow
// reaching in from a stick left of it, a chord's half-alpha sticks, a stick standing where its
// note sounds rather than where it is written; and again after each change a lane must follow
// (the lane is not built anew, so whatever it keeps between paints must follow too).
TEST (VelLaneTest, AClippedPaintShowsWhatTheWholePaintShowsThere)
{
    VelRig rig;
    rig.written (1, 64, 100);                             // x 16
    auto shifted = rig.written (1, 0, 70);                // written at 0, sounds at x 225
    shifted.tree.setProperty (Note::soundDelta, 900, nullptr);
    shifted.tree.setProperty (Note::useSoundDelta, true, nullptr);
    auto plain = rig.builder.note (1, 2, 0, 60, 4000);    // a dashed line at x 261, a long note
    rig.phantom (2, 512, 100);                            // x 384: a chord of two
    auto chordNote = rig.written (2, 512, 50);
    auto lone = rig.phantom (3, 64, 90);                  // x 528
    rig.written (4, 0, 30, true);                         // x 768, selected

    auto& lane = *rig.lane;
    // A lane built afresh keeps nothing from earlier paints: painted whole, it is what the
    // long-lived lane must show.
    const auto freshWhole = [&] {
        VelLane fresh (Staff (rig.noxara.getScore().getStaff (1)), LaneContext (rig.noxara.getScore(), rig.camera, rig.snap),
                       rig.noxara);
        fresh.setSize (lane.getWidth(), lane.getHeight());
        return quill::test::paintToImage (1024, 127, [&] (juce::Graphics& g) { fresh.paint (g); });
    };
    const juce::Rectangle<int> clips[] = {
        { 382, 0, 4, 127 },  { 390, 0, 6, 127 }, { 394, 0, 2, 127 }, { 260, 0, 2, 127 }, { 262, 40, 1, 87 },
        { 224, 0, 3, 127 },  { 20, 0, 2, 127 },  { 526, 60, 8, 30 }, { 600, 0, 20, 127 }, { 0, 0, 1024, 127 },
        { 770, 0, 4, 127 },  { 510, 0, 4, 127 }, { 120, 0, 3, 127 }, { 404, 0, 5, 127 },  { 250, 0, 9, 127 },
    };

    struct Change
    {
        const char* what;
        std::function<void()> apply;
    };
    const Change changes[] = {
        { "as built", [] {} },
        { "a note moved", [&] { lone.tree.setProperty (Note::pos, 0, nullptr); } },                       // to x 512
        { "a note moved out of its chord", [&] { chordNote.tree.setProperty (Note::pos, 600, nullptr); } }, // to x 406
        { "a dashed note given its playback velocity", [&] {
             plain.tree.setProperty (Note::soundVel, 40, nullptr);
             plain.tree.setProperty (Note::useSoundVel, true, nullptr);
         } },
        { "the first bar shortened", [&] { rig.noxara.getScore().setBarLength (1, 512); } }, // later sticks 128 px left
        { "a note added", [&] { rig.phantom (3, 200, 64); } },
        { "a note removed", [&] { plain.tree.getParent().removeChild (plain.tree, nullptr); } },
        { "a note selected", [&] { shifted.tree.setProperty (Note::selected, true, nullptr); } },
        { "a velocity changed as a stroke does", [&] { shifted.tree.setProperty (Note::soundVel, 127, nullptr); } },
    };

    for (const auto& change : changes)
    {
        change.apply();
        const auto expected = freshWhole();

        for (const auto& clip : clips)
        {
            const auto clipped = quill::test::paintToImage (1024, 127, [&] (juce::Graphics& g) {
                g.reduceClipRegion (clip);
                lane.paint (g);
            });
            EXPECT_EQ (quill::test::countClippedPixelsUnlikeWhole (clipped, expected, clip), 0) << change.what << ", clip " << clip.toString();
        }
    }
}

// Notes that play the score's own velocity show exactly the dashed lines the graphics context
// draws for them one by one in note order, however close the lines stand: a chord's line
// painted once per note, lines one to three pixels apart, at whole and fractional x and
// heights, in and out of tick order.
TEST (VelLaneTest, DashedLinesAreTheGraphicsContextsOwn)
{
    struct Case
    {
        const char* what;
        std::vector<int> ticks;
    };
    const Case cases[] = {
        { "a chord of three on one line", { 400, 400, 400 } },
        { "four lines about a pixel apart", { 400, 404, 408, 412 } },
        { "lines about two pixels apart", { 400, 408, 416, 424, 432 } },
        { "lines two pixels apart, some on pixel edges", { 402, 410, 418, 426 } },
        { "lines about three pixels apart, between chords", { 401, 413, 413, 425, 437, 437 } },
        { "out of tick order", { 600, 400, 596, 404, 600 } },
        { "far apart", { 100, 900, 1700 } },
    };
    for (const auto height : { 127, 93 })
        for (const auto zoom : { 0.25, 0.3 })
            for (const auto& c : cases)
            {
                SCOPED_TRACE (juce::String (c.what) + ", height " + juce::String (height) + ", zoom " + juce::String (zoom));
                VelRig rig (height);
                rig.camera.tree.setProperty (CameraState::zoomX, zoom, nullptr);
                auto expected = quill::test::paintComponent (*rig.lane, juce::Colours::white);
                auto pitch = 60;
                for (const auto tick : c.ticks)
                    rig.builder.note (1, 1 + tick / 1024, tick % 1024, pitch++, 64);
                const auto painted = quill::test::paintComponent (*rig.lane, juce::Colours::white);

                {
                    juce::Graphics g (expected);
                    const auto h = static_cast<float> (height);
                    const auto top = h - h * 50.0f / 127.0f;
                    const float dashes[] = { 4.0f, 4.0f };
                    g.setColour (juce::Colour (0xffcccccc));
                    for (const auto tick : c.ticks)
                    {
                        const auto lineX = rig.lane->tickPositionToViewX (tick) + 5.0f;
                        g.drawDashedLine ({ lineX, top, lineX, h }, dashes, 2, 1.0f);
                    }
                }

                int differing = 0;
                for (int y = 0; y < height; ++y)
                    for (int x = 0; x < 1024; ++x)
                        differing += quill::test::argbAt (painted, x, y) != quill::test::argbAt (expected, x, y) ? 1 : 0;
                EXPECT_EQ (differing, 0);
            }
}
} // namespace nox::ve
