/*
 * Scans the SVG as plain text and adds one character per circle, in document order; without
 * circles the result is empty.
 */
#include "support/FluteDiagramHoles.h"

namespace quill::test
{
juce::String fluteHolesDrawn (const juce::String& svg)
{
    juce::String holes;
    for (int at = svg.indexOf ("<circle"); at >= 0; at = svg.indexOf (at + 1, "<circle"))
    {
        const auto end = svg.indexOf (at, "/>") + 2;
        // The half disc counts only when its path follows the circle's end directly, with no space
        // between.
        if (svg.substring (at, end).contains ("fill=\"black\""))
            holes << "1";
        else
            holes << (svg.substring (end).startsWith ("<path d=\"M7.06,") ? "H" : "0");
    }
    return holes;
}
} // namespace quill::test
