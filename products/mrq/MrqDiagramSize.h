#pragma once

#include <juce_core/juce_core.h>

namespace mrq
{
// How large the diagram is placed in the score. The SVG text is the same for every size;
// the score-side script scales the graphic.
enum class MrqDiagramSize : int
{
    Small = 0,
    Default = 1,
    Big = 2,
};

// "Small", "Default" or "Big".
juce::String toString (MrqDiagramSize size);

// "Small" and "Big" by their exact text; any other text is Default.
MrqDiagramSize diagramSizeFromString (const juce::String& text);
} // namespace mrq
