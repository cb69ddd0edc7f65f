/*
 * Turns the samples of a drawing gesture into changes of the local tempo curve and gathers what
 * the commit has to send. `begin` must open the request first; each sample is then snapped,
 * crossed marks are turned into nodes, the new node goes in and the nodes between it and the last
 * sample go out. Along the way the core range grows around the changed places and `markMutings`
 * collects the muted marks. The commit reads the nodes of that range back from the curve, so it
 * sends the final state and not the single samples.
 */
#include "products/nox/tempo/EditTempoCurve.h"

#include "engine/product/IProductActionSender.h"
#include "products/nox/core/INoxara.h"
#include "products/nox/model/PlacedChildren.h"
#include "products/nox/tempo/TempoRequestParts.h"

#include <cmath>
#include <limits>

namespace nox::actions
{
namespace
{
// The first place sets both ends, as both are still clear. After 64 and 192 in one bar the range
// is 64 to 192, and a later 128 leaves it alone.
void widenEditRange (Poser& from, Poser& to, const Poser& place)
{
    if (from.isClear() || place < from)
        from = place;
    if (to.isClear() || place > to)
        to = place;
}

juce::var tempoPointArgOrNull (const std::optional<CurvePoint>& point, bool withReachShape)
{
    // An empty var stands for "no such point", so the property is still present in the request.
    if (! point.has_value())
        return {};

    return juce::var (buildTempoPointArg (*point, true, withReachShape).get());
}
} // namespace

// `marks` is built from `curve`, so it has to stay declared after it in the class.
EditTempoCurve::EditTempoCurve (Score& s, INoxara& n)
    : score (s),
      curve (s.getOrCreateTempoCurve()),
      noxara (n),
      tempoState (n.getNoxState().getOrCreateTempoState()),
      marks (curve)
{
    coreFrom.clear();
    coreTo.clear();
}

void EditTempoCurve::begin()
{
    coreFrom.clear();
    coreTo.clear();
    // With the old sample kept, the first sample of the next gesture would remove all nodes
    // between the two gestures.
    lastSample.reset();
    leftHolder.reset();
    rightHolder.reset();
    markMutings.clear();
    state = 1;
}

int EditTempoCurve::snapStep()
{
    const auto snapping = tempoState.getSnapping();

    if (! static_cast<bool> (snapping.tree[Snapping::enabled]))
        return 1;

    const auto ticks = static_cast<int> (snapping.tree[Snapping::ticks]);
    // The step is used as a divisor when a sample is snapped, so a stored or missing 0 becomes 1.
    return ticks == 0 ? 1 : ticks;
}

ReachShape EditTempoCurve::nodeReachShape() const
{
    return NoxTempoState::ReachShape_fromString (tempoState.tree[NoxTempoState::nodeReachShape].toString());
}

bool EditTempoCurve::isChompMode() const
{
    return static_cast<bool> (tempoState.tree[NoxTempoState::chompMode]);
}

std::optional<Poser> EditTempoCurve::realPoser (int barId, juce::int64 pos) const
{
    // A step from a damaged snap setting may carry the place beyond int: nowhere in the score.
    if (pos < std::numeric_limits<int>::min() || pos > std::numeric_limits<int>::max())
        return std::nullopt;

    return score.getRealPoser (barId, static_cast<int> (pos));
}

void EditTempoCurve::widenCoreRange (const Poser& place)
{
    widenEditRange (coreFrom, coreTo, place);
}

CurvePoint EditTempoCurve::makeNode (const Poser& place, float value, ReachShape shape)
{
    CurvePoint node { juce::ValueTree (CurvePoint::CURVEPOINT) };
    node.tree.setProperty (CurvePoint::type, CurvePoint::Type_toString (CurvePoint::Type::node), nullptr);
    node.tree.setProperty (CurvePoint::barId, place.getBarId(), nullptr);
    node.tree.setProperty (CurvePoint::pos, place.getPos(), nullptr);
    node.tree.setProperty (CurvePoint::val, static_cast<double> (value), nullptr);
    node.setReachShape (shape);
    return node;
}

void EditTempoCurve::insertOrUpdateNode (int barId, int pos, float value)
{
    const auto sampled = score.getRealPoser (barId, pos);

    if (! sampled.has_value())
        return;

    const auto step = snapStep();
    const auto shape = nodeReachShape();
    // The position counted in grid steps: 100 on a 64-tick grid gives 1.5625. Chomp mode takes the
    // cell it lies in, free drawing the nearest grid line.
    const auto cells = static_cast<double> (sampled->getPos()) / static_cast<double> (step);
    Poser place;

    if (isChompMode())
    {
        auto from = realPoser (sampled->getBarId(), static_cast<juce::int64> (std::floor (cells) * step));
        if (! from.has_value())
            return;

        // A ramp cell needs room for the left holder, the node and the right holder. With a step
        // of 1 at position 10 they stand at 10, 11 and 12; without the extra tick the node would
        // fall on the left holder.
        const auto extra = shape == ReachShape::ramp && step == 1 ? 1 : 0;
        auto to = realPoser (from->getBarId(), static_cast<juce::int64> (from->getPos()) + step + extra);
        // Both edges of the cell are resolved before the curve is touched, so a cell that does not
        // fit into the score changes nothing.
        if (! to.has_value())
            return;

        // The holders go first. Drawing rightwards with jumps on a 64-tick grid, the old right
        // holder at 128 has to leave before the next node lands on 128.
        addOrUpdateChompHolders (*from, *to);

        // Position 100 on a 64-tick grid has the cell 64 to 128: a ramp reaches its value at 127,
        // the last tick of the cell, a jump has it from 64 on. `to` may stand at the start of a
        // bar, so the step back by one goes through realPoser too.
        if (shape == ReachShape::ramp)
            place = realPoser (to->getBarId(), static_cast<juce::int64> (to->getPos()) - 1).value_or (*sampled);
        else
            place = *from;
    }
    else
    {
        // Halves go away from zero (96 ticks on a 64-tick grid snap to 128), which
        // std::round does and rounding to even would not.
        const auto snapped = realPoser (sampled->getBarId(), static_cast<juce::int64> (std::round (cells)) * step);
        if (! snapped.has_value())
            return;

        place = *snapped;
    }

    auto node = makeNode (place, value, shape);

    // The path from the last sample to this one, in score order whichever way the mouse moves. On
    // the first sample it is the single place.
    Poser a = place, b = place;

    if (lastSample.has_value())
    {
        const auto last = lastSample->getPoser();

        if (last < place)
            a = last;
        else
            b = last;
    }

    // This has to run before the node is added, or a mark at the same place could write its own
    // value over the sample. It also has to run before the removal below, which then takes out the
    // mark's freshly made nodes between the two samples.
    for (auto& mark : findMarksPollutedByRange (a, b))
        manualizeMark (mark);

    curve.addOrUpdatePoint (node);

    // The two ends are left out: they are the last sample and the new one.
    for (const auto& jumpedOver : curve.findNodesExcl (a, b))
        curve.removePoint (jumpedOver);

    lastSample = node;
    widenCoreRange (place);
}

void EditTempoCurve::addOrUpdateChompHolders (Poser& from, Poser& to)
{
    // The tempo to return to is read one tick before the changed stretch, at 63 when it starts at
    // 64, because from `coreFrom` on the curve already holds the gesture's own nodes. It is read
    // once, before either holder changes, so both get the same value.
    const auto base = coreFrom.isClear() ? from : coreFrom;
    const auto justBefore = realPoser (base.getBarId(), static_cast<juce::int64> (base.getPos()) - 1).value_or (from);
    const auto before = curve.getValueAtPoser (justBefore);

    // Holders only move outwards: the left one to an earlier cell, the right one to a later.
    if (nodeReachShape() == ReachShape::ramp && (! leftHolder.has_value() || from < leftHolder->getPoser()))
        replaceHolder (leftHolder, from, before);

    if (! rightHolder.has_value() || to > rightHolder->getPoser())
        replaceHolder (rightHolder, to, before);
}

void EditTempoCurve::replaceHolder (std::optional<CurvePoint>& holder, const Poser& place, float value)
{
    if (holder.has_value())
    {
        // Each side has one holder at a time; an old one left behind would stay in the curve as if
        // it had been drawn.
        curve.removePoint (*holder);
        holder.reset();
    }

    auto added = makeNode (place, value, ReachShape::jump);
    curve.addOrUpdatePoint (added);
    holder = added;
    widenCoreRange (place);
}

std::vector<CurvePoint> EditTempoCurve::findMarksPollutedByRange (const Poser& from, const Poser& to)
{
    std::vector<CurvePoint> polluted;

    if (from.isClear() || to.isClear())
        return polluted;

    const auto& all = marks.getMarks();
    // Marks that start after the range cannot meet it, so only those up to `to` are looked at.
    const auto count = marks.countMarksUpTo (to);

    for (size_t i = 0; i < count; ++i)
    {
        CurvePoint mark (all[i].mark);

        // A mark at 0 with a span up to 192 meets a range from 128 to 256, as 192 is not before
        // 128. Muted marks are passed over, so one that an earlier sample turned into nodes is not
        // turned again.
        if (all[i].spanEnd >= from && ! mark.isMuted())
            polluted.push_back (mark);
    }

    return polluted;
}

void EditTempoCurve::manualizeMark (CurvePoint mark)
{
    // A mark that is muted already gets no second entry in `markMutings`.
    if (! mark.isMuted())
        muteMark (mark);

    // The node takes over the mark's value at its place, now that the mark is muted.
    curve.addOrUpdatePoint (makeNode (mark.getPoser(), mark.getValue(), ReachShape::jump));

    // The points plotted along the mark's span become drawn nodes.
    const auto spanEnd = Poser::fromString (mark.tree[CurvePoint::spanToPoser].toString());
    // A mark without a span has no plotted points to convert.
    if (spanEnd.isClear())
        return;

    auto core = curve.getOrCreateCoreSt();
    const auto probeText = CurvePoint::Type_toString (CurvePoint::Type::probe);

    // The search starts just behind the mark's own place, and the points are in score order, so
    // the walk can stop at the first one past the span.
    for (auto i = PlacedChildren::upperBound (core, CurvePoint::barId, CurvePoint::pos, mark.getBarId(), mark.getPos());
         i < core.getNumChildren(); ++i)
    {
        CurvePoint point (core.getChild (i));

        if (point.getPoser() > spanEnd)
            break;

        if (point.tree[CurvePoint::type].toString() == probeText)
        {
            point.setTypeFromString (CurvePoint::Type_toString (CurvePoint::Type::node));
            // Converted points may lie outside the drawn path. Widening the range brings them into
            // the stretch that the commit sends.
            widenCoreRange (point.getPoser());
        }
    }
}

void EditTempoCurve::muteMark (CurvePoint mark)
{
    mark.setMutedFromString (CurvePoint::Muted_toString (CurvePoint::Muted::muted));
    markMutings.push_back ({ mark, 0 });
}

void EditTempoCurve::commit (IProductActionSender& sender)
{
    if (! isOpen())
        return;

    // The argument has to be complete before sending. Closing the request afterwards makes a
    // second commit do nothing until `begin` runs again.
    setArg (buildWebSocketArg());
    sender.sendAction (*this, false);
    state = 0;
    schedulePlayLineFollowUp (noxara);
}

juce::var EditTempoCurve::buildWebSocketArg()
{
    auto* arg = new juce::DynamicObject();
    arg->setProperty ("playLinePoser", buildPlayLinePoserArg (noxara));

    juce::Array<juce::var> mutings;
    for (const auto& muting : markMutings)
    {
        auto object = buildTempoPointArg (muting.mark, false, false);
        object->setProperty ("mode", muting.mode == 0 ? "mute" : "play");
        mutings.add (juce::var (object.get()));
    }
    arg->setProperty ("markMutings", mutings);

    // Read from the curve at this moment, so nodes that a later sample removed are not sent.
    const auto nodes = curve.findNodesIncl (coreFrom, coreTo);

    // Without nodes `edit` is empty, but the mutings and the play line's place still go out.
    if (nodes.empty())
    {
        arg->setProperty ("edit", juce::var());
        return juce::var (arg);
    }

    auto* edit = new juce::DynamicObject();
    edit->setProperty ("anchorBefore", tempoPointArgOrNull (curve.findAnchorBeforePoint (nodes.front()), false));
    edit->setProperty ("coreFrom", juce::var (buildTempoPointArg (nodes.front(), true, true).get()));
    edit->setProperty ("coreTo", juce::var (buildTempoPointArg (nodes.back(), true, true).get()));
    edit->setProperty ("anchorAfter", tempoPointArgOrNull (curve.findAnchorAfterPoint (nodes.back()), true));

    juce::Array<juce::var> bars;
    juce::Array<juce::var>* barNodes = nullptr;
    int currentBar = 0;

    for (const auto& node : nodes)
    {
        // Nodes come in score order, so a change of bar opens a new entry: nodes in bars 3, 3 and
        // 4 give two entries. The null check opens the first one even if its bar id equals the
        // starting 0.
        if (barNodes == nullptr || node.getBarId() != currentBar)
        {
            currentBar = node.getBarId();
            auto* bar = new juce::DynamicObject();
            bar->setProperty ("barId", currentBar);
            bar->setProperty ("nodes", juce::Array<juce::var>());
            bars.add (juce::var (bar));
            // This points at the array inside the bar object, which `bars` keeps alive, so nodes
            // added below end up in the request.
            barNodes = bar->getProperty ("nodes").getArray();
        }

        auto* object = new juce::DynamicObject();
        object->setProperty ("pos", node.getPos());
        object->setProperty ("val", tempoValueForWire (node));
        object->setProperty ("reachShape", node.tree[CurvePoint::reachShape].toString());
        barNodes->add (juce::var (object));
    }

    edit->setProperty ("bars", bars);
    arg->setProperty ("edit", juce::var (edit));
    return juce::var (arg);
}
} // namespace nox::actions
