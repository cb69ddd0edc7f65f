/*
 * Builds the JSON text of a made-up score reply from a set of parameters, along with counts of
 * what went into it. The bars are laid out first; the text is then written from head to tail into
 * one stream. All parts draw from a single seeded engine, so the order of draws belongs to the
 * result: a draw added, dropped or moved changes what follows it. The counts grow during writing,
 * and some of them also steer it, such as those that number the hit points and choose the kind of
 * curve.
 */
#include "support/ScoreDataGenerator.h"

#include <algorithm>
#include <random>
#include <vector>

namespace quill::test
{
namespace
{
// Draws from the standard engine alone (its sequence is fixed by the language), so every
// library gives the same score.
class Random
{
public:
    explicit Random (std::uint32_t seed) : engine (seed) {}

    // Gives 0 to n - 1. For n of 1 or less it returns 0 without drawing, so the sequence does not
    // move on. The plain remainder is used because the standard distributions may differ between
    // libraries.
    int below (int n) { return n <= 1 ? 0 : static_cast<int> (engine() % static_cast<std::uint32_t> (n)); }
    // At 0 it is never true and at 100 always, yet it takes a draw either way.
    bool percent (int p) { return below (100) < p; }

private:
    std::mt19937 engine;
};

// Length and start are in ticks, 256 to a quarter note; start counts from the beginning of the
// score.
struct BarInfo
{
    int id = 0;
    int length = 0;
    int numerator = 4;
    int denominator = 4;
    int start = 0;
};

// The bar is a number from 1, not an index, and the position is in ticks from the start of that
// bar.
struct Place
{
    int bar = 0;
    int pos = 0;
};

// The type is written out as cmdType: 2 for phantom notes, 1 for curve nodes.
struct Command
{
    int pos = 0;
    juce::String text;
    int type = 1;
};

std::vector<BarInfo> makeBars (const ScoreDataGenerator::Params& params)
{
    std::vector<BarInfo> bars;
    int start = 0;

    for (int id = 1; id <= params.bars; ++id)
    {
        BarInfo bar;
        bar.id = id;
        // With a change every 8 bars, bars 1 to 8 are in 4/4, 9 to 16 in 3/4, 17 to 24 in 4/4 and
        // 25 to 32 in 6/8, then the round begins again. At 0 or less the score stays in 4/4.
        const auto block = params.meterChangeEvery > 0 ? (id - 1) / params.meterChangeEvery : 0;

        if (block % 4 == 1)
            bar.numerator = 3;
        else if (block % 4 == 3)
            bar.numerator = 6, bar.denominator = 8;

        // For 4/4 this is 16384 / 16 = 1024 ticks, for 3/4 12288 / 16 = 768, and for 6/8 24576 /
        // 32 = 768.
        bar.length = bar.numerator * 4096 / (bar.denominator * 4);
        bar.start = start;
        start += bar.length;
        bars.push_back (bar);
    }

    return bars;
}

// A place some ticks later, carried over bar lines; none past the end of the score.
bool advance (const std::vector<BarInfo>& bars, Place& place, int ticks)
{
    place.pos += ticks;

    // From tick 900 of a 1024-tick bar, 256 ticks more give 1156 and so tick 132 of the next bar.
    // A position equal to the length moves on to tick 0. The bar number is tested first, which
    // keeps the index inside the vector.
    while (place.bar <= static_cast<int> (bars.size()) && place.pos >= bars[static_cast<size_t> (place.bar - 1)].length)
    {
        place.pos -= bars[static_cast<size_t> (place.bar - 1)].length;
        ++place.bar;
    }

    // On false the place has been left one bar past the end, so it must not be used to index the
    // bars.
    return place.bar <= static_cast<int> (bars.size());
}

juce::String quoted (const juce::String& text)
{
    // Backslashes go first; done second, the replacement would double the ones just put before the
    // quotes.
    return "\"" + text.replace ("\\", "\\\\").replace ("\"", "\\\"") + "\"";
}

// Good for one call of write, as the stream and the counts only grow. It keeps references to the
// parameters and counts, which must outlive it.
class ScoreWriter
{
public:
    ScoreWriter (const ScoreDataGenerator::Params& p, ScoreDataGenerator::Counts& c)
        : params (p), counts (c), random (p.seed), bars (makeBars (p))
    {
        counts.bars = static_cast<int> (bars.size());
        counts.totalTicks = bars.empty() ? 0 : bars.back().start + bars.back().length;
    }

