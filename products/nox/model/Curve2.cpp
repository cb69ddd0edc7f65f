/*
 * Keeps the points of a tempo curve sorted by bar id, then position, in a CORE child, with a start
 * level on the curve's own tree. Points enter through addOrUpdatePoint, which clamps and rounds
 * the value and merges it with a point of the same muted state at that place. Lookups halve to an
 * index in CORE and walk from there. Muted points keep their place in the list, but the anchor and
 * value lookups step over them. The value at a place is that of the last unmuted point at or
 * before it, or the start level when there is none.
 */
#include "products/nox/model/Curve2.h"

#include "products/nox/model/PlacedChildren.h"

#include <cmath>

namespace nox
{
const juce::Identifier Curve2::CURVE ("CURVE");
const juce::Identifier Curve2::CORE ("CORE");
const juce::Identifier Curve2::startLevel ("startLevel");

namespace
{
int comparePointTo (const juce::ValueTree& point, int bar, int pos)
{
    return PlacedChildren::compare (point, CurvePoint::barId, CurvePoint::pos, bar, pos);
}

// Only points stored as "N"; a point without a type is not one.
bool isDrawnNode (const CurvePoint& point)
{
    return point.tree[CurvePoint::type].toString() == CurvePoint::Type_toString (CurvePoint::Type::node);
}

float roundToHundredths (double value)
{
    // Halves round away from zero, and 120.456 becomes 120.46.
    return static_cast<float> (std::round (value * 100.0) / 100.0);
}
} // namespace

int Curve2::Sorter::compareElements (const juce::ValueTree& a, const juce::ValueTree& b) const
{
    return Poser::compare (a[CurvePoint::barId], a[CurvePoint::pos], b[CurvePoint::barId], b[CurvePoint::pos]);
}

Curve2::Curve2 (juce::ValueTree t)
    : tree (std::move (t))
{
}

juce::ValueTree Curve2::getOrCreateCoreSt()
{
    // Lookups call this too, so asking a curve that has no CORE child adds an empty one to its
    // tree.
    return tree.getOrCreateChildWithName (CORE, nullptr);
}

float Curve2::getStartLevel() const
{
    return static_cast<float> (static_cast<double> (tree[startLevel]));
}

void Curve2::setStartLevel (float level)
{
    tree.setProperty (startLevel, level, nullptr);
}

void Curve2::addOrUpdatePoint (CurvePoint point)
{
    // A point without a value counts as 0 and is then clamped into the tempo range like any other.
    double value = point.tree.hasProperty (CurvePoint::val) ? static_cast<double> (point.tree[CurvePoint::val]) : 0.0;
    value = juce::jlimit (static_cast<double> (minTempo), static_cast<double> (maxTempo), value);

    // Stored as a double that holds the single-precision value.
    const auto rounded = roundToHundredths (value);
    // This changes the caller's point, even when an existing point takes over its value below and
    // the passed tree is not added.
    point.tree.setProperty (CurvePoint::val, static_cast<double> (rounded), nullptr);

    auto core = getOrCreateCoreSt();
    const auto barId = point.getBarId();
    const auto pos = point.getPos();
    const auto newIsMuted = point.isMuted();

    std::optional<CurvePoint> match;

    // The index moves on only past points that stay, since a removal shifts the next child into
    // the same index. With a muted A and unmuted B and C at the place, a new unmuted point skips
    // A, matches B and removes C.
    for (auto i = lowerBound (core, barId, pos); i < core.getNumChildren();)
    {
        CurvePoint existing (core.getChild (i));

        if (comparePointTo (existing.tree, barId, pos) != 0)
            break;

        if (existing.isMuted() != newIsMuted)
        {
            ++i;
            continue;
        }

        if (! match.has_value())
        {
            match = existing;
            ++i;
            continue;
        }

        core.removeChild (i, nullptr);
    }

    if (match.has_value())
    {
        match->tree.setProperty (CurvePoint::val, static_cast<double> (rounded), nullptr);
        // The match takes over value and reach shape; its other properties stay as they were.
        match->setReachShapeFromString (point.tree[CurvePoint::reachShape].toString());
        return;
    }

    const auto count = core.getNumChildren();
    const auto appends = count == 0 || comparePointTo (core.getChild (count - 1), barId, pos) <= 0;
    // The new point goes after those at its place, which at this step can only be points of the
    // other muted state.
    core.addChild (point.tree, appends ? -1 : upperBound (core, barId, pos), nullptr);
}

std::vector<CurvePoint> Curve2::findPointsAtPoser (const Poser& poser)
{
    std::vector<CurvePoint> result;
    auto core = getOrCreateCoreSt();

    for (auto i = lowerBound (core, poser.getBarId(), poser.getPos()); i < core.getNumChildren(); ++i)
    {
        if (comparePointTo (core.getChild (i), poser.getBarId(), poser.getPos()) != 0)
            break;

        result.emplace_back (core.getChild (i));
    }

    return result;
}

void Curve2::removePoint (const CurvePoint& point)
{
    auto core = getOrCreateCoreSt();

    // A point that belongs to another curve, or to none, is left alone.
    if (point.tree.getParent() != core)
        return;

    // The point is searched by halving among the points at its place; a point whose place was
    // changed in place since it was added is found by the walk below.
    for (auto i = lowerBound (core, point.getBarId(), point.getPos()); i < core.getNumChildren(); ++i)
    {
        const auto child = core.getChild (i);

        // Trees compare by identity, so another point with equal values at the same place is not
        // removed by mistake.
        if (child == point.tree)
        {
            core.removeChild (i, nullptr);
            return;
        }

        if (comparePointTo (child, point.getBarId(), point.getPos()) != 0)
            break;
    }

    core.removeChild (point.tree, nullptr);
}

void Curve2::clear()
{
    // The start level lives outside CORE and survives, so an emptied curve gives that level
    // everywhere.
    getOrCreateCoreSt().removeAllChildren (nullptr);
}

std::vector<CurvePoint> Curve2::findNodesIncl (const Poser& from, const Poser& to)
{
    std::vector<CurvePoint> result;

    if (from.isClear() || to.isClear())
        return result;

    auto core = getOrCreateCoreSt();

    for (auto i = lowerBound (core, from.getBarId(), from.getPos()); i < core.getNumChildren(); ++i)
    {
        CurvePoint point (core.getChild (i));

        if (! (point.getPoser() <= to))
            break;

        // Points of another type are left out without ending the walk. The muted state is not
        // tested here, so callers that need it must check it themselves.
        if (isDrawnNode (point))
            result.push_back (point);
    }

    return result;
}

std::vector<CurvePoint> Curve2::findNodesExcl (const Poser& from, const Poser& to)
{
    std::vector<CurvePoint> result;

    if (from.isClear() || to.isClear())
        return result;

    auto core = getOrCreateCoreSt();

    for (auto i = upperBound (core, from.getBarId(), from.getPos()); i < core.getNumChildren(); ++i)
    {
        CurvePoint point (core.getChild (i));

        if (! (point.getPoser() < to))
            break;

        if (isDrawnNode (point))
            result.push_back (point);
    }

    return result;
}

std::optional<CurvePoint> Curve2::findAnchorBeforePoint (const CurvePoint& point)
{
    auto core = getOrCreateCoreSt();

    // For a point outside CORE indexOf gives -1, so the loop starts at -2 and finds nothing. The
    // search goes by index, so an unmuted neighbour at the same place can be the anchor.
    for (auto i = core.indexOf (point.tree) - 1; i >= 0; --i)
    {
        CurvePoint candidate (core.getChild (i));

        if (! candidate.isMuted())
            return candidate;
    }

    return std::nullopt;
}

std::optional<CurvePoint> Curve2::findAnchorAfterPoint (const CurvePoint& point)
{
    auto core = getOrCreateCoreSt();
    const auto index = core.indexOf (point.tree);

    // This direction needs the explicit test: -1 plus one would start the search at the first
    // point.
    if (index < 0)
        return std::nullopt;

    for (auto i = index + 1; i < core.getNumChildren(); ++i)
    {
        CurvePoint candidate (core.getChild (i));

        if (! candidate.isMuted())
            return candidate;
    }

    return std::nullopt;
}

std::optional<CurvePoint> Curve2::findAnchorBeforePoser (const Poser& poser)
{
    if (poser.isClear())
        return std::nullopt;

    auto core = getOrCreateCoreSt();

    // One before lowerBound lies strictly before the place, so points exactly at the poser are not
    // anchors here.
    for (auto i = lowerBound (core, poser.getBarId(), poser.getPos()) - 1; i >= 0; --i)
    {
        CurvePoint candidate (core.getChild (i));

        if (! candidate.isMuted())
            return candidate;
    }

    return std::nullopt;
}

std::optional<CurvePoint> Curve2::findAnchorAfterPoser (const Poser& poser)
{
    if (poser.isClear())
        return std::nullopt;

    auto core = getOrCreateCoreSt();

    for (auto i = upperBound (core, poser.getBarId(), poser.getPos()); i < core.getNumChildren(); ++i)
    {
        CurvePoint candidate (core.getChild (i));

        if (! candidate.isMuted())
            return candidate;
    }

    return std::nullopt;
}

// Values hold until the next unmuted point, without blending between points. With 120 at position
// 0 and a muted 90 at 480 in one bar, position 500 gives 120. A clear poser gives the start level.
float Curve2::getValueAtPoser (const Poser& poser)
{
    if (auto point = findPlayingPointAtOrBeforePoser (poser))
        return point->getValue();

    return getStartLevel();
}

std::optional<CurvePoint> Curve2::findPlayingPointAtOrBeforePoser (const Poser& poser)
{
    if (poser.isClear())
        return std::nullopt;

    auto core = getOrCreateCoreSt();

    // One before upperBound takes in points at the place itself, the last of them first.
    for (auto i = upperBound (core, poser.getBarId(), poser.getPos()) - 1; i >= 0; --i)
    {
        CurvePoint candidate (core.getChild (i));

        if (! candidate.isMuted())
            return candidate;
    }

    return std::nullopt;
}

std::optional<CurvePoint> Curve2::findPointAfterPoser (const Poser& poser)
{
    auto core = getOrCreateCoreSt();
    // A clear poser stands before everything here and gives the first point. Muted points count as
    // well, unlike in the anchor lookups.
    const auto index = poser.isClear() ? 0 : upperBound (core, poser.getBarId(), poser.getPos());

    if (index >= core.getNumChildren())
        return std::nullopt;

    return CurvePoint (core.getChild (index));
}

// Both bounds rely on CORE being sorted by bar id, then position, so changing a point's place
// directly in its tree can mislead them.
int Curve2::lowerBound (const juce::ValueTree& core, int barId, int pos) const
{
    return PlacedChildren::lowerBound (core, CurvePoint::barId, CurvePoint::pos, barId, pos);
}

int Curve2::upperBound (const juce::ValueTree& core, int barId, int pos) const
{
    return PlacedChildren::upperBound (core, CurvePoint::barId, CurvePoint::pos, barId, pos);
}
} // namespace nox
