/*
 * Keeps the curve's tempo marks in a list with their span ends already parsed, so that the marks
 * up to a poser can be counted by halving. That search needs the list in position order: rebuild
 * takes over the curve's own order, and insert finds its place with the same search. After
 * construction, tree notifications add, drop or refresh single entries, and a core that is added
 * or removed causes a full rebuild.
 */
#include "products/nox/tempo/TempoMarkIndex.h"

#include <algorithm>

namespace nox
{
namespace
{
bool tempoIndexIsMark (const juce::ValueTree& tree)
{
    return tree.hasType (CurvePoint::CURVEPOINT)
           && CurvePoint::Type_fromString (tree[CurvePoint::type].toString()) == CurvePoint::Type::mark;
}

// The entry is the left operand, so a result above 0 means it lies after the poser.
int tempoIndexCompare (const TempoMarkIndex::Entry& entry, const Poser& poser)
{
    return Poser::compare (entry.mark[CurvePoint::barId], entry.mark[CurvePoint::pos], poser.getBarId(), poser.getPos());
}
} // namespace

TempoMarkIndex::TempoMarkIndex (Curve2 c)
    : curve (std::move (c))
{
    // Built before listening, so a core created during the rebuild does not report back and start
    // another one.
    rebuild();
    curve.tree.addListener (this);
}

TempoMarkIndex::~TempoMarkIndex()
{
    curve.tree.removeListener (this);
}

size_t TempoMarkIndex::countMarksUpTo (const Poser& poser) const
{
    // Finds the first mark after the poser, whose index is the count. For marks in bars 1, 4, 4
    // and 9, all at the same position within the bar, asking for bar 4 gives 3.
    const auto after = std::upper_bound (marks.begin(), marks.end(), poser,
                                         [] (const Poser& p, const Entry& entry) { return tempoIndexCompare (entry, p) > 0; });
    return static_cast<size_t> (after - marks.begin());
}

void TempoMarkIndex::rebuild()
{
    marks.clear();

    for (const auto& point : curve.getOrCreateCoreSt())
        if (tempoIndexIsMark (point))
            marks.push_back ({ point, readSpanEnd (point) });
}

Poser TempoMarkIndex::readSpanEnd (const juce::ValueTree& point)
{
    return Poser::fromString (point[CurvePoint::spanToPoser].toString());
}

void TempoMarkIndex::insert (const juce::ValueTree& point)
{
    const auto isThis = [&point] (const Entry& entry) { return entry.mark == point; };

    // Keeps one entry per tree node, however often the node is reported.
    if (std::find_if (marks.begin(), marks.end(), isThis) != marks.end())
        return;

    const CurvePoint mark (point);
    // A mark at the same position as others goes in after them.
    marks.insert (marks.begin() + static_cast<std::ptrdiff_t> (countMarksUpTo (mark.getPoser())), { point, readSpanEnd (point) });
}

void TempoMarkIndex::erase (const juce::ValueTree& point)
{
    marks.erase (std::remove_if (marks.begin(), marks.end(), [&point] (const Entry& entry) { return entry.mark == point; }),
                 marks.end());
}

bool TempoMarkIndex::isPointOfCurve (const juce::ValueTree& tree) const
{
    // A point counts only when it sits directly in a core that sits directly in this curve.
    return tree.hasType (CurvePoint::CURVEPOINT) && tree.getParent().hasType (Curve2::CORE)
           && tree.getParent().getParent() == curve.tree;
}

void TempoMarkIndex::valueTreeChildAdded (juce::ValueTree& parent, juce::ValueTree& child)
{
    if (child.hasType (Curve2::CORE) && parent == curve.tree)
        rebuild();
    else if (tempoIndexIsMark (child) && isPointOfCurve (child))
        insert (child);
}

void TempoMarkIndex::valueTreeChildRemoved (juce::ValueTree& parent, juce::ValueTree& child, int)
{
    // A removed child has already lost its parent, so isPointOfCurve could not recognise it.
    // Erasing by identity does nothing for points that are not listed.
    if (child.hasType (Curve2::CORE) && parent == curve.tree)
        rebuild();
    else if (child.hasType (CurvePoint::CURVEPOINT))
        erase (child);
}

void TempoMarkIndex::valueTreePropertyChanged (juce::ValueTree& tree, const juce::Identifier& key)
{
    if (key == CurvePoint::spanToPoser)
    {
        // Only the cached span end needs refreshing; the order depends on where marks start.
        for (auto& entry : marks)
            if (entry.mark == tree)
                entry.spanEnd = readSpanEnd (tree);
        return;
    }

    if (key != CurvePoint::type || ! isPointOfCurve (tree))
        return;

    // A point that becomes a mark enters the list, and one that stops being a mark leaves it.
    if (tempoIndexIsMark (tree))
        insert (tree);
    else
        erase (tree);
}
} // namespace nox
