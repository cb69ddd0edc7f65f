// The key editor's working area painted in parts must give the same pixels as painted whole:
// fixed frames painted as strips (as a window redraws what was covered), and after a change
// only the area the change asked to repaint painted over the frame before it. A part that
// draws differently when clipped, or a change that repaints too little, shows as pixels that
// differ. Also the recording context the benchmark's baseline is made from.
#include "products/nox/lanes/RollGrid.h"
#include "products/nox/lanes/RollNote.h"
#include "products/nox/lanes/VelLane.h"
#include "products/nox/model/HitPoint.h"
#include "products/nox/model/Note.h"
#include "products/nox/model/Staff.h"
#include "support/KeyEditorFrameRig.h"
#include "support/PaintComparison.h"
#include "support/Pixels.h"
#include "support/RecordingGraphicsContext.h"
#include "support/TempoCurveBuilder.h"

#include <gtest/gtest.h>

#include <functional>

namespace nox
{
namespace
{
namespace key_editor_frame_paint_gui_test
{
constexpr float defaultZoom = 0.15625f;

using quill::test::markDifferences;
using quill::test::unexplainedPixels;

// A smaller dense frame than the benchmark's, same layout: five staves of 48 dense bars, the
// velocity lanes, a tempo curve with nodes, the window 1280 x 900.
struct FrameRig
{
    FrameRig (float zoom, float scrollTicks, bool tray)
    {
        rig.fillDenseScore (5, 48);
        quill::test::TempoCurveBuilder tempo (rig.noxara.getScore());
        tempo.startLevel (100.0f);
        for (int bar = 2; bar <= 48; bar += 3)
            tempo.node (bar, 256, 70.0f + static_cast<float> (bar % 50));
        rig.camera.tree.setProperty (CameraState::zoomX, zoom, nullptr);
        rig.camera.tree.setProperty (CameraState::scrollX, scrollTicks, nullptr);
        rig.build (true, tray);
    }

    juce::Image paintWhole()
    {
        rig.window.paintWhole();
        return rig.window.getImage().createCopy();
    }

