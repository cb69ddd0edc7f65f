/*
 * Builds tempo curves for tests and turns them back into text. The three point methods share one
 * helper that fills a detached tree, and each then hands the point to the curve. The describing
 * methods read the same properties back from the curve's point list, so a test can compare what
 * was written with what the model holds.
 */
#include "support/TempoCurveBuilder.h"

namespace quill::test
{
namespace
{
// The point belongs to no curve yet. The null arguments mean that no undo manager records these
// writes.
nox::CurvePoint makeTempoPoint (nox::CurvePoint::Type type, int barId, int pos, float value, nox::ReachShape shape)
{
    nox::CurvePoint point { juce::ValueTree (nox::CurvePoint::CURVEPOINT) };
    point.tree.setProperty (nox::CurvePoint::type, nox::CurvePoint::Type_toString (type), nullptr);
    point.tree.setProperty (nox::CurvePoint::barId, barId, nullptr);
    point.tree.setProperty (nox::CurvePoint::pos, pos, nullptr);
    point.tree.setProperty (nox::CurvePoint::val, static_cast<double> (value), nullptr);
    point.setReachShape (shape);
    return point;
}
} // namespace

TempoCurveBuilder::TempoCurveBuilder (nox::Score& score)
    : curve (score.getOrCreateTempoCurve())
{
    // Creates the list of points up front, so describing a curve without points gives an empty
    // array.
    curve.getOrCreateCoreSt();
}

TempoCurveBuilder& TempoCurveBuilder::startLevel (float level)
{
    curve.setStartLevel (level);
    return *this;
}

nox::CurvePoint TempoCurveBuilder::node (int barId, int pos, float value, nox::ReachShape shape)
{
    auto point = makeTempoPoint (nox::CurvePoint::Type::node, barId, pos, value, shape);
    curve.addOrUpdatePoint (point);
    return point;
}

nox::CurvePoint TempoCurveBuilder::mark (int barId, int pos, float value, std::optional<nox::Poser> spanTo,
                                         const juce::String& label, bool muted)
{
    auto point = makeTempoPoint (nox::CurvePoint::Type::mark, barId, pos, value, nox::ReachShape::jump);
    // These letters are the play state, M for muted and P for playing, not the point type that
    // begins a description.
    point.setMutedFromString (muted ? "M" : "P");
    point.setLabel (label);
    // Without a span the property stays unset, rather than holding a span of zero length.
    if (spanTo.has_value())
        point.setSpanToPoser (*spanTo);
    curve.addOrUpdatePoint (point);
    return point;
}

nox::CurvePoint TempoCurveBuilder::probe (int barId, int pos, float value)
{
    auto point = makeTempoPoint (nox::CurvePoint::Type::probe, barId, pos, value, nox::ReachShape::ramp);
    curve.addOrUpdatePoint (point);
    return point;
}

juce::String TempoCurveBuilder::describe (const nox::CurvePoint& point)
{
    auto text = point.tree[nox::CurvePoint::type].toString() + " " + juce::String (point.getBarId()) + ":"
                + juce::String (point.getPos()) + " " + juce::String (point.getValue()) + " "
                + point.tree[nox::CurvePoint::reachShape].toString();
    return point.isMuted() ? text + " muted" : text;
}

juce::StringArray TempoCurveBuilder::describe() const
{
    juce::StringArray texts;
    // getOrCreateCoreSt() may create the list, so it is called on a non-const copy from this const
    // method.
    auto copy = curve;
    for (const auto& child : copy.getOrCreateCoreSt())
        texts.add (describe (nox::CurvePoint (child)));
    return texts;
}
} // namespace quill::test
