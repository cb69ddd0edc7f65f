#pragma once

#include "products/nox/core/TrackIconRegistry.h"

#include <juce_graphics/juce_graphics.h>

#include <optional>

namespace nox
{
// How one staff's track looks: background, initials and instrument icon.
struct EffectiveTrackStyle
{
    juce::Colour backgroundColor;
    juce::String initials;
    std::optional<TrackIconRegistry::IconId> iconId;
};
} // namespace nox
