#include "products/nox/lanes/RollGrid.h"

#include "engine/gfx/FontTable.h"
#include "products/nox/core/INoxara.h"
#include "products/nox/core/TrackStyleSvc.h"
#include "products/nox/editor/lanekit/Tool.h"
#include "products/nox/lanes/RollGridTool.h"
#include "products/nox/lanes/IRollPort.h"
#include "products/nox/lanes/RollNote.h"
#include "products/nox/model/SelectionSvc.h"
#include "products/nox/model/SnapSettings.h"

#include <algorithm>
#include <cmath>

namespace nox::roll
{
namespace
{
bool rollGridIsBlackKey (int pitch)
{
    switch (pitch % 12)
    {
        case 1: case 3: case 6: case 8: case 10:
            return true;
        default:
            return false;
    }
}
} // namespace

RollGrid::RollGrid (LaneContext context, INoxara& nox, TrackStyleSvc& styles, IRollPort& rollPort, Staff s, Tool* t)
    : Lane (context),
      port (rollPort),
      staff (std::move (s)),
      noxara (nox),
      trackStyles (styles),
      keyEditorState (context.score.getOrCreateScoreMetaData().getOrCreateKeyEditorState()),
      tool (t),
      shadow (juce::Colour (0x44000000), 0.0f, 0.0f, juce::Colours::transparentBlack, 0.0f, 8.0f, false),
      spans (context.score.tree, staff.tree)
{
    setOpaque (true);
    // The staff tree hears every change below it, its NOTELIST and NOTEs included (also a
    // NOTELIST made later), so each change arrives once.
    staff.tree.addListener (this);
    keyEditorState.tree.addListener (this);
    syncRollNotesFromTrack();
}

RollGrid::~RollGrid()
{
    staff.tree.removeListener (this);
    keyEditorState.tree.removeListener (this);

    std::vector<const LaneElem*> all;

    for (const auto& rollNote : rollNotes)
        all.push_back (rollNote.get());

    removeRollNotes (std::move (all));
}

void RollGrid::syncRollNotesFromTrack()
{
    const auto list = staff.getNoteListSt();

    // Each roll note's tree is looked at once; the leavers are then taken off the lane and
    // out of the list in one walk each.
    std::vector<const LaneElem*> leaving;

    for (const auto& rollNote : rollNotes)
    {
        const auto& tree = rollNote->getNote().tree;

        if (! (list.isValid() && tree.isValid() && tree.getParent() == list))
            leaving.push_back (rollNote.get());
    }

    if (! leaving.empty())
        removeRollNotes (leaving);

    if (! list.isValid())
        return;

    // ValueTree offers no identity to hash, only equality. The notes still shown are all in the
    // list and, as notes are only appended, inserted and removed, in the same order; one walk
    // matching them in order finds the new ones. Only when the order differs is each candidate
    // looked for among all roll notes.
    std::vector<juce::ValueTree> candidates;
    std::size_t matched = 0;

    for (const auto& child : list)
    {
        if (! child.hasType (Note::NOTE))
            continue;

        if (matched < rollNotes.size() && rollNotes[matched]->getNote().tree == child)
            ++matched;
        else
            candidates.push_back (child);
    }

    if (matched < rollNotes.size())
    {
        std::erase_if (candidates, [&] (const juce::ValueTree& candidate)
        {
            return std::any_of (rollNotes.begin(), rollNotes.end(),
                                [&] (const auto& rollNote) { return rollNote->getNote().tree == candidate; });
        });
    }

    for (auto& candidate : candidates)
        addRollNote (Note (candidate));
}

void RollGrid::removeRollNotes (std::vector<const LaneElem*> leaving)
{
    // One walk over the lane and one over the list whatever the number removed: a grid of many
    // notes that goes, or loses many at once, must not search the lane once per note.
    std::sort (leaving.begin(), leaving.end());
    const auto leaves = [&] (const LaneElem* element) { return std::binary_search (leaving.begin(), leaving.end(), element); };

    removeObjectsIf ([&] (const LaneElem& element) { return leaves (&element); });
    spans.markStale();
    std::erase_if (rollNotes, [&] (const std::unique_ptr<RollNote>& rollNote) { return leaves (rollNote.get()); });
}

void RollGrid::addRollNote (Note note)
{
    rollNotes.push_back (std::make_unique<RollNote> (*this, std::move (note)));
    addObject (*rollNotes.back());
    spans.markStale();
}

RollHitResult RollGrid::classifyHit (float x, float y) const
{
    RollHitResult hit;
    hit.staff = staff;

    if (auto* rollNote = dynamic_cast<RollNote*> (getObjectUnderMouse (x, y)))
    {
        const auto bounds = rollNote->viewBounds();
        hit.note = rollNote;

        if (x <= bounds.getX() + 10.0f)
            hit.kind = RollHitResult::leftEdge;
        else if (x >= bounds.getX() + bounds.getWidth() - 10.0f)
            hit.kind = RollHitResult::rightEdge;
        else
            hit.kind = RollHitResult::body;
    }

    return hit;
}

void RollGrid::selectNotesWithinRect (const juce::Rectangle<float>& rect, bool addMode)
{
    auto& selection = noxara.getSelectionSvc();

    for (auto& rollNote : rollNotes)
    {
        const auto& note = rollNote->getNote();

        if (rollNote->viewBounds().intersects (rect))
            selection.setSelected (note, true);
        else if (! addMode && static_cast<bool> (note.tree[Note::selected]))
            selection.setSelected (note, false);
    }
}

EffectiveTrackStyle RollGrid::getTrackStyle() const
{
    return trackStyles.resolve (staff);
}

juce::Colour RollGrid::getNoteColour() const
{
    return noteColourWhilePainting.has_value() ? *noteColourWhilePainting : getTrackStyle().backgroundColor;
}

juce::Font RollGrid::getNoteNameFont() const
{
    return noteNameFontWhilePainting.has_value() ? *noteNameFontWhilePainting : gfx::getFont (gfx::fontStyle (11));
}

float RollGrid::getScrollY() const
{
    return port.getScrollDocY();
}

int RollGrid::componentHeight() const
{
    return getHeight();
}

int RollGrid::componentWidth() const
{
    return getWidth();
}

void RollGrid::resetSoundSelectedRollNotes()
{
}

float RollGrid::getKeyViewHeight() const
{
    return port.getKeyViewHeight();
}

float RollGrid::getNatKeyHeight() const
{
    return natKeyHeight;
}

float RollGrid::docToViewY (float docY) const
{
    return port.docToViewY (docY);
}

void RollGrid::componentRepaint()
{
    repaint();
}

Staff RollGrid::getTrack() const
{
    return staff;
}

int RollGrid::getLandType (const juce::Rectangle<float>& rect) const
{
    if (getHeight() < minBandHeight)
        return 1;

    if (rect.getY() + rect.getHeight() < 4.5f)
        return 0;

    if (rect.getY() > static_cast<float> (getHeight()) - 4.5f)
        return 2;

    return 1;
}

void RollGrid::mouseDown (const juce::MouseEvent& e)
{
    const auto local = e.getEventRelativeTo (this);
    const auto hit = classifyHit (local.position.x, local.position.y);

    if (tool == nullptr)
        return;

    tool->handleMouseDown (local, &hit);
    if (auto* rollTool = dynamic_cast<RollGridTool*> (tool))
        rollTool->updateCursor (local, hit);
}

void RollGrid::mouseDrag (const juce::MouseEvent& e)
{
    // Only the roll grid tool takes drags, with the hit under the pointer.
    if (auto* rollTool = dynamic_cast<RollGridTool*> (tool))
    {
        const auto local = e.getEventRelativeTo (this);
        rollTool->handleMouseDrag (local, classifyHit (local.position.x, local.position.y));
    }
}

void RollGrid::mouseUp (const juce::MouseEvent& e)
{
    if (tool == nullptr)
        return;

    const auto local = e.getEventRelativeTo (this);
    tool->handleMouseUp (local);
    if (auto* rollTool = dynamic_cast<RollGridTool*> (tool))
        rollTool->updateCursor (local, classifyHit (local.position.x, local.position.y));
}

void RollGrid::mouseMove (const juce::MouseEvent& e)
{
    updateToolCursor (e);
}

void RollGrid::mouseEnter (const juce::MouseEvent& e)
{
    updateToolCursor (e);
}

void RollGrid::updateToolCursor (const juce::MouseEvent& e)
{
    if (auto* rollTool = dynamic_cast<RollGridTool*> (tool))
    {
        const auto local = e.getEventRelativeTo (this);
        rollTool->updateCursor (local, classifyHit (local.position.x, local.position.y));
    }
}

void RollGrid::mouseWheelMove (const juce::MouseEvent& e, const juce::MouseWheelDetails& wheel)
{
    // Shift and Ctrl wheels zoom and scroll the time axis; the key editor handles them.
    if (! e.mods.isShiftDown() && ! e.mods.isCtrlDown() && wheel.deltaY != 0.0f)
    {
        const auto step = static_cast<float> (juce::roundToInt ((static_cast<float> (getHeight()) / 5.0f) / port.getZoomY()));
        port.setScrollDocY (port.getScrollDocY() + (wheel.deltaY > 0.0f ? -step : step));
    }

    port.callRepaint();
}

void RollGrid::modifierKeysChanged (const juce::ModifierKeys&)
{
}

bool RollGrid::keyPressed (const juce::KeyPress&)
{
    return false;
}

void RollGrid::valueTreeChildAdded (juce::ValueTree&, juce::ValueTree& child)
{
    if (! child.hasType (Note::NOTE))
        return;

    // New notes join the end of the list; only their areas change on screen.
    const auto shownBefore = rollNotes.size();
    syncRollNotesFromTrack();
    for (auto i = shownBefore; i < rollNotes.size(); ++i)
        repaintPart (rollNotes[i]->getPaintedArea());
}

void RollGrid::valueTreeChildRemoved (juce::ValueTree&, juce::ValueTree& child, int)
{
    if (! child.hasType (Note::NOTE))
        return;

    for (const auto& rollNote : rollNotes)
        if (rollNote->getNote().tree == child && ! rollNote->getShownArea().isEmpty())
            repaintPart (rollNote->getShownArea());
    syncRollNotesFromTrack();
}

void RollGrid::valueTreePropertyChanged (juce::ValueTree& tree, const juce::Identifier&)
{
    // A note repaints where it was and where it is itself.
    if (tree.hasType (SnapSettings::SNAP_SETTINGS))
        repaint();
}

void RollGrid::paint (juce::Graphics& g)
{
    const auto camera = beginPaint();
    // Every note of a paint has the same colour; resolving the staff's style for each would
    // cost more than drawing it.
    noteColourWhilePainting = getTrackStyle().backgroundColor;
    noteNameFontWhilePainting = gfx::getFont (gfx::fontStyle (11));

    if (const auto inClip = rollNotesInClip (g))
    {
        beforePaint (g);

        for (auto* rollNote : *inClip)
            rollNote->paint (g);
    }
    else
    {
        Lane::paint (g);
    }

    noteColourWhilePainting.reset();
    noteNameFontWhilePainting.reset();
}

std::optional<std::vector<RollNote*>> RollGrid::rollNotesInClip (const juce::Graphics& g)
{
    // Roll notes are added to the lane and to the list together and leave both together, so
    // the list's order is the painting order only while the lane holds nothing else.
    if (getObjects().size() != rollNotes.size() || ! (getZoomX() > 0.0f))
        return std::nullopt;

    if (spans.isStale())
    {
        std::vector<TickSpanIndex::Span> all;
        all.reserve (rollNotes.size());

        for (std::size_t i = 0; i < rollNotes.size(); ++i)
        {
            const auto [first, last] = rollNotes[i]->getPaintedTicks();
            all.push_back ({ first, last, static_cast<int> (i) });
        }

        spans.rebuild (std::move (all));
    }

    // A note is drawn at least 3 pixels wide, rounded to whole pixels, with a 1-pixel outline,
    // and its own test widens the clip by 2 more: 8 pixels either side hold all of that.
    constexpr float margin = 8.0f;
    const auto clip = g.getClipBounds().toFloat();
    const auto first = static_cast<juce::int64> (std::floor (viewXToTicks (clip.getX() - margin))) - 1;
    const auto last = static_cast<juce::int64> (std::ceil (viewXToTicks (clip.getRight() + margin))) + 1;

    std::vector<RollNote*> found;

    for (const auto order : spans.ordersMeeting (first, last))
        found.push_back (rollNotes[static_cast<std::size_t> (order)].get());

    return found;
}

void RollGrid::beforePaint (juce::Graphics& g)
{
    paintBackground (g);
    paintBarAndBeatsGrid (g);
    paintSnapGrid (g);

    const auto width = static_cast<float> (getWidth());
    const auto height = static_cast<float> (getHeight());
    const auto scoreRight = getScoreViewRight();
    g.setColour (getBackgroundThemeColors().barLine);
    g.fillRect (scoreRight, 0.0f, 2.0f, height);

    if (getHeight() >= minBandHeight)
    {
        g.setColour (juce::Colours::black);
        g.fillRect (0.0f, 0.0f, width, 9.0f);
        g.fillRect (0.0f, height - 9.0f, width, 9.0f);
    }

    if (scoreRight < width)
    {
        g.setColour (juce::Colour (0xcc000000));
        g.fillRect (scoreRight, 0.0f, width - scoreRight, height);
    }

    paintShadow (g);
    paintToolHints (g);
}

void RollGrid::paintBackground (juce::Graphics& g) const
{
    g.fillAll (juce::Colour (0xffe6e6e6));

    const auto width = static_cast<float> (getWidth());
    const auto rowHeight = port.getZoomY() * natKeyHeight;
    const auto clip = g.getClipBounds().toFloat();

    for (int i = 0; i < 128; ++i)
    {
        const auto pitch = 127 - i;
        const auto y = port.docToViewY (static_cast<float> (i) * natKeyHeight);

        if (y > clip.getBottom() + 1.0f || y + rowHeight < clip.getY() - 1.0f)
            continue;

        if (rollGridIsBlackKey (pitch))
        {
            g.setColour (juce::Colour (0xffaca1b2));
            g.fillRect (0.0f, y, width, rowHeight);
        }
        else if (pitch % 12 == 4 || pitch % 12 == 11)
        {
            g.setColour (juce::Colour (0xff808080));
            g.drawLine (0.0f, y, width, y, 1.0f);
        }
    }
}

void RollGrid::paintShadow (juce::Graphics& g) const
{
    g.setGradientFill (shadow);
    g.fillRect (0.0f, 0.0f, static_cast<float> (getWidth()), 8.0f);
}
} // namespace nox::roll
