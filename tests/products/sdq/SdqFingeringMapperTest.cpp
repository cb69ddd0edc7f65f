/*
 * Tests how preset text becomes a table of fingerings and how that table is searched. A mapper
 * starts empty; loading a string, or the preset its preferences point to, fills it for both flute
 * types, and lookups then go by exact note name or by sounding pitch. The factory text is pinned
 * character by character, because other tests take their expected fingerings from it. The last
 * test covers the choice between the factory preset and a user file.
 */
#include "products/sdq/SdqFactoryPreset.h"
#include "products/sdq/SdqFingeringMapper.h"
#include "support/TestEnvironment.h"

#include <gtest/gtest.h>

namespace sdq
{
namespace
{
// What the mapper found for a name: the six-character text, or "-" for nothing.
juce::String sdqLookup (const SdqFingeringMapper& mapper, SdqFluteType::Id type, const juce::String& name)
{
    // The dash keeps a missing entry apart from a note with all holes open, which reads 000000.
    const auto found = mapper.getFingeringForNoteNameOct (type, name);
    return found ? found->toString() : juce::String ("-");
}

TEST (SdqFactoryPresetText, IsTheGoldenText)
{
    // Both sections list the same sixteen notes from F#4 to A#5, and neither has a G4; other tests
    // rely on that gap. The text starts with an empty line, which follows the instructions when
    // the two are joined.
    const juce::String expected = "\n[SixHole]\n"
                                  "F#4 = 111 111\nG#4 = 111 11H\nA4  = 111 110\nA#4 = 111 101\n"
                                  "B4  = 111 100\nC5  = 111 010\nC#5 = 111 000\nD5  = 110 100\n"
                                  "D#5 = 110 000\nE5  = 101 000\nF5  = 100 000\nF#5 = 001 000\n"
                                  "G5  = 000 000\nG#5 = 001 101\nA5  = 001 1H0\nA#5 = 001 100\n"
                                  "\n[FiveHole]\n"
                                  "F#4 = 11 111\nG#4 = 11 11H\nA4  = 11 110\nA#4 = 11 101\n"
                                  "B4  = 11 100\nC5  = 11 010\nC#5 = 11 000\nD5  = 10 101\n"
                                  "D#5 = 10 100\nE5  = 10 000\nF5  = 00 100\nF#5 = 00 000\n"
                                  "G5  = 01 111\nG#5 = 01 101\nA5  = 01 110\nA#5 = 01 100\n";
    EXPECT_EQ (SdqFactoryPreset::get(), expected);

    const juce::String slashes = "////////////////////////////////////////////";
    // Guards the literal itself, as a miscounted slash would be hard to spot in the long
    // comparison below.
    ASSERT_EQ (slashes.length(), 44);
    // Lines such as the one for "1 = hole covered" contain an equals sign, so they would turn into
    // entries if the parser did not skip lines that start with slashes.
    const juce::String instructions = slashes + "\n"
        "// Sandivar Preset File\n"
        "//\n"
        "// Editing Instructions:\n"
        "// - Each section (e.g. [SixHole], [FiveHole]) defines fingerings for that flute type.\n"
        "//\n"
        "// Fingering Pattern Legend:\n"
        "//   1 = hole covered\n"
        "//   0 = hole open\n"
        "//   H = half-covered hole\n"
        "//\n"
        "// Spaces are just for readability; keep the number of symbols correct.\n"
        "// You can add or edit notes as needed, but keep them inside the correct [Section].\n"
        + slashes + "\n\n";
    EXPECT_EQ (SdqFactoryPreset::getWithInstructions(), instructions + expected);
}

TEST (SdqPresetParser, LinesEntriesAndSections)
{
    // A line counts as an entry when it has exactly one equals sign, so "1=1" after a name gives
    // nothing, while "[FiveHole]=101" becomes an entry with the header as its name. Blanks in the
    // holes are dropped before filling up: "11   1 11" is 11111 and then 111110. Blanks inside a
    // header are dropped as well, and a header other than FiveHole switches back to six holes.
    const struct
    {
        const char* what;
        const char* text;
        SdqFluteType::Id type;
        const char* name;
        // Six characters even for the five-hole flute, whose text gets a 0 at the end: 11 100 is
        // found as 111000. A dash stands for no entry.
        const char* fingering;
    } cases[] {
        { "CRLF", "[FiveHole]\r\nA4 = 11 110\r\nB4 = 11 100\r\n", SdqFluteType::FiveHole, "B4", "111000" },
        { "LF", "[FiveHole]\nA4 = 11 110\nB4 = 11 100\n", SdqFluteType::FiveHole, "B4", "111000" },
        { "CR", "[FiveHole]\rA4 = 11 110\rB4 = 11 100\r", SdqFluteType::FiveHole, "B4", "111000" },
        { "comment", "// A4 = 111 111\nA4 = 000 000", SdqFluteType::SixHole, "A4", "000000" },
        { "entries before a header are six-hole", "A4 = 1H1\n[FiveHole]\nB4 = 11", SdqFluteType::SixHole, "A4", "1H1000" },
        { "no six-hole entry after a header", "A4 = 1H1\n[FiveHole]\nB4 = 11", SdqFluteType::SixHole, "B4", "-" },
        { "blanks around = and inside the holes", "  F#4   =  11   1 11  ", SdqFluteType::SixHole, "F#4", "111110" },
        { "a header with a blank inside", "[Five Hole]\nA4 = 11 110", SdqFluteType::FiveHole, "A4", "111100" },
        { "another header name is six holes", "[FiveHole]\n[Alto]\nA4 = 11 110", SdqFluteType::SixHole, "A4", "111100" },
        { "two = give no entry", "G4 = 1=1", SdqFluteType::SixHole, "G4", "-" },
        { "a header holding = is read as an entry", "[FiveHole]=101", SdqFluteType::SixHole, "[FiveHole]", "101000" },
        { "a later duplicate wins", "A4 = 111111\nA4 = 000001", SdqFluteType::SixHole, "A4", "000001" },
        { "an empty name is a name", " = 11", SdqFluteType::SixHole, "", "110000" },
        { "no holes give all open", "A4 =", SdqFluteType::SixHole, "A4", "000000" },
        { "a line without = is skipped", "A4 111111", SdqFluteType::SixHole, "A4", "-" },
    };

    for (const auto& c : cases)
    {
        // A new mapper for each row, so that no entry of an earlier text can answer the lookup.
        SdqFingeringMapper mapper { SdqPreferences() };
        mapper.loadPresetFromString (c.text);
        EXPECT_EQ (sdqLookup (mapper, c.type, c.name), c.fingering) << c.what;
    }
}

TEST (SdqPresetParser, LookupIsExactAndLoadingReplacesTheTable)
{
    SdqFingeringMapper mapper { SdqPreferences() };
    // Looking up before loading is allowed and finds nothing.
    EXPECT_EQ (sdqLookup (mapper, SdqFluteType::SixHole, "F#4"), "-"); // nothing loaded yet

    mapper.loadPresetFromString (SdqFactoryPreset::get());
    EXPECT_EQ (sdqLookup (mapper, SdqFluteType::SixHole, "F#4"), "111111");
    // The two sections differ for D5, 110 100 against 10 101, so this also shows that the flute
    // type picks the right table.
    EXPECT_EQ (sdqLookup (mapper, SdqFluteType::FiveHole, "D5"), "101010");
    EXPECT_EQ (sdqLookup (mapper, SdqFluteType::SixHole, "A5"), "0011H0");
    // Names are compared as they stand: a flat for a sharp, a small letter, a missing octave, a
    // blank at the end or an extra character all fail. G4 is well formed but not in the preset.
    for (const auto* missing : { "Gb4", "f#4", "F#", "G4", "F#4 ", "F#5x" })
        EXPECT_EQ (sdqLookup (mapper, SdqFluteType::SixHole, missing), "-") << missing;

    // Loading clears the entries of both flute types, even though this text has only a five-hole
    // section.
    mapper.loadPresetFromString ("[FiveHole]\nC5 = 11 010");
    EXPECT_EQ (sdqLookup (mapper, SdqFluteType::SixHole, "C5"), "-"); // no six-hole section now
    EXPECT_EQ (sdqLookup (mapper, SdqFluteType::FiveHole, "C5"), "110100");
    EXPECT_EQ (sdqLookup (mapper, SdqFluteType::FiveHole, "F#4"), "-");
}

TEST (SdqPresetParser, LookupByPitchFindsEverySpellingOfTheSound)
{
    SdqFingeringMapper mapper { SdqPreferences() };
    EXPECT_FALSE (mapper.getFingeringForPitch (SdqFluteType::SixHole, 70).has_value()); // nothing loaded yet

    // A user preset with sharps and flats, a name that is no note and a five-hole section.
    mapper.loadPresetFromString ("A#4 = 111 101\nEb5 = 110 000\nCb5 = 111 100\nhigh = 000 111\n[FiveHole]\nA#4 = 11 101");
    // Octaves are kept apart: 82 is 70 + 12 and finds nothing.
    const struct
    {
        int pitch;
        SdqFluteType::Id type;
        const char* fingering;
    } cases[] {
        { 70, SdqFluteType::SixHole, "111101" },  // B flat 4 sounds as A sharp 4
        { 75, SdqFluteType::SixHole, "110000" },  // D sharp 5 sounds as E flat 5
        { 71, SdqFluteType::SixHole, "111100" },  // B4: the C flat 5 of the preset is one octave up in name only
        { 72, SdqFluteType::SixHole, "-" },
        { 82, SdqFluteType::SixHole, "-" },       // the octave above A sharp 4
        { 70, SdqFluteType::FiveHole, "111010" }, // five holes, shown padded to six
    };
    for (const auto& c : cases)
    {
        const auto found = mapper.getFingeringForPitch (c.type, c.pitch);
        EXPECT_EQ (found ? found->toString() : juce::String ("-"), c.fingering) << c.pitch;
    }
}

TEST (SdqPresetChoice, FactoryUnlessTheUserFileExists)
{
    // Files are needed here because the choice depends on what exists on disk.
    const auto folder = quill::test::getTempFolder().getChildFile ("sdq-presets");
    ASSERT_TRUE (folder.createDirectory().wasOk());
    const auto userFile = folder.getChildFile ("mine.sdq-preset.txt");
    const auto emptyFile = folder.getChildFile ("empty.sdq-preset.txt");
    // All open for F#4, where the factory preset has all covered, so the single lookup below tells
    // which of the two was loaded.
    ASSERT_TRUE (userFile.replaceWithText ("F#4 = 000 000\n"));
    // An existing but empty file is still the user's choice: it loads as an empty table and does
    // not fall back to the factory preset.
    ASSERT_TRUE (emptyFile.replaceWithText (""));
    const auto deleted = folder.getChildFile ("gone.sdq-preset.txt");

    // The user file is taken only if the mode is exactly "User" and the path is absolute and names
    // an existing file. In the rows where one of these fails, F#4 comes from the factory preset as
    // 111111.
    const struct
    {
        const char* what;
        const char* mode;
        juce::String file;
        const char* fSharp4;
    } cases[] {
        { "factory with a user file", "Factory", userFile.getFullPathName(), "111111" },
        { "no mode with a user file", nullptr, userFile.getFullPathName(), "111111" },
        { "user mode spelled otherwise", "user", userFile.getFullPathName(), "111111" },
        { "user file", "User", userFile.getFullPathName(), "000000" },
        { "user file deleted", "User", deleted.getFullPathName(), "111111" },
        { "user file is a folder", "User", folder.getFullPathName(), "111111" },
        { "no user file named", "User", {}, "111111" },
        { "a relative name", "User", "mine.sdq-preset.txt", "111111" },
        { "user file empty", "User", emptyFile.getFullPathName(), "-" },
    };

    for (const auto& c : cases)
    {
        SdqPreferences prefs;
        // A null mode leaves the preference unset, which is a different case from storing an empty
        // text.
        if (c.mode != nullptr)
            prefs.setPresetMode (c.mode);
        // Left unset for the row that names no file, so the mapper meets User mode without any
        // path.
        if (c.file.isNotEmpty())
            prefs.setUserPresetFile (c.file);
        SdqFingeringMapper mapper { prefs };
        // The mapper picks the preset from its preferences at this call, so they are filled in
        // beforehand.
        mapper.loadCorrespondingPreset();
        EXPECT_EQ (sdqLookup (mapper, SdqFluteType::SixHole, "F#4"), c.fSharp4) << c.what;
    }
    folder.deleteRecursively();
}
} // namespace
} // namespace sdq
