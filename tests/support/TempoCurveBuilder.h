#pragma once

#include "products/nox/model/Curve2.h"
#include "products/nox/model/Score.h"

#include <optional>

namespace quill::test
{
// Writes a score's tempo curve through the model's handles: drawn nodes, tempo marks with
// their span and label, plotted points; and reads it back as one short text per point, in
// the curve's order, for tables:
//
//     "N 3:64 120 J"          a drawn node (bar:pos value shape)
//     "M 5:0 80 J muted"      a tempo mark, muted
//     "P 5:512 78 R"          a point plotted from a mark's span
class TempoCurveBuilder
{
public:
    explicit TempoCurveBuilder (nox::Score& score);

    TempoCurveBuilder& startLevel (float level);
    nox::CurvePoint node (int barId, int pos, float value, nox::ReachShape shape = nox::ReachShape::jump);
    // A mark spanning up to `spanTo` (none: no span), muted or playing.
    nox::CurvePoint mark (int barId, int pos, float value, std::optional<nox::Poser> spanTo, const juce::String& label = {},
                          bool muted = false);
    nox::CurvePoint probe (int barId, int pos, float value);

    juce::StringArray describe() const;
    static juce::String describe (const nox::CurvePoint& point);

    nox::Curve2 curve;
};
} // namespace quill::test