    juce::String write()
    {
        // A score without bars still gives complete JSON, with 0 for the last bar and its length.
        const auto lastBar = bars.empty() ? 0 : bars.back().id;
        const auto lastLength = bars.empty() ? 0 : bars.back().length;

        out << "{\"playbackState\": {\"playing\": false, \"currentPlaybackPosBar\": 1, \"currentPlaybackPosSr\": 0}, ";
        out << "\"soundSet\": " << quoted (params.notePerformer ? "NotePerformer" : "Sibelius Player") << ", ";
        out << "\"title\": \"Symphony No. " << static_cast<int> (params.seed) << ".sib\", ";
        out << "\"fileName\": \"/Users/ada/Scores/Symphony No. " << static_cast<int> (params.seed) << ".sib\", ";
        out << "\"lastPoser\": {\"bar\": " << lastBar << ", \"pos\": " << lastLength << "}, ";
        writeBarList();
        out << ", \"activeRegion\": {\"barFrom\": 1, \"barTo\": " << lastBar << "}, ";
        writeTempoCurve();
        out << ", ";
        writeHitPoints();
        out << ", \"staffList\": [";

        for (int staff = 0; staff < params.staves; ++staff)
        {
            if (staff > 0)
                out << ", ";

            writeStaff (staff);
        }

        // The metadata is JSON held inside a JSON string, so it is escaped as a whole; the raw
        // pieces are joined into one literal before that.
        out << "], \"scoreMetadata\": "
            << quoted (R"({"schemaVersion": 1, "keyEditor": {"openNearMouse": true, "windowState": "40 60 1400 820", )"
                       R"("globalVerticalZoom": 1.0, "activeTool": "Pointer", "camera": {"zoomX": 0.15625, "scrollX": 0.0}, )"
                       R"("snap": {"enabled": true, "quantizeValue": "Sixteenth"}}})")
            << "}";

        counts.staves = params.staves;
        return out.toUTF8();
    }

private:
    void writeBarList()
    {
        out << "\"barList\": [";

        for (const auto& bar : bars)
        {
            if (bar.id > 1)
                out << ", ";

            out << "{\"barNumber\": " << bar.id << ", \"externalBarNumber\": " << bar.id << ", \"meter\": \""
                << bar.numerator << "/" << bar.denominator << "\", \"length\": " << bar.length << "}";
        }

        out << "]";
    }

    // Nodes and tempo texts in bar order, then each rit. line with its probes, as the script
    // encodes them. Every point has a place of its own, so none merges with another.
    void writeTempoCurve()
    {
        out << "\"tempoCurve\": {\"startLevel\": 96.0, \"points\": [";
        auto first = true;
        // Must run exactly once ahead of each point: it writes the comma that all but the first
        // need, and it counts the point.
        const auto separator = [this, &first] { if (! first) out << ", "; first = false; ++counts.tempoPoints; };

        for (const auto& bar : bars)
        {
            const auto index = bar.id - 1;

            if (params.barsPerTempoNode > 0 && index % params.barsPerTempoNode == 0)
            {
                separator();
                out << "{\"type\": \"N\", \"barNum\": " << bar.id << ", \"pos\": 100, \"val\": " << 60 + random.below (100)
                    << ", \"reachShape\": \"" << (index % 2 == 0 ? "J" : "R") << "\"}";
            }

            // Texts sit half a period away from the first bar: with one every 8 bars they fall in
            // bars 5, 13, 21 and so on.
            if (params.barsPerTempoMark > 0 && index % params.barsPerTempoMark == params.barsPerTempoMark / 2)
            {
                separator();
                out << "{\"type\": \"M\", \"barNum\": " << bar.id << ", \"pos\": 200, \"val\": " << 70 + random.below (80)
                    << ", \"motionType\": \"P\", \"spanDuration\": 0, \"label\": \"Tempo " << index << "\", \"muted\": \""
                    << (index % 5 == 0 ? "M" : "P") << "\"}";
            }
        }

        // Lines start at tick 16 and move in steps of 32, and the bar lengths are multiples of 32,
        // so probes stay on positions such as 16, 48 and 80. They can't meet the nodes at 100 or
        // the texts at 200.
        constexpr int lineSpan = 4096, probeStep = 32;

        // The test for a rate above 0 turns the lines off and also keeps a step of 0 from looping
        // forever.
        for (int index = 0; params.barsPerTempoLine > 0 && index < counts.bars; index += params.barsPerTempoLine)
        {
            Place start { index + params.barsPerTempoLine / 2 + 1, 16 };
            auto end = start;

            // `end` serves only to check that the whole line fits. One that reaches the very end
            // of the score is already refused, and later lines would start later still, so the
            // loop can stop here.
            if (start.bar > counts.bars || ! advance (bars, end, lineSpan))
                break;

            const auto level = 140 - random.below (40);
            separator();
            out << "{\"type\": \"M\", \"barNum\": " << start.bar << ", \"pos\": " << start.pos << ", \"val\": " << level
                << ", \"motionType\": \"S\", \"spanDuration\": " << lineSpan << ", \"label\": \"rit.\", \"muted\": \"P\"}";

            auto probe = start;

            // 4096 / 32 is 128, so steps 1 to 127 give the probes strictly between the line's two
            // ends. The value falls by 0.25 a step, 31.75 below the start at the last one.
            for (int step = 1; step < lineSpan / probeStep; ++step)
            {
                advance (bars, probe, probeStep);
                separator();
                out << "{\"type\": \"P\", \"barNum\": " << probe.bar << ", \"pos\": " << probe.pos << ", \"val\": "
                    << juce::String (level - step * 0.25, 2) << "}";
            }
        }

        out << "]}";
    }

