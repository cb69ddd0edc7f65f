#pragma once

#include "products/nox/core/NoxTempoState.h"
#include "products/nox/editor/lanekit/Lane.h"
#include "products/nox/editor/lanekit/Tool.h"
#include "products/nox/editor/lanekit/ToolCanvas.h"
#include "products/nox/model/Curve2.h"
#include "products/nox/tempo/TempoMarkElem.h"

#include <memory>
#include <optional>
#include <vector>

namespace nox
{
// The drawing surface of the tempo tray: the score's tempo curve over the bar and beat grid
// (jumps as steps, ramps as straight lines, a translucent fill below), the tempo of every
// drawn node as a label, the tempo at the view's left edge, and one box per tempo mark. Tempo
// values map to heights through the visible bpm range of the tempo state. The lane changes
// nothing itself: it hands every gesture to its tool and repaints from the curve's
// notifications.
//
// A paint looks only at the points in view and one on each side of it, found by halving in
// the curve, and tests each label for overlap only against shown labels still within reach.
class TempoLane : public Lane, public ToolCanvas, private juce::ValueTree::Listener
{
public:
    // What a press hands the tool: whether it hit a tempo mark's box, and which.
    struct HitResult
    {
        int isMark = 0;
        TempoMarkElem* mark = nullptr;
    };

    // A value label as painted.
    struct ValueLabel
    {
        juce::Rectangle<float> box;
        float value = 0.0f;
        juce::Justification justification { juce::Justification::centred };
    };

    TempoLane (Curve2 curve, NoxTempoState& state, LaneContext context);
    ~TempoLane() override;

    // One mark element per tempo mark of the curve, in order.
    void loadState();
    void addTempoMark (CurvePoint point);
    // Removes the element of this very point tree, if any.
    void removeTempoMark (CurvePoint point);

    // The tempo shown at view height y; heights outside the lane give values outside the range.
    float viewYToVal (int y) const;
    // The view height of a tempo value.
    float valToViewY (float value) const;
    // None when the point's bar is not in the score.
    std::optional<juce::Point<float>> getViewCoordsForPointOp (const CurvePoint& point) const;

    void setTool (Tool* newTool) { tool = newTool; }

    void beforePaint (juce::Graphics& g) override;

    // The labels a paint shows now, the start label first; empty when the view's left edge
    // lies in no bar.
    std::vector<ValueLabel> layoutValueLabels();

    const std::vector<std::unique_ptr<TempoMarkElem>>& getMarkElems() const { return markElems; }
    int getLowerBpm() const { return lowerBpm; }
    int getUpperBpm() const { return upperBpm; }
    NoxTempoState& getTempoState() const { return tempoState; }
    const Curve2& getCurve() const { return curve; }

    void mouseDown (const juce::MouseEvent& e) override;
    void mouseDrag (const juce::MouseEvent& e) override;
    void mouseUp (const juce::MouseEvent& e) override;
    void resized() override {}

    static constexpr juce::uint32 backgroundArgb = 0xfff1d29b, curveArgb = 0xffdb7d00, labelArgb = 0xffb7690d;
    static constexpr juce::uint32 pastScoreEndArgb = 0xcc000000;

private:
    // The indexes [first, end) of the curve's points that a paint of the current view needs:
    // those in view, and the nearest drawable one on either side.
    std::pair<int, int> findPointsToPaint();
    bool isDrawable (const CurvePoint& point) const;
    void drawCurve (juce::Graphics& g, int first, int end);
    void drawPoint (juce::Graphics& g, float x, float y, const CurvePoint& point) const;
    void drawValues (juce::Graphics& g, int first, int end);
    std::vector<ValueLabel> layoutValueLabels (int first, int end);
    void readBpmViewRange();

    void valueTreeChildAdded (juce::ValueTree& parent, juce::ValueTree& child) override;
    void valueTreeChildRemoved (juce::ValueTree& parent, juce::ValueTree& child, int index) override;
    void valueTreePropertyChanged (juce::ValueTree& tree, const juce::Identifier& key) override;

    float verticalMargin = 0.0f;
    int lowerBpm = 0, upperBpm = 200;
    NoxTempoState& tempoState;
    juce::Path curvePath;
    Curve2 curve;
    juce::Colour backgroundColour { backgroundArgb }, curveColour { curveArgb }, labelColour { labelArgb };
    std::vector<std::unique_ptr<TempoMarkElem>> markElems;
    Tool* tool = nullptr;

    Score score;
    juce::ValueTree stateTree;
};
} // namespace nox
