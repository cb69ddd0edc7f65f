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

int tempoIndexCompare (const juce::ValueTree& mark, const Poser& poser)
{
    return Poser::compare (mark[CurvePoint::barId], mark[CurvePoint::pos], poser.getBarId(), poser.getPos());
}
} // namespace

TempoMarkIndex::TempoMarkIndex (Curve2 c)
    : curve (std::move (c))
{
    rebuild();
    curve.tree.addListener (this);
}

TempoMarkIndex::~TempoMarkIndex()
{
    curve.tree.removeListener (this);
}

size_t TempoMarkIndex::countMarksUpTo (const Poser& poser) const
{
    const auto after = std::upper_bound (marks.begin(), marks.end(), poser,
                                         [] (const Poser& p, const juce::ValueTree& mark) { return tempoIndexCompare (mark, p) > 0; });
    return static_cast<size_t> (after - marks.begin());
}

void TempoMarkIndex::rebuild()
{
    marks.clear();

    for (const auto& point : curve.getOrCreateCoreSt())
        if (tempoIndexIsMark (point))
            marks.push_back (point);
}

void TempoMarkIndex::insert (const juce::ValueTree& point)
{
    if (std::find (marks.begin(), marks.end(), point) != marks.end())
        return;

    const CurvePoint mark (point);
    marks.insert (marks.begin() + static_cast<std::ptrdiff_t> (countMarksUpTo (mark.getPoser())), point);
}

void TempoMarkIndex::erase (const juce::ValueTree& point)
{
    marks.erase (std::remove (marks.begin(), marks.end(), point), marks.end());
}

bool TempoMarkIndex::isPointOfCurve (const juce::ValueTree& tree) const
{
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
    if (child.hasType (Curve2::CORE) && parent == curve.tree)
        rebuild();
    else if (child.hasType (CurvePoint::CURVEPOINT))
        erase (child);
}

void TempoMarkIndex::valueTreePropertyChanged (juce::ValueTree& tree, const juce::Identifier& key)
{
    if (key != CurvePoint::type || ! isPointOfCurve (tree))
        return;

    if (tempoIndexIsMark (tree))
        insert (tree);
    else
        erase (tree);
}
} // namespace nox