    void writeHitPoints()
    {
        out << "\"hitPointList\": [";

        for (int index = 0; params.barsPerHitPoint > 0 && index < counts.bars; index += params.barsPerHitPoint)
        {
            const auto& bar = bars[static_cast<size_t> (index)];

            if (counts.hitPoints > 0)
                out << ", ";

            // Positions are multiples of 128 inside the bar: up to 640 in one of 768 ticks. Ids 3,
            // 10, 17 and so on get a label with a backslash, doubled in the JSON so that a parser
            // reads a single one.
            out << "{\"id\": " << counts.hitPoints << ", \"bar\": " << bar.id << ", \"position\": " << 128 * random.below (bar.length / 128)
                << ", \"time\": " << bar.start * 5 / 8 << ", \"label\": \"" << (counts.hitPoints % 7 == 3 ? "Hero\\\\'s entrance " : "Hit ")
                << counts.hitPoints << "\"}";
            ++counts.hitPoints;
        }

        out << "]";
    }

    // The command texts of one staff, by bar: phantom notes ("~N" on and off) and the nodes of
    // its automation curve, if it has one.
    std::vector<std::vector<Command>> makeCommands (int staff)
    {
        // Indexed by bar number, so slot 0 stays empty.
        std::vector<std::vector<Command>> commands (bars.size() + 1);

        if (params.barsPerPhantomNote > 0)
        {
            for (int index = 0; index + params.barsPerPhantomNote <= counts.bars; index += params.barsPerPhantomNote)
            {
                // The staff number shifts the note within each group of bars, so the staves don't
                // all play in the same one: with groups of 4, staff index 5 uses the second bar of
                // each.
                Place on { index + staff % params.barsPerPhantomNote + 1, 128 * random.below (4) };
                auto off = on;

                // A note whose end would fall past the score is dropped whole, before its pitch is
                // drawn, so an on is not left without its off.
                if (! advance (bars, off, 256 * (1 + random.below (4))))
                    continue;

                const auto pitch = 36 + random.below (60);
                commands[static_cast<size_t> (on.bar)].push_back ({ on.pos, "~N" + juce::String (pitch) + "," + juce::String (40 + random.below (80)), 2 });
                commands[static_cast<size_t> (off.bar)].push_back ({ off.pos, "~N" + juce::String (pitch) + ",0", 2 });
                ++counts.phantomNotes;
            }
        }

        const auto percent = params.curveStavesPercent;
        // Spreads the curves evenly over the staves. At 25 percent the quotient steps up after
        // staff indexes 3, 7 and 11, so these have one; at 100 all do and at 0 none.
        const auto hasCurve = staff * percent / 100 != (staff + 1) * percent / 100;

        if (hasCurve && params.barsPerCurveNode > 0)
        {
            ++counts.curves;
            // Counted before use, so the first curve is of kind 1, the second of kind 2 and the
            // third of kind 0, and so on across the whole score.
            const auto kind = counts.curves % 3;

            for (int index = 0; index < counts.bars; index += params.barsPerCurveNode)
            {
                const auto prefix = juce::String (index % 3 == 1 ? "~-" : "~");
                const auto value = random.below (128);
                juce::String text;

                // The extra number takes a draw of its own, so switching notePerformer changes
                // what comes after it even with the same seed.
                if (kind == 0)
                    text = prefix + "B" + (params.notePerformer ? juce::String (random.below (128)) + "," : juce::String ("0,")) + juce::String (value);
                else
                    text = prefix + "C" + (kind == 1 ? "7," : "11,") + juce::String (value);

                commands[static_cast<size_t> (index + 1)].push_back ({ 64 * (index % 4), text, 1 });
                ++counts.curveNodes;
            }
        }

        // Phantom notes were added before curve nodes, and offs can come from an earlier bar's
        // note, so positions are out of order. The stable sort keeps the order of adding where
        // positions are equal.
        for (auto& inBar : commands)
            std::stable_sort (inBar.begin(), inBar.end(), [] (const Command& a, const Command& b) { return a.pos < b.pos; });

        return commands;
    }

