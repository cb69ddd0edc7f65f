#pragma once

#include "products/nox/core/TrackIconRegistry.h"

#include <juce_graphics/juce_graphics.h>

#include <optional>

namespace nox
{
// One row of the factory track styles: the instrument style ids and staff names it stands
// for, and the colour and icon it gives.
struct TrackStylePreset
{
    std::optional<juce::String> styleIds; // comma-separated instrument style ids of the host
    bool isDefault = false;               // the row used when nothing else matches
    juce::Colour color;
    juce::String initials;
    std::optional<TrackIconRegistry::IconId> iconId;
    juce::String aliases; // comma-separated staff names
};
} // namespace nox
