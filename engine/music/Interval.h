#pragma once

#include "engine/music/Pitch.h"

namespace music
{
// A spelled interval: a signed number (1 unison, 3 third, 8 octave, 9 ninth; negative when
// descending, 0 for no interval) and a quality. A small value; pass it by value.
class Interval
{
public:
    // Any value outside Per..Aug counts as undefined.
    enum class Type
    {
        Undefined = 0,
        Per = 1,
        Maj = 2,
        Min = 3,
        Dim = 4,
        Aug = 5
    };

    // An interval number seen as steps on the staff.
    class Degree
    {
    public:
        explicit Degree (int number) : number (number) {}

        // The number moved one step towards zero: the count of diatonic steps (3 gives 2,
        // -3 gives -2, 0 stays 0).
        int getZeroBased() const;

        // Unisons, fourths and fifths and their compounds, in either direction.
        bool isPerfectBased() const;

    private:
        int number;
    };

    Interval() = default;

    // Stores the number and type as given; setTypeSafe fits the type to the number.
    Interval (int number, Type type) : number (number), type (type) {}

    // "-" anywhere makes it descending; the first three characters name the type ("Per",
    // "Maj", "Min", "Dim", "Aug", anything else undefined); the number is the integer of the
    // rest. The type is then fitted with setTypeSafe.
    static Interval fromString (const juce::String& text);

    // The interval from a to b: the number from their diatonic distance, the type from how
    // far their semitone distance lies from the major or perfect size.
    static Interval fromPitchDistance (const Pitch& a, const Pitch& b);

    int getNumber() const { return number; }
    Type getType() const { return type; }
    Degree getDegree() const { return Degree (number); }

    // Maj and Min become Per on a unison, fourth or fifth; Per becomes Maj on the other
    // numbers; Dim, Aug and undefined types are kept.
    void setTypeSafe (Type newType);

    // Signed size: the major or perfect size (0, 2, 4, 5, 7, 9, 11 plus 12 an octave) moved by
    // the type; negative for a descending interval, 0 for no interval.
    int getSemitones() const;

    // "-" when descending, the type's three letters ("Und" when undefined), the absolute
    // number: "Maj3", "-Per5".
    juce::String toString() const;

    // The type as the host's note transposition takes it: Per and Maj "5", Min "4", Aug "6",
    // undefined "-1"; Dim is one below the smallest other type of its number: "4" on unisons,
    // fourths and fifths (below Per), "3" on seconds, thirds, sixths and sevenths (below Min).
    juce::String getTypeInHostFormat() const;

    bool operator== (const Interval&) const = default;

private:
    int number = 0;
    Type type = Type::Undefined;
};
} // namespace music