    void writeStaff (int staff)
    {
        static const char* const names[] = { "Flute", "Oboe", "Clarinet in B♭", "Bassoon", "Horn in F", "Trumpet in C",
                                             "Trombone", "Timpani", "Violin I", "Violin II", "Viola", "Violoncello", "Contrabass" };
        // After the 13 names the list starts over with a number: staff index 13 is "Flute 2" and
        // 26 is "Flute 3". The 13 must match the length of the array.
        const auto name = juce::String::fromUTF8 (names[staff % 13]) + (staff >= 13 ? " " + juce::String (staff / 13 + 1) : juce::String());
        // Made for the whole staff up front, so these draws come before those of its notes.
        const auto commands = makeCommands (staff);

        out << "{\"header\": {\"staffNum\": " << staff + 1 << ", \"fullInstrumentName\": " << quoted (name)
            << ", \"shortInstrumentName\": " << quoted (name.substring (0, 3) + ".") << ", \"styleId\": \"instrument.generic\", \"solo\": false, \"muteMode\": \""
            << (staff % 17 == 5 ? "H" : "N") << "\", \"staffMetadata\": "
            << quoted (staff % 4 == 1 ? R"({"sv": 1, "shl": "Velocity", "alc": 0})" : "") << "}, \"wingPairList\": [], \"staffBarList\": [";

        auto firstBar = true;
        // Lies between 40 and 75; staff index 6 gives 40 + 42 % 36 = 46. With up to 11 added for
        // the root and 7 for the chord, no pitch goes above 93.
        const auto register_ = 40 + (staff * 7) % 36;

        for (const auto& bar : bars)
        {
            const auto& inBar = commands[static_cast<size_t> (bar.id)];
            const auto rests = random.percent (params.restPercent);

            // A resting bar is left out entirely unless it has commands; then it is written with
            // an empty potList. The draw above is taken in both cases.
            if (rests && inBar.empty())
                continue;

            if (! firstBar)
                out << ", ";

            firstBar = false;
            ++counts.staffBars;
            out << "{\"barNumber\": " << bar.id << ", \"potList\": [";

            if (! rests)
                writePots (bar, register_);

            out << "], \"commandList\": [";

            for (size_t i = 0; i < inBar.size(); ++i)
                out << (i > 0 ? ", " : "") << "{\"position\": " << inBar[i].pos << ", \"text\": " << quoted (inBar[i].text)
                    << ", \"cmdType\": " << inBar[i].type << "}";

            out << "]}";
        }

        out << "], \"commandNotesWings\": []}";
    }

