/*
 * Converts curve JSON into points and stores them in a score's tempo curve. loadCurveObject takes
 * a whole curve with its start level, loadRestoreMarkPoints takes a bare array; both run each
 * element through curvePointFromVar and skip those that give no point. For a restored mark,
 * clearMarkInfluenceRange must run after the point has been built, since it reads the span end
 * stored there, and before the mark is added.
 */
#include "products/nox/codecs/TempoCurveLoader.h"

#include "products/nox/codecs/MetaDataValues.h"

#include <cmath>
#include <limits>

namespace nox::score::io
{
namespace
{
const juce::Identifier curveStartLevelKey ("startLevel");
const juce::Identifier curvePointsKey ("points");
const juce::Identifier curveTypeKey ("type");
const juce::Identifier curveBarNumKey ("barNum");
const juce::Identifier curveBarIdKey ("barId");
const juce::Identifier curvePosKey ("pos");
const juce::Identifier curveValKey ("val");
const juce::Identifier curveReachShapeKey ("reachShape");
const juce::Identifier curveMotionTypeKey ("motionType");
const juce::Identifier curveSpanDurationKey ("spanDuration");
const juce::Identifier curveLabelKey ("label");
const juce::Identifier curveMutedKey ("muted");

// Wing points mark the edges of an encoded range; they are not points of the curve.
const char* const leftWingType = "LW";
const char* const rightWingType = "RW";

// Casting a double outside the int range is undefined in C++, and so is casting NaN, so NaN
// becomes 0 and the rest is limited first: 3000000000 gives 2147483647.
int clampToInt (double value)
{
    if (std::isnan (value))
        return 0;

    return static_cast<int> (juce::jlimit (static_cast<double> (std::numeric_limits<int>::min()),
                                           static_cast<double> (std::numeric_limits<int>::max()),
                                           value));
}


float varToFloat (const juce::var& value)
{
    // Integers go straight to float, since large ones beyond 2^53 could otherwise be rounded
    // twice, first to double and then to float.
    if ((value.isInt() || value.isInt64()) && ! value.isDouble())
        return static_cast<float> (static_cast<juce::int64> (value));

    return static_cast<float> (static_cast<double> (value));
}

bool isCurvePropertyPresent (const juce::DynamicObject& object, const juce::Identifier& key)
{
    return object.hasProperty (key) && ! object.getProperty (key).isVoid();
}
} // namespace

bool TempoCurveLoader::loadCurveObject (const juce::var& curveObject, Score& score)
{
    auto* object = curveObject.getDynamicObject();

    if (object == nullptr)
        return false;

    auto curve = score.getOrCreateTempoCurve();
    // The start level is set before "points" is checked, so a false return can still have changed
    // it. A missing level is read as 0.
    curve.setStartLevel (varToFloat (object->getProperty (curveStartLevelKey)));

    const auto* points = object->getProperty (curvePointsKey).getArray();

    if (points == nullptr)
        return false;

    for (const auto& element : *points)
        if (auto point = curvePointFromVar (element, score))
            curve.addOrUpdatePoint (*point);

    return true;
}

bool TempoCurveLoader::loadRestoreMarkPoints (const juce::var& markCurve, Score& score)
{
    const auto* points = markCurve.getArray();

    if (points == nullptr)
        return false;

    auto curve = score.getOrCreateTempoCurve();

    for (const auto& element : *points)
    {
        // Elements are handled in array order, so a node listed after a mark is added after that
        // mark's clearing, while one listed before it can be removed by it.
        auto point = curvePointFromVar (element, score);

        if (! point.has_value())
            continue;

        if (point->getType() == CurvePoint::Type::mark)
            clearMarkInfluenceRange (curve, *point);

        curve.addOrUpdatePoint (*point);
    }

    return true;
}

std::optional<CurvePoint> TempoCurveLoader::curvePointFromVar (const juce::var& pointObject, Score& score)
{
    auto* object = pointObject.getDynamicObject();

    if (object == nullptr)
        return std::nullopt;

    const auto typeText = object->getProperty (curveTypeKey).toString();

    if (typeText.isEmpty() || typeText == leftWingType || typeText == rightWingType)
        return std::nullopt;

    // The point gets a fresh tree of its own. Its type is set first because the switch below
    // depends on it.
    CurvePoint point { juce::ValueTree (CurvePoint::CURVEPOINT) };
    point.setTypeFromString (typeText);

    // "barNum" wins unless it is missing or null, and only then is "barId" read: a null "barNum"
    // with "barId" 12 gives bar 12.
    const auto barId = MetaDataValues::readInt (object->getProperty (isCurvePropertyPresent (*object, curveBarNumKey) ? curveBarNumKey : curveBarIdKey));
    const auto pos = MetaDataValues::readInt (object->getProperty (curvePosKey));
    point.tree.setProperty (CurvePoint::barId, barId, nullptr);
    point.tree.setProperty (CurvePoint::pos, pos, nullptr);
    // The value is narrowed to float before it is stored as a double, so 0.1 is kept as about
    // 0.1000000015.
    point.tree.setProperty (CurvePoint::val, static_cast<double> (varToFloat (object->getProperty (curveValKey))), nullptr);

    switch (point.getType())
    {
        case CurvePoint::Type::node:
            point.setReachShapeFromString (object->getProperty (curveReachShapeKey).toString());
            break;

        case CurvePoint::Type::mark:
        {
            point.setMotionTypeFromString (object->getProperty (curveMotionTypeKey).toString());
            const auto span = MetaDataValues::readInt (object->getProperty (curveSpanDurationKey));
            point.setSpanDuration (span);

            // The sum is formed in double because two ints can overflow: position 2147483000 plus
            // span 1000 is 2147484000, which is limited to 2147483647.
            const auto spanEnd = clampToInt (static_cast<double> (pos) + static_cast<double> (span));

            // When the score yields no position for the span end, the point is still returned,
            // without an end set here.
            if (const auto end = score.getRealPoser (barId, spanEnd))
                point.setSpanToPoser (*end);

            point.setLabel (MetaDataValues::unslashQuotes (object->getProperty (curveLabelKey).toString()));
            point.setMutedFromString (object->getProperty (curveMutedKey).toString());
            // Marks get a jump and probes a ramp whatever shape the JSON holds; nodes alone take
            // theirs from "reachShape".
            point.setReachShape (ReachShape::jump);
            break;
        }

        case CurvePoint::Type::probe:
            point.setReachShape (ReachShape::ramp);
            break;
    }

    return point;
}

void TempoCurveLoader::clearMarkInfluenceRange (Curve2& curve, const CurvePoint& mark)
{
    const auto from = mark.getPoser();
    // The end is parsed from the text property on the mark's tree, so a mark passed in needs its
    // span end stored beforehand.
    const auto to = Poser::fromString (mark.tree[CurvePoint::spanToPoser].toString());

    for (const auto& node : curve.findNodesIncl (from, to))
        curve.removePoint (node);
}
} // namespace nox::score::io
