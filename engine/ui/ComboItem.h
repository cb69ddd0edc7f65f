#pragma once

#include <juce_core/juce_core.h>

namespace ui
{
// One entry of a drop-down list: the id the owner stores and the text the user reads.
struct ComboItem
{
    juce::String id;
    juce::String text;
};
} // namespace ui
