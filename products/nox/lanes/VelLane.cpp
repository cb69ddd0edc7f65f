#include "products/nox/lanes/VelLane.h"

#include "engine/gfx/Shapes.h"
#include "products/nox/lanes/VelLaneTool.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace nox::ve
{
VelLane::VelLane (Staff s, LaneContext context, INoxara& nox)
    : Lane (std::move (context)),
      noxara (nox),
      staff (std::move (s)),
      tag (*this),
      stickIndex (getLaneContext().score.tree, staff.tree)
{
    staff.tree.addListener (this);
    addObject (tag);
}

VelLane::~VelLane()
{
    staff.tree.removeListener (this);
    removeObject (tag);
}

template <typename Visit>
void VelLane::forEachNote (Visit&& visit) const
{
    const auto notes = staff.getNoteListSt();

    for (const auto& child : notes)
        if (child.hasType (Note::NOTE))
            visit (child);
}

int VelLane::getRollNoteGlobalPos (const Note& note) const
{
    const auto pos = note.isPhantom() ? note.getPos() : note.getCalcSoundPos();
    return getLaneContext().score.poserToTicks (note.getBarId(), pos);
}

std::map<int, PositionSelectionState> VelLane::buildPositionSelectionMap() const
{
    std::map<int, PositionSelectionState> map;

    forEachNote ([this, &map] (const juce::ValueTree& tree) {
        auto& state = map[getRollNoteGlobalPos (Note (tree))];
        ++state.count;
        if (static_cast<bool> (tree[Note::selected]))
            ++state.selectedCount;
    });

    return map;
}

bool VelLane::isStickHit (const juce::ValueTree& tree, float from, float to, int& tick) const
{
    tick = getRollNoteGlobalPos (Note (tree));
    return isStickAtTickHit (tick, from, to);
}

bool VelLane::isStickAtTickHit (int tick, float from, float to) const
{
    const auto stickX = tickPositionToViewX (tick);
    return stickX <= to && from <= stickX + hitWidth;
}

std::map<int, std::vector<juce::ValueTree>> VelLane::findNotesAtViewX (float x) const
{
    return findNotesBetweenViewX (x, x);
}

std::map<int, std::vector<juce::ValueTree>> VelLane::findNotesBetweenViewX (float fromX, float toX) const
{
    std::map<int, std::vector<juce::ValueTree>> found;
    const auto from = std::min (fromX, toX);
    const auto to = std::max (fromX, toX);

    forEachNote ([this, from, to, &found] (const juce::ValueTree& tree) {
        int tick = 0;
        if (isStickHit (tree, from, to, tick))
            found[tick].push_back (tree);
    });

    return found;
}

bool VelLane::shouldApplyVelocityToNote (const Note& note, const PositionSelectionState& state)
{
    return state.selectedCount == 0 || static_cast<bool> (note.tree[Note::selected]);
}

VelLane::Hit VelLane::classifyHit (float x, float) const
{
    const auto notes = staff.getNoteListSt();

    for (const auto& child : notes)
    {
        int tick = 0;
        if (child.hasType (Note::NOTE) && isStickHit (child, x, x, tick))
            return { Hit::stick, tick };
    }

    return {};
}

int VelLane::viewYToVal (int y) const
{
    const auto height = getHeight();

    if (height <= 0)
        return 0;

    // Ties go to the even row, so a lane twice as high as the scale reads 127 one row down.
    const auto row = std::nearbyint (static_cast<double> (y) * 127.0 / static_cast<double> (height));
    return juce::jlimit (0, 127, 127 - static_cast<int> (row));
}

void VelLane::showTag (Poser poser, int value)
{
    tag.setPoserAndLabel (poser, static_cast<float> (getHeight()), tagMargin, value);
    tag.setVisible (true);
}

void VelLane::hideTag()
{
    tag.setVisible (false);
}

namespace
{
// The dashes of an upright dashed line, 4 px on and 4 off from the top, as the graphics
// context's own dashed line makes them (the same arithmetic, so the same coordinates).
void velLaneAddDashes (juce::Path& path, juce::Line<float> line)
{
    const float dashLengths[] = { 4.0f, 4.0f };
    gfx::forEachDash (line, dashLengths, 2, [&path] (juce::Line<float> dash) { path.addLineSegment (dash, 1.0f); });
}
} // namespace

bool VelLane::isDashed (const Note& note)
{
    return ! note.isPhantom() && ! static_cast<bool> (note.tree[Note::useSoundVel]);
}

std::vector<int> VelLane::stickOrdersInClip (juce::Rectangle<int> clip)
{
    if (stickIndex.isStale())
    {
        indexedSticks.clear();
        std::vector<roll::TickSpanIndex::Span> spans;

        forEachNote ([&] (const juce::ValueTree& tree) {
            const auto tick = getRollNoteGlobalPos (Note (tree));
            spans.push_back ({ tick, tick, static_cast<int> (indexedSticks.size()) });
            indexedSticks.push_back ({ tree, tick, false });
        });

        std::vector<int> ticks;
        ticks.reserve (indexedSticks.size());
        for (const auto& stick : indexedSticks)
            ticks.push_back (stick.tick);
        std::sort (ticks.begin(), ticks.end());

        for (auto& stick : indexedSticks)
        {
            const auto [from, to] = std::equal_range (ticks.begin(), ticks.end(), stick.tick);
            stick.shared = to - from >= 2;
        }

        stickIndex.rebuild (std::move (spans));
    }

    constexpr auto lowest = std::numeric_limits<juce::int64>::min();
    constexpr auto highest = std::numeric_limits<juce::int64>::max();
    const auto zoom = static_cast<double> (getZoomX());
    const auto scroll = static_cast<double> (getLaneContext().camera.getScrollXExact());

    // A stick (with its shadow) or a dashed line lies within 11 px right of its x. The view x
    // of a tick uses the whole-tick scroll, the camera holds the exact one: a few ticks and a
    // pixel either side cover both and the rounding; the caller still tests each x exactly.
    // A camera that maps no tick range sensibly (no zoom, a value out of range) looks at all.
    const auto first = std::floor (static_cast<double> (clip.getX() - stickWidth - 2) / zoom + scroll) - 2.0;
    const auto last = std::ceil (static_cast<double> (clip.getRight() + 1) / zoom + scroll) + 2.0;
    constexpr auto safeRange = 1.0e15;

    if (! (zoom > 0.0) || ! (std::abs (first) < safeRange) || ! (std::abs (last) < safeRange))
        return stickIndex.ordersMeeting (lowest, highest);

    return stickIndex.ordersMeeting (static_cast<juce::int64> (first), static_cast<juce::int64> (last));
}

void VelLane::beforePaint (juce::Graphics& g)
{
    paintToolHints (g);

    g.fillAll (juce::Colour (0x99000000));
    paintBarAndBeatsGrid (g);

    const auto clip = g.getClipBounds();
    // Dashed lines wait until a stick (or the end) comes, so they can be painted together.
    std::vector<float> dashedXs;

    for (const auto order : stickOrdersInClip (clip))
    {
        const auto& stick = indexedSticks[static_cast<std::size_t> (order)];
        const auto x = tickPositionToViewX (stick.tick);

        // Sticks (with their shadow) and dashed lines lie within 11 px right of x.
        if (x + static_cast<float> (stickWidth) + 1.0f < static_cast<float> (clip.getX()) || x > static_cast<float> (clip.getRight()))
            continue;

        const Note note (stick.note);

        if (isDashed (note))
        {
            dashedXs.push_back (x);
            continue;
        }

        paintDashedLines (g, dashedXs);
        dashedXs.clear();
        paintStick (g, note, x, stick.shared);
    }

    paintDashedLines (g, dashedXs);

    g.setColour (juce::Colour (0xff000000));
    g.fillRect (0, 0, getWidth(), 1);
}

void VelLane::paintStick (juce::Graphics& g, const Note& note, float x, bool shared)
{
    const auto h = static_cast<float> (getHeight());
    const auto& tree = note.tree;
    const auto v = static_cast<int> (tree[note.isPhantom() ? Note::vel : Note::soundVel]);
    const auto xs = juce::roundToInt (x);
    const auto hs = juce::roundToInt (static_cast<float> (v) / 127.0f * h);
    const auto top = getHeight() - hs;

    g.setColour (juce::Colour (0x33000000));
    g.fillRect (xs + 1, top + 1, stickWidth, hs);

    const juce::Rectangle<int> body (xs, top, stickWidth, hs);
    if (shared)
        g.setColour (juce::Colour (writtenColour).withAlpha (0.5f));
    else
        g.setColour (juce::Colour (note.isPhantom() ? phantomColour : writtenColour));
    g.fillRect (body);

    g.setColour (juce::Colour (static_cast<bool> (tree[Note::selected]) ? 0xff3fa9f5 : 0xff000000));
    g.drawRect (body, 1);
}

// The score's own velocity is not known here: a dashed line marks the note at velocity 50.
//
// Each dash is a small filled shape, and the renderer sets up a shape over the whole clip's
// height: so shapes are filled under a clip cut to their own columns. Lines that share no
// pixel column can be filled as one shape with the same pixels (each pixel's coverage comes
// from its own line alone), as long as each pixel still gets its lines in the usual order:
// each line goes into the first layer after those of the earlier lines sharing a column with
// it, and the layers are filled in order. A chord (lines on the same column) still paints its
// line once per note. Only at one device pixel per unit are the columns known to be apart;
// otherwise each line is a layer of its own.
void VelLane::paintDashedLines (juce::Graphics& g, const std::vector<float>& xs)
{
    if (xs.empty())
        return;

    const auto h = static_cast<float> (getHeight());
    const auto top = h - h * 50.0f / 127.0f;
    const auto count = xs.size();
    constexpr float columnSlack = 1.0f / 64.0f;
    std::vector<int> firstColumn (count), lastColumn (count), layerOf (count);

    for (std::size_t i = 0; i < count; ++i)
    {
        const auto lineX = xs[i] + 5.0f;
        // A line covers lineX ± 0.5; a little more either side keeps a column shared by the
        // renderer's rounding (in device pixels) counted as shared.
        firstColumn[i] = static_cast<int> (std::floor (lineX - 0.5f - columnSlack));
        lastColumn[i] = static_cast<int> (std::floor (lineX + 0.5f + columnSlack));
    }

    if (g.getInternalContext().getPhysicalPixelScaleFactor() == 1.0f)
    {
        const auto base = *std::min_element (firstColumn.begin(), firstColumn.end());
        const auto end = *std::max_element (lastColumn.begin(), lastColumn.end()) + 1;
        // The highest layer so far with a line on each column.
        std::vector<int> topLayer (static_cast<std::size_t> (end - base), -1);

        for (std::size_t i = 0; i < count; ++i)
        {
            const auto from = topLayer.begin() + (firstColumn[i] - base);
            const auto to = topLayer.begin() + (lastColumn[i] - base + 1);
            layerOf[i] = *std::max_element (from, to) + 1;
            std::fill (from, to, layerOf[i]);
        }
    }
    else
    {
        for (std::size_t i = 0; i < count; ++i)
            layerOf[i] = static_cast<int> (i);
    }

    // The lines of each layer, in their order.
    std::vector<std::size_t> byLayer (count);
    for (std::size_t i = 0; i < count; ++i)
        byLayer[i] = i;
    std::stable_sort (byLayer.begin(), byLayer.end(), [&] (std::size_t a, std::size_t b) { return layerOf[a] < layerOf[b]; });

    for (std::size_t from = 0; from < count;)
    {
        auto to = from;
        juce::Path dashes;
        juce::Rectangle<int> columns;

        for (; to < count && layerOf[byLayer[to]] == layerOf[byLayer[from]]; ++to)
        {
            const auto lineX = xs[byLayer[to]] + 5.0f;
            velLaneAddDashes (dashes, { lineX, top, lineX, h });
            columns = columns.getUnion (juce::Rectangle<float> (lineX - 1.0f, top - 1.0f, 2.0f, h - top + 2.0f).getSmallestIntegerContainer());
        }

        const juce::Graphics::ScopedSaveState keepClip (g);
        g.reduceClipRegion (columns);
        g.setColour (juce::Colour (0xffcccccc));
        g.fillPath (dashes);
        from = to;
    }
}

void VelLane::mouseDown (const juce::MouseEvent& e)
{
    if (tool == nullptr)
        return;

    const auto hit = classifyHit (e.position.x, e.position.y);
    tool->handleMouseDown (e, &hit);
}

void VelLane::mouseDrag (const juce::MouseEvent& e)
{
    if (tool != nullptr)
        tool->handleMouseDrag (e);
}

void VelLane::mouseUp (const juce::MouseEvent& e)
{
    if (tool != nullptr)
        tool->handleMouseUp (e);
}

void VelLane::mouseMove (const juce::MouseEvent& e)
{
    if (velLaneTool != nullptr)
        velLaneTool->onMouseMove (e);
}

bool VelLane::isNoteOfStaff (const juce::ValueTree& tree) const
{
    return tree.hasType (Note::NOTE) && tree.getParent().getParent() == staff.tree;
}

void VelLane::repaintStickColumn (int tick)
{
    // The stick, its shadow and a dashed line lie within 11 px right of x, rounded either way.
    const auto x = juce::roundToInt (tickPositionToViewX (tick));
    const auto column = juce::Rectangle<int> (x - 2, 0, stickWidth + 5, getHeight()).getIntersection (getLocalBounds());
    if (! column.isEmpty())
        repaintPart (column);
}

void VelLane::repaintStickOf (const juce::ValueTree& note)
{
    // Once the lane repaints whole, looking the note up would cost for nothing.
    if (repaintsWhole())
        return;

    // Where the last paint drew it (the index it built), and where it goes now; notes at the
    // same tick share the column, so a chord it leaves or joins is repainted with it.
    for (const auto& stick : indexedSticks)
        if (stick.note == note)
        {
            repaintStickColumn (stick.tick);
            break;
        }
    repaintStickColumn (getRollNoteGlobalPos (Note (note)));
}

void VelLane::valueTreePropertyChanged (juce::ValueTree& tree, const juce::Identifier&)
{
    if (isNoteOfStaff (tree))
        repaintStickOf (tree);
}

// A note drawn, erased or loaded must show or lose its stick at once, not at the next repaint.
void VelLane::valueTreeChildAdded (juce::ValueTree&, juce::ValueTree& child)
{
    if (isNoteOfStaff (child))
        repaintStickOf (child);
    else if (child.hasType (Staff::NOTELIST) && child.getNumChildren() > 0)
        repaint();
}

void VelLane::valueTreeChildRemoved (juce::ValueTree& parent, juce::ValueTree& child, int)
{
    if (child.hasType (Note::NOTE) && parent.getParent() == staff.tree)
        repaintStickOf (child);
    else if (child.hasType (Staff::NOTELIST) && parent == staff.tree && child.getNumChildren() > 0)
        repaint();
}
} // namespace nox::ve
