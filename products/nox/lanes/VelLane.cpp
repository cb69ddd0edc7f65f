#include "products/nox/lanes/VelLane.h"

#include "products/nox/lanes/VelLaneTool.h"

#include <cmath>

namespace nox::ve
{
VelLane::VelLane (Staff s, LaneContext context, INoxara& nox)
    : Lane (std::move (context)),
      noxara (nox),
      staff (std::move (s)),
      tag (*this)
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

bool VelLane::isStickHit (const juce::ValueTree& tree, float x, int& tick) const
{
    tick = getRollNoteGlobalPos (Note (tree));
    const auto stickX = tickPositionToViewX (tick);
    return stickX <= x && x <= stickX + hitWidth;
}

std::map<int, std::vector<juce::ValueTree>> VelLane::findNotesAtViewX (float x) const
{
    std::map<int, std::vector<juce::ValueTree>> found;

    forEachNote ([this, x, &found] (const juce::ValueTree& tree) {
        int tick = 0;
        if (isStickHit (tree, x, tick))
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
        if (child.hasType (Note::NOTE) && isStickHit (child, x, tick))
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

void VelLane::beforePaint (juce::Graphics& g)
{
    paintToolHints (g);

    g.fillAll (juce::Colour (0x99000000));
    paintBarAndBeatsGrid (g);

    const auto positions = buildPositionSelectionMap();
    const auto clip = g.getClipBounds();

    forEachNote ([&] (const juce::ValueTree& tree) {
        const Note note (tree);
        const auto tick = getRollNoteGlobalPos (note);
        const auto x = tickPositionToViewX (tick);

        // Sticks (with their shadow) and dashed lines lie within 11 px right of x.
        if (x + static_cast<float> (stickWidth) + 1.0f < static_cast<float> (clip.getX()) || x > static_cast<float> (clip.getRight()))
            return;

        const auto found = positions.find (tick);
        paintStick (g, note, x, found != positions.end() && found->second.count >= 2);
    });

    g.setColour (juce::Colour (0xff000000));
    g.fillRect (0, 0, getWidth(), 1);
}

void VelLane::paintStick (juce::Graphics& g, const Note& note, float x, bool shared)
{
    const auto h = static_cast<float> (getHeight());
    const auto& tree = note.tree;

    if (note.isPhantom() || static_cast<bool> (tree[Note::useSoundVel]))
    {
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
        return;
    }

    // The score's own velocity is not known here: a dashed line marks the note at velocity 50.
    // Each dash is a shape the renderer scans over the whole clip's height; clipped to the
    // line's own column the pixels are the same and a dash costs only its rows.
    const float dashes[] = { 4.0f, 4.0f };
    const auto lineX = x + 5.0f;
    const auto top = h - h * 50.0f / 127.0f;
    const juce::Graphics::ScopedSaveState keepClip (g);
    g.reduceClipRegion (juce::Rectangle<float> (lineX - 1.0f, top - 1.0f, 2.0f, h - top + 2.0f).getSmallestIntegerContainer());
    g.setColour (juce::Colour (0xffcccccc));
    g.drawDashedLine ({ lineX, top, lineX, h }, dashes, 2, 1.0f);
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

void VelLane::valueTreePropertyChanged (juce::ValueTree& tree, const juce::Identifier&)
{
    if (isNoteOfStaff (tree))
        repaint();
}

// A note drawn, erased or loaded must show or lose its stick at once, not at the next repaint.
void VelLane::valueTreeChildAdded (juce::ValueTree&, juce::ValueTree& child)
{
    if (isNoteOfStaff (child) || (child.hasType (Staff::NOTELIST) && child.getNumChildren() > 0))
        repaint();
}

void VelLane::valueTreeChildRemoved (juce::ValueTree& parent, juce::ValueTree& child, int)
{
    if ((child.hasType (Note::NOTE) && parent.getParent() == staff.tree)
        || (child.hasType (Staff::NOTELIST) && parent == staff.tree && child.getNumChildren() > 0))
        repaint();
}
} // namespace nox::ve