    // Note-rests through the bar, beat by beat: triplets, eighths, quarters, halves and rests in
    // 4/4 and 3/4; eighths, quarter and eighth, dotted quarters and rests in 6/8.
    void writePots (const BarInfo& bar, int register_)
    {
        auto potNum = 1;
        auto firstPot = true;

        // Writes one note-rest with its notes and takes the next potNum. Rests are not written but
        // still use up a number, so a note, a rest and a note are numbered 1 and 3.
        const auto pot = [&] (int position, int duration, bool tuplet)
        {
            out << (firstPot ? "" : ", ") << "{\"potNum\": " << potNum++ << ", \"position\": " << position << ", \"duration\": "
                << duration << ", \"noteList\": [";
            firstPot = false;

            const auto root = register_ + random.below (12);
            // A chord has two or three notes, taken from the front of the intervals: 0 and 4, or
            // 0, 4 and 7.
            const auto size = random.percent (params.chordPercent) ? 2 + random.below (2) : 1;
            const int intervals[] = { 0, 4, 7 };

            for (int n = 0; n < size; ++n)
            {
                out << (n > 0 ? ", " : "") << "{\"pitch\": " << root + intervals[n];

                // Decided for each note, so a chord can mix the two. A duration of 256 becomes 204
                // to 253, and the shift lies between -20 and 20.
                if (random.percent (params.overridePercent))
                {
                    out << ", \"originalVelocity\": " << 40 + random.below (80) << ", \"originalDuration\": "
                        << duration * (80 + random.below (20)) / 100 << ", \"originalDeltaSr\": " << random.below (41) - 20;
                    ++counts.overriddenNotes;
                }
                else
                {
                    out << ", \"originalVelocity\": null, \"originalDuration\": null, \"originalDeltaSr\": null";
                }

                if (tuplet)
                {
                    out << ", \"hasTuplet\": true, \"tupletLeftNumber\": 3, \"tupletRightNumber\": 2}";
                    ++counts.tupletNotes;
                }
                else
                {
                    out << ", \"hasTuplet\": false, \"tupletLeftNumber\": null, \"tupletRightNumber\": null}";
                }

                ++counts.writtenNotes;
            }

            out << "]}";
        };

        const auto compound = bar.denominator == 8;
        // The beat is a dotted quarter in 6/8, which makes 2 beats of 384, and a quarter
        // otherwise, which makes 4 or 3 beats of 256.
        const auto beat = compound ? 384 : 256;
        const auto beats = bar.length / beat;

        for (int b = 0; b < beats; ++b)
        {
            const auto at = b * beat;
            const auto r = random.below (100);

            if (compound)
            {
                // Out of 100 draws, 40 mean three eighths, 20 a quarter and an eighth, 15 a rest
                // and 25 a dotted quarter. tupletPercent has no part here.
                if (r < 40)
                    pot (at, 128, false), pot (at + 128, 128, false), pot (at + 256, 128, false);
                else if (r < 60)
                    pot (at, 256, false), pot (at + 256, 128, false);
                else if (r < 75)
                    ++potNum;
                else
                    pot (at, 384, false);

                continue;
            }

            // Triplet notes start at the rounded thirds of 256, which are 0, 85 and 171, but keep
            // the written eighth's 128 as duration. With tupletPercent at 10, draws below 10 give
            // triplets, below 32 eighths, below 46 a rest and below 60 a half note. A half needs
            // an even beat with another after it and skips that one; where it doesn't fit, a
            // quarter is written.
            if (r < params.tupletPercent)
                pot (at, 128, true), pot (at + 85, 128, true), pot (at + 171, 128, true);
            else if (r < params.tupletPercent + 22)
                pot (at, 128, false), pot (at + 128, 128, false);
            else if (r < params.tupletPercent + 36)
                ++potNum;
            else if (r < params.tupletPercent + 50 && b % 2 == 0 && b + 1 < beats)
                pot (at, 512, false), ++b;
            else
                pot (at, 256, false);
        }
    }

    const ScoreDataGenerator::Params& params;
    ScoreDataGenerator::Counts& counts;
    Random random;
    std::vector<BarInfo> bars;
    juce::MemoryOutputStream out;
};
} // namespace

ScoreDataGenerator::Result ScoreDataGenerator::generate (const Params& params)
{
    Result result;
    // The writer counts straight into the result, which therefore has to exist before it.
    ScoreWriter writer (params, result.counts);
    result.json = writer.write();
    return result;
}
} // namespace quill::test
