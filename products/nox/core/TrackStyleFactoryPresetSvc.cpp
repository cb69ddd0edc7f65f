/*
 * Finds the colour and icon for a staff in a fixed table of factory rows. The table is built once,
 * and its comma-separated lists are parsed once into a second table with the same indexes, which
 * the lookups read side by side with the first. A staff is tried by exact style id, then by the
 * words of its name, then by the beginning of its style id, and the default row catches the rest.
 * Scores decide between several matching rows, and row order settles ties.
 */
#include "products/nox/core/TrackStyleFactoryPresetSvc.h"

#include "products/nox/core/KeyEditorConstants.h"

namespace nox
{
namespace
{
using IconId = TrackIconRegistry::IconId;

namespace family
{
// Opaque ARGB colours, one for each family. Rows refer to them by name, so changing one recolours
// the whole family.
const juce::Colour wind (0xff48c3ee);
const juce::Colour brass (0xfffcd638);
const juce::Colour unpitched (0xff39b54a);
const juce::Colour pitched (0xffb7509e);
const juce::Colour keyboard (0xffee794b);
const juce::Colour strings (0xffef4136);
const juce::Colour fretted (0xff2ebfa5);
const juce::Colour singers (0xffe8a0bf);
} // namespace family

// Trimming comes before the removal of empty entries, so that an entry of blanks alone is dropped
// too: "Whip, , Slap Sticks" gives two entries. Blanks inside an entry stay.
juce::StringArray parseCommaSeparatedList (const juce::String& text)
{
    juce::StringArray list;
    list.addTokens (text, ",", "");
    list.trim();
    list.removeEmptyStrings();
    return list;
}

juce::StringArray splitWords (const juce::String& text)
{
    juce::StringArray words;
    words.addTokens (text, " \t", "");
    return words;
}

// A text split into words once, so that matching it against every alias splits nothing again.
struct Words
{
    // Members are initialised in the order of their declaration, so trimmed must stay declared
    // before words, which is split from it.
    explicit Words (const juce::String& text)
        : trimmed (text.trim()), words (splitWords (trimmed))
    {
    }

