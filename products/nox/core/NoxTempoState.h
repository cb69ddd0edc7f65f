#pragma once

#include "products/nox/model/CurvePoint.h"
#include "products/nox/core/Snapping.h"

namespace nox
{
// The position of the tempo tray's three-position size lever.
enum class TogglePosition
{
    top = 1,
    middle = 2,
    bottom = 3,
};

// The tempo tray's settings: whether the tempo lane shows, the bpm range it spans, the shape
// given to newly drawn nodes, chomp mode, the size lever and tempo snapping.
// A handle on the TEMPO_STATE tree; constructing it fills the defaults.
class NoxTempoState
{
public:
    static const juce::Identifier TEMPO_STATE;
    static const juce::Identifier show;
    static const juce::Identifier bpmViewRange;
    static const juce::Identifier nodeReachShape;
    static const juce::Identifier chompMode;
    static const juce::Identifier togglePosition;

    enum class Show
    {
        hidden = 0,
        showTempo = 1,
    };

    explicit NoxTempoState (juce::ValueTree tree);

    // Writes each missing key (and a missing SNAPPING child) with its default; an existing
    // SNAPPING child is left as it is.
    void ensureDefaults();

    Snapping getSnapping();

    // Texts of the fixed tables; a value outside a table writes the empty text, and a text
    // not in a table (compared case-sensitively) reads as 0.
    static juce::String Show_toString (Show value);
    static Show Show_fromString (juce::String text);
    static juce::String ReachShape_toString (ReachShape value);
    static ReachShape ReachShape_fromString (juce::String text);

    void setShow (Show value);
    void setNodeReachShape (ReachShape value);
    void setToggleSizePosition (TogglePosition position);
    // Anything but "T", "M" or "B" (also a missing key) reads as the top position.
    TogglePosition getToggleSizePosition() const;

    // Change one bound of the bpm view range; the range keeps its lower bound at 0 or more and
    // its span at 20 or more by raising the upper bound.
    void utilSetUpperBpm (int upper);
    void utilSetLowerBpm (int lower);

    juce::ValueTree tree;
};
} // namespace nox
