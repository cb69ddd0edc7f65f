/*
 * Draws one note of a roll grid and keeps track of the pixels it occupies. The note's tree gives a
 * time and a length, which the grid turns into view coordinates; that rectangle is then left in
 * its row or moved to an edge band, and the written head's marker and the repaint area are derived
 * from the result. Painting and repaint requests share these steps and the remembered shown area,
 * so a change can clear the old pixels as well as fill the new ones. Tree changes drive it all:
 * the listener refreshes the tick values where needed, then asks the grid to repaint.
 */
#include "products/nox/lanes/RollNote.h"

#include "engine/utils/Midi.h"
#include "products/nox/lanes/RollGrid.h"
#include "products/nox/model/NotePreviewInfo.h"

#include <algorithm>
#include <optional>

namespace nox::roll
{
namespace
{
constexpr float rollNoteMinWidth = 3.0f;
constexpr float rollNoteMarkerHeight = 4.0f;

// Insets can exceed a narrow note: one 3 pixels wide has a body of 1, and its name box would come
// out at -5. Clamping makes such rectangles empty instead of negative.
juce::Rectangle<float> rollNoteAtLeastZero (float x, float y, float w, float h)
{
    return { x, y, std::max (0.0f, w), std::max (0.0f, h) };
}

float rollNoteRounded (float value)
{
    return static_cast<float> (juce::roundToInt (value));
}
} // namespace

RollNote::RollNote (RollGrid& g, Note n)
    : LaneElem (g), note (std::move (n)), grid (g)
{
    // JUCE ties a listener to the ValueTree object it was added through, so it goes on the member,
    // after the move, and is removed from that same member.
    note.tree.addListener (this);
    syncStateLocally();
}

RollNote::~RollNote()
{
    note.tree.removeListener (this);
    // Turns every weak reference to this note null, so a holder such as a tool in mid-gesture sees
    // that the note is gone.
    masterReference.clear();
}

float RollNote::getViewX() const
{
    const auto& t = note.tree;

    // A preview takes precedence over both the sounding and the stored place, so a dragged note is
    // drawn from its preview while bar and position in the tree stay as they are.
    if (static_cast<bool> (t[Note::_previewMode]))
    {
        const auto preview = NotePreviewInfo::fromString (t[Note::_previewInfo].toString());
        return grid.poserToViewX (preview.getBarId(), preview.getPos());
    }

    const auto position = note.isWritten() ? note.getCalcSoundPos() : note.getPos();
    return grid.poserToViewX (note.getBarId(), position);
}

// Works in ticks, without view coordinates. With a head at 480 to 960 and a sound at 400 to 700
// the result is 400 to 960; a preview from 1000 lasting 240 extends it to 1240. For a phantom note
// the sound start equals the head.
std::pair<juce::int64, juce::int64> RollNote::getPaintedTicks() const
{
    const auto& t = note.tree;
    const auto head = static_cast<juce::int64> (grid.poserToTicks (note.getBarId(), note.getPos()));
    const auto sound = note.isWritten() ? static_cast<juce::int64> (grid.poserToTicks (note.getBarId(), note.getCalcSoundPos())) : head;
    const auto soundTicks = note.isWritten() ? note.getVisualSoundDurTicks() : note.getDur();
    const juce::int64 ends[] = { head, head + note.getVisualHeadDurTicks(), sound, sound + soundTicks };
    auto first = *std::min_element (std::begin (ends), std::end (ends));
    auto last = *std::max_element (std::begin (ends), std::end (ends));

    if (static_cast<bool> (t[Note::_previewMode]))
    {
        const auto preview = NotePreviewInfo::fromString (t[Note::_previewInfo].toString());
        const auto start = static_cast<juce::int64> (grid.poserToTicks (preview.getBarId(), preview.getPos()));
        const auto ticks = note.isWritten() ? note.getVisualTicksForSound (preview.getDur()) : preview.getDur();
        // The preview widens the span and does not replace it, because the head marker is still
        // drawn at the written place during a drag.
        first = std::min ({ first, start, start + ticks });
        last = std::max ({ last, start, start + ticks });
    }

    return { first, last };
}

float RollNote::getViewWidth() const
{
    const auto& t = note.tree;
    int ticks = 0;

    if (static_cast<bool> (t[Note::_previewMode]))
    {
        ticks = NotePreviewInfo::fromString (t[Note::_previewInfo].toString()).getDur();

        if (note.isWritten())
            ticks = note.getVisualTicksForSound (ticks);
    }
    else
    {
        ticks = note.isWritten() ? note.getVisualSoundDurTicks() : note.getDur();
    }

    return std::max (rollNoteMinWidth, grid.tickDurationToViewWidth (ticks));
}

juce::Rectangle<float> RollNote::getOriginalViewBounds() const
{
    // Row 0 is pitch 127 at the top, so pitch 60 lies in row 67; with keys 10 high its document y
    // is 670 before conversion to the view.
    const auto row = 127 - note.getPitch();
    const auto y = grid.docToViewY (grid.getNatKeyHeight() * static_cast<float> (row));
    return { rollNoteRounded (getViewX()), rollNoteRounded (y), rollNoteRounded (getViewWidth()),
             rollNoteRounded (grid.getKeyViewHeight()) };
}

juce::Rectangle<float> RollNote::viewBounds() const
{
    const auto original = getOriginalViewBounds();
    // The land type must come from the unmoved bounds: once placed in a band, the rectangle no
    // longer tells which row the note belongs to.
    return placedInBand (original, grid.getLandType (original));
}

juce::Rectangle<float> RollNote::placedInBand (juce::Rectangle<float> bounds, int landType) const
{
    switch (landType)
    {
        case 0:
            return bounds.withY (2.0f).withHeight (rollNoteMarkerHeight);
        case 2:
            // Mirrors the top band's gap of 2 pixels: in a grid 200 high the marker covers y 194
            // to 198.
            return bounds.withY (static_cast<float> (grid.componentHeight()) - 6.0f).withHeight (rollNoteMarkerHeight);
        default:
            return bounds;
    }
}

std::optional<juce::Rectangle<float>> RollNote::headMarkerFor (juce::Rectangle<float> bounds, int landType) const
{
    const auto previewing = static_cast<bool> (note.tree[Note::_previewMode]);

    if (landType != 1 || ! note.isWritten() || ! (note.soundDiffersFromWritten() || previewing))
        return std::nullopt;

    // Centred vertically in the note: bounds at y 100 with height 12 put the marker at 104 to 108.
    // Its x and width are not rounded, unlike the note's own bounds.
    return juce::Rectangle<float> (grid.poserToViewX (note.getBarId(), note.getPos()),
                                   bounds.getY() + (bounds.getHeight() - 4.0f) * 0.5f,
                                   grid.tickDurationToViewWidth (note.getVisualHeadDurTicks()), 4.0f);
}

juce::Rectangle<int> RollNote::paintedAreaFor (juce::Rectangle<float> bounds,
                                               const std::optional<juce::Rectangle<float>>& headMarker) const
{
    // A note of no width is drawn 2 px wide; the selection frame and the outline reach a pixel
    // beyond the rectangle, anti-aliasing one more.
    const auto drawnWidth = bounds.getWidth() > 0.0f ? bounds.getWidth() : 2.0f;
    auto extent = bounds.withWidth (drawnWidth).getUnion (bounds).expanded (2.0f);
    if (headMarker.has_value())
        extent = extent.getUnion (*headMarker);
    // Rounds outwards, since the marker can start and end between pixels; a smaller area would
    // leave its edges behind on a repaint.
    return extent.getSmallestIntegerContainer();
}

juce::Rectangle<int> RollNote::getPaintedArea() const
{
    const auto original = getOriginalViewBounds();
    const auto landType = grid.getLandType (original);
    const auto bounds = placedInBand (original, landType);
    return paintedAreaFor (bounds, headMarkerFor (bounds, landType));
}

// Runs after the tree has changed, when the old place can no longer be computed and only the
// remembered area tells it. An unchanged area is repainted once; a note marked for deletion has an
// empty new area, so only its old pixels are redrawn.
void RollNote::repaintWhereItWasAndIs()
{
    const auto now = static_cast<bool> (note.tree[Note::deleteRequested]) ? juce::Rectangle<int>() : getPaintedArea();
    if (! shownArea.isEmpty())
        grid.repaintPart (shownArea);
    if (! now.isEmpty() && now != shownArea)
        grid.repaintPart (now);
    shownArea = now;
}

void RollNote::syncStateLocally()
{
    tickPos = grid.poserToTicks (note.getBarId(), note.getPos());
    tickLength = note.getDur();
}

int RollNote::shadingVelocity (const juce::ValueTree& t)
{
    if (! t.hasProperty (Note::useSoundVel))
        return 64;

    // A stored playback velocity that is switched off is ignored: 100 with the flag false still
    // shades as 64.
    return static_cast<bool> (t[Note::useSoundVel]) ? static_cast<int> (t[Note::soundVel]) : 64;
}

juce::Colour RollNote::shadeForVelocity (juce::Colour base, int velocity)
{
    // Louder notes are darker, on a straight line: velocity 64 gives 63 * 0.55 / 127 + 0.35, about
    // 0.62.
    const auto lightness = (127.0 - velocity) * 0.55 / 127.0 + 0.35;
    return base.withLightness (static_cast<float> (lightness));
}

void RollNote::paint (juce::Graphics& g)
{
    const auto& t = note.tree;

    if (static_cast<bool> (t[Note::deleteRequested]))
    {
        shownArea = {};
        return;
    }

    const auto selected = static_cast<bool> (t[Note::selected]);
    const auto previewing = static_cast<bool> (t[Note::_previewMode]);
    const auto original = getOriginalViewBounds();
    const auto landType = grid.getLandType (original);
    const auto bounds = placedInBand (original, landType);

    const auto headMarker = headMarkerFor (bounds, landType);

    // Nothing of a note outside the area being painted can show; skipping it keeps a paint of a
    // long score from shaping thousands of labels.
    const auto clip = g.getClipBounds().toFloat().expanded (2.0f);
    // Recorded before the clip test, so a note skipped in this paint still has its current area on
    // record, for instance after the view has moved.
    shownArea = paintedAreaFor (bounds, headMarker);

    // The marker is tested separately because a shifted sound can put the body outside the clip
    // while the written head is still inside it.
    if (! clip.intersects (bounds.expanded (1.0f)) && ! (headMarker.has_value() && clip.intersects (*headMarker)))
        return;

    auto outline = juce::Colour (selected ? selectionColour : 0xcc000000);
    const auto base = note.isPhantom() ? juce::Colour (phantomColour) : grid.getNoteColour();
    auto fill = shadeForVelocity (base, shadingVelocity (t));

    if (note.isPhantom())
        fill = fill.withAlpha (0.5f);

    const auto x = bounds.getX(), y = bounds.getY(), width = bounds.getWidth(), height = bounds.getHeight();
    const auto drawnWidth = width > 0.0f ? width : 2.0f;

    auto highlight = fill;
    g.setColour (fill);

    // Green replaces the outline chosen for selection. In a band the highlight fills the whole
    // marker, so that turns green too; in the rows the body keeps its velocity shade and only its
    // top line takes the highlight.
    if (previewing)
    {
        outline = juce::Colour (0xff00ff00);
        highlight = juce::Colour (0xff008000);
    }

    const auto selectionFrame = [&]
    {
        g.setColour (juce::Colour (selectionColour));
        // The 3-pixel frame is drawn inwards from its rectangle, so it covers one pixel outside
        // the note and two inside.
        g.drawRect (rollNoteAtLeastZero (x - 1.0f, y - 1.0f, drawnWidth + 2.0f, height + 2.0f), 3.0f);
    };
    const auto selectionOverlay = [&]
    {
        g.setColour (juce::Colour (selectionOverlayColour));
        g.fillRect (juce::Rectangle<float> (x, y, drawnWidth, height));
    };

    if (landType == 0 || landType == 2)
    {
        grid.getNoteShapes().fillRounded (g, { x, y, drawnWidth, height }, 2.0f, highlight);

        if (selected)
        {
            selectionFrame();
            selectionOverlay();
        }

        // Band markers get neither outline nor name, and no head marker exists for them.
        return;
    }

    const auto body = rollNoteAtLeastZero (x + 1.0f, y + 1.0f, width - 2.0f, height - 2.0f);
    g.setColour (fill);
    g.fillRect (body);
    g.setColour (highlight.brighter (0.3f));
    g.fillRect (juce::Rectangle<float> (x + 1.0f, y + 1.0f, body.getWidth(), 1.0f));

    // The order of the layers matters: the frame goes over the body, the outline over the frame,
    // and the translucent overlay tints them all.
    if (selected)
        selectionFrame();

    grid.getNoteShapes().drawRoundedOutline (g, rollNoteAtLeastZero (x + 0.5f, y + 0.5f, drawnWidth - 1.0f, height - 1.0f),
                                             1.0f, 1.0f, outline);

    if (selected)
        selectionOverlay();

    // Comes after the selection overlay so that the overlay doesn't tint the marker. The block
    // also restores the clip before the name is drawn.
    if (headMarker.has_value())
    {
        // The renderer scans a filled path over the whole clip's height; clipped to the note's
        // own extent, which holds the marker, it costs only the note's rows and the pixels
        // stay the same.
        const juce::Graphics::ScopedSaveState keepClip (g);
        g.reduceClipRegion (shownArea);
        g.setColour (juce::Colour (0x66000000));
        g.fillRoundedRectangle (*headMarker, 4.0f);
    }

    // In a box of no width not even a name's first letter fits, so none is drawn; looking the
    // font up would cost more than the rest of the note.
    const auto nameBox = rollNoteAtLeastZero (x + 4.0f, y + 4.0f, body.getWidth() - 6.0f, body.getHeight() - 6.0f);
    // The box is 8 pixels narrower than the note, so a name needs a note at least 9 pixels wide.
    if (nameBox.getWidth() <= 0.0f)
        return;

    g.setColour (juce::Colour (0xddffffff));
    grid.getNoteNames().draw (g, utils::midi::pitchToNoteName (static_cast<std::int8_t> (note.getPitch())),
                              grid.getNoteNameFont(), nameBox);
}

juce::String RollNote::getDebugInfo() const
{
    const auto& t = note.tree;
    const auto flag = [&] (const juce::Identifier& key) { return static_cast<bool> (t[key]) ? "Y" : "N"; };

    if (note.isPhantom())
    {
        const auto idf = Note::PhantomIdf::fromString (t[Note::phantomIdf].toString());
        return juce::String (note.getBarId()) + "." + juce::String (note.getPos()) + " | Idf:"
               + juce::String (idf.barId) + "." + juce::String (idf.pos);
    }

    // Y or N after a value tells whether that playback setting is in use, as in
    // "W:d480sd=240Ydlt=0Nprev=0".
    return "W:d" + juce::String (note.getDur()) + "sd=" + juce::String (note.getCalcSoundDur()) + flag (Note::useSoundDur)
           + "dlt=" + juce::String (static_cast<int> (t[Note::soundDelta])) + flag (Note::useSoundDelta)
           + "prev=" + juce::String (static_cast<bool> (t[Note::_previewMode]) ? 1 : 0);
}

void RollNote::valueTreePropertyChanged (juce::ValueTree& tree, const juce::Identifier& property)
{
    // JUCE also reports changes in child nodes to this listener; the comparison is by node, so
    // those are ignored.
    if (tree != note.tree)
        return;

    // Only these three properties feed the tick position and length; changes to the sound or the
    // preview leave them alone.
    if (property == Note::barId || property == Note::pos || property == Note::dur)
        syncStateLocally();

    // Any property may change the look (sound place and length, shading, marks), and the
    // area is cheap to find.
    repaintWhereItWasAndIs();
}
} // namespace nox::roll
