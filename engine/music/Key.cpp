/*
 * Turns a key name into a tonic letter, an accidental and a mode, then answers signature questions
 * from them. The tonic text rebuilt by getKeyText is the lookup key into the table of the mode,
 * and the count found there says how many letters of the sharp or flat order are altered.
 */
#include "engine/music/Key.h"

namespace music
{
const std::map<std::string, int> Key::keySignaturesMajor {
    { "C#", 7 }, { "F#", 6 }, { "B", 5 }, { "E", 4 }, { "A", 3 }, { "D", 2 }, { "G", 1 }, { "C", 0 },
    { "F", -1 }, { "Bb", -2 }, { "Eb", -3 }, { "Ab", -4 }, { "Db", -5 }, { "Gb", -6 }, { "Cb", -7 },
};

// Each minor tonic has the count of the major key three semitones above it, as A has that of C.
const std::map<std::string, int> Key::keySignaturesMinor {
    { "A#", 7 }, { "D#", 6 }, { "G#", 5 }, { "C#", 4 }, { "F#", 3 }, { "B", 2 }, { "E", 1 }, { "A", 0 },
    { "D", -1 }, { "G", -2 }, { "C", -3 }, { "F", -4 }, { "Bb", -5 }, { "Eb", -6 }, { "Ab", -7 },
};

Key Key::fromName (const std::string& name, Type type)
{
    Key key;

    if (name.empty())
        return key;

    // Letter case is kept, so a lower-case tonic matches no table entry.
    key.tonic = name[0];
    key.type = type;

    if (name.size() > 1)
    {
        if (name[1] == '#')
            key.accidental = sharp;
        else if (name[1] == 'b')
            key.accidental = flat;
    }

    return key;
}

std::string Key::getKeyText() const
{
    std::string text (1, tonic);

    if (accidental == sharp)
        text += '#';
    else if (accidental == flat)
        text += 'b';

    return text;
}

int Key::getSignature() const
{
    const auto& signatures = type == Type::Minor ? keySignaturesMinor : keySignaturesMajor;
    const auto found = signatures.find (getKeyText());
    return found != signatures.end() ? found->second : 0;
}

bool Key::hasStandardSignature() const
{
    const auto& signatures = type == Type::Minor ? keySignaturesMinor : keySignaturesMajor;
    return signatures.count (getKeyText()) > 0;
}

int Key::getAccidentalForNoteName (const juce::String& letter) const
{
    const int signature = getSignature();

    if (signature > 0)
    {
        const int index = sharps.indexOf (letter);
        // The first letters in the order are the altered ones: D major has 2, so F (0) and C (1)
        // are sharpened and G (2) is not. An unknown letter has index -1 and gives 0.
        return index >= 0 && index < signature ? 1 : 0;
    }

    if (signature < 0)
    {
        const int index = flats.indexOf (letter);
        return index >= 0 && index < -signature ? -1 : 0;
    }

    return 0;
}
} // namespace music
