#pragma once

#include "products/nox/editor/lanekit/LaneContext.h"
#include "products/nox/editor/Ruler.h"
#include "products/nox/model/HitPointList.h"
#include "products/nox/model/Poser.h"
#include "products/nox/model/Transport.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <array>
#include <functional>
#include <optional>

namespace nox
{
class INoxara;
}

namespace nox::viewport
{
// The key editor's horizontal camera: it owns the ruler and the horizontal scroll bar, keeps
// the camera's zoom and scroll inside the score, and draws the play line and the hit points'
// lines over every lane. It lies in front of the lanes and lets presses on its own area through
// to them; only the ruler and the scroll bar take the mouse.
//
// Units: zoom in pixels per tick; scroll, the scroll bar and doc x in ticks.
class EditorViewportController : public juce::Component,
                                 public juce::ScrollBar::Listener,
                                 private juce::ValueTree::Listener
{
public:
    static constexpr int scrollBarHeight = 20;
    // Left at the bottom right for the key editor's horizontal zoomer.
    static constexpr int zoomerWidth = 80;
    static constexpr juce::uint32 playLineColour = 0xff17c714;
    static constexpr juce::uint32 playLineTraceColour = 0x33333333;
    static constexpr juce::uint32 hitPointLineColour = 0xfffcee21;
    static constexpr juce::uint32 hitPointShadowColour = 0x66333333;

    // Does not touch the camera; the first layout does.
    EditorViewportController (Transport& transport, LaneContext context, INoxara& noxara);
    ~EditorViewportController() override;

    // Called after every change of zoom or scroll made here; may be empty.
    std::function<void()> onViewportChanged;

    void setZoomX (float pixelsPerTick);
    // Negative ticks store 0; the scroll is then kept inside the score.
    void setScrollX (float ticks, bool updateScrollBar);
    float getScrollX() const;
    void clampScrollX();
    void updateHScrollBarLimits();

    float viewXToDocX (float x) const;
    float viewWidthToDocWidth (float width) const;
    float poserToViewX (const Poser& poser) const;
    // The whole score's width in view pixels.
    float getScoreViewWidth() const;
    // The width in ticks that the view shows: (width less 20 px, at least 1 px) ÷ zoom.
    float getVisibleTicks() const;

    void scrollBarMoved (juce::ScrollBar* scrollBar, double newRangeStart) override;
    void resized() override;
    void paint (juce::Graphics& g) override;

    ruler::Ruler& getRuler() { return ruler; }
    juce::ScrollBar& getScrollBar() { return hScrollBar; }

private:
    using PlayLineStrips = std::array<std::optional<juce::Rectangle<int>>, 2>;

    // Where the play line is drawn for the state last heard: the faint trace at the reported
    // place (only while playing from a later start) and the line.
    PlayLineStrips playLineStrips() const;
    // Repaints what the play line covered before the change and what it covers after.
    void changePlayLine (const std::function<void()>& change);

    void valueTreePropertyChanged (juce::ValueTree& tree, const juce::Identifier& property) override;
    void valueTreeChildAdded (juce::ValueTree& parent, juce::ValueTree& child) override;
    void valueTreeChildRemoved (juce::ValueTree& parent, juce::ValueTree& child, int index) override;

    Transport transport;
    HitPointList hitPoints;
    INoxara& noxara;
    LaneContext context;
    ruler::Ruler ruler;
    juce::ScrollBar hScrollBar { false };
    Poser playLinePoser;
    Poser playStartedFrom;
    bool playingShown = false;
};
} // namespace nox::viewport
