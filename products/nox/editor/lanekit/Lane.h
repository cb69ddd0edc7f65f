#pragma once

#include "products/nox/editor/lanekit/ILane.h"
#include "products/nox/editor/lanekit/LaneContext.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <array>
#include <functional>
#include <optional>
#include <vector>

namespace nox
{
class Bar;
class LaneElem;

// The base of every strip of the key editor that shows score time. It maps ticks to view x
// through the shared camera (read at each use, so all lanes on one context scroll and zoom
// together), draws the bar, beat and snap grids, and paints and hit-tests an ordered list of
// elements it does not own.
//
// The component base is virtual: a concrete lane is also the canvas its tool paints hints on,
// and both are the one component.
class Lane : public ILane, public virtual juce::Component
{
public:
    explicit Lane (LaneContext context);
    ~Lane() override;

    float tickPositionToViewX (int ticks) const override;
    float poserToViewX (int barId, int pos) const override;
    float poserToViewX (const Poser& poser) const override;
    float tickDurationToViewWidth (int ticks) const override;
    float viewWidthToTicks (float width) const override;
    int poserToTicks (int barId, int pos) const override;
    float viewXToTicks (float x) const override;
    std::optional<Poser> viewXtoPoser (float x) const override;
    // Nothing for an area without width or height; otherwise the area rounded, grown by one
    // pixel on every side and kept inside the lane.
    void requestRepaint (juce::Rectangle<float> area) override;

    // Concrete lanes draw their background, grids and tool hints here, under the elements.
    virtual void beforePaint (juce::Graphics& g);
    void paint (juce::Graphics& g) override;

    float getZoomX() const;
    // None when no bar has the poser's bar id.
    std::optional<float> poserToViewXOp (const Poser& poser) const;
    float viewXToDocX (float x) const;
    float viewWidthToDocWidth (float width) const;
    float getScoreViewLeft() const;
    float getScoreViewRight() const;

    // The last element added is painted last and hit first.
    void addObject (LaneElem& element);
    // Removes every entry of the element; one not in the list is ignored.
    void removeObject (LaneElem& element);
    // Removes, in one walk, every element the predicate picks; the others keep their order.
    void removeObjectsIf (const std::function<bool (const LaneElem&)>& shouldRemove);
    // The last element whose view bounds hold the point (right and bottom edges outside).
    LaneElem* getObjectUnderMouse (float x, float y) const;
    const std::vector<LaneElem*>& getObjects() const { return elements; }

    struct BackgroundThemeColors
    {
        juce::Colour barLine, beatOverlay, base;
    };
    static BackgroundThemeColors getBackgroundThemeColors();

    void paintBarAndBeatsGrid (juce::Graphics& g) const;
    void paintSnapGrid (juce::Graphics& g) const;
    // The beat lines of one bar, from top to bottom; the bar's own start gets none.
    void drawBarSubdivs (juce::Graphics& g, Bar& bar, const juce::Colour& colour, float bottom, float top) const;
    // The snap lines of one bar in the base colour at alpha 0.125, the step doubled until
    // lines stand at least 5 px apart.
    void drawBarSnapGrid (juce::Graphics& g, Bar& bar, float bottom, float top, int stepTicks, juce::Colour base) const;

    const LaneContext& getLaneContext() const { return context; }

    // Repaints one part of the lane (an element's old or new place). Past a handful of parts
    // before the next paint (a whole selection changing) the lane is repainted whole instead,
    // as a long list of areas costs more than it saves; from then on `repaintsWhole` is true.
    void repaintPart (juce::Rectangle<int> area);
    bool repaintsWhole() const { return partsToRepaint > mostPartsToRepaint; }

protected:
    // The camera as it stands, read once: a paint starts with `beginPaint`, which holds it so
    // that the many elements it places don't each read the camera's tree again, and starts the
    // count of parts to repaint afresh.
    struct PaintCamera
    {
        float zoomX = 0.0f;
        juce::int64 scrollX = 0;
        float scrollXExact = 0.0f;
    };
    [[nodiscard]] juce::ScopedValueSetter<std::optional<PaintCamera>> beginPaint();

    // As forEachBarInClip, with the clip also reaching the margin further left: for lanes that
    // draw a bar's content to the right of its line (its number).
    void forEachBarInClipFrom (juce::Graphics& g, float leftMargin, const std::function<void (Bar&)>& visit) const;

private:
    // Calls the function for every bar that may draw inside the graphics' clip, in list order.
    void forEachBarInClip (juce::Graphics& g, const std::function<void (Bar&)>& visit) const;

    std::vector<LaneElem*> elements;
    Score score;
    LaneContext context;
    std::optional<PaintCamera> heldCamera;
    static constexpr int mostPartsToRepaint = 32;
    int partsToRepaint = 0;
};
} // namespace nox
