#pragma once

#include "products/nox/model/Poser.h"

#include <juce_data_structures/juce_data_structures.h>

namespace nox
{
// How the tempo reaches a point: at once, or in a straight line from the point before.
enum class ReachShape
{
    jump = 0,
    ramp = 1,
};

// One point of the tempo curve: a node the user drew, a tempo mark the score carries, or a
// probe sampled along a sounding tempo line. A handle on a CURVEPOINT tree; copies share it.
class CurvePoint
{
public:
    static const juce::Identifier CURVEPOINT;
    static const juce::Identifier type;
    static const juce::Identifier barId;
    static const juce::Identifier pos;
    static const juce::Identifier val;
    static const juce::Identifier reachShape;
    static const juce::Identifier motionType;
    static const juce::Identifier spanDuration;
    static const juce::Identifier spanToPoser;
    static const juce::Identifier label;
    static const juce::Identifier muted;

    enum class Type
    {
        node = 0,
        mark = 1,
        probe = 2,
    };

    enum class Muted
    {
        playing = 0,
        muted = 1,
    };

    enum class MotionType
    {
        none = 0,
        point = 1,
        span = 2,
    };

    // Each pair maps its values to fixed texts; _toString gives the empty text for a value
    // outside the table, _fromString the first value for a text it does not know.
    static juce::String Type_toString (Type value);
    static Type Type_fromString (const juce::String& text);
    static juce::String Muted_toString (Muted value);
    static Muted Muted_fromString (const juce::String& text);
    static juce::String ReachShape_toString (ReachShape value);
    static ReachShape ReachShape_fromString (const juce::String& text);
    static juce::String MotionType_toString (MotionType value);
    static MotionType MotionType_fromString (const juce::String& text);

    explicit CurvePoint (juce::ValueTree tree);

    // From barId and pos, each 0 when missing; never clear.
    Poser getPoser() const;
    int getBarId() const;
    int getPos() const;
    int getSpanDuration() const;

    Type getType() const;
    // A point without a muted state plays.
    bool isMuted() const;
    // Tempo in quarter notes per minute; 0 when missing.
    float getValue() const;
    ReachShape getReachShape() const;

    // Each stores the normalised text: a text outside the table is stored as its first text.
    void setTypeFromString (const juce::String& text);
    void setMotionTypeFromString (const juce::String& text);
    void setMutedFromString (const juce::String& text);
    void setReachShapeFromString (const juce::String& text);

    void setReachShape (ReachShape shape);
    void setSpanDuration (int ticks);
    void setLabel (const juce::String& text);
    void setSpanToPoser (const Poser& poser);

    juce::ValueTree tree;
};
} // namespace nox
