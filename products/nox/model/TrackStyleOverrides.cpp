/*
 * Names the override keys and wraps their tree. The constructor writes no defaults, so a key that
 * is absent stays distinguishable from one that was set.
 */
#include "products/nox/model/TrackStyleOverrides.h"

namespace nox
{
const juce::Identifier TrackStyleOverrides::TRACK_STYLE_OVERRIDES ("TRACK_STYLE_OVERRIDES");
const juce::Identifier TrackStyleOverrides::backgroundColor ("backgroundColor");
const juce::Identifier TrackStyleOverrides::initials ("initials");
const juce::Identifier TrackStyleOverrides::iconId ("iconId");

TrackStyleOverrides::TrackStyleOverrides (juce::ValueTree t)
    : tree (std::move (t))
{
}
} // namespace nox
