#pragma once

#include "products/nox/model/Curve2.h"
#include "products/nox/model/Score.h"

#include <optional>

namespace nox::score::io
{
// Reads the tempo curve JSON that the main tool's score-side script sends (a start level and
// an array of points: drawn nodes, the score's tempo marks and the probes of sounding tempo
// lines) into the score's tempo curve. Malformed parts are skipped; nothing is reported.
class TempoCurveLoader
{
public:
    // Sets the start level and adds every point; the curve is not emptied first. Returns
    // whether "points" was an array; a value that is not an object changes nothing.
    static bool loadCurveObject (const juce::var& curveObject, Score& score);

    // Adds the points of one restored mark, first removing the drawn nodes its span covers.
    // Returns false for a value that is not an array.
    static bool loadRestoreMarkPoints (const juce::var& markCurve, Score& score);

    // One point object as a new point that is in no curve yet; none for anything that is not
    // an object or whose type is empty, "LW" or "RW".
    static std::optional<CurvePoint> curvePointFromVar (const juce::var& pointObject, Score& score);

    // Removes the drawn nodes from the mark's place to the end of its span, both included.
    static void clearMarkInfluenceRange (Curve2& curve, const CurvePoint& mark);
};
} // namespace nox::score::io
