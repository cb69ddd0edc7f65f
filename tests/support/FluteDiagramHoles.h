#pragma once

#include <juce_core/juce_core.h>

namespace quill::test
{
// The holes a flute diagram's SVG draws, as fingering text: a filled circle "1", an open one
// "0", an open one followed by the half disc "H".
juce::String fluteHolesDrawn (const juce::String& svg);
} // namespace quill::test
