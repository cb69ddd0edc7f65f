/*
 * Turns one table of fingerings into preset text with a six-hole and a five-hole section, in the
 * form SdqFingeringMapper reads. The text is built on first use and kept, and a second version
 * puts an editing guide in front of it.
 */
#include "products/sdq/SdqFactoryPreset.h"

namespace sdq
{
namespace
{
// One note with its fingering on both flutes, one character per hole from the top: six characters
// in the first string, five in the second.
struct SdqFactoryEntry
{
    const char* note;
    const char* sixHoles;
    const char* fiveHoles;
};

// The two columns are independent fingerings, not one cut short: D5 is 110100 on six holes and
// 10101 on five.
constexpr SdqFactoryEntry sdqFactoryEntries[] {
    { "F#4", "111111", "11111" }, { "G#4", "11111H", "1111H" }, { "A4", "111110", "11110" },
    { "A#4", "111101", "11101" }, { "B4", "111100", "11100" },  { "C5", "111010", "11010" },
    { "C#5", "111000", "11000" }, { "D5", "110100", "10101" },  { "D#5", "110000", "10100" },
    { "E5", "101000", "10000" },  { "F5", "100000", "00100" },  { "F#5", "001000", "00000" },
    { "G5", "000000", "01111" },  { "G#5", "001101", "01101" }, { "A5", "0011H0", "01110" },
    { "A#5", "001100", "01100" },
};

// "F#4 = 111 111": the name padded to three characters, the holes in two groups, the first
// of `firstGroup` holes.
juce::String sdqFactoryLine (const char* note, const juce::String& holes, int firstGroup)
{
    // The padding lines up the equals signs, so A4 becomes "A4  = 111 110". The mapper trims the
    // name and removes the blanks between the holes, so the spacing doesn't change what is read.
    return juce::String (note).paddedRight (' ', 3) + " = " + holes.substring (0, firstGroup) + " "
           + holes.substring (firstGroup) + "\n";
}

juce::String sdqBuildFactoryText()
{
    // The section names must match the texts of SdqFluteType. An unknown name reads as six holes,
    // so a misspelt five-hole header would put its entries in the six-hole section.
    juce::String text ("\n[SixHole]\n");
    for (const auto& e : sdqFactoryEntries)
        text << sdqFactoryLine (e.note, e.sixHoles, 3);
    text << "\n[FiveHole]\n";
    for (const auto& e : sdqFactoryEntries)
        text << sdqFactoryLine (e.note, e.fiveHoles, 2);
    return text;
}
} // namespace

const juce::String& SdqFactoryPreset::get()
{
    // A function-local static is built once, on the first call, so the returned reference stays
    // valid for later callers.
    static const juce::String text = sdqBuildFactoryText();
    return text;
}

const juce::String& SdqFactoryPreset::getWithInstructions()
{
    // Each guide line starts with two slashes, which makes the mapper skip it. Without them a
    // legend line such as "1 = hole covered" would be taken for an entry, as it holds exactly one
    // equals sign.
    static const juce::String text = [] {
        const juce::String slashes = juce::String::repeatedString ("/", 44);
        const char* lines[] {
            "// Sandivar Preset File",
            "//",
            "// Editing Instructions:",
            "// - Each section (e.g. [SixHole], [FiveHole]) defines fingerings for that flute type.",
            "//",
            "// Fingering Pattern Legend:",
            "//   1 = hole covered",
            "//   0 = hole open",
            "//   H = half-covered hole",
            "//",
            "// Spaces are just for readability; keep the number of symbols correct.",
            "// You can add or edit notes as needed, but keep them inside the correct [Section].",
        };
        juce::String block = slashes + "\n";
        for (const auto* line : lines)
            block << line << "\n";
        block << slashes << "\n\n";
        return block + get();
    }();
    return text;
}
} // namespace sdq
