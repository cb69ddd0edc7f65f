/*
 * Converts the diagram size to its text and back, so that each of the three sizes survives the
 * round trip.
 */
#include "products/mrq/MrqDiagramSize.h"

namespace mrq
{
juce::String toString (MrqDiagramSize size)
{
    switch (size)
    {
        case MrqDiagramSize::Small: return "Small";
        case MrqDiagramSize::Big:   return "Big";
        case MrqDiagramSize::Default: break;
    }
    // Reached by Default and also by a number outside the enum, so a text always comes back.
    return "Default";
}

MrqDiagramSize diagramSizeFromString (const juce::String& text)
{
    if (text == "Small")
        return MrqDiagramSize::Small;
    if (text == "Big")
        return MrqDiagramSize::Big;
    return MrqDiagramSize::Default;
}
} // namespace mrq
