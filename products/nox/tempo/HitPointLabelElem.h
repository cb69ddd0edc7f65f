#pragma once

#include "products/nox/editor/lanekit/LaneElem.h"
#include "products/nox/model/HitPoint.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <functional>
#include <memory>
#include <optional>

namespace nox
{
class HitPointForm;
class INoxara;

// One hit point's small yellow label in the ruler. It holds the mouse state the ruler drives
// (hover, press, drag) and opens the hit point's form under itself. An open label sits 3 px
// higher, rolls on wheels and can be dragged.
//
// A hit point added here has no `id` until the host's reply numbers it; while it is pending its
// label opens no form (so it cannot be dragged either) and nothing is sent for it.
class HitPointLabelElem final : public LaneElem
{
public:
    enum class MouseStatus
    {
        idle = 0,
        hovered = 1,
        pressed = 2,
        dragged = 3,
    };

    static constexpr juce::uint32 backgroundColour = 0xccfcee21;
    static constexpr juce::uint32 textColour = 0xff333333;
    static constexpr juce::uint32 borderColour = 0xff333333;

    // `ruler` is the lane's component: it is repainted, and the form is placed against it.
    HitPointLabelElem (ILane& lane, INoxara& noxara, juce::Component& ruler);
    ~HitPointLabelElem();

    // Set by the container: what a click on the label does.
    std::function<void (HitPointLabelElem&)> onClick;

    void paint (juce::Graphics& g) override;
    juce::Rectangle<float> viewBounds() const override;
    juce::String getDebugInfo() const override;

    void setHitPoint (std::optional<HitPoint> point) { hitPoint = std::move (point); }
    const std::optional<HitPoint>& getHitPoint() const { return hitPoint; }
    // Holds a hit point that the host has not numbered yet.
    bool isPending() const;

    void setMouseStatus (MouseStatus status);
    MouseStatus getMouseStatus() const { return mouseStatus; }

    // The label's left edge while dragged; set by the ruler.
    void setDragViewX (float x) { dragViewX = x; }
    float getViewX() const;

    // Opens the label and shows its form; a label without a hit point or with a pending one
    // stays closed.
    void open();
    void close();
    bool isOpen() const { return openFlag != 0; }
    void showHitPointForm();

    HitPointForm* getForm() const { return form.get(); }

private:
    // The form may be running one of its own handlers: it goes on a later turn.
    void dropForm();

    INoxara& noxara;
    juce::Component& ruler;
    std::optional<HitPoint> hitPoint;
    std::unique_ptr<HitPointForm> form;
    MouseStatus mouseStatus = MouseStatus::idle;
    int openFlag = 0;
    float dragViewX = 0.0f;
};
} // namespace nox
