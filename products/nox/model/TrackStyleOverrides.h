#pragma once

#include <juce_data_structures/juce_data_structures.h>

namespace nox
{
// A staff's own changes to its track style; each key is present only when the user set it.
// A handle on a TRACK_STYLE_OVERRIDES tree.
class TrackStyleOverrides
{
public:
    static const juce::Identifier TRACK_STYLE_OVERRIDES;
    static const juce::Identifier backgroundColor;
    static const juce::Identifier initials;
    static const juce::Identifier iconId;

    explicit TrackStyleOverrides (juce::ValueTree tree);

    juce::ValueTree tree;
};
} // namespace nox
