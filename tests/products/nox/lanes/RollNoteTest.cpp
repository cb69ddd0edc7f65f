// Drawn notes: where they stand (sounding place, preview, off-view markers), how they are
// coloured and marked, their debugging texts, and their weak references.
#include "products/nox/lanes/RollNote.h"
#include "products/nox/model/NotePreviewInfo.h"
#include "support/PianoRollRig.h"
#include "support/Pixels.h"

#include <gtest/gtest.h>

namespace nox::roll
{
namespace
{
namespace roll_note_test
{
using quill::test::PianoRollRig;

// The note painted alone on a transparent image the size of its grid.
juce::Image paintAlone (PianoRollRig& rig, const Note& note)
{
    auto* rollNote = rig.rollNoteOf (note);
    return quill::test::paintToImage (rig.grid().getWidth(), rig.grid().getHeight(),
                                      [&] (juce::Graphics& g) { rollNote->paint (g); });
}

// Channels within one step of each other (the image keeps premultiplied colours).
bool roughlyEqual (juce::Colour a, juce::Colour b)
{
    const auto near = [] (int x, int y) { return std::abs (x - y) <= 1; };
    return near (a.getAlpha(), b.getAlpha()) && near (a.getRed(), b.getRed()) && near (a.getGreen(), b.getGreen())
           && near (a.getBlue(), b.getBlue());
}
} // namespace roll_note_test
} // namespace

using namespace roll_note_test;

// At 0.15625 px per tick and zoom 1 with no scroll: x and width from the sounding place and
// length of a written note, the own ones of a phantom note, the preview while dragged; each
// bound rounded half to even, the width never below 3.
TEST (RollNoteTest, BoundsOnTheRoll)
{
    struct Case
    {
        const char* what;
        std::function<Note (PianoRollRig&)> make;
        juce::Rectangle<float> expected;
    };
    const Case cases[] = {
        { "phantom", [] (PianoRollRig& r) { return r.phantom (2, 256, 60, 512); }, { 200, 1206, 80, 18 } },
        { "one tick", [] (PianoRollRig& r) { return r.phantom (1, 0, 127, 1); }, { 0, 0, 3, 18 } },
        { "x 2.5 to 2", [] (PianoRollRig& r) { return r.phantom (1, 16, 127, 256); }, { 2, 0, 40, 18 } },
        { "x 7.5 to 8", [] (PianoRollRig& r) { return r.phantom (1, 48, 127, 256); }, { 8, 0, 40, 18 } },
        { "width 2.5 to 3", [] (PianoRollRig& r) { return r.phantom (1, 0, 127, 16); }, { 0, 0, 3, 18 } },
        { "width 7.5 to 8", [] (PianoRollRig& r) { return r.phantom (1, 0, 127, 48); }, { 0, 0, 8, 18 } },
        { "width 12.5 to 12", [] (PianoRollRig& r) { return r.phantom (1, 0, 127, 80); }, { 0, 0, 12, 18 } },
        { "no pitch: row 127", [] (PianoRollRig& r)
          {
              auto n = r.phantom (1, 0, 60, 256);
              n.tree.removeProperty (Note::pitch, nullptr);
              return n;
          }, { 0, 2286, 40, 18 } },
        { "written, sound shifted 256 and longer", [] (PianoRollRig& r)
          {
              auto n = r.written (1, 0, 127, 256);
              n.setSoundDeltaAndUseFromPos (256);
              n.setSoundDurAndUse (512);
              return n;
          }, { 40, 0, 80, 18 } },
        { "written triplet: sound ticks scaled", [] (PianoRollRig& r)
          {
              auto n = r.written (1, 0, 127, 256);
              n.tree.setProperty (Note::hasTuplet, true, nullptr);
              n.tree.setProperty (Note::tupletLeftNumber, 3, nullptr);
              n.tree.setProperty (Note::tupletRightNumber, 2, nullptr);
              return n;
          }, { 0, 0, 27, 18 } },
        { "preview", [] (PianoRollRig& r)
          {
              auto n = r.phantom (1, 0, 127, 256);
              n.beginPreview();
              n.updatePreview (3, 128, 1024);
              return n;
          }, { 340, 0, 160, 18 } },
        { "preview past its bar", [] (PianoRollRig& r)
          {
              auto n = r.phantom (1, 0, 127, 256);
              n.beginPreview();
              n.updatePreview (1, 1280, 256);
              return n;
          }, { 200, 0, 40, 18 } },
    };

    for (const auto& c : cases)
    {
        PianoRollRig rig;
        const auto note = c.make (rig);
        rig.open (800, 3000);
        EXPECT_EQ (rig.rollNoteOf (note)->viewBounds(), c.expected) << c.what;
    }
}

// Row tops and heights follow the port's zoom and scroll, rounded half to even.
TEST (RollNoteTest, RowsFollowZoomAndScroll)
{
    struct Case
    {
        double zoom;
        float scroll;
        int pitch;
        float y, height;
    };
    const Case cases[] = {
        { 0.75, 0, 126, 14, 14 },     // 13.5 both
        { 1.25, 0, 126, 22, 22 },     // 22.5 both
        { 1.0, 100.5f, 121, 8, 18 },  // 108 − 100.5 = 7.5
        { 1.0, 101.5f, 121, 6, 18 },  // 6.5
    };

    for (const auto& c : cases)
    {
        PianoRollRig rig;
        const auto note = rig.phantom (1, 0, c.pitch, 256);
        rig.setVerticalZoom (c.zoom);
        rig.open (400, 200);
        rig.port().setScrollDocY (c.scroll);
        const auto bounds = rig.rollNoteOf (note)->viewBounds();
        EXPECT_EQ (bounds.getY(), c.y) << c.zoom << " " << c.scroll;
        EXPECT_EQ (bounds.getHeight(), c.height) << c.zoom << " " << c.scroll;
    }
}

// In a grid of 80 px and more a note above the rows shown is a 4-px marker at y 2, one below
// at height − 6, at its own time; in a lower grid it keeps its place outside the component.
TEST (RollNoteTest, NotesOutsideTheRowsBecomeMarkers)
{
    for (const auto height : { 200, 60 })
    {
        PianoRollRig rig;
        const auto above = rig.phantom (1, 640, 127, 256);
        const auto below = rig.phantom (1, 0, 0, 256);
        const auto inside = rig.phantom (1, 256, 70, 256);
        rig.open (400, height);
        rig.port().setScrollDocY (1000);   // rows 1000 to 1000 + height; pitch 70 is row 57 at 1026

        const auto tall = height >= RollGrid::minBandHeight;
        EXPECT_EQ (rig.rollNoteOf (above)->viewBounds(),
                   tall ? juce::Rectangle<float> (100, 2, 40, 4) : juce::Rectangle<float> (100, -1000, 40, 18));
        EXPECT_EQ (rig.rollNoteOf (below)->viewBounds(),
                   tall ? juce::Rectangle<float> (0, 194, 40, 4) : juce::Rectangle<float> (0, 1286, 40, 18));
        EXPECT_EQ (rig.rollNoteOf (inside)->viewBounds(), juce::Rectangle<float> (40, 26, 40, 18));
        EXPECT_EQ (rig.rollNoteOf (above)->getOriginalViewBounds(), juce::Rectangle<float> (100, -1000, 40, 18));

        if (tall)
        {
            EXPECT_EQ (rig.grid().classifyHit (120, 3).note, rig.rollNoteOf (above)) << "clickable in the band";
            EXPECT_EQ (rig.grid().classifyHit (20, 196).note, rig.rollNoteOf (below));

            // A rounded marker in the note's fill, without outline or label.
            const auto image = paintAlone (rig, above);
            const auto marker = image.getPixelAt (120, 3);
            EXPECT_NEAR (marker.getAlpha(), 128, 1);
            EXPECT_NEAR (marker.getHue(), 1.0f / 3.0f, 0.015f) << "green";
            EXPECT_NEAR (marker.getLightness(), 0.6228f, 0.015f) << "shaded as velocity 64";
            EXPECT_EQ (quill::test::countPixels (image, { 0, 7, 400, 193 }, [] (juce::Colour c) { return c.getAlpha() > 0; }), 0);
        }
    }
}

// The body's lightness comes from the playback velocity only while it is in use (64
// otherwise): 0.35 at 127 up to 0.90 at 0. Phantom notes are dark green at half alpha,
// whatever their `vel`.
TEST (RollNoteTest, FillColourFollowsThePlaybackVelocity)
{
    struct Case
    {
        const char* what;
        bool phantom;
        std::optional<bool> useSoundVel;
        int soundVel, vel;
        float lightness;
    };
    const Case cases[] = {
        { "no useSoundVel", false, std::nullopt, 127, 0, 0.6228f },
        { "useSoundVel false", false, false, 127, 0, 0.6228f },
        { "useSoundVel 127", false, true, 127, 0, 0.35f },
        { "useSoundVel 0", false, true, 0, 0, 0.90f },
        { "phantom vel 127", true, std::nullopt, 0, 127, 0.6228f },
        { "phantom vel 1", true, std::nullopt, 0, 1, 0.6228f },
    };

    for (const auto& c : cases)
    {
        PianoRollRig rig;
        auto note = c.phantom ? rig.phantom (1, 0, 127, 512) : rig.written (1, 0, 127, 512);
        note.tree.setProperty (Note::soundVel, c.soundVel, nullptr);
        note.tree.setProperty (Note::vel, c.vel, nullptr);
        if (c.useSoundVel.has_value())
            note.tree.setProperty (Note::useSoundVel, *c.useSoundVel, nullptr);
        rig.open (400, 200);

        const auto base = c.phantom ? juce::Colour (0xff003300) : rig.grid().getTrackStyle().backgroundColor;
        const auto body = paintAlone (rig, note).getPixelAt (70, 12);   // right of the label, below the top line
        EXPECT_NEAR (body.getLightness(), c.lightness, 0.015f) << c.what;
        EXPECT_NEAR (body.getHue(), base.getHue(), 0.015f) << c.what;
        EXPECT_EQ (body.getAlpha(), c.phantom ? 128 : 255) << c.what;
    }
}

// The outline, selection frame and overlay, preview colours, the written-head marker, and
// nothing at all while a delete is pending.
TEST (RollNoteTest, MarksOfSelectionPreviewAndShiftedSound)
{
    PianoRollRig rig;
    auto plain = rig.written (1, 0, 120, 512);      // x 0 to 80, row y 126
    auto selected = rig.written (2, 0, 120, 512);   // x 160 to 240
    auto shifted = rig.written (3, 0, 120, 256);    // written x 320, sounding 40 px later
    auto dragged = rig.phantom (4, 0, 120, 512);    // x 480; the preview moves it 40 px on
    auto gone = rig.written (1, 0, 115, 512);       // row y 216
    selected.tree.setProperty (Note::selected, true, nullptr);
    shifted.setSoundDeltaAndUseFromPos (256);
    dragged.beginPreview();
    dragged.updatePreview (4, 256, 512);
    gone.tree.setProperty (Note::deleteRequested, true, nullptr);
    rig.open (800, 300);

    const auto image = quill::test::paintToImage (800, 300, [&] (juce::Graphics& g)
    {
        for (auto& r : rig.grid().getRollNotes())
            r->paint (g);
    });
    const auto at = [&] (int x, int y) { return image.getPixelAt (x, y); };
    const auto selection = juce::Colour (RollNote::selectionColour);

    EXPECT_EQ (at (0, 135).getARGB(), 0xcc000000u) << "outline";
    EXPECT_EQ (at (159, 135).getARGB(), selection.getARGB()) << "the frame runs a pixel outside";
    EXPECT_TRUE (roughlyEqual (at (161, 135), selection.overlaidWith (juce::Colour (RollNote::selectionOverlayColour))))
        << "frame under the overlay";
    EXPECT_EQ (at (520, 135).getARGB(), 0xff00ff00u) << "the preview's outline, at the preview's place";
    EXPECT_EQ (at (500, 135).getAlpha(), 0) << "nothing left at the note's own place";

    // The written head: a 4-px bar across the middle of the row at the written place.
    EXPECT_EQ (at (330, 135).getARGB(), 0x66000000u);
    EXPECT_EQ (at (330, 131).getAlpha(), 0);
    EXPECT_EQ (at (330, 138).getAlpha(), 0);
    EXPECT_EQ (at (380, 130).getAlpha(), 255) << "the sounding body, 360 to 400";

    const auto rowOfGone = rig.rollNoteOf (gone)->viewBounds().toNearestInt();
    EXPECT_EQ (quill::test::countPixels (image, rowOfGone, [] (juce::Colour c) { return c.getAlpha() > 0; }), 0);
}

// The debugging texts of a phantom and of a written note.
TEST (RollNoteTest, DebugTexts)
{
    PianoRollRig rig;
    auto phantom = rig.phantom (3, 256, 60, 128);
    auto written = rig.written (1, 0, 60, 256);
    auto shifted = rig.written (1, 0, 62, 256);
    shifted.setSoundDurAndUse (300);
    shifted.setSoundDeltaAndUseFromPos (-16);
    shifted.beginPreview();
    rig.open (400, 200);

    EXPECT_EQ (rig.rollNoteOf (phantom)->getDebugInfo(), "3.256 | Idf:3.256");
    EXPECT_EQ (rig.rollNoteOf (written)->getDebugInfo(), "W:d256sd=256Ndlt=0Nprev=0");
    EXPECT_EQ (rig.rollNoteOf (shifted)->getDebugInfo(), "W:d256sd=300Ydlt=-16Yprev=1");
}

// The element's tick place follows the written place and length; a roll note removed with its
// NOTE leaves a tool's weak reference empty.
TEST (RollNoteTest, TicksFollowTheNoteAndWeakReferencesEmpty)
{
    PianoRollRig rig;
    auto note = rig.phantom (2, 100, 60, 256);
    rig.open (400, 200);
    auto* rollNote = rig.rollNoteOf (note);
    EXPECT_EQ (rollNote->tickPos, 1124);
    EXPECT_EQ (rollNote->tickLength, 256);

    note.tree.setProperty (Note::pos, 200, nullptr);
    note.tree.setProperty (Note::dur, 64, nullptr);
    EXPECT_EQ (rollNote->tickPos, 1224);
    EXPECT_EQ (rollNote->tickLength, 64);

    juce::WeakReference<RollNote> held (rollNote);
    rig.staff.removeNote (note);
    EXPECT_EQ (held.get(), nullptr);
}
} // namespace nox::roll
