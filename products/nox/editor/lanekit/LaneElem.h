#pragma once

#include <juce_graphics/juce_graphics.h>

#include <optional>

namespace nox
{
class ILane;

// Something drawn inside a lane: a note, a tag, a mark, a label. The lane keeps only a pointer
// to it, so whoever owns an element registers it with the lane's addObject and removes it with
// removeObject before destroying it; elements are destroyed through their own type.
class LaneElem
{
public:
    explicit LaneElem (ILane& lane);

    LaneElem (const LaneElem&) = delete;
    LaneElem& operator= (const LaneElem&) = delete;

    virtual void paint (juce::Graphics& g);
    // The element's rectangle in its lane's view coordinates.
    virtual juce::Rectangle<float> viewBounds() const = 0;
    virtual juce::String getDebugInfo() const;
    // Asks the lane to repaint the element's rectangle.
    virtual void repaint();

    void setFixedViewWidth (float width) { fixedViewWidth = width; }
    void unsetFixedViewWidth() { fixedViewWidth.reset(); }
    std::optional<float> getFixedViewWidth() const { return fixedViewWidth; }

    ILane& getLane() const { return lane; }

    // Kept by concrete elements for their own use; the lane reads none of these.
    int tickPos = 0;
    int tickLength = 0;

protected:
    ~LaneElem() = default;

private:
    std::optional<float> fixedViewWidth;
    ILane& lane;
};
} // namespace nox
