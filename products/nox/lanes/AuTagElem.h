#pragma once

#include "products/nox/editor/lanekit/LaneElem.h"
#include "products/nox/model/Poser.h"

namespace nox::au
{
class AuLane;

// The value tag of an automation lane: a small label over the node nearest to the mouse,
// clicked to edit that node.
class AuTagElem final : public LaneElem
{
public:
    static constexpr float height = 16.0f;
    static constexpr float minWidth = 24.0f;

    explicit AuTagElem (AuLane& lane);

    void paint (juce::Graphics& g) override;
    // Empty while hidden; otherwise centred over the node, above it (below it near the top),
    // kept inside the lane.
    juce::Rectangle<float> viewBounds() const override;

    void setVisible (bool shouldBeVisible);
    void setPoser (const Poser& poser);
    void setLabel (const juce::String& text);
    void setHotSpotViewY (float y);
    void setHover (bool shouldHover);
    void setEditing (bool isEditing);
    void setColor (juce::Colour colour);
    void setViewWidth (float width);

    bool isVisible() const { return visible; }
    bool isHover() const { return hover; }
    bool isEditing() const { return editing; }
    const Poser& getPoser() const { return poser; }
    const juce::String& getLabel() const { return label; }
    float getViewWidth() const { return viewWidth; }
    juce::Colour getColour() const { return colour; }

private:
    AuLane& auLane;
    bool visible = false;
    bool hover = false;
    bool editing = false;
    Poser poser;
    juce::String label;
    float hotSpotViewY = 0.0f;
    float viewWidth = minWidth;
    juce::Colour colour { 0xff999999 };
};
} // namespace nox::au