    juce::String trimmed;
    juce::StringArray words; // at every blank or tab; two in a row give an empty word
};

// The alias equals the name, or its words stand in a row among the name's words, case aside.
bool aliasMatchesHaystack (const Words& alias, const Words& haystack)
{
    // Without this test an empty alias would equal an empty name, and a cleaned name can be empty.
    if (alias.trimmed.isEmpty() || haystack.trimmed.isEmpty())
        return false;
    if (haystack.trimmed.equalsIgnoreCase (alias.trimmed))
        return true;

    const auto& hay = haystack.words;
    const auto& needle = alias.words;
    if (needle.isEmpty())
        return false;

    // Slides the alias over the name word by word. For "Solo Bass Clarinet" and the alias "Bass
    // Clarinet", start 0 fails on "Solo" and start 1 matches. Whole words are compared, so "Horn"
    // is not found in "Hornpipe". An alias with more words than the name never enters the loop.
    for (int start = 0; start + needle.size() <= hay.size(); ++start)
    {
        bool all = true;
        for (int k = 0; k < needle.size() && all; ++k)
            all = hay[start + k].equalsIgnoreCase (needle[k]);
        if (all)
            return true;
    }
    return false;
}

// A transposition or a player number tells nothing of the instrument: "Clarinet in Bb 2"
// reads as "Clarinet".
bool isNoiseWord (const juce::String& word)
{
    // Lower-casing lets one test serve both cases: "Bb" becomes "bb", a note letter followed by a
    // flat sign. "F#" and "A" are noise as well, while "3" and "Solo" are kept.
    const auto w = word.trim().toLowerCase();
    if (w == "in" || w == "1" || w == "2")
        return true;
    const auto isNoteLetter = [] (juce::juce_wchar c) { return c >= 'a' && c <= 'g'; };
    if (w.length() == 1)
        return isNoteLetter (w[0]);
    return w.length() == 2 && isNoteLetter (w[0]) && (w[1] == '#' || w[1] == 'b');
}

// Joining with single blanks also closes up doubled ones: "Bass  Clarinet 2" becomes "Bass
// Clarinet". A name made of noise words alone, such as "Bb 1", gives an empty string.
juce::String cleanStaffName (const juce::String& name)
{
    juce::StringArray kept;
    for (const auto& word : splitWords (name.trim()))
        if (word.isNotEmpty() && ! isNoiseWord (word))
            kept.add (word);
    return kept.joinIntoString (" ");
}

// A factory row's lists, parsed once with the table (the one every service shares), in its order.
struct ParsedRow
{
    juce::StringArray styleIds;
    std::vector<Words> aliases;
};

// The rows are parsed from the argument of the first call, and later calls get that result
// whatever they pass. This holds only because each service refers to the same static table.
// Callers use one index for both vectors, so no row may be left out or moved here.
const std::vector<ParsedRow>& parseRows (const std::vector<TrackStylePreset>& presets)
{
    static const std::vector<ParsedRow> rows = [&presets]
    {
        std::vector<ParsedRow> parsed;
        for (const auto& preset : presets)
        {
            ParsedRow row;
            // A row without style ids keeps an empty list, so the id lookups pass over it and only
            // its aliases can find it.
            if (preset.styleIds)
                row.styleIds = parseCommaSeparatedList (*preset.styleIds);
            for (const auto& alias : parseCommaSeparatedList (preset.aliases))
                row.aliases.emplace_back (alias);
            parsed.push_back (std::move (row));
        }
        return parsed;
    }();
    return rows;
}

// Builds an ordinary row. A null styleId leaves the style ids unset, and the initials stay empty
// so that they can be filled in from the staff later.
TrackStylePreset row (const char* styleId, juce::Colour colour, std::optional<IconId> icon, const char* aliases)
{
    TrackStylePreset preset;
    if (styleId != nullptr)
        preset.styleIds = juce::String (styleId);
    preset.color = colour;
    preset.iconId = icon;
    preset.aliases = aliases;
    return preset;
}
} // namespace

// The member is a reference to the static table, so creating a service copies no rows.
TrackStyleFactoryPresetSvc::TrackStyleFactoryPresetSvc()
    : presets (buildFactoryPresets())
{
}

const std::vector<TrackStylePreset>& TrackStyleFactoryPresetSvc::buildFactoryPresets()
{
    static const std::vector<TrackStylePreset> table = []
    {
        using namespace family;
        const std::optional<IconId> none;

        // The fallback carries no ids or aliases; the lookups skip it by its flag, and only
        // getDefaultPreset returns it.
        TrackStylePreset fallback;
        fallback.isDefault = true;
        fallback.color = KeyEditorConstants::defaultTrackColor;

        // Order matters where rows tie: "English Horn" is an alias of both the coranglais and the
        // englishhorn row with the same length, and the earlier one wins. Rows with empty aliases
        // stand for whole families and are reached only through a style id.
        return std::vector<TrackStylePreset> {
            fallback,
            row ("instrument.wind", wind, none, ""),
            row ("instrument.brass", brass, IconId::trumpet, ""),
            row ("instrument.unpitched", unpitched, none, ""),
            row ("instrument.pitchedpercussion", pitched, none, ""),
            row ("instrument.keyboard", keyboard, IconId::piano, ""),
            row ("instrument.strings", strings, IconId::violin, ""),
            row ("instrument.fretted", fretted, none, ""),
            row ("instrument.singers", singers, IconId::singers, ""),
            row ("instrument.wind.flute", wind, IconId::flute, "Flute"),
            row ("instrument.wind.piccolo", wind, IconId::piccolo, "Piccolo"),
            row ("instrument.wind.bassoon", wind, IconId::bassoon, "Bassoon"),
            row ("instrument.wind.bassoon.contrabassoon", wind, IconId::contrabassoon, "Contrabassoon"),
            row ("instrument.wind.clarinet", wind, IconId::clarinet, "Clarinet"),
            row ("instrument.wind.clarinet.bass", wind, IconId::bassClarinet, "Bass Clarinet"),
            row ("instrument.wind.oboe", wind, IconId::oboe, "Oboe"),
            row ("instrument.wind.coranglais", wind, IconId::corAnglais, "Cor Anglais, English Horn"),
            row ("instrument.wind.englishhorn", wind, IconId::corAnglais, "English Horn, Cor Anglais"),
            row ("instrument.wind.saxophone.soprano", wind, IconId::sopranoSaxophone, "Soprano Saxophone"),
            row ("instrument.wind.saxophone.alto", wind, IconId::altoSaxophone, "Alto Saxophone"),
            row ("instrument.wind.saxophone.tenor", wind, IconId::tenorSaxophone, "Tenor Saxophone"),
            row ("instrument.wind.saxophone.bass", wind, IconId::bassSaxophone, "Bass Saxophone"),
            row ("instrument.wind.saxophone.baritone", wind, IconId::bassSaxophone, "Baritone Saxophone"),
            row ("instrument.brass.trumpet", brass, IconId::trumpet, "Trumpet"),
            row ("instrument.brass.horn", brass, IconId::frenchHorn, "Horn, French Horn"),
            row ("instrument.brass.trombone", brass, IconId::trombone, "Trombone"),
            row ("instrument.brass.tuba", brass, IconId::tuba, "Tuba"),
            row ("instrument.brass.euphonium", brass, IconId::euphonium, "Euphonium"),
            row ("instrument.strings.violin", strings, IconId::violin, "Violin"),
            row ("instrument.strings.viola", strings, IconId::viola, "Viola"),
            row ("instrument.strings.violoncello", strings, IconId::cello, "Cello, Violoncello"),
            row ("instrument.strings.contrabass", strings, IconId::doubleBass, "Contrabass, Double Bass"),
            row ("instrument.pitchedpercussion.harp", pitched, IconId::harp, "Harp"),
            row ("instrument.pitchedpercussion.timpani", pitched, IconId::timpani, "Timpani"),
            row ("instrument.pitchedpercussion.antiquecymbals", pitched, IconId::cymbals, "Antique Cymbals"),
            row ("instrument.pitchedpercussion.glockenspiel", pitched, IconId::glockenspiel, "Glockenspiel"),
            row ("instrument.pitchedpercussion.bells.tubular", pitched, IconId::tubularBells, "Tubular Bells"),
            row ("instrument.keyboard.piano", keyboard, IconId::piano, "Piano"),
            row ("instrument.unpitched.drums", unpitched, IconId::drumKit, "Drum Kit, Drums"),
            row ("instrument.unpitched.drums.bass", unpitched, IconId::bassDrum, "Bass Drum"),
            row ("instrument.unpitched.drums.cymbal", unpitched, IconId::cymbals, "Cymbal"),
            row ("instrument.unpitched.drums.snare", unpitched, IconId::snareDrum, "Snare Drum"),
            row ("instrument.unpitched.drums.side", unpitched, IconId::snareDrum, "Side Drum"),
            row ("instrument.unpitched.drums.tenor.marching", unpitched, IconId::quads, "Tenor Drum"),
            row ("instrument.unpitched.drums.tenor.marching.quads", unpitched, IconId::quads, "Quads"),
            row (nullptr, unpitched, IconId::suspendedCymbal, "Sus. Cymbal, Sus. Cym, Sus. Cymbals"),
            row ("instrument.unpitched.triangle", unpitched, IconId::triangle, "Triangle"),
            row ("instrument.unpitched.whip", unpitched, IconId::slapSticks, "Whip, Slap Sticks"),
            row ("instrument.fretted.guitar.classical", fretted, IconId::classicalGuitar, "Classical Guitar"),
            row ("instrument.fretted.guitar.acoustic", fretted, IconId::acousticGuitar, "Acoustic Guitar"),
            row ("instrument.fretted.guitar.electric", fretted, IconId::stratoGuitar, "Electric Guitar"),
            row ("instrument.fretted.guitar.bass", fretted, IconId::electricBass, "Bass Guitar"),
        };
    }();
    return table;
}

// The fallback is the table's first row, so the loop ends on its first step. The table is never
// empty, which front() relies on.
const TrackStylePreset& TrackStyleFactoryPresetSvc::getDefaultPreset() const
{
    for (const auto& preset : presets)
        if (preset.isDefault)
            return preset;
    return presets.front();
}

// The name is tried before the prefix because a prefix may yield only the family. Type
// "instrument.strings.section" with the name "Viola 2" has no exact row, so the name picks the
// viola row; the prefix alone would give the general strings row. With the name "Section" no alias
// matches, and the strings row is the result. A missing property reads as empty text, which each
// lookup answers with no match.
TrackStylePreset TrackStyleFactoryPresetSvc::resolve (const Staff& staff) const
{
    const auto instrumentType = staff.tree[Staff::instrumentType].toString();
    const auto name = staff.tree[Staff::name].toString();

    if (auto exact = lookupFactoryPresetByExactStyleId (instrumentType))
        return *exact;
    if (auto byName = lookupFactoryPresetByStaffName (name))
        return *byName;
    if (auto byPrefix = lookupFactoryPresetByStyleIdPrefix (instrumentType))
        return *byPrefix;
    return getDefaultPreset();
}

// The comparison is case-sensitive, unlike that of the aliases. The default row is skipped here,
// so that resolve can go on to the name and the prefix.
std::optional<TrackStylePreset> TrackStyleFactoryPresetSvc::lookupFactoryPresetByExactStyleId (
    const juce::String& styleId) const
{
    if (styleId.isEmpty())
        return std::nullopt;

    const auto& rows = parseRows (presets);
    for (size_t i = 0; i < presets.size(); ++i)
        if (! presets[i].isDefault && rows[i].styleIds.contains (styleId))
            return presets[i];
    return std::nullopt;
}

std::optional<TrackStylePreset> TrackStyleFactoryPresetSvc::lookupFactoryPresetByStaffName (
    const juce::String& name) const
{
    if (name.trim().isEmpty())
        return std::nullopt;

    // Both forms are tried because noise words can stand between the words of an alias. "Bass Bb
    // Clarinet" as a whole matches only "Clarinet", while its cleaned form "Bass Clarinet" matches
    // the longer alias.
    const Words whole (name);
    const Words cleaned (cleanStaffName (name));
    const auto& rows = parseRows (presets);
    const TrackStylePreset* best = nullptr;
    int bestScore = 0;
    for (size_t i = 0; i < presets.size(); ++i)
    {
        if (presets[i].isDefault)
            continue;

        // A row scores the length of its longest matching alias. For "Bass Clarinet in Bb 2" the
        // clarinet row scores 8 and the bass clarinet row 13, so the more specific instrument wins
        // although it comes later.
        int score = 0;
        for (const auto& alias : rows[i].aliases)
            if (aliasMatchesHaystack (alias, whole) || aliasMatchesHaystack (alias, cleaned))
                score = std::max (score, alias.trimmed.length());

        // The strict comparison keeps the earlier of two equal rows, and starting from 0 keeps
        // rows without a match out.
        if (score > bestScore)
        {
            best = &presets[i];
            bestScore = score;
        }
    }
    return best != nullptr ? std::optional (*best) : std::nullopt;
}

std::optional<TrackStylePreset> TrackStyleFactoryPresetSvc::lookupFactoryPresetByStyleIdPrefix (
    const juce::String& instrumentType) const
{
    if (instrumentType.isEmpty())
        return std::nullopt;

    const auto& rows = parseRows (presets);
    const TrackStylePreset* best = nullptr;
    // Starts below zero so that a matching id without dots, which scores 0, could still win.
    int bestScore = -1;
    for (size_t i = 0; i < presets.size(); ++i)
    {
        if (presets[i].isDefault)
            continue;

        for (const auto& id : rows[i].styleIds)
        {
            // The prefix is compared as plain, case-sensitive text, not by dotted segments.
            if (! instrumentType.startsWith (id))
                continue;
            // More dots mean a more specific id. "instrument.unpitched.drums.tenor" begins with
            // "instrument.unpitched" (1 dot) and "instrument.unpitched.drums" (2 dots), so it
            // takes the drum kit row.
            const auto dots = id.retainCharacters (".").length();
            if (dots > bestScore)
            {
                best = &presets[i];
                bestScore = dots;
            }
        }
    }
    return best != nullptr ? std::optional (*best) : std::nullopt;
}
} // namespace nox
