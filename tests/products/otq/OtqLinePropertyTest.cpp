// Musical properties of generated lines over many random chord progressions.

#include "products/otq/OtqLine.h"

#include "OtqFetchReply.h"

#include <gtest/gtest.h>

#include <random>
#include <set>

namespace
{
namespace otq_line_property_test
{
namespace
{
using namespace otq;

// The range holds 28 pitches, more than two octaves, so each pitch class has at least two places
// in it. It must span at least an octave, or fold could step past it on both sides.
constexpr int lowest = 28, highest = 55;

// Semitones above the root, paired with the suffix texts sent for that chord. The offsets start at
// 0, so the root is part of each chord.
struct Quality
{
    std::vector<int> offsets;
    std::vector<juce::String> suffixes;
};

const std::vector<Quality> qualities {
    { { 0, 4, 7 }, { "maj" } },        { { 0, 3, 7 }, { "m" } },          { { 0, 4, 7, 10 }, { "7" } },
    { { 0, 4, 7, 11 }, { "maj7" } },   { { 0, 3, 7, 10 }, { "m", "7" } }, { { 0, 3, 6, 10 }, { "halfdim" } },
    { { 0, 3, 6, 9 }, { "dim7" } },    { { 0, 5, 7 }, { "sus4" } },       { { 0, 7 }, { "5" } },
    { { 0, 4, 7, 10, 14 }, { "9" } },  { { 0, 4, 7, 9, 14 }, { "6/9" } }, { { 0, 4, 7, 10, 13 }, { "7", "b9" } },
};

// Step from C of the letter each pitch class is spelled with.
constexpr int stepOfClass[] = { 0, 0, 1, 1, 2, 3, 3, 4, 4, 5, 5, 6 };

// Seeds next to each other give unrelated sequences.
struct Rng
{
    explicit Rng (unsigned seed) : gen (seed) {}

    // The distribution includes both ends, hence bound - 1. The bound must be at least 1. Results
    // repeat for a seed with one standard library, but another library may map the same generator
    // output to other values.
    int nextInt (int bound) { return std::uniform_int_distribution<int> (0, bound - 1) (gen); }
    float nextFloat() { return std::uniform_real_distribution<float> (0.0f, 1.0f) (gen); }

