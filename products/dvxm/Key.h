#pragma once

#include "engine/music/Key.h"

#include <juce_core/juce_core.h>

#include <string>

namespace dvx
{
// A key as the key modulation tool keeps it: a tonic letter, its sharp or flat and the mode.
// Its text form is the name followed by "_Major" or "_Minor" (F#_Minor).
class Key
{
public:
    // The mode and the tonic's sign are the music helpers' own.
    using Type = music::Key::Type;
    using Accidental = music::Key::Accidental;
    static constexpr Accidental none = music::Key::none;
    static constexpr Accidental sharp = music::Key::sharp;
    static constexpr Accidental flat = music::Key::flat;

    Key() = default;
    Key (char letter, int accidental, Type type) : letter (letter), accidental (accidental), type (type) {}

    // The letter is the first character; a second character "#" makes it sharp, "b" flat.
    static Key fromName (const std::string& name, Type type);

    // The part before the first "_" read as a name; Minor only when the rest is exactly
    // "Minor". Text without "_" gives C major.
    static Key fromString (const juce::String& text);

    // "C", "F#", "Bb".
    std::string getName() const;
    juce::String toString() const;

    char getLetter() const { return letter; }
    int getAccidental() const { return accidental; }
    Type getType() const { return type; }

    static juce::String typeToString (Type type) { return type == Type::Minor ? "Minor" : "Major"; }
    // "Minor" is Minor; any other text Major.
    static Type typeFromString (const juce::String& text) { return text == "Minor" ? Type::Minor : Type::Major; }

    bool operator== (const Key&) const = default;

private:
    char letter = 'C';
    int accidental = none;
    Type type = Type::Major;
};
} // namespace dvx
