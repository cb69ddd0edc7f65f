/*
 * Keeps the row's child lanes in step with the staff's tree by switching their visibility and
 * bounds. Changes arrive through the tree listener: a new staff type goes to syncContentFromTrack,
 * a new lane choice to syncOverlayFromTrack, which asks TrackOverlayChoice what to show. Both end
 * up in resized, which skips hidden overlays, so visibility has to be set before it runs. The mode
 * is not cached: isAudio reads the tree on each call.
 */
#include "products/nox/editor/TrackLane.h"

#include "products/nox/core/INoxara.h"
#include "products/nox/editor/TrackOverlayChoice.h"
#include "products/nox/lanes/AuCon.h"
#include "products/nox/lanes/AuMod.h"
#include "products/nox/lanes/VelCon.h"
#include "products/nox/model/StaffMetaData.h"
#include "products/nox/model/StaffType.h"

namespace nox
{
// auCon refers into automationLane, so it must stay declared after it. Only the piano roll starts
// visible; the syncs at the end decide the rest.
TrackLane::TrackLane (Staff s, INoxara& n, LaneContext context, Tool* rollGridTool, TrackStyleSvc& styles)
    : noxara (n),
      staff (s),
      pianoRollLane (s, n, context, rollGridTool, styles),
      automationLane (s, n, context),
      velocityLane (s, n, context),
      audioLane (s),
      auCon (automationLane.getAuCon())
{
    addAndMakeVisible (pianoRollLane);
    addChildComponent (automationLane);
    addChildComponent (velocityLane);
    addChildComponent (audioLane);
    staff.tree.addListener (this);
    syncContentFromTrack();
    // An audio staff shows its audio lane alone, whatever its lane mode says.
    if (! isAudio())
        syncOverlayFromTrack();
}

TrackLane::~TrackLane()
{
    // The staff is declared before the lanes and so outlives them; the listener goes first so that
    // no property change reaches this object during their teardown.
    staff.tree.removeListener (this);
}

bool TrackLane::isAudio() const
{
    return StaffType::fromString (staff.tree[Staff::staffType].toString()) == StaffType (StaffType::audio);
}

// Hides the inner components as well as the lanes around them: auLaneIsVisible asks AuCon for its
// own flag, which hiding automationLane alone would leave set.
void TrackLane::hideOverlays()
{
    getAuCon().setVisible (false);
    automationLane.setVisible (false);
    getVelCon().setVisible (false);
    velocityLane.setVisible (false);
}

void TrackLane::syncContentFromTrack()
{
    const bool audio = isAudio();
    pianoRollLane.setVisible (! audio);
    audioLane.setVisible (audio);

    if (audio)
        hideOverlays();

    // JUCE calls this by itself only on a size change, so a lane that has just been shown needs
    // the explicit call to get its bounds.
    resized();
}

void TrackLane::syncOverlayFromTrack()
{
    staff.getOrCreateStaffMetaData();
    const auto shown = TrackOverlayChoice::shownOverlayOf (staff, noxara.getAuMod());

    if (shown == LaneType::velocity)
    {
        getAuCon().setVisible (false);
        automationLane.setVisible (false);
        getVelCon().setVisible (true);
        velocityLane.setVisible (true);
        resized();
        velocityLane.toFront (false);
    }
    else if (shown == LaneType::automation)
    {
        getVelCon().setVisible (false);
        velocityLane.setVisible (false);
        // Visible first, since resized places visible overlays only. The lane id below cannot be
        // 0: shownOverlayOf has already turned that case into none.
        automationLane.setVisible (true);
        getAuCon().setActiveLane (TrackOverlayChoice::automationLaneIdOf (staff, noxara.getAuMod()));
        getAuCon().setVisible (true);
        resized();
        automationLane.toFront (false);
    }
    else
    {
        hideOverlays();
        resized();
    }
}

bool TrackLane::auLaneIsVisible (int laneId) const
{
    if (! staff.findStaffMetaData().has_value() || TrackOverlayChoice::modeOf (staff) != LaneType::automation)
        return false;

    const auto meta = *staff.findStaffMetaData();
    const int control = meta.getProperty (StaffMetaData::automationLaneControl, 0);

    // One config must match both the id and the controller. The controller is read as a signed
    // 8-bit value, so a controlNum of 200 compares as -56.
    for (const auto& config : noxara.getAuMod().laneConfigs)
        if (config.laneId == laneId && static_cast<std::int8_t> (config.controlNum) == control)
            return auCon.isVisible();

    return false;
}

void TrackLane::resized()
{
    const auto bounds = getLocalBounds();

    if (isAudio())
    {
        audioLane.setBounds (bounds);
        return;
    }

    pianoRollLane.setBounds (bounds);
    // The half rounds down and the overlay hangs from the bottom edge: a row 400 wide and 301 high
    // gives an overlay at y 151, 380 wide and 150 high.
    const auto half = bounds.getHeight() / 2;
    const juce::Rectangle<int> overlay (bounds.getX(), bounds.getY() + bounds.getHeight() - half,
                                        std::max (bounds.getWidth() - overlayRightMargin, 0), half);

    for (auto* lane : std::initializer_list<juce::Component*> { &automationLane, &velocityLane })
    {
        if (lane->isVisible())
        {
            lane->setBounds (overlay);
            lane->toFront (false);
        }
    }
}

// A tree listener also hears changes in child trees, which is how edits to the metadata below the
// staff arrive here.
void TrackLane::valueTreePropertyChanged (juce::ValueTree&, const juce::Identifier& property)
{
    if (property == Staff::staffType)
        syncContentFromTrack();

    if ((property == StaffMetaData::showLane || property == StaffMetaData::automationLaneControl) && ! isAudio())
        syncOverlayFromTrack();
}
} // namespace nox
