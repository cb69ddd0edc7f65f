// An outside check of the fingering search: chordii's built-in chord chart (`chordii -d`) lists
// standard-tuning guitar voicings by chord name. Every chart voicing that keeps the search's own
// rules must be among our variations; the chart voicings the rules exclude are counted per rule
// and printed, not failed on. The chart is read from the installed program, so the test skips
// where chordii is missing (tools/setup-debian.sh installs it).

#include "CalculatorFixtures.h"

#include <gtest/gtest.h>

#include <iostream>
#include <map>
#include <optional>
#include <regex>
#include <set>

namespace tzq
{
namespace
{
namespace chordii_reference_test
{
namespace
{
using Frets = FingeringCalculator::Frets;

// One chart line after parsing. The frets are actual positions on the neck, with the base fret
// already worked in, so they compare directly with the search's results.
struct ChartVoicing
{
    std::string name;
    Frets frets {}; // string 6 first, -1 muted
};

// Gives the chart as text, or an empty string when the program cannot be started, which ends as an
// empty chart and a skipped test.
juce::String runChordii()
{
    juce::ChildProcess process;
    if (! process.start (juce::StringArray { "chordii", "-d" }))
        return {};
    // Reading comes before waiting: it drains the pipe until the program closes it, whereas a
    // program blocked on a full pipe would not finish while we wait.
    auto output = process.readAllProcessOutput();
    process.waitForProcessToFinish (10000);
    return output;
}

// Lines like "{define Ab:  base-fret  4  frets   1   3   3   2   1   1}". With a base fret b,
// a fret number n >= 1 means the actual fret b + n - 1; 0 is an open string, X a muted one.
std::vector<ChartVoicing> parseChart (const juce::String& text)
{
    // The outer third group takes in all six fret tokens with the spaces between them; a repeated
    // group alone would keep just its last token. A line with more or fewer than six does not
    // match.
    static const std::regex line (R"(\{define\s+([^:]+):\s*base-fret\s+(\d+)\s+frets((?:\s+[0-9Xx-]+){6})\s*\})");
    std::vector<ChartVoicing> voicings;
    // Name and frets together form the key, so a repeated line is dropped but one shape listed
    // under two names is kept twice.
    std::set<std::pair<std::string, Frets>> seen;

    for (const auto& l : juce::StringArray::fromLines (text))
    {
        std::smatch m;
        // The match results point into this string, so it must stay alive while m is read.
        const auto s = l.toStdString();
        if (! std::regex_search (s, m, line))
            continue;

        ChartVoicing v;
        v.name = m[1].str();
        const int base = std::stoi (m[2].str());
        const auto tokens = juce::StringArray::fromTokens (juce::String (m[3].str()), true);
        int i = 0;
        for (const auto& t : tokens)
        {
            if (t.isEmpty())
                continue;
            // Mutes are told apart first, because getIntValue gives 0 for "X" as well and would
            // make it an open string. With base fret 4, the tokens 1 3 3 2 1 1 become 4, 6, 6, 5,
            // 4, 4.
            const bool muted = t.equalsIgnoreCase ("x") || t == "-";
            const int n = t.getIntValue();
            v.frets[(size_t) i++] = muted ? -1 : (n == 0 ? 0 : base + n - 1);
        }
        if (i == 6 && seen.insert ({ v.name, v.frets }).second)
            voicings.push_back (v);
    }
    return voicings;
}

// Pitch class of a capital note letter with at most one # or b, counted from C = 0. Other text,
// the empty one included, gives no value, which chordClasses uses to reject a name.
std::optional<int> noteClass (const std::string& text)
{
    static const std::map<char, int> letters { { 'C', 0 }, { 'D', 2 }, { 'E', 4 }, { 'F', 5 },
                                               { 'G', 7 }, { 'A', 9 }, { 'B', 11 } };
    if (text.empty() || text.size() > 2 || ! letters.contains (text[0]))
        return std::nullopt;
    int pc = letters.at (text[0]);
    if (text.size() == 2)
    {
        if (text[1] == '#')
            ++pc;
        else if (text[1] == 'b')
            --pc;
        else
            return std::nullopt;
    }
    // Adding 12 first keeps the result in 0 to 11: Cb is -1 and becomes 11, B# is 12 and becomes
    // 0.
    return (pc + 12) % 12;
}

// Semitones above the root, by the chart's way of writing suffixes. As in most guitar chord
// charts, a bare "dim" names the four-note diminished chord and "4" a suspended fourth; "+"
// raises the fifth.
const std::map<std::string, std::vector<int>>& suffixIntervals()
{
    // Built once, on the first call. Intervals are folded into one octave to match pitch classes,
    // so a ninth is 2, an eleventh 5 and a thirteenth 9.
    static const std::map<std::string, std::vector<int>> table = [] {
        std::map<std::string, std::vector<int>> t;
        const auto add = [&t] (std::initializer_list<const char*> names, std::vector<int> intervals) {
            for (auto* n : names)
                t[n] = intervals;
        };
        add ({ "", "maj" }, { 0, 4, 7 });
        add ({ "m", "min" }, { 0, 3, 7 });
        add ({ "+" }, { 0, 4, 8 });
        add ({ "dim" }, { 0, 3, 6, 9 });
        add ({ "4", "sus", "sus4", "msus4", "m(sus4)" }, { 0, 5, 7 });
        add ({ "sus2", "sus9" }, { 0, 2, 7 });
        add ({ "5" }, { 0, 7 });
        add ({ "6" }, { 0, 4, 7, 9 });
        add ({ "m6" }, { 0, 3, 7, 9 });
        add ({ "6sus4", "6(sus4)" }, { 0, 5, 7, 9 });
        add ({ "7" }, { 0, 4, 7, 10 });
        add ({ "maj7" }, { 0, 4, 7, 11 });
        add ({ "m7" }, { 0, 3, 7, 10 });
        add ({ "7sus4", "7(sus4)", "m7sus4" }, { 0, 5, 7, 10 });
        add ({ "7sus2" }, { 0, 2, 7, 10 });
        add ({ "maj7sus4" }, { 0, 5, 7, 11 });
        add ({ "7+", "7+5" }, { 0, 4, 8, 10 });
        add ({ "maj7(+5)" }, { 0, 4, 8, 11 });
        add ({ "7(b5)", "7(5b)" }, { 0, 4, 6, 10 });
        add ({ "m7b5", "m7-5" }, { 0, 3, 6, 10 });
        add ({ "m6(5b)" }, { 0, 3, 6, 9 });
        add ({ "m(#5)", "m#5" }, { 0, 3, 8 });
        add ({ "mmaj7", "m(maj7)", "m(7#)", "m(#7)", "m#7" }, { 0, 3, 7, 11 });
        add ({ "add9", "(add9)" }, { 0, 2, 4, 7 });
        add ({ "madd9", "m(add9)" }, { 0, 2, 3, 7 });
        add ({ "9" }, { 0, 2, 4, 7, 10 });
        add ({ "9sus" }, { 0, 2, 5, 7, 10 });
        add ({ "m9" }, { 0, 2, 3, 7, 10 });
        add ({ "maj9" }, { 0, 2, 4, 7, 11 });
        add ({ "m9maj7", "m9(maj7)" }, { 0, 2, 3, 7, 11 });
        add ({ "7(#9)", "7#9", "7(9+)" }, { 0, 3, 4, 7, 10 });
        add ({ "7b9", "7(b9)" }, { 0, 1, 4, 7, 10 });
        add ({ "7(11)" }, { 0, 4, 5, 7, 10 });
        add ({ "+7+11" }, { 0, 4, 6, 8, 10 });
        add ({ "11", "9(11)" }, { 0, 2, 4, 5, 7, 10 });
        add ({ "m11" }, { 0, 2, 3, 5, 7, 10 });
        add ({ "13" }, { 0, 2, 4, 7, 9, 10 });
        add ({ "9add6", "9(add6)" }, { 0, 2, 4, 7, 9, 10 });
        return t;
    }();
    return table;
}

// The pitch classes a chart name stands for; none for names this table cannot read.
std::optional<std::set<int>> chordClasses (const std::string& name)
{
    const auto rootLength = name.size() > 1 && (name[1] == '#' || name[1] == 'b') ? 2u : 1u;
    const auto root = noteClass (name.substr (0, rootLength));
    // This return also covers an empty name, for which the substr below would throw.
    if (! root)
        return std::nullopt;

    auto suffix = name.substr (rootLength);
    std::optional<int> bass;
    // What follows the last slash must be a note, or the whole name counts as unread. D/F# gives
    // bass 6 and an empty suffix, thus a major chord on D.
    if (const auto slash = suffix.rfind ('/'); slash != std::string::npos)
    {
        bass = noteClass (suffix.substr (slash + 1));
        if (! bass)
            return std::nullopt;
        suffix = suffix.substr (0, slash);
    }

    std::vector<int> intervals;
    // An added note is named, not numbered, so it is turned into an interval above the root:
    // G(addE) gives (4 - 7 + 12) % 12 = 9. The pattern admits just what noteClass can read, so its
    // result may be dereferenced.
    static const std::regex addNote (R"(\(?add([A-G][b#]?)\)?)");
    std::smatch m;
    if (const auto it = suffixIntervals().find (suffix); it != suffixIntervals().end())
        intervals = it->second;
    else if (std::regex_match (suffix, m, addNote))
        intervals = { 0, 4, 7, (*noteClass (m[1].str()) - *root + 12) % 12 };
    else
        return std::nullopt;

    std::set<int> classes;
    for (auto i : intervals)
        classes.insert ((*root + i) % 12);
    // The bass is one more member of the set, with no record that it should sound lowest; a bass
    // already in the chord changes nothing.
    if (bass)
        classes.insert (*bass);
    return classes;
}

// brokenRule picks these by index and the test counts by their text, so the entries must stay in
// step with the indices there and differ from one another.
const char* const ruleNames[] = {
    "a string plays a note outside the named chord",
    "a tone of the named chord is left out",
    "a muted string between sounding strings",
    "fretted notes span more than four frets",
    "outside the five-fret windows (open strings with frets above 4, or above fret 16)",
    "more than four fingers",
};

// The first of the search's rules that a chart voicing breaks, or empty when it keeps them all.
std::string brokenRule (const Frets& frets, const std::set<int>& chord, const GuitarTuning& tuning)
{
    std::set<int> sounding;
    // 0 stands for no fretted string yet, since fretted notes start at 1; -1 stands for no
    // sounding string yet.
    int lowestFretted = 0, highestFretted = 0, firstSounding = -1, lastSounding = -1;
    bool hasOpen = false;
    for (int i = 0; i < 6; ++i)
    {
        const auto fret = frets[(size_t) i];
        if (fret < 0)
            continue;
        const auto pc = FingeringCalculator::pitchClass (tuning.getOpenStringMidiPitchLowToHigh (i) + fret);
        if (! chord.contains (pc))
            return ruleNames[0];
        sounding.insert (pc);
        if (firstSounding < 0)
            firstSounding = i;
        lastSounding = i;
        hasOpen = hasOpen || fret == 0;
        if (fret >= 1)
        {
            lowestFretted = lowestFretted == 0 ? fret : std::min (lowestFretted, fret);
            highestFretted = std::max (highestFretted, fret);
        }
    }

    // Foreign notes have already returned above, so a difference can only mean a missing tone. An
    // all-muted shape also ends here, as the chord holds at least its root, so firstSounding is a
    // valid index below.
    if (sounding != chord)
        return ruleNames[1];
    for (int i = firstSounding; i <= lastSounding; ++i)
        if (frets[(size_t) i] < 0)
            return ruleNames[2];
    // A difference of 3 covers four frets: 5 to 8 passes, 5 to 9 does not.
    if (lowestFretted >= 1 && highestFretted - lowestFretted > 3)
        return ruleNames[3];
    if (highestFretted > 16 || (hasOpen && highestFretted > 4))
        return ruleNames[4];
    if (FingeringCalculator::analyzeFingers (frets).fingers > 4)
        return ruleNames[5];
    return {};
}

TEST (ChordiiReference, FindsEveryChartVoicingThatKeepsTheRules)
{
    const auto chart = parseChart (runChordii());
    if (chart.empty())
        GTEST_SKIP() << "chordii is not installed";

    const GuitarTuning tuning;
    std::map<std::string, int> excludedBy;
    for (const auto* rule : ruleNames)
        excludedBy[rule] = 0;
    // Keyed by pitch classes rather than name, so names for the same notes, such as C and Cmaj,
    // share one search.
    std::map<std::set<int>, std::vector<Frets>> variationsByChord;
    int unreadNames = 0, checked = 0, ranked1 = 0, rankedTop3 = 0, ranked10 = 0;

    for (const auto& voicing : chart)
    {
        const auto classes = chordClasses (voicing.name);
        if (! classes)
        {
            ++unreadNames;
            continue;
        }

        if (const auto rule = brokenRule (voicing.frets, *classes, tuning); ! rule.empty())
        {
            ++excludedBy[rule];
            continue;
        }

        auto& variations = variationsByChord[*classes];
        if (variations.empty())
        {
            std::vector<int> pitches;
            // A set iterates in ascending order, so the pitches follow class order and not the
            // chord's root: G major goes in as 50, 55, 59.
            for (auto pc : *classes)
                pitches.push_back (48 + pc);
            for (const auto& f : test::variationsFor (test::standardTuning, pitches))
                variations.push_back (test::fretsOf (f, tuning));
        }

        ++checked;
        const auto found = std::find (variations.begin(), variations.end(), voicing.frets);
        ASSERT_NE (found, variations.end())
            << voicing.name << " " << voicing.frets[0] << "," << voicing.frets[1] << "," << voicing.frets[2] << ","
            << voicing.frets[3] << "," << voicing.frets[4] << "," << voicing.frets[5];

        // The position in the search's order is the rank, from 1. The counts overlap: a first
        // place adds to all three.
        const auto rank = found - variations.begin() + 1;
        ranked1 += rank == 1;
        rankedTop3 += rank <= 3;
        ranked10 += rank <= 10;
    }

    std::cout << "[chordii] chart voicings: " << chart.size() << ", names not read: " << unreadNames
              << ", checked and found: " << checked << " (our first suggestion: " << ranked1
              << ", top 3: " << rankedTop3 << ", top 10: " << ranked10 << ")\n";
    for (const auto* rule : ruleNames)
        std::cout << "[chordii] excluded, " << rule << ": " << excludedBy[rule] << "\n";

    RecordProperty ("chartVoicings", (int) chart.size());
    RecordProperty ("checked", checked);
    RecordProperty ("firstSuggestion", ranked1);

    // Guards against a chart that parsed into nothing useful.
    EXPECT_GT (checked, 50);
}
} // namespace
} // namespace chordii_reference_test
} // namespace
} // namespace tzq
