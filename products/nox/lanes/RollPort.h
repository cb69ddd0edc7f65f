#pragma once

#include "products/nox/model/KeyEditorState.h"
#include "products/nox/editor/lanekit/LaneContext.h"
#include "products/nox/editor/lanekit/ToolsTargetComponent.h"
#include "products/nox/lanes/IRollPort.h"
#include "products/nox/model/Staff.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <functional>
#include <memory>

namespace nox
{
class INoxara;
class Tool;
class TrackStyleSvc;
} // namespace nox

namespace nox::roll
{
class RollGrid;

// The vertical viewport of one staff's piano roll: it owns the roll grid and a vertical scroll
// bar and holds the vertical geometry (rows of 18 document pixels, scroll position, zoom) that
// the grid, its notes and the keyboard use. The scroll position is kept in the staff's
// `pianoRollScrollY`, the zoom read from the key editor's `globalVerticalZoom`.
class RollPort : public tools::ToolsTargetComponent,
                 public IRollPort,
                 public juce::ScrollBar::Listener,
                 public juce::ValueTree::Listener
{
public:
    static constexpr float natKeyHeightPx = 18.0f;
    static constexpr float docHeight = 128.0f * natKeyHeightPx;
    static constexpr int scrollBarWidth = 20;

    RollPort (Staff staff, INoxara& noxara, LaneContext context, Tool* tool, TrackStyleSvc& trackStyles);
    ~RollPort() override;

    // IRollPort
    IRollGrid* getIRollGrid() override;
    void setCursor (cursors::Type type) override;
    float getScrollDocY() const override { return scrollY; }
    // Kept between 0 and the position that puts pitch 0's row at the bottom of the view (0 when
    // the rows are shorter than the view); stored in the staff and shown by the scroll bar.
    void setScrollDocY (float docY) override;
    float getZoomY() const override { return zoomY; }
    float getKeyViewHeight() const override;
    float docToViewY (float docY) const override;
    float viewToDocY (float viewY) const override;
    float getKeyViewY (int pitch) const override;
    float getWhiteKeyViewY (int whiteKeyCount, int whiteKeyIndex) const override;
    int getWorkingMode() const override { return workingMode; }
    void callRepaint() override;

    // Scrolls, through the scroll bar, so that the middle of the row of the staff's mean pitch
    // (middle C without notes) is at the middle of the view. The scroll bar moves later, on the
    // message loop.
    void centerContentVertically();

    RollGrid& getGrid() { return *grid; }
    juce::ScrollBar& getScrollBar() { return scrollBar; }

    // Called after every change of the scroll position or zoom; may be empty.
    std::function<void()> scrollCallback;

    void resized() override;
    void mouseEnter (const juce::MouseEvent& e) override;
    void scrollBarMoved (juce::ScrollBar* bar, double newRangeStart) override;
    void valueTreePropertyChanged (juce::ValueTree& tree, const juce::Identifier& property) override;

private:
    float maxScrollDocY() const;
    float clampScrollDocY (float docY) const;
    void applyZoom();
    void notifyScrolled();

    float scrollY = 0.0f;
    float natKeyHeight = natKeyHeightPx;
    Staff staff;
    KeyEditorState keyEditorState;
    juce::ScrollBar scrollBar { true };
    std::unique_ptr<RollGrid> grid;
    int workingMode = 0;
    // 1 until the first zoom is read, so that the first zoom change has a finite old zoom.
    float zoomY = 1.0f;
};
} // namespace nox::roll
