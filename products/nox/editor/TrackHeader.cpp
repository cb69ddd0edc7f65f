/*
 * Builds all parts of a track's header once and switches between them by visibility.
 * syncContentFromTrack chooses between the audio header and the ordinary parts; for a staff that
 * is not audio it goes on to syncFromTrack, which picks the overlay. Both finish with resized,
 * since layout depends on which parts are visible. Changes in the staff's tree lead back into the
 * same two methods.
 */
#include "products/nox/editor/TrackHeader.h"

#include "products/nox/core/INoxara.h"
#include "products/nox/editor/TrackOverlayChoice.h"
#include "products/nox/lanes/RollPort.h"
#include "products/nox/model/StaffMetaData.h"
#include "products/nox/model/StaffType.h"

namespace nox
{
TrackHeader::TrackHeader (Staff s, Score& score, INoxara& n, TrackStyleSvc& st)
    : nameLabel (s),
      solo (s, score, n),
      mute (s, n),
      panel (s, n, st),
      audioLaneHeader (s, score, n, st),
      staff (s),
      heightHandle (s),
      styles (st),
      noxara (n)
{
    AudioLaneHeader::wireNameAndPanel (*this, *this, nameLabel, solo, mute, panel, watcher);
    // These four start hidden; syncContentFromTrack at the end of the constructor decides which of
    // them show.
    addChildComponent (keyboardColumn);
    addChildComponent (audioLaneHeader);
    addChildComponent (automationOverlayHeader);
    addChildComponent (velocityOverlayHeader);
    addAndMakeVisible (heightHandle);

    staff.tree.addListener (this);
    syncContentFromTrack();
}

TrackHeader::~TrackHeader()
{
    staff.tree.removeListener (this);
}

void TrackHeader::setTrackLane (TrackLane* lane)
{
    trackLane = lane;
    syncContentFromTrack();
}

void TrackHeader::setRollPort (roll::IRollPort* port)
{
    if (port == nullptr)
        return;

    keyboardColumn.setRollPort (*port);
    // Repainting on scroll is wired just for the concrete RollPort; another implementation of the
    // interface still becomes the keyboard's port.
    if (auto* rollPort = dynamic_cast<roll::RollPort*> (port))
        keyboardColumn.wireRollPortScrollRepaint (*rollPort);
}

bool TrackHeader::isAudio() const
{
    return StaffType::fromString (staff.tree[Staff::staffType].toString()) == StaffType (StaffType::audio);
}

void TrackHeader::syncContentFromTrack()
{
    const bool audio = isAudio();
    // The panel is not in this list: an audio staff hides it below, but for other staves its
    // visibility is left as it was, so a sync does not close an open panel.
    for (auto* part : std::initializer_list<juce::Component*> { &nameLabel, &solo, &mute, &keyboardColumn })
        part->setVisible (! audio);
    audioLaneHeader.setVisible (audio);

    if (audio)
    {
        panel.setVisible (false);
        automationOverlayHeader.setVisible (false);
        velocityOverlayHeader.setVisible (false);
    }
    else
    {
        syncFromTrack();
    }

    resized();
}

void TrackHeader::syncFromTrack()
{
    staff.getOrCreateStaffMetaData();
    // One lane type is compared with both overlays, so at most one of them is visible afterwards.
    const auto shown = TrackOverlayChoice::shownOverlayOf (staff, noxara.getAuMod());
    automationOverlayHeader.setVisible (shown == LaneType::automation);
    velocityOverlayHeader.setVisible (shown == LaneType::velocity);
    resized();
}

void TrackHeader::resized()
{
    const auto w = getWidth();
    const auto h = getHeight();

    if (isAudio())
    {
        audioLaneHeader.setBounds (getLocalBounds());
    }
    else
    {
        // A header narrower than the keyboard gives the keyboard its whole width. At a width of
        // 200 the column starts at 170 and the name gets 160.
        const auto k = std::min (w, keyboardWidth);
        nameLabel.setBounds (10, 4, w - k - 10, 20);
        solo.setBounds (8, 30, header::HeaderButton::size, header::HeaderButton::size);
        mute.setBounds (29, 30, header::HeaderButton::size, header::HeaderButton::size);
        panel.setBounds (5, 0, w - k - 10, TrackPropsPanel::panelHeight);
        keyboardColumn.setBounds (w - k, 0, k, h);

        for (auto* overlay : std::initializer_list<juce::Component*> { &automationOverlayHeader, &velocityOverlayHeader })
        {
            if (overlay->isVisible())
            {
                // The overlay covers the lower half. Taking h - h / 2 as the top makes it end
                // exactly at the bottom for odd heights: 121 gives a top of 61 and a height of 60.
                overlay->setBounds (0, h - h / 2, w, h / 2);
                overlay->toFront (false);
                break;
            }
        }
    }

    // Placed and raised last, because the audio header or an overlay also reaches the bottom edge
    // and would otherwise cover the strip.
    heightHandle.setBounds (0, h - 4, w, 4);
    heightHandle.toFront (false);
}

void TrackHeader::paint (juce::Graphics& g)
{
    if (isAudio())
        return;

    const auto w = getWidth();
    // Taking the maximum first keeps both widths from going negative: a width of 200 gives 170 and
    // 156, a width of 20 gives 0 and 0.
    AudioLaneHeader::paintFace (g, staff, styles, std::max (w, keyboardWidth) - keyboardWidth, std::max (w, 44) - 44,
                                getHeight());
}

// The listener also hears changes in nodes below the staff, so the property name alone decides
// what to refresh.
void TrackHeader::valueTreePropertyChanged (juce::ValueTree&, const juce::Identifier& property)
{
    if (property == Staff::staffType)
        syncContentFromTrack();

    if ((property == StaffMetaData::showLane || property == StaffMetaData::automationLaneControl) && ! isAudio())
        syncFromTrack();
}
} // namespace nox