    std::mt19937 gen;
};

struct Progression
{
    std::vector<test::BarSpec> bars;
    std::vector<test::ChordSpec> chords;
};

// Each choice takes its draws from the one generator in a fixed order, so adding, dropping or
// moving a draw changes the progression that every seed stands for.
Progression randomProgression (Rng& rng)
{
    // Bar lengths with 256 to a beat: four, three, two and five beats.
    static const int meters[] = { 1024, 768, 512, 1280 };

    Progression p;
    const int numBars = 2 + rng.nextInt (14);
    const int firstBar = 1 + rng.nextInt (30);
    int meter = meters[rng.nextInt (4)];

    for (int b = 0; b < numBars; ++b)
    {
        if (rng.nextInt (8) == 0)
            meter = meters[rng.nextInt (4)];

        const int number = firstBar + b;
        p.bars.push_back ({ number, meter });

        const int roll = rng.nextInt (20);
        // Of 20 rolls, 4 give no chord, 10 give one, 5 give two and 1 gives three. A bar without
        // chords makes the line carry on with an earlier chord.
        const int numChords = roll < 4 ? 0 : roll < 14 ? 1 : roll < 19 ? 2 : 3;

        for (int c = 0; c < numChords; ++c)
        {
            // Three chords in 1024 land at 0, 341 and 682, so even evenly spread chords need
            // rounding to beats.
            int pos = c * (meter / numChords);
            if (rng.nextInt (4) == 0)
                pos = rng.nextInt (meter);    // off the beat, possibly close to the bar's end

            const int rootClass = rng.nextInt (12);
            const int root = 48 + rootClass;
            const auto& q = qualities[(size_t) rng.nextInt ((int) qualities.size())];

            std::vector<int> pitches;
            for (int o : q.offsets)
                pitches.push_back (root + o);

            // Mostly the root in the bass, sometimes another tone, in any of several octaves.
            const int bassTone = rng.nextInt (3) == 0 ? pitches[(size_t) rng.nextInt ((int) pitches.size())] : root;
            // The octave shift runs from -24 to +12, which puts some basses below 28 or above 55
            // and so makes the folding do real work.
            const int bass = bassTone + 12 * (rng.nextInt (4) - 2);

            p.chords.push_back ({ number, pos, bass, pitches, q.suffixes, root, 28 + stepOfClass[rootClass] });
        }
    }

    return p;
}

// Works out the expected start note apart from the line's own code. Whole octaves keep the pitch
// class: 24 becomes 36, and 60 becomes 48.
int fold (int pitch)
{
    while (pitch < lowest) pitch += 12;
    while (pitch > highest) pitch -= 12;
    return pitch;
}

std::set<int> classesOf (const std::vector<int>& pitches)
{
    std::set<int> classes;
    for (int p : pitches)
        classes.insert (p % 12);
    return classes;
}

// The defaulted comparison orders by bar, position and pitch, which is what the multiset needs for
// sorting and for count to find an exact note.
struct WrittenNote
{
    int bar, position, pitch;
    auto operator<=> (const WrittenNote&) const = default;
};

TEST (OtqLineProperties, RandomProgressionsMakeSoundLines)
{
    int linksChecked = 0, preLinksChecked = 0;

    for (int seed = 0; seed < 400; ++seed)
    {
        SCOPED_TRACE (testing::Message() << "seed " << seed);
        Rng rng ((unsigned) seed);
        const auto progression = randomProgression (rng);

        OtqState state;
        // A braced list is evaluated left to right, so the three draws keep their order. All are
        // taken even when the first weight is then replaced by zero.
        const float weights[] = { rng.nextFloat(), rng.nextFloat(), rng.nextFloat() };
        state.tree.setProperty (IDs::jumpToClosestWeight, rng.nextInt (5) == 0 ? 0.0f : weights[0], nullptr);
        state.tree.setProperty (IDs::jumpToFifthWeight, weights[1], nullptr);
        state.tree.setProperty (IDs::jumpToOctaveWeight, weights[2], nullptr);

        OtqLine line { state };
        line.setPitchRange (lowest, highest);
        // The line draws from its own generator, so its choices do not replay the numbers that
        // shaped the progression. The lambda holds a reference, so draws must live until generate
        // is done.
        Rng draws ((unsigned) seed + 100000u);
        line.setRandomSource ([&draws] { return draws.nextFloat(); });

        auto score = test::loadScore (test::makeFetchReply (progression.bars, progression.chords));
        Staff staff { score.getStaffList().getChild (0) };
        line.generate (score, staff);

        // Two chords rounded to one beat can write the same pitch there. A plain set would merge
        // those notes and upset the final count.
        std::multiset<WrittenNote> written;
        for (const auto& barTree : staff.getStaffBarList())
            for (const auto& noteTree : StaffBar (barTree).getNoteList())
            {
                const Note n { noteTree };
                EXPECT_GE (n.getPitch(), lowest);
                EXPECT_LE (n.getPitch(), highest);
                EXPECT_EQ (n.getDuration(), 256);
                EXPECT_EQ (n.getBarNumber(), StaffBar (barTree).getBarNumber());
                written.insert ({ n.getBarNumber(), n.getPosition(), n.getPitch() });
            }

        const auto& segments = line.getSegments();
        size_t filledSlots = 0;


        for (size_t i = 0; i < segments.size(); ++i)
        {
            const auto& s = segments[i];
            // Slots of such a segment are not counted, so any note written for it would show up as
            // a surplus at the end.
            if (! s.startNote)
                continue;

            for (const auto* slots : { &s.groundingSlots, &s.zoneSlots })
                for (const auto& slot : *slots)
                    filledSlots += slot.pitch ? 1 : 0;

            // The first note is the chord's bass folded into the range, written where it starts.
            const int start = s.startNote->getPitch();
            EXPECT_EQ (start, fold (s.chord.getChromaticBass()));
            EXPECT_GE (written.count ({ s.startNote->getBarNumber(), s.startNote->getPosition(), start }), 1u);

            // A link leads into the next start note, so there is nothing to check without a next
            // start or without a zone to hold the link.
            if (i + 1 >= segments.size() || ! segments[i + 1].startNote || s.zoneSlots.empty())
                continue;

            const auto& nextStart = *segments[i + 1].startNote;
            const int target = nextStart.getPitch();
            const auto chordClasses = classesOf (s.getChordPitches());

            // Only pitches inside the range count, since the link has to be playable. For C7 going
            // to 53, both 52 and 55 qualify; for a target of 55, a tone at 57 does not.
            bool toneApproaches = false;
            for (int h = lowest; h <= highest; ++h)
                if (chordClasses.count (h % 12) > 0 && std::abs (h - target) >= 1 && std::abs (h - target) <= 2)
                    toneApproaches = true;

            // A tone of the target's own class is no use as a link, in whatever octave. A link is
            // therefore due exactly when some chord tone has another class.
            const bool toneOffTarget = std::any_of (chordClasses.begin(), chordClasses.end(),
                                                    [target] (int c) { return c != target % 12; });

            const auto link = s.getLinkPitch();
            ASSERT_EQ (link.has_value(), toneOffTarget);
            if (! link)
                continue;

            // The link is a chord tone, a step or two from the next start when a tone lies there,
            // written on the beat before it.
            ++linksChecked;
            EXPECT_EQ (chordClasses.count (*link % 12), 1u) << *link;
            EXPECT_NE (*link, target);
            if (toneApproaches)
            {
                EXPECT_LE (std::abs (*link - target), 2) << *link << " to " << target;
            }

            // A next start at position 0 gives -256 here, which has to resolve to a beat in the
            // bar before.
            const auto beatBefore = score.getRealLocation (nextStart.getBarNumber(), nextStart.getPosition() - 256);
            EXPECT_GE (written.count ({ beatBefore.bar, beatBefore.position, *link }), 1u);

            // Pre-link notes are chord tones that never repeat a neighbour.
            std::vector<int> walk;
            // Both slot groups in playing order. An empty slot becomes -1, which no pitch in the
            // range can equal.
            for (const auto* slots : { &s.groundingSlots, &s.zoneSlots })
                for (const auto& slot : *slots)
                    walk.push_back (slot.pitch.value_or (-1));

            // Begins at the first zone slot and stops short of the last, which holds the link.
            // With start, jump, pre-link and link, only k = 2 is checked. Looking back to k - 1
            // relies on a grounding slot being there.
            for (size_t k = s.groundingSlots.size(); k + 1 < walk.size(); ++k)
            {
                ++preLinksChecked;
                ASSERT_NE (walk[k], -1) << "pre-link slot " << k << " left empty";
                EXPECT_EQ (chordClasses.count (walk[k] % 12), 1u);
                EXPECT_NE (walk[k], walk[k - 1]);
                EXPECT_NE (walk[k], walk[k + 1]);
            }
        }

        // Matching totals show that no filled slot was lost and that no note came from elsewhere.
        EXPECT_EQ (written.size(), filledSlots);
    }

    // The progressions must exercise what is checked.
    EXPECT_GT (linksChecked, 1000);
    EXPECT_GT (preLinksChecked, 500);
}
} // namespace
} // namespace otq_line_property_test
} // namespace
