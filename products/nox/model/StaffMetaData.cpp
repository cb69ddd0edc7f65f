/*
 * Wraps a staff's display settings tree and reaches the style overrides nested in it, either
 * creating them or only looking them up.
 */
#include "products/nox/model/StaffMetaData.h"

namespace nox
{
const juce::Identifier StaffMetaData::STAFF_META_DATA ("STAFF_META_DATA");
const juce::Identifier StaffMetaData::showLane ("showLane");
const juce::Identifier StaffMetaData::automationLaneControl ("automationLaneControl");
const juce::Identifier StaffMetaData::keyEditorHeightMode ("keyEditorHeightMode");
const juce::Identifier StaffMetaData::keyEditorFixedHeight ("keyEditorFixedHeight");

StaffMetaData::StaffMetaData (juce::ValueTree t)
    : tree (std::move (t))
{
}

TrackStyleOverrides StaffMetaData::getOrCreateTrackStyleOverrides()
{
    return TrackStyleOverrides (tree.getOrCreateChildWithName (TrackStyleOverrides::TRACK_STYLE_OVERRIDES, nullptr));
}

std::optional<TrackStyleOverrides> StaffMetaData::findTrackStyleOverrides() const
{
    auto child = tree.getChildWithName (TrackStyleOverrides::TRACK_STYLE_OVERRIDES);

    // An empty result means no overrides tree exists. A present tree may still lack individual
    // keys, so callers need to check those separately.
    if (! child.isValid())
        return std::nullopt;

    return TrackStyleOverrides (child);
}
} // namespace nox