    quill::test::KeyEditorFrameRig rig { 1280, 900 };
};

struct Frame
{
    const char* what;
    float zoom;
    float scrollTicks;
    bool tray;
};

const Frame frames[] = {
    { "zoomed out to a fifth over the dense score, tray shown", defaultZoom * 0.2f, 1024.0f * 3, true },
    { "scrolled part way at the default zoom, tray shown", defaultZoom, 1024.0f * 9 + 300.0f, true },
    { "zoomed in, tray hidden", defaultZoom * 3.0f, 1024.0f * 20 + 77.0f, false },
};

TEST (KeyEditorFramePaintGuiTest, FramesPaintedAsStripsMatchTheWholeFrame)
{
    for (const auto& frame : frames)
    {
        SCOPED_TRACE (frame.what);
        FrameRig rig (frame.zoom, frame.scrollTicks, frame.tray);
        const auto whole = rig.paintWhole();
        auto& window = rig.rig.window;

        // Uneven strips across and down, so edges fall inside notes, bars and labels.
        for (const bool across : { true, false })
        {
            window.getImage().clear (window.getLocalBounds(), juce::Colours::red);
            const auto extent = across ? window.getWidth() : window.getHeight();
            juce::RectangleList<int> strips;
            for (int from = 0, step = 97; from < extent; from += step, step = step == 97 ? 211 : 97)
            {
                const auto strip = (across ? juce::Rectangle<int> (from, 0, step, window.getHeight())
                                           : juce::Rectangle<int> (0, from, window.getWidth(), step))
                                       .getIntersection (window.getLocalBounds());
                window.paintRegion (juce::RectangleList<int> (strip));
                strips.addWithoutMerging (strip);
            }
            const auto differing = unexplainedPixels (whole, window.getImage(), strips);
            EXPECT_EQ (differing, 0) << (across ? "strips across" : "strips down");
            if (differing != 0)
                quill::test::saveArtifact (markDifferences (whole, window.getImage()), "frame-strips");
        }
    }
    FrameRig shot (defaultZoom * 0.2f, 1024.0f * 3, true);
    quill::test::saveArtifact (shot.paintWhole(), "key-editor-dense-frame");
}

TEST (KeyEditorFramePaintGuiTest, AChangeRepaintsEverythingItChanges)
{
    struct Case
    {
        const char* what;
        std::function<void (quill::test::KeyEditorFrameRig&)> change;
    };
    // A note of bar 12, in view.
    const auto firstNote = [] (quill::test::KeyEditorFrameRig& r, int staffId)
    { return Note (Staff (r.noxara.getScore().getStaff (staffId)).getNoteListSt().getChild (64 * 11 + 1)); };
    const Case cases[] = {
        { "a scroll step", [] (auto& r) { r.controller->setScrollX (r.controller->getScrollX() + 512.0f, true); } },
        { "a zoom step", [] (auto& r)
          {
              r.controller->setZoomX (defaultZoom * 1.1f);
              r.controller->setScrollX (r.controller->getScrollX() - 100.0f, true);
          } },
        { "the play line moves on while playing", [] (auto& r)
          {
              r.noxara.transport.play();
              r.noxara.transport.setPlayLinePoser (Poser (12, 128));
          } },
        { "playback stops", [] (auto& r)
          {
              r.noxara.transport.play();
              r.noxara.transport.setCurrentPlayStartedFrom (Poser (13, 0));
              r.noxara.transport.setPlayLinePoser (Poser (12, 0));
              r.window.paintPending();
              r.noxara.transport.stop();
          } },
        { "a note dragged a beat on", [firstNote] (auto& r)
          {
              auto note = firstNote (r, 1);
              note.beginPreview();
              note.updatePreview (note.getBarId(), note.getPos() + 256, note.getDur());
          } },
        { "a note selected", [firstNote] (auto& r) { firstNote (r, 2).tree.setProperty (Note::selected, true, nullptr); } },
        { "two bars of notes selected at once", [] (auto& r)
          {
              auto list = Staff (r.noxara.getScore().getStaff (2)).getNoteListSt();
              for (int i = 64 * 10; i < 64 * 12; ++i)
                  list.getChild (i).setProperty (Note::selected, true, nullptr);
          } },
        { "a note's velocity", [firstNote] (auto& r) { firstNote (r, 1).tree.setProperty (Note::vel, 20, nullptr); } },
        { "a hit point moved", [] (auto& r)
          {
              r.noxara.getScore().getOrCreateHitPointList().tree.getChild (1).setProperty (HitPoint::pos, 512, nullptr);
          } },
        { "a tempo node added", [] (auto& r) { quill::test::TempoCurveBuilder (r.noxara.getScore()).node (11, 512, 150.0f); } },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.what);
        FrameRig rig (defaultZoom, 1024.0f * 9 + 300.0f, true);
        rig.paintWhole();
        c.change (rig.rig);
        const auto region = rig.rig.window.paintPending();
        EXPECT_FALSE (region.isEmpty()) << "the change asked for no repaint";
        const auto partly = rig.rig.window.getImage().createCopy();
        const auto whole = rig.paintWhole();
        const auto differing = unexplainedPixels (whole, partly, region);
        EXPECT_EQ (differing, 0);
        if (differing != 0)
            quill::test::saveArtifact (markDifferences (whole, partly), "frame-after-change");
    }
}

// The roll grid showing a staff, found among the window's components.
nox::roll::RollGrid* rollGridOf (juce::Component& parent, const Staff& staff)
{
    for (auto* child : parent.getChildren())
    {
        if (auto* grid = dynamic_cast<nox::roll::RollGrid*> (child); grid != nullptr && grid->getTrack().tree == staff.tree)
            return grid;
        if (auto* found = rollGridOf (*child, staff))
            return found;
    }
    return nullptr;
}

// In the window's pixels, the areas of the components of type T.
template <typename T>
juce::RectangleList<int> areasOf (juce::Component& window, juce::Component& parent)
{
    juce::RectangleList<int> areas;
    for (auto* child : parent.getChildren())
    {
        if (dynamic_cast<T*> (child) != nullptr)
            areas.add (window.getLocalArea (child, child->getLocalBounds()));
        areas.add (areasOf<T> (window, *child));
    }
    return areas;
}

// In the window's pixels, where a note is drawn in its grid; empty when it has no roll note.
juce::Rectangle<int> noteAreaInWindow (quill::test::KeyEditorFrameRig& r, nox::roll::RollGrid& grid, const juce::ValueTree& note)
{
    for (const auto& rollNote : grid.getRollNotes())
        if (rollNote->getNote().tree == note)
            return r.window.getLocalArea (&grid, rollNote->getPaintedArea());
    return {};
}

// A change to one note repaints, in the rolls and the velocity lanes, where the note was and
// where it is now: not the staff's whole roll or lane. What the change repaints must still give the whole frame's pixels.
TEST (KeyEditorFramePaintGuiTest, ANoteChangeRepaintsWhereTheNoteWasAndIs)
{
    struct Case
    {
        const char* what;
        std::function<juce::ValueTree (Staff&, Note&)> change; // the note to find afterwards
    };
    const Case cases[] = {
        { "dragged a beat on", [] (Staff&, Note& n)
          {
              n.beginPreview();
              n.updatePreview (n.getBarId(), n.getPos() + 256, n.getDur());
              return n.tree;
          } },
        { "selected", [] (Staff&, Note& n) { n.tree.setProperty (Note::selected, true, nullptr); return n.tree; } },
        { "its sound shifted", [] (Staff&, Note& n)
          {
              n.tree.setProperty (Note::soundDelta, 300, nullptr);
              n.tree.setProperty (Note::useSoundDelta, true, nullptr);
              return n.tree;
          } },
        { "moved twice before a paint", [] (Staff&, Note& n)
          {
              n.tree.setProperty (Note::pos, n.getPos() + 128, nullptr);
              n.tree.setProperty (Note::pitch, n.getPitch() - 3, nullptr);
              return n.tree;
          } },
        { "a note added", [] (Staff& s, Note& n) { return s.addNote (n.getBarId(), n.getPos() + 64, n.getPitch(), 512, Note::Type::phantom).tree; } },
        { "removed", [] (Staff& s, Note& n)
          {
              s.getNoteListSt().removeChild (n.tree, nullptr);
              return juce::ValueTree();
          } },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.what);
        FrameRig rig (defaultZoom, 1024.0f * 9 + 300.0f, true);
        auto& r = rig.rig;
        Staff staff (r.noxara.getScore().getStaff (1));
        auto* grid = rollGridOf (r.window, staff);
        ASSERT_NE (grid, nullptr);
        // The highest note of bar 12: in view, above the velocity lane.
        Note note (staff.getNoteListSt().getChild (64 * 11));
        for (int i = 64 * 11; i < 64 * 12; ++i)
            if (Note candidate (staff.getNoteListSt().getChild (i)); candidate.getPitch() > note.getPitch())
                note = candidate;
        rig.paintWhole();

        const auto was = noteAreaInWindow (r, *grid, note.tree);
        const auto changed = c.change (staff, note);
        juce::RectangleList<int> allowed (was);
        allowed.add (noteAreaInWindow (r, *grid, changed));

        const auto region = r.window.paintPending();
        // The velocity lane over the roll's lower part repaints its sticks by its own rule.
        auto inRolls = region;
        inRolls.clipTo (r.window.getLocalArea (grid, grid->getLocalBounds()));
        inRolls.subtract (areasOf<nox::ve::VelLane> (r.window, r.window));
        EXPECT_FALSE (inRolls.isEmpty()) << "the change asked for no repaint of the roll";
        inRolls.subtract (allowed);
        EXPECT_TRUE (inRolls.isEmpty()) << "repainted beyond the note: " << inRolls.getBounds().toString();

        // In the velocity lanes: the column the stick stood in and the one it stands in now.
        const auto velocityLanes = areasOf<nox::ve::VelLane> (r.window, r.window);
        auto inVelocity = region;
        inVelocity.clipTo (velocityLanes);
        int laneHeight = 0, repainted = 0;
        for (const auto& lane : velocityLanes)
            laneHeight = std::max (laneHeight, lane.getHeight());
        for (const auto& part : inVelocity)
            repainted += part.getWidth() * part.getHeight();
        EXPECT_LE (repainted, 2 * (nox::ve::VelLane::stickWidth + 5) * laneHeight)
            << "velocity lanes repainted beyond two sticks' columns: " << inVelocity.getBounds().toString();

        const auto partly = r.window.getImage().createCopy();
        const auto whole = rig.paintWhole();
        const auto differing = unexplainedPixels (whole, partly, region);
        EXPECT_EQ (differing, 0);
        if (differing != 0)
            quill::test::saveArtifact (markDifferences (whole, partly), "frame-after-note-change");
    }
}

// The recorder keeps each plain-colour fill where it lands in the target's pixels (origins,
// transforms and clips applied), passes everything on unchanged, and only counts the rest.
TEST (KeyEditorFramePaintGuiTest, TheRecorderKeepsTheFillsWhereTheyLand)
{
    struct Case
    {
        const char* what;
        std::function<void (juce::Graphics&)> paint;
        std::vector<juce::Rectangle<float>> areas;
        int other;
    };
    const Case cases[] = {
        { "a fill at an origin", [] (juce::Graphics& g) { g.setOrigin (10, 20); g.fillRect (1, 2, 3, 4); }, { { 11, 22, 3, 4 } }, 0 },
        { "cut to the clip", [] (juce::Graphics& g) { g.reduceClipRegion (0, 0, 5, 5); g.fillRect (2, 2, 10, 10); }, { { 2, 2, 3, 3 } }, 0 },
        { "outside the clip: nothing", [] (juce::Graphics& g) { g.reduceClipRegion (0, 0, 5, 5); g.fillRect (8, 8, 2, 2); }, {}, 0 },
        { "the origin restored", [] (juce::Graphics& g)
          {
              g.saveState();
              g.setOrigin (30, 0);
              g.restoreState();
              g.fillRect (juce::Rectangle<float> (1.5f, 1.0f, 2.0f, 2.0f));
          },
          { { 1.5f, 1, 2, 2 } }, 0 },
        { "scaled", [] (juce::Graphics& g) { g.addTransform (juce::AffineTransform::scale (2.0f)); g.fillRect (1, 1, 2, 2); }, { { 2, 2, 4, 4 } }, 0 },
        { "a frame's four sides", [] (juce::Graphics& g) { g.drawRect (0, 0, 10, 10, 1); }, { { 0, 0, 10, 1 }, { 0, 9, 10, 1 }, { 0, 1, 1, 8 }, { 9, 1, 1, 8 } }, 0 },
        { "the whole clip", [] (juce::Graphics& g) { g.reduceClipRegion (4, 4, 6, 6); g.fillAll(); }, { { 4, 4, 6, 6 } }, 0 },
        { "a gradient, a path and text are counted only", [] (juce::Graphics& g)
          {
              g.setGradientFill (juce::ColourGradient (juce::Colours::red, 0, 0, juce::Colours::blue, 10, 0, false));
              g.fillRect (0, 0, 10, 10);
              g.setColour (juce::Colours::white);
              g.fillEllipse (0, 0, 5, 5);
              g.drawText ("A", 0, 0, 20, 20, juce::Justification::centred);
          },
          {}, 3 },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.what);
        juce::Image direct (juce::Image::ARGB, 40, 40, true), through (juce::Image::ARGB, 40, 40, true);
        {
            juce::Graphics g (direct);
            g.setColour (juce::Colours::orange);
            c.paint (g);
        }
        juce::LowLevelGraphicsSoftwareRenderer renderer (through);
        quill::test::RecordingGraphicsContext recorder (renderer);
        {
            juce::Graphics g (recorder);
            g.setColour (juce::Colours::orange);
            c.paint (g);
        }
        EXPECT_EQ (unexplainedPixels (direct, through, {}), 0) << "drawing passes through unchanged";

        std::vector<juce::Rectangle<float>> areas;
        for (const auto& fill : recorder.getFills())
        {
            areas.push_back (fill.area);
            EXPECT_EQ (fill.colour, juce::Colours::orange);
        }
        EXPECT_EQ (areas, c.areas);
        EXPECT_EQ (recorder.getOtherDrawing().total(), c.other);
    }
}
} // namespace key_editor_frame_paint_gui_test
} // namespace
} // namespace nox
