#pragma once

#include "products/nox/editor/lanekit/LaneElem.h"
#include "products/nox/model/CurvePoint.h"

#include <juce_data_structures/juce_data_structures.h>

#include <functional>

namespace nox
{
class Score;

// The box of one tempo mark in the tempo lane: it hangs below the curve at the mark's tempo,
// as wide as the mark's span (100 px for a mark without one), and shows the mark's text,
// faded while drawing over the mark has muted it.
class TempoMarkElem final : public LaneElem, private juce::ValueTree::Listener
{
public:
    using ValueToHeight = std::function<float (float)>;
    using Repaint = std::function<void()>;

    TempoMarkElem (ILane& lane, Score& score, ValueToHeight valueToHeight, Repaint repaint, CurvePoint point);
    ~TempoMarkElem() override;

    void paint (juce::Graphics& g) override;
    juce::Rectangle<float> viewBounds() const override;
    juce::String getDebugInfo() const override { return "TempoMarkElem"; }

    // Places the element from the point; run once, at construction.
    void syncFromPoint();

    const CurvePoint& getPoint() const { return point; }

    static constexpr float widthWithoutSpan = 100.0f;
    static constexpr float boxHeight = 20.0f;

private:
    // Ticks from the mark to the end of its span; 0 or less when it has none.
    int spanTicks() const;

    void valueTreePropertyChanged (juce::ValueTree& tree, const juce::Identifier& key) override;

    CurvePoint point;
    juce::Colour borderColour { 0xff432918 }, textColour { 0xff432918 }, fillColour { 0x99ffffff };
    Score& score;
    ValueToHeight valueToHeight;
    Repaint repaintLane;
};
} // namespace nox
