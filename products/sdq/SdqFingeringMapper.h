#pragma once

#include "products/sdq/SdqFingering.h"
#include "products/sdq/SdqFluteType.h"
#include "products/sdq/SdqPreferences.h"

#include <map>
#include <optional>
#include <unordered_map>

namespace sdq
{
// The fingering of a note by its name and octave ("F#4"), per flute type, from the preset the
// preferences select. The table is empty until the first load.
//
// Preset text, line by line, each trimmed: empty lines and "//" comments are skipped; a line
// starting with "[" names the flute type of the entries after it ("[", "]" and blanks removed,
// "FiveHole" for five holes, anything else six); a line with exactly one "=" is an entry, the
// trimmed name left of it and the holes right of it with every blank removed. Entries before
// any header are six-hole ones; a later entry of a name replaces an earlier one.
class SdqFingeringMapper
{
public:
    explicit SdqFingeringMapper (SdqPreferences preferences);

    // The user's file when the preferences choose "User" and it names an existing file
    // (not a folder), otherwise the factory preset.
    void loadCorrespondingPreset();

    // Empties the table and fills it from the text.
    void loadPresetFromString (juce::StringRef text);

    // Exactly the name as stored: no enharmonic spelling, case or octave is tried.
    std::optional<SdqFingering> getFingeringForNoteNameOct (SdqFluteType::Id type, const juce::String& noteNameOct) const;

    // The fingering of the first entry (in name order) whose name sounds the MIDI note, so
    // that B flat 4 finds the entry "A#4"; names that do not start with a letter A to G are
    // passed over.
    std::optional<SdqFingering> getFingeringForPitch (SdqFluteType::Id type, int midiNumber) const;

private:
    SdqPreferences preferences;
    std::unordered_map<int, std::map<juce::String, SdqFingering>> table;
};
} // namespace sdq
