#pragma once

#include <juce_core/juce_core.h>

#include <map>
#include <string>

namespace music
{
// A major or minor key and the letters its signature alters.
class Key
{
public:
    enum class Type
    {
        Major = 0,
        Minor = 1
    };

    enum Accidental
    {
        none = 0,
        sharp = 1,
        flat = 2
    };

    // Signature counts of the fifteen standard keys of each mode, keyed by the tonic letter
    // followed by "#", "b" or nothing: positive for sharps, negative for flats.
    static const std::map<std::string, int> keySignaturesMajor;
    static const std::map<std::string, int> keySignaturesMinor;

    // The tonic is the first character; a second character "#" makes it sharp, "b" flat;
    // anything after is ignored. The empty name gives C major whatever type is asked for.
    static Key fromName (const std::string& name, Type type);

    char getTonic() const { return tonic; }
    int getAccidental() const { return accidental; }
    Type getType() const { return type; }

    // The key's signature count. A key that has no standard signature (beyond seven sharps or
    // flats, such as G# major, or a tonic in lower case) gets 0, so it alters no letter.
    int getSignature() const;

    // True for the fifteen keys of each mode that the signature tables hold; false for
    // others, whose signature of 0 would otherwise read as C major's.
    bool hasStandardSignature() const;

    // +1 when the letter ("A" to "G") is sharpened by the signature, -1 when flattened,
    // 0 otherwise.
    int getAccidentalForNoteName (const juce::String& letter) const;

private:
    Key() = default;

    std::string getKeyText() const;

    char tonic = 'C';
    int accidental = none;
    Type type = Type::Major;
    juce::StringArray sharps { "F", "C", "G", "D", "A", "E", "B" };
    juce::StringArray flats { "B", "E", "A", "D", "G", "C", "F" };
};
} // namespace music
