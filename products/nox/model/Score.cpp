/*
 * Keeps a score's bars, staves and curves in one tree and converts between posers and absolute
 * ticks. The bars form the time axis: setBarLength writes a length and then refreshes the starts
 * from that bar on, and the conversions read those starts through a bar index built on demand. The
 * getOrCreate calls add what is missing, while the find calls only look. Edits made here pass no
 * undo manager, so they are not recorded for undo.
 */
#include "products/nox/model/Score.h"

#include "products/nox/model/BarIndex.h"
#include "products/nox/model/Region.h"
#include "products/nox/model/Staff.h"

namespace nox
{
const juce::Identifier Score::SCORE ("SCORE");
const juce::Identifier Score::activeRegion ("activeRegion");
const juce::Identifier Score::lastPoser ("lastPoser");
const juce::Identifier Score::BARLIST ("BARLIST");
const juce::Identifier Score::STAFFLIST ("STAFFLIST");

namespace
{
int barIdOf (const juce::ValueTree& bar)
{
    return Bar (bar).getId();
}

std::optional<juce::ValueTree> optionalChild (const juce::ValueTree& parent, const juce::Identifier& type)
{
    auto child = parent.getChildWithName (type);

    if (! child.isValid())
        return std::nullopt;

    return child;
}
} // namespace

int Score::BarListSorter::compareElements (const juce::ValueTree& a, const juce::ValueTree& b) const
{
    // Comparing instead of subtracting keeps ids that lie far apart from overflowing.
    const auto idA = barIdOf (a), idB = barIdOf (b);
    return idA < idB ? -1 : (idA > idB ? 1 : 0);
}

Score::Score (juce::ValueTree t)
    : tree (std::move (t))
{
}

// Copies of a score made after the first lookup share the index; earlier copies build their own.
// Do not hold the returned reference across a change of `tree`, because the next call replaces the
// index and may free the old one.
BarIndex& Score::bars() const
{
    // Built on first use, and again if this handle has been pointed at another tree.
    if (barIndex == nullptr || ! barIndex->watches (tree))
        barIndex = std::make_shared<BarIndex> (tree);

    return *barIndex;
}

ScoreMetaData Score::getOrCreateScoreMetaData()
{
    return ScoreMetaData (tree.getOrCreateChildWithName (ScoreMetaData::SCORE_META_DATA, nullptr));
}

juce::ValueTree Score::getStaffList()
{
    return tree.getOrCreateChildWithName (STAFFLIST, nullptr);
}

std::optional<juce::ValueTree> Score::findStaffList() const
{
    return optionalChild (tree, STAFFLIST);
}

juce::ValueTree Score::getStaff (int staffId)
{
    return getStaffList().getChildWithProperty (Staff::id, staffId);
}

juce::ValueTree Score::getOrCreateStaff (int staffId)
{
    auto staff = getStaff (staffId);

    if (staff.isValid())
        return staff;

    Staff created { juce::ValueTree (Staff::STAFF) };
    // The id is set before the staff joins the list, so listeners told of the new child can
    // already read it.
    created.tree.setProperty (Staff::id, staffId, nullptr);
    getStaffList().appendChild (created.tree, nullptr);
    return created.tree;
}

juce::ValueTree Score::getBarList()
{
    return tree.getOrCreateChildWithName (BARLIST, nullptr);
}

std::optional<juce::ValueTree> Score::findBarList() const
{
    return optionalChild (tree, BARLIST);
}

juce::ValueTree Score::getBar (int barId) const
{
    auto& index = bars();
    const auto i = index.indexOfId (barId);
    return i < 0 ? juce::ValueTree() : index[i].tree;
}

juce::ValueTree Score::getOrCreateBar (int barId)
{
    auto existing = getBar (barId);

    if (existing.isValid())
        return existing;

    auto list = getBarList();
    juce::ValueTree bar (Bar::BAR);
    bar.setProperty (Bar::id, barId, nullptr);

    // Same order as appending and sorting by id, without the sort: after any bars of equal id,
    // before the first with a greater one. Bars arrive in order, so this is nearly always the end.
    int insertAt = list.getNumChildren();

    // With bars 1, 2 and 5, a new bar 3 steps back over 5 only and goes in at index 2.
    while (insertAt > 0 && barIdOf (list.getChild (insertAt - 1)) > barId)
        --insertAt;

    // No start is worked out here. The new bar and those after it get their places when
    // setBarLength or refreshBarsGlobalPosFromBar next runs from it.
    list.addChild (bar, insertAt, nullptr);
    return bar;
}

void Score::setBarLength (int barId, int length)
{
    auto bar = getBar (barId);

    if (! bar.isValid())
        return;

    // The length must be written before the refresh, which adds up the lengths it finds in the
    // tree.
    bar.setProperty (Bar::length, length, nullptr);
    Bar handle (bar);
    refreshBarsGlobalPosFromBar (handle);
}

void Score::refreshBarsGlobalPosFromBar (Bar& bar)
{
    auto list = bar.tree.getParent();

    // A bar is found in its list by a walk; a score built bar by bar refreshes from its last
    // bar each time, so that one is tried first and building stays linear.
    const auto count = list.getNumChildren();
    const auto first = count > 0 && list.getChild (count - 1) == bar.tree ? count - 1 : list.indexOf (bar.tree);
    // For the first bar this asks for child -1, and for a bar outside any list child -2. ValueTree
    // answers both with an invalid tree, so the start is 0, and the loop's i >= 0 test then skips
    // the bar without a list.
    const auto previous = list.getChild (first - 1);
    auto start = previous.isValid() ? Bar (previous).getGlobalPos() + Bar (previous).getLength() : 0;

    // With lengths 1024, 768 and 1024, shortening the middle bar to 512 moves the third bar's
    // start from 1792 to 1536.
    for (auto i = first; i >= 0 && i < list.getNumChildren(); ++i)
    {
        auto current = list.getChild (i);
        current.setProperty (Bar::globalPos, start, nullptr);
        start += Bar (current).getLength();
    }
}

juce::ValueTree Score::getOrCreateStaffBar (int staffId, int barId)
{
    Staff staff (getOrCreateStaff (staffId));
    const Bar bar (getOrCreateBar (barId));
    // The bar's current length and start are handed on, so the length has to be set beforehand for
    // them to be meaningful.
    return staff.getOrCreateStaffBar (barId, bar.getLength(), bar.getGlobalPos());
}

void Score::clear()
{
    // The lists are emptied, not removed, so handles already held on them still point into the
    // score.
    getBarList().removeAllChildren (nullptr);
    getStaffList().removeAllChildren (nullptr);
    getOrCreateTempoCurve().clear();
    getOrCreateHitPointList().clear();
}

Curve2 Score::getOrCreateTempoCurve()
{
    return Curve2 (tree.getOrCreateChildWithName (Curve2::CURVE, nullptr));
}

HitPointList Score::getOrCreateHitPointList()
{
    return HitPointList (tree.getOrCreateChildWithName (HitPointList::HITPOINTLIST, nullptr));
}

SoundSet Score::getOrCreateSoundSet()
{
    return SoundSet (tree.getOrCreateChildWithName (SoundSet::SOUNDSET, nullptr));
}

int Score::poserToTicks (int barId, int pos) const
{
    // 0 is also the true start of the score, so a caller that must recognise a missing bar needs
    // poserToTicksOp.
    return poserToTicksOp (barId, pos).value_or (0);
}

std::optional<int> Score::poserToTicksOp (int barId, int pos) const
{
    auto& index = bars();
    const auto i = index.indexOfId (barId);

    if (i < 0)
        return std::nullopt;

    // The position is not limited to the bar's length: 1500 in a bar starting at 1024 gives 2524.
    return index[i].globalPos + pos;
}

int Score::ticksDiff (const Poser& a, const Poser& b) const
{
    // A missing bar counts as tick 0, and a clear poser is measured at the place it kept.
    return poserToTicks (a.getBarId(), a.getPos()) - poserToTicks (b.getBarId(), b.getPos());
}

std::optional<Poser> Score::ticksToPoser (int ticks) const
{
    if (! tree.getChildWithName (BARLIST).isValid())
        return std::nullopt;

    auto& index = bars();
    const auto i = index.indexAtTicks (ticks);

    if (i < 0)
        return std::nullopt;

    const auto& entry = index[i];
    // For a bar with id 3 starting at 2048, tick 2100 gives (3, 52).
    return Poser (entry.id, ticks - entry.globalPos);
}

juce::ValueTree Score::getRealBarAndPos (int barId, int pos, int& outPos) const
{
    auto& index = bars();
    outPos = pos;
    // outPos goes in as the requested position and comes back as the one left. With bars of 1024
    // ticks, position 1100 of one bar is position 76 of the next.
    const auto found = index.findRealBar (index.indexOfId (barId), outPos);
    return found < 0 ? juce::ValueTree() : index[found].tree;
}

std::optional<Poser> Score::getRealPoser (int barId, int pos) const
{
    int realPos = 0;
    const auto bar = getRealBarAndPos (barId, pos, realPos);

    if (! bar.isValid())
        return std::nullopt;

    return Poser (Bar (bar).getId(), realPos);
}

int Score::getTotalTicks() const
{
    if (! tree.getChildWithName (BARLIST).isValid())
        return 0;

    return static_cast<int> (bars().getTotalLength());
}

Poser Score::getTotalPoser() const
{
    const auto list = tree.getChildWithName (BARLIST);

    if (list.getNumChildren() == 0)
    {
        // Built with the same numbers as the clear poser from Poser::fromString, so the two
        // compare equal.
        Poser none (-1, -1);
        none.clear();
        return none;
    }

    const Bar last (list.getChild (list.getNumChildren() - 1));
    return { last.getId(), last.getLength() };
}

float Score::getTempoAtPoser (const Poser& poser)
{
    const auto firstPlace = ticksToPoser (0);

    // A result of 0 can mean that no bar holds tick 0, so check it before dividing by the tempo.
    if (! firstPlace.has_value())
        return 0.0f;

    auto curve = getOrCreateTempoCurve();
    // Until a point has played, the start level holds from the first bar, and a ramp to the first
    // point begins there.
    auto value = curve.getStartLevel();
    auto anchor = *firstPlace;

    // The last playing point at or before the place sets the value; the first point after it
    // may ramp towards its own value.
    const auto next = curve.findPointAfterPoser (poser);

    if (auto last = curve.findPlayingPointAtOrBeforePoser (poser))
    {
        value = last->getValue();
        anchor = last->getPoser();
    }

    // Only the nearest later point is considered. If it is muted or no ramp, the value stays flat
    // up to it.
    if (next.has_value() && ! next->isMuted() && next->getReachShape() == ReachShape::ramp)
    {
        const auto anchorTicks = poserToTicks (anchor.getBarId(), anchor.getPos());
        const auto nextPoser = next->getPoser();
        const auto span = poserToTicks (nextPoser.getBarId(), nextPoser.getPos()) - anchorTicks;
        // Going from 120 at tick 0 to 60 at tick 2048, tick 512 is a quarter of the way: 120 +
        // 0.25 * (60 - 120) = 105.
        const auto done = poserToTicks (poser.getBarId(), poser.getPos()) - anchorTicks;

        // A point in a bar the score does not have gives no span to ramp over.
        if (done != 0 && span > 0)
            value = value + (static_cast<float> (done) / static_cast<float> (span)) * (next->getValue() - value);
    }

    return value;
}

void Score::setActiveRegionBars (int firstBarId, int lastBarId)
{
    // A default region has (0, 0) at both ends, not clear posers, so an end that is skipped below
    // is written as "0,0".
    Region region;

    if (firstBarId != -1 && getBar (firstBarId).isValid())
        region.start = Poser (firstBarId, 0);

    if (lastBarId != -1)
        if (const auto last = getBar (lastBarId); last.isValid())
            region.end = Poser (lastBarId, Bar (last).getLength());

    tree.setProperty (activeRegion, region.toString(), nullptr);
}

void Score::setLastPoser (const Poser& poser)
{
    tree.setProperty (lastPoser, poser.toString(), nullptr);
}

Poser Score::getLastPoser() const
{
    // A property that was never set reads as empty text and gives a clear poser, just as a stored
    // clear one does.
    return Poser::fromString (tree[lastPoser].toString());
}

juce::String Score::getActiveRegionLabel() const
{
    const auto list = tree.getChildWithName (STAFFLIST);
    juce::StringArray names;

    // Without a staff list the invalid tree has no children, so the label is empty.
    for (int i = 0; i < juce::jmin (3, list.getNumChildren()); ++i)
        names.add (list.getChild (i)[Staff::name].toString());

    auto label = names.joinIntoString (", ");

    if (names.size() == 3)
        label << ", ...";

    return label;
}
} // namespace nox
