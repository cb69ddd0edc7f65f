/*
 * Builds the key editor's body and keeps its parts in step with the score. Wheel, scroll bar,
 * zoomer and ruler gestures end either in the viewport controller's zoom and scroll or in
 * tracksScrollOffset followed by layOutTracks(). Changes to the stored state come the other way:
 * tree callbacks notice a changed tempo tray, staff or bar and lay out, resync or repaint. Lane
 * switches write staff metadata and mirror the choice in activeAutomationLaneId and velocityShown.
 * The constructor does not read that choice back; restoreUiState() has to be called for it.
 */
#include "products/nox/editor/KeyEditor.h"

#include "products/nox/core/INoxara.h"
#include "products/nox/editor/TrackLane.h"
#include "products/nox/lanes/AuMod.h"
#include "products/nox/lanes/RollGrid.h"
#include "products/nox/lanes/RollPort.h"
#include "products/nox/model/Bar.h"
#include "products/nox/model/LaneType.h"
#include "products/nox/model/Region.h"
#include "products/nox/model/SelectionSvc.h"
#include "products/nox/model/Staff.h"
#include "products/nox/model/StaffMetaData.h"
#include "products/nox/model/Transport.h"

#include <cmath>
#include <cstdint>

namespace nox
{
namespace
{
namespace key_editor_body
{
// Controllers are kept in 8 bits; the staves store them signed, so pitch bend is -2 there.
int signedControl (std::uint8_t controlNum)
{
    // Values up to 127 stay as they are and higher ones wrap: 7 stays 7, 254 becomes -2.
    return static_cast<std::int8_t> (controlNum);
}
} // namespace key_editor_body
} // namespace

// The initialisers read the member `context`, because `c` has been moved from. This relies on
// `context` being declared before the members that copy handles out of it.
KeyEditor::KeyEditor (KeyEditorContext c, Transport& t, INoxara& n)
    : context (std::move (c)),
      score (context.score),
      noxara (n),
      keyEditorState (context.keyEditorState),
      laneContext (context.laneContext),
      tempoState (noxara.getNoxState().getOrCreateTempoState()),
      transport (t)
{
    // The body is no click target itself, but its children are; a click between them goes to
    // whatever lies behind.
    setInterceptsMouseClicks (false, true);

    viewportController = std::make_unique<viewport::EditorViewportController> (transport, laneContext, noxara);

    tracksArea = std::make_unique<TracksArea> (noxara, laneContext, context.trackStyles);
    tracksArea->onLayoutNeeded = [this] { layOutTracks(); };
    // Set before the first syncTracksFromScore() below, so that lanes announced during that sync
    // are listened to as well. `true` includes events of the lane's nested children, which is how
    // wheel turns over a roll grid reach mouseWheelMove().
    tracksArea->onTrackLaneAdded = [this] (TrackLane& lane) { lane.addMouseListener (this, true); };

    multiLane = std::make_unique<RollMultiLaneSvc> (tracksArea->getLanesArea(), noxara);
    // The tool keeps company with the lane service and the ruler, so both must exist by now; the
    // lanes area gets only a raw pointer, which the destructor takes back.
    rollGridTool = std::make_unique<roll::RollGridTool> (*multiLane, viewportController->getRuler(), keyEditorState, noxara);
    tracksArea->getLanesArea().setRollGridTool (rollGridTool.get());

    tempoTray = std::make_unique<TempoTray> (score.getOrCreateTempoCurve(), laneContext, noxara, tempoState);

    mainToolbar = std::make_unique<MainToolbar> (keyEditorState, transport, noxara);
    addAndMakeVisible (*mainToolbar);

    addAndMakeVisible (*viewportController);
    // Keeps the controller in front of the tracks area, which is added later and overlaps it.
    // Clicks that hit none of the controller's own children then fall through to the tracks.
    viewportController->setAlwaysOnTop (true);
    viewportController->setInterceptsMouseClicks (false, true);
    viewportController->onViewportChanged = [this]
    {
        tracksArea->repaint();
        if (tempoTray != nullptr)
            tempoTray->repaint();
    };

    addAndMakeVisible (*tracksArea);
    addKeyListener (&tracksArea->getLanesArea());

    verticalZoomer.setValueRange (minVerticalZoom, maxVerticalZoom, 1.0f);
    verticalZoomer.attachProperty (keyEditorState.tree, KeyEditorState::globalVerticalZoom);
    // A score that never stored a row zoom is drawn at 1: show that, not the bottom of the range.
    verticalZoomer.setValue (keyEditorState.getGlobalVerticalZoom());
    verticalZoomer.setVertical (true);
    addAndMakeVisible (verticalZoomer);

    horizontalZoomer.setValueRange (minZoomRatioX, maxZoomRatioX, 1.0f);
    horizontalZoomer.setVertical (false);
    horizontalZoomer.onChange = [this] (float value) { setZoomRatioXWithPlayLineAnchor (value); };
    addAndMakeVisible (horizontalZoomer);
    const auto& camera = laneContext.camera.tree;
    // The camera stores an absolute zoom, the zoomer a ratio to baseZoomX: a stored 0.3125 gives
    // 0.3125 / 0.15625 = 2. A camera without a stored zoom starts at ratio 1.
    const auto startRatio = camera.hasProperty (CameraState::zoomX) ? laneContext.camera.getZoomX() / baseZoomX : 1.0f;
    horizontalZoomer.setValueAndTrigger (startRatio);

    vScrollBar.addListener (this);
    vScrollBar.setAutoHide (false);
    addAndMakeVisible (vScrollBar);

    viewportController->getRuler().addListener (this);

    addAndMakeVisible (tempoTab);
    // Added hidden, so that only the stored state decides whether the tray shows.
    addChildComponent (*tempoTray);
    tempoTray->setVisible (readTempoTrayShown());

    resized();
    repaint();
    traySizePosition = tempoState.getToggleSizePosition();
    tempoState.tree.addListener (this);

    tracksArea->syncTracksFromScore();
    // The second pass places the rows the sync has just made. It also applies the tray position
    // read above, since the first pass ran with the member's default, the middle one.
    resized();

    // Listening to the score starts after the first sync, so changes made to its tree while the
    // body is being built do not call back into it.
    score.tree.addListener (this);
    keyEditorState.tree.addListener (this);
}

// Members are destroyed only after this body has run, so each listener and callback that leads
// back to the editor is cut here first; a late call would otherwise reach parts that are already
// gone.
KeyEditor::~KeyEditor()
{
    score.tree.removeListener (this);
    keyEditorState.tree.removeListener (this);
    tempoState.tree.removeListener (this);
    vScrollBar.removeListener (this);
    horizontalZoomer.onChange = nullptr;
    viewportController->onViewportChanged = nullptr;

    // The lanes outlive the tool by a moment: they let go of it, and of the body, first.
    removeKeyListener (&tracksArea->getLanesArea());
    tracksArea->onTrackLaneAdded = nullptr;
    tracksArea->onLayoutNeeded = nullptr;
    tracksArea->getLanesArea().setRollGridTool (nullptr);
    // Undoes the registration made in onTrackLaneAdded and clears each grid's own tool pointer.
    // The tool is declared after the tracks area and therefore dies before the lanes do.
    tracksArea->forEachLane ([this] (TrackLane& lane)
    {
        lane.removeMouseListener (this);
        lane.getRollPort().getGrid().setTool (nullptr);
    });
}

// One staff is enough to read, because the lane switches write every staff. Both mirrors are reset
// first, so a score without staves, or a stored controller that no configuration has, leaves no
// lane marked as shown.
void KeyEditor::restoreUiState()
{
    ++calls.restoreUiState;
    calls.order.add ("restoreUiState");
    activeAutomationLaneId = 0;
    velocityShown = false;

    auto firstStaff = score.getStaffList().getChildWithName (Staff::STAFF);
    if (! firstStaff.isValid())
        return;

    auto metaData = firstStaff.getOrCreateChildWithName (StaffMetaData::STAFF_META_DATA, nullptr);
    const auto lane = LaneType::fromString (metaData[StaffMetaData::showLane].toString());
    if (lane == LaneType (LaneType::velocity))
    {
        velocityShown = true;
    }
    else if (lane == LaneType (LaneType::automation))
    {
        // Both sides are narrowed to signed 8 bits before comparing, so a configuration with
        // controller 254 is found whether the staff holds -2 or 254.
        const auto control = static_cast<std::int8_t> ((int) metaData.getProperty (StaffMetaData::automationLaneControl, 0));
        for (const auto& config : noxara.getAuMod().laneConfigs)
        {
            if (key_editor_body::signedControl (config.controlNum) == control)
            {
                activeAutomationLaneId = config.laneId;
                break;
            }
        }
    }
}

void KeyEditor::centerContentVertically()
{
    ++calls.centerContentVertically;
    calls.order.add ("centerContentVertically");
    tracksArea->centerAllRollPortsVertically();
    viewportController->updateHScrollBarLimits();
}

// The target tick is the bar's global position plus the region's offset in that bar: a bar at 3840
// with offset 480 gives 4320. If the bar is not found, tick 0 is used.
void KeyEditor::scrollToActiveRegion()
{
    ++calls.scrollToActiveRegion;
    calls.order.add ("scrollToActiveRegion");
    if (viewportController == nullptr)
        return;

    const auto region = Region::fromString (score.tree[Score::activeRegion].toString());
    const auto bar = score.getBar (region.start.getBarId());
    const auto tick = bar.isValid() ? (int) bar.getProperty (Bar::globalPos, 0) + region.start.getPos() : 0;

    // In a view 1000 pixels wide the margin is 150. Below 7 pixels, as before the first layout,
    // the share falls under one pixel and a fixed 40 stands in.
    auto margin = 0.15f * (float) viewportController->getWidth();
    if (margin < 1.0f)
        margin = 40.0f;
    viewportController->setScrollX ((float) tick - viewportController->viewWidthToDocWidth (margin), true);
}

void KeyEditor::setTempoCurveLoadingOverlayVisible (bool visible)
{
    if (visible)
        ++calls.tempoCurveLoadingOverlayShown;
    if (tempoTray != nullptr)
        tempoTray->setCurveLoadingOverlayVisible (visible);
}

bool KeyEditor::isTempoCurveLoadingOverlayVisible() const
{
    const auto* overlay = tempoTray != nullptr ? tempoTray->getCurveLoadingOverlay() : nullptr;
    return overlay != nullptr && overlay->isVisible();
}

// `staff` is a copied handle on the shared tree, so the writes reach the score. `which` sees the
// metadata before it is changed. Without a controller the stored one is left alone, so switching
// to velocity or to none keeps the last automation controller in the metadata.
void KeyEditor::writeLaneOnEveryStaff (const juce::String& showLane, std::optional<int> control,
                                       const std::function<bool (const juce::ValueTree&)>& which)
{
    for (auto staff : score.getStaffList())
    {
        if (! staff.hasType (Staff::STAFF))
            continue;
        auto metaData = staff.getOrCreateChildWithName (StaffMetaData::STAFF_META_DATA, nullptr);
        if (which && ! which (metaData))
            continue;
        metaData.setProperty (StaffMetaData::showLane, showLane, nullptr);
        if (control.has_value())
            metaData.setProperty (StaffMetaData::automationLaneControl, *control, nullptr);
    }
}

void KeyEditor::showVelCon()
{
    writeLaneOnEveryStaff (LaneType (LaneType::velocity).toString(), std::nullopt);
    activeAutomationLaneId = 0;
    velocityShown = true;
}

// The filter touches only staves still set to velocity. If an automation lane has replaced
// velocity in the meantime, a late hide leaves that lane open.
void KeyEditor::hideVelCon()
{
    writeLaneOnEveryStaff (LaneType (LaneType::none).toString(), std::nullopt, [] (const juce::ValueTree& metaData)
    {
        return LaneType::fromString (metaData[StaffMetaData::showLane].toString()) == LaneType (LaneType::velocity);
    });
    velocityShown = false;
}

void KeyEditor::showAuCon (int laneId)
{
    const auto& configs = noxara.getAuMod().laneConfigs;
    const auto config = std::find_if (configs.begin(), configs.end(), [laneId] (const auto& c) { return c.laneId == laneId; });
    // Returning before any write keeps the lane shown so far, and both mirrors, as they were.
    if (config == configs.end() || config->controlNum == 0)
        return;

    writeLaneOnEveryStaff (LaneType (LaneType::automation).toString(), key_editor_body::signedControl (config->controlNum));
    activeAutomationLaneId = laneId;
    velocityShown = false;
}

void KeyEditor::hideAuCon()
{
    writeLaneOnEveryStaff (LaneType (LaneType::none).toString(), std::nullopt);
    activeAutomationLaneId = 0;
}

// Asks the lanes themselves instead of activeAutomationLaneId; one track showing the lane is
// enough to hide it on all. For a different lane no hide comes first: showAuCon() overwrites the
// choice directly.
void KeyEditor::toggleAuCon (int laneId)
{
    bool shown = false;
    tracksArea->forEachLane ([&] (TrackLane& lane) { shown = shown || lane.auLaneIsVisible (laneId); });
    if (shown)
        hideAuCon();
    else
        showAuCon (laneId);
}

void KeyEditor::unselectAllRollNotes()
{
    noxara.getSelectionSvc().clearAll();
}

int KeyEditor::calcInitialWidth (int)
{
    // resized() gives the controller the body's width less 120, so adding 120 turns a wanted view
    // width back into a body width. The proposed width is not used.
    return juce::roundToInt (viewportController->getScoreViewWidth()) + 120;
}

// The order matters: the play line's view x and document x are read at the old zoom, while the
// final width conversion must run at the new one, so that the same document x lands on the same
// view x. A ratio of 12 is clamped to 10, giving a zoom of 1.5625.
void KeyEditor::setZoomRatioXWithPlayLineAnchor (float ratio)
{
    ratio = juce::jlimit (minZoomRatioX, maxZoomRatioX, ratio);
    const auto x = viewportController->poserToViewX (transport.getPlayLinePoser());
    const auto docX = viewportController->viewXToDocX (x);
    viewportController->setZoomX (baseZoomX * ratio);
    zoomRatioX = ratio;
    viewportController->setScrollX (docX - viewportController->viewWidthToDocWidth (x), true);
    viewportController->repaint();
}

// Anchors on the point the message names: docX ends up at viewX again. Going through
// setZoomRatioXWithPlayLineAnchor() would hold the play line still instead. As there, the zoom is
// set before the margin is converted.
void KeyEditor::onMessage (const ruler::RulerMsg& message)
{
    if (message.ignore != 0)
        return;

    auto ratio = message.zoom / baseZoomX;
    horizontalZoomer.setValue (ratio);
    ratio = juce::jlimit (minZoomRatioX, maxZoomRatioX, ratio);
    viewportController->setZoomX (baseZoomX * ratio);
    zoomRatioX = ratio;
    viewportController->setScrollX (message.docX - viewportController->viewWidthToDocWidth (message.viewX), true);
    viewportController->repaint();
}

void KeyEditor::paint (juce::Graphics& g)
{
    g.fillAll (juce::Colour (backgroundColour));
}

// With a body 630 high the controller is 600: bottom gives 540, middle 200 + (600 - 200 - 60) / 2
// = 370, halfway between the other two, and the remaining position 200. Reads the controller's
// height, so its bounds must be current.
int KeyEditor::tempoTrayHeight() const
{
    const auto controllerHeight = viewportController->getHeight();
    if (traySizePosition == TogglePosition::bottom)
        return controllerHeight - 60;
    if (traySizePosition == TogglePosition::middle)
        return getHeight() > controllerHeight ? tempoTrayBaseHeight + (controllerHeight - tempoTrayBaseHeight - 60) / 2
                                              : tempoTrayBaseHeight;
    return tempoTrayBaseHeight;
}

// The steps depend on each other: the tray's height comes from the controller's bounds, and
// layOutTracks() starts the rows below the tray's. Tray and tracks area share the same top left
// corner.
void KeyEditor::resized()
{
    const auto w = getWidth();
    const auto h = getHeight();
    mainToolbar->setBounds (100, 0, w, 30);
    viewportController->setBounds (100, 30, w - 120, h - 30);
    tempoTab.setBounds (0, 50, 100, 20);
    if (tempoTray->isVisible())
        tempoTray->setBounds (0, 70, w - 20, tempoTrayHeight());
    tracksArea->setBounds (0, 70, w - 20, h - 90);
    vScrollBar.setBounds (w - 20, 70, 20, h - 90);
    verticalZoomer.setBounds (w - 20, 30, 20, 40);
    horizontalZoomer.setBounds (w - 100, h - 20, 100, 20);
    layOutTracks();
}

void KeyEditor::layOutTracks()
{
    const auto top = tempoTray->isVisible() ? tempoTray->getHeight() : 0;
    tracksArea->updateTrackLayout (top, tracksScrollOffset, tracksArea->getLanesArea().getHeight(), vScrollBar, tracksScrollOffset);
    tracksArea->resized();
}

void KeyEditor::syncTracksAndLayOut()
{
    tracksArea->syncTracksFromScore();
    layOutTracks();
}

void KeyEditor::updateTimeScrollLimits()
{
    // A fresh handle: the bar index of a kept one hears this change only after the body does.
    const auto totalTicks = Score (score.tree).getTotalTicks();
    auto& bar = viewportController->getScrollBar();
    // Neither call notifies the bar's listeners, so a thumb squeezed by the new limits cannot
    // scroll the view.
    bar.setRangeLimits (0.0, (double) totalTicks, juce::dontSendNotification);
    // Narrower limits squeeze the thumb (while a refresh rebuilds the bars, down to nothing);
    // it shows the view's place again as the bars come back. The view itself does not move.
    bar.setCurrentRange (viewportController->getScrollX(), viewportController->getVisibleTicks(), juce::dontSendNotification);
}

// An event passed up by a child is made relative to this body: eventComponent is the body,
// originalComponent still the lane or something in it. The copy from the listener registration
// keeps the lane's side as eventComponent and is the one handled; acting on both would scroll
// twice for one turn.
bool KeyEditor::isPassedUpFromTrackLane (const juce::MouseEvent& e)
{
    if (e.eventComponent != this || e.originalComponent == this)
        return false;

    bool inLane = false;
    tracksArea->forEachLane ([&] (TrackLane& lane)
    {
        inLane = inLane || &lane == e.originalComponent || lane.isParentOf (e.originalComponent);
    });
    return inLane;
}

bool KeyEditor::isOverRollGrid (const juce::MouseEvent& e)
{
    bool over = false;
    tracksArea->forEachLane ([&] (TrackLane& lane)
    {
        // Audio lanes are ruled out before their roll port is asked for.
        if (! lane.isAudio() && e.originalComponent == &lane.getRollPort().getGrid())
            over = true;
    });
    return over;
}

// Over a roll grid, Ctrl zooms in time and Shift scrolls in time, while a plain turn does nothing
// here. Elsewhere the wheel scrolls the rows, unless Ctrl is down or there is no vertical scroll
// bar to show it.
void KeyEditor::mouseWheelMove (const juce::MouseEvent& e, const juce::MouseWheelDetails& wheel)
{
    if (isPassedUpFromTrackLane (e))
        return;

    const auto ctrl = e.mods.isCtrlDown();
    if (isOverRollGrid (e))
    {
        if (ctrl)
        {
            // deltaX counts too, because some systems report a wheel turn with a modifier as a
            // sideways one. One event changes the ratio by 0.1, whatever the size of the turn.
            const auto step = wheel.deltaY > 0.0f ? 0.1f : wheel.deltaX > 0.0f ? 0.1f : -0.1f;
            setZoomRatioXWithPlayLineAnchor (zoomRatioX + step);
        }
        else if (e.mods.isShiftDown())
        {
            // Eighty view pixels converted to document width, so a turn moves the picture equally
            // far at any zoom.
            const auto step = viewportController->viewWidthToDocWidth (80.0f);
            const auto scroll = viewportController->getScrollX();
            viewportController->setScrollX (wheel.deltaY > 0.0f || wheel.deltaX > 0.0f ? scroll - step : scroll + step, true);
        }
        return;
    }

    if (! vScrollBar.isVisible() || ctrl)
        return;

    const auto amount = wheel.deltaY != 0.0f ? wheel.deltaY : wheel.deltaX;
    if (amount == 0.0f)
        return;

    // A full unit is 40 pixels: a delta of 0.5 takes an offset of 100 to 80. Deltas too small to
    // round to a pixel move nothing.
    tracksScrollOffset -= static_cast<int> (std::nearbyint (40.0f * amount));
    layOutTracks();
}

void KeyEditor::scrollBarMoved (juce::ScrollBar* scrollBar, double newRangeStart)
{
    if (scrollBar != &vScrollBar)
        return;

    tracksScrollOffset = juce::roundToInt (newRangeStart);
    layOutTracks();
}

bool KeyEditor::readTempoTrayShown() const
{
    return NoxTempoState::Show_fromString (tempoState.tree[NoxTempoState::show].toString())
           == NoxTempoState::Show::showTempo;
}

// Serves three listened-to trees. The tempo state is told apart by identity; bars are recognised
// by type, since a ValueTree listener also hears changes deep inside its tree.
void KeyEditor::valueTreePropertyChanged (juce::ValueTree& tree, const juce::Identifier& property)
{
    if (tree == tempoState.tree)
    {
        if (property == NoxTempoState::show)
        {
            const auto shown = readTempoTrayShown();
            tempoTray->setVisible (shown);
            resized();
            repaint();
            // Asked for only when the property changes to shown; a tray already open at
            // construction does not come through here.
            if (shown)
                noxara.requestTempoCurveAfterTrayOpened();
        }
        else if (property == NoxTempoState::togglePosition)
        {
            // tempoTrayHeight() reads this cached copy, so it has to be refreshed before
            // resized().
            traySizePosition = tempoState.getToggleSizePosition();
            resized();
            repaint();
        }
        return;
    }

    if (tree == keyEditorState.tree && property == KeyEditorState::globalVerticalZoom)
        repaint();
    else if (tree.hasType (Bar::BAR) && property == Bar::length)
        updateTimeScrollLimits();
}

void KeyEditor::valueTreeChildAdded (juce::ValueTree&, juce::ValueTree& child)
{
    if (child.hasType (Staff::STAFF))
        syncTracksAndLayOut();
    else if (child.hasType (Bar::BAR))
        repaint();
}

void KeyEditor::valueTreeChildRemoved (juce::ValueTree&, juce::ValueTree& child, int)
{
    // Removing the whole staff list reports the list alone, not each staff in it, so both types
    // are checked.
    if (child.hasType (Score::STAFFLIST) || child.hasType (Staff::STAFF))
    {
        syncTracksAndLayOut();
    }
    else if (child.hasType (Bar::BAR))
    {
        updateTimeScrollLimits();
        repaint();
    }
}
} // namespace nox
