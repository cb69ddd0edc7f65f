#pragma once

#include "products/nox/editor/lanekit/LaneElem.h"
#include "products/nox/model/Poser.h"

namespace nox::ve
{
class VelLane;

// The value being drawn in a velocity lane: a small label at the note's written position,
// above the height of the value (below it near the top), kept inside the lane.
class VelTagElem final : public LaneElem
{
public:
    static constexpr float height = 16.0f;

    explicit VelTagElem (VelLane& lane);

    // Remembers the place and the label; the tag's height in the lane is the value's on a
    // scale that leaves the margin free above and below.
    void setPoserAndLabel (Poser poser, float laneHeight, float margin, int value);
    void setVisible (bool shouldBeVisible);

    void paint (juce::Graphics& g) override;
    // Empty while hidden.
    juce::Rectangle<float> viewBounds() const override;

    bool isVisible() const { return visible; }
    const Poser& getPoser() const { return poser; }
    const juce::String& getLabel() const { return label; }
    float getTagY() const { return tagY; }

private:
    VelLane& velLane;
    bool visible = false;
    Poser poser;
    juce::String label;
    float tagY = 0.0f;
    float width = 24.0f;
    juce::Colour textColour { 0xff000000 };
};
} // namespace nox::ve
