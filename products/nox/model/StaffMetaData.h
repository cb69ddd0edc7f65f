#pragma once

#include "products/nox/model/TrackStyleOverrides.h"

#include <optional>

namespace nox
{
// A staff's display settings kept in the score: the lane shown under its piano roll, its track
// height and its track style overrides. A handle on a STAFF_META_DATA tree.
class StaffMetaData
{
public:
    static const juce::Identifier STAFF_META_DATA;
    static const juce::Identifier showLane;
    static const juce::Identifier automationLaneControl;
    static const juce::Identifier keyEditorHeightMode;
    static const juce::Identifier keyEditorFixedHeight;

    explicit StaffMetaData (juce::ValueTree tree);

    TrackStyleOverrides getOrCreateTrackStyleOverrides();
    std::optional<TrackStyleOverrides> findTrackStyleOverrides() const;

    juce::ValueTree tree;
};
} // namespace nox
