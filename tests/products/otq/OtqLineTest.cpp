#include "products/otq/OtqLine.h"

#include "OtqFetchReply.h"

#include <gtest/gtest.h>

#include <array>
#include <limits>

namespace
{
namespace otq_line_test
{
namespace
{
using namespace otq;
using test::BarSpec;
using test::ChordSpec;

struct Written
{
    int bar, position, pitch;
    bool operator== (const Written&) const = default;
};

std::ostream& operator<< (std::ostream& os, const Written& w)
{
    return os << "(" << w.bar << "," << w.position << ": " << w.pitch << ")";
}

// The chords the tests play, as the host sends them (close position above the root).
ChordSpec c7 (int bar, int pos = 0) { return { bar, pos, 48, { 48, 52, 55, 58 }, { "7" }, 48, 28 }; }
ChordSpec fMaj (int bar, int pos = 0) { return { bar, pos, 53, { 53, 57, 60 }, { "maj" }, 53, 31 }; }
ChordSpec gMaj (int bar, int pos = 0) { return { bar, pos, 43, { 43, 47, 50 }, { "maj" }, 43, 25 }; }

class OtqLineTest : public ::testing::Test
{
protected:
    void SetUp() override { line.setPitchRange (28, 55); }

    void setWeights (float closest, float fifth, float octave)
    {
        state.tree.setProperty (IDs::jumpToClosestWeight, closest, nullptr);
        state.tree.setProperty (IDs::jumpToFifthWeight, fifth, nullptr);
        state.tree.setProperty (IDs::jumpToOctaveWeight, octave, nullptr);
    }

    // Loads the passage, generates, and returns every written note in bar and position order.
    std::vector<Written> run (const std::vector<BarSpec>& bars, const std::vector<ChordSpec>& chords)
    {
        score = test::loadScore (test::makeFetchReply (bars, chords));
        staff = Staff (score.getStaffList().getChild (0));
        line.generate (score, staff);
        return written();
    }

    std::vector<Written> written() const
    {
        std::vector<Written> notes;
        for (const auto& barTree : staff.tree.getChildWithName (Staff::STAFF_BAR_LIST))
            for (const auto& noteTree : StaffBar (barTree).getNoteList())
            {
                const Note note { noteTree };
                notes.push_back ({ note.getBarNumber(), note.getPosition(), note.getPitch() });
            }
        std::stable_sort (notes.begin(), notes.end(), [] (auto& a, auto& b)
                          { return std::tie (a.bar, a.position) < std::tie (b.bar, b.position); });
        return notes;
    }

    std::vector<Note> notesOf (int bar) const
    {
        std::vector<Note> notes;
        if (auto staffBar = staff.findStaffBar (bar))
            for (const auto& t : staffBar->getNoteList())
                notes.emplace_back (t);
        return notes;
    }

    OtqState state;
    OtqLine line { state };
    Score score;
    Staff staff;
};

TEST_F (OtqLineTest, WalksFromC7IntoF)
{
    const struct { float closest, fifth, octave; std::vector<int> bar1; } cases[] = {
        // Jump to the closest tone (the third), then the pre-link note between it and the link.
        { 1, 0, 0, { 48, 52, 48, 55 } },
        // Jump to the fifth, which is also the link, so the pre-link note avoids it.
        { 0, 1, 0, { 48, 55, 52, 55 } },
        // An octave up from 48 leaves the range and folds back onto the start: the closest
        // tone is taken instead.
        { 0, 0, 1, { 48, 52, 48, 55 } },
        // No weight at all means the closest tone.
        { 0, 0, 0, { 48, 52, 48, 55 } },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (testing::Message() << c.closest << "/" << c.fifth << "/" << c.octave);
        setWeights (c.closest, c.fifth, c.octave);

        const std::vector<Written> expected {
            { 1, 0, c.bar1[0] }, { 1, 256, c.bar1[1] }, { 1, 512, c.bar1[2] }, { 1, 768, c.bar1[3] }, { 2, 0, 53 },
        };
        EXPECT_EQ (run (test::fourFourBars (2), { c7 (1), fMaj (2) }), expected);
    }
}

TEST_F (OtqLineTest, NotesAreQuartersSpelledFromTheChord)
{
    setWeights (1, 0, 0);
    run (test::fourFourBars (2), { c7 (1), fMaj (2) });

    const struct { int pitch; int diatonic; const char* info; } spelled[] = {
        { 48, 28, "StaffPitch:C3" }, { 52, 30, "StaffPitch:E3" }, { 48, 28, "StaffPitch:C3" }, { 55, 32, "StaffPitch:G3" },
    };

    const auto bar1 = notesOf (1);
    ASSERT_EQ (bar1.size(), 4u);
    for (size_t i = 0; i < bar1.size(); ++i)
    {
        EXPECT_EQ (bar1[i].getPitch(), spelled[i].pitch);
        EXPECT_EQ (bar1[i].getDiatonicPitch(), spelled[i].diatonic);
        EXPECT_EQ (bar1[i].getInfo(), spelled[i].info);
        EXPECT_EQ (bar1[i].getDuration(), 256);
    }

    const auto bar2 = notesOf (2);
    ASSERT_EQ (bar2.size(), 1u);
    EXPECT_EQ (bar2[0].getInfo(), "StaffPitch:F3");
    EXPECT_EQ (bar2[0].getDiatonicPitch(), 31);
}

TEST_F (OtqLineTest, SpellingFollowsTheChordsLetters)
{
    // Db7 spelled by the host with flats: the line's C# sounds are written as Db.
    setWeights (1, 0, 0);
    const ChordSpec db7 { 1, 0, 49, { 49, 53, 56, 59 }, { "7" }, 49, 29 };
    run (test::fourFourBars (2), { db7, { 2, 0, 54, { 54, 58, 61 }, { "maj" }, 54, 31 } });

    const auto bar1 = notesOf (1);
    ASSERT_FALSE (bar1.empty());
    EXPECT_EQ (bar1[0].getPitch(), 49);
    EXPECT_EQ (bar1[0].getInfo(), "StaffPitch:Db3");
    EXPECT_EQ (bar1[0].getDiatonicPitch(), 29);

    // Without suffixes the root is the only spelled tone: other pitch classes go unspelled.
    run (test::fourFourBars (2), { { 1, 0, 52, { 52, 55, 59 }, {}, 52, 30 }, gMaj (2) });
    const auto plain = notesOf (1);
    ASSERT_GE (plain.size(), 2u);
    EXPECT_EQ (plain[0].getInfo(), "StaffPitch:E3");
    EXPECT_EQ (plain[1].getPitch(), 55);
    EXPECT_FALSE (plain[1].tree.hasProperty (Note::info));
    EXPECT_FALSE (plain[1].tree.hasProperty (Note::diatonicPitch));
}

TEST_F (OtqLineTest, StartNotesAreTheBassFoldedIntoTheRange)
{
    const struct { int bass; int start; } cases[] = {
        { 48, 48 }, { 60, 48 }, { 24, 36 }, { 55, 55 }, { 28, 28 }, { 56, 44 }, { 27, 39 }, { 127, 55 },
        { 0, 36 }, { -1, 35 }, { -30, 30 },
    };

    for (const auto& c : cases)
    {
        const auto notes = run (test::fourFourBars (1), { { 1, 0, c.bass, { 48, 52, 55 }, { "maj" } } });
        ASSERT_EQ (notes.size(), 1u) << c.bass;
        EXPECT_EQ (notes[0].pitch, c.start) << c.bass;
    }
}

TEST_F (OtqLineTest, JumpsThatFoldOntoTheStartTakeTheNextSize)
{
    setWeights (0, 0, 1);

    // E3 up an octave is 64, out of range: folded back to 52, so the closest tone (the
    // second pitch, placed above) is taken: G3.
    const ChordSpec eMinor { 1, 0, 52, { 52, 55, 59 }, { "m" }, 52, 30 };
    auto notes = run (test::fourFourBars (2), { eMinor, gMaj (2) });
    ASSERT_GE (notes.size(), 2u);
    EXPECT_EQ (notes[1], (Written { 1, 256, 55 }));

    // The second segment jumps down; E1 down an octave folds back too, so the closest tone
    // below (the last pitch, B) is taken, folded into the range: 35.
    const ChordSpec eLow { 2, 0, 28, { 40, 43, 47 }, { "m" }, 40, 23 };
    notes = run (test::fourFourBars (3), { gMaj (1), eLow, gMaj (3) });
    EXPECT_EQ (notes[4], (Written { 2, 0, 28 }));
    EXPECT_EQ (notes[5], (Written { 2, 256, 35 }));

    // With fewer than three pitches there is no fifth: weights that ask for it get the
    // closest tone; with a single pitch nothing moves, and the octave is tried last.
    setWeights (0, 1, 0);
    notes = run (test::fourFourBars (2), { { 1, 0, 48, { 48, 52 }, {} }, gMaj (2) });
    EXPECT_EQ (notes[1], (Written { 1, 256, 52 }));
    notes = run (test::fourFourBars (2), { { 1, 0, 40, { 40 }, {} }, gMaj (2) });
    EXPECT_EQ (notes[1], (Written { 1, 256, 52 }));
}

TEST_F (OtqLineTest, JumpDirectionAlternatesBySegment)
{
    setWeights (0, 0, 1);
    const auto notes = run (test::fourFourBars (3), { gMaj (1, 0), { 2, 0, 40, { 40, 44, 47 }, { "maj" } }, gMaj (3) });

    ASSERT_EQ (line.getSegments().size(), 3u);
    EXPECT_EQ (line.getSegments()[0].jumpDirection, OtqJumpDirection::Up);
    EXPECT_EQ (line.getSegments()[1].jumpDirection, OtqJumpDirection::Down);
    EXPECT_EQ (line.getSegments()[2].jumpDirection, OtqJumpDirection::Up);
    EXPECT_EQ (notes[1], (Written { 1, 256, 55 })) << "43 an octave up";
    EXPECT_EQ (notes[5], (Written { 2, 256, 28 })) << "40 an octave down";
}

TEST_F (OtqLineTest, ShapesOfTheSlots)
{
    setWeights (1, 0, 0);

    const auto positions = [] (const std::vector<Written>& notes)
    {
        std::vector<std::pair<int, int>> p;
        for (const auto& n : notes)
            p.emplace_back (n.bar, n.position);
        return p;
    };
    using Positions = std::vector<std::pair<int, int>>;

    // Two chords a bar: start and link only.
    EXPECT_EQ (positions (run (test::fourFourBars (2), { c7 (1, 0), fMaj (1, 512), c7 (2) })),
               (Positions { { 1, 0 }, { 1, 256 }, { 1, 512 }, { 1, 768 }, { 2, 0 } }));
    EXPECT_EQ (line.getSegments()[0].groundingSlots.size(), 1u);
    EXPECT_EQ (line.getSegments()[0].zoneSlots.size(), 1u);

    // 3/4: start, jump and link.
    const std::vector<BarSpec> threeFour { { 1, 768 }, { 2, 768 }, { 3, 768 } };
    EXPECT_EQ (positions (run (threeFour, { c7 (1), fMaj (2), c7 (3) })),
               (Positions { { 1, 0 }, { 1, 256 }, { 1, 512 }, { 2, 0 }, { 2, 256 }, { 2, 512 }, { 3, 0 } }));

    // One chord over an 8/4 bar: start, jump, five pre-link notes and the link.
    auto notes = run ({ { 1, 2048 }, { 2, 1024 } }, { c7 (1), fMaj (2) });
    EXPECT_EQ (notes.size(), 9u);
    EXPECT_EQ (line.getSegments()[0].zoneSlots.size(), 6u);

    // A chord lasting one beat writes its start note only.
    EXPECT_EQ (positions (run (test::fourFourBars (2), { c7 (1, 0), fMaj (1, 768), c7 (2) })),
               (Positions { { 1, 0 }, { 1, 256 }, { 1, 512 }, { 1, 768 }, { 2, 0 } }));
    EXPECT_TRUE (line.getSegments()[1].zoneSlots.empty());
}

TEST_F (OtqLineTest, ChordPositionsRoundToBeats)
{
    setWeights (1, 0, 0);

    const struct { int bar, pos; int startBar, startPos; } cases[] = {
        { 1, 640, 1, 768 },   // halfway between beats goes to the later one
        { 1, 639, 1, 512 },
        { 1, 900, 2, 0 },     // past the bar's last beat: the next bar's first
        { 2, 1000, 2, 1024 }, // in the highest-numbered bar it stays there
        { 2, 100, 2, 0 },
    };

    for (const auto& c : cases)
    {
        run (test::fourFourBars (2), { { c.bar, c.pos, 48, { 48, 52, 55 }, {} } });
        ASSERT_EQ (line.getSegments().size(), c.bar == 1 ? 2u : 1u) << c.pos;
        const auto& start = line.getSegments()[0].startNote;
        ASSERT_TRUE (start.has_value()) << c.pos;
        EXPECT_EQ (start->getBarNumber(), c.startBar) << c.pos;
        EXPECT_EQ (start->getPosition(), c.startPos) << c.pos;
    }
}

TEST_F (OtqLineTest, ChordsOnTheSameBeatBothStartThere)
{
    setWeights (1, 0, 0);
    const auto notes = run (test::fourFourBars (2), { c7 (1, 0), fMaj (1, 100), c7 (2) });

    ASSERT_EQ (line.getSegments().size(), 3u);
    EXPECT_EQ (line.getSegments()[0].duration, 0);
    EXPECT_EQ (std::count (notes.begin(), notes.end(), Written { 1, 0, 48 }), 1);
    EXPECT_EQ (std::count (notes.begin(), notes.end(), Written { 1, 0, 53 }), 1);
    EXPECT_EQ (notes.size(), 6u) << "both starts, then F's jump, pre-link and link, then bar 2";
}

TEST_F (OtqLineTest, ChordlessBarsRepeatTheLastChordAfterIt)
{
    setWeights (1, 0, 0);
    const auto notes = run (test::fourFourBars (4), { fMaj (2, 0), c7 (2, 512) });

    // Bar 1 comes before any chord: nothing. Bars 3 and 4 repeat C7, the latest of bar 2.
    ASSERT_EQ (line.getSegments().size(), 4u);
    EXPECT_EQ (line.getSegments()[2].chord.getBarId(), 3);
    EXPECT_EQ (line.getSegments()[2].chord.getPitchList().toString(), "48,52,55,58");
    EXPECT_EQ (line.getSegments()[2].chord.getSuffixList().toString(), "7");
    EXPECT_EQ (line.getSegments()[3].chord.getBarId(), 4);

    for (const auto& n : notes)
        EXPECT_NE (n.bar, 1) << n;

    const std::vector<Written> bar3And4 { { 3, 0, 48 }, { 4, 0, 48 } };
    std::vector<Written> starts;
    for (const auto& n : notes)
        if (n.bar >= 3 && n.position == 0)
            starts.push_back (n);
    EXPECT_EQ (starts, bar3And4);
    EXPECT_EQ (notes.back(), (Written { 4, 0, 48 })) << "the last segment writes its start only";
}

TEST_F (OtqLineTest, NoLinkCandidatesLeaveLinkAndPreLinkEmpty)
{
    setWeights (1, 0, 0);

    // An empty pitch list: no jump target either, so the jump repeats the start.
    auto notes = run (test::fourFourBars (2), { { 1, 0, 48, {}, {} }, fMaj (2) });
    EXPECT_EQ (notes, (std::vector<Written> { { 1, 0, 48 }, { 1, 256, 48 }, { 2, 0, 53 } }));

    // Only tones of the next start's class: every candidate sits on the target and is dropped.
    notes = run (test::fourFourBars (2), { { 1, 0, 41, { 41, 53 }, {} }, fMaj (2) });
    EXPECT_TRUE (line.getSegments()[0].linkCandidates.empty());
    EXPECT_EQ (notes.size(), 3u);
    EXPECT_FALSE (line.getSegments()[0].getLinkPitch().has_value());
}

TEST_F (OtqLineTest, LinkCandidatesApproachTheNextStart)
{
    setWeights (1, 0, 0);
    run (test::fourFourBars (2), { c7 (1), fMaj (2) });
    EXPECT_EQ (line.getSegments()[0].linkCandidates, (std::vector<std::int32_t> { 52, 55 }));

    // C and G have nothing within a whole step of D#2 (39): the nearest tone alone, C2.
    run (test::fourFourBars (2), { { 1, 0, 48, { 48, 55 }, { "5" } }, { 2, 0, 39, { 39, 43, 46 }, { "maj" } } });
    EXPECT_EQ (line.getSegments()[0].linkCandidates, (std::vector<std::int32_t> { 36 }));
}

TEST_F (OtqLineTest, PreLinkNoteFoundWhenTheFirstToneHasNoFreeOctave)
{
    // Bar 2 plays C5 (C and G) and jumps down an octave to 36; its link is 48, a half step
    // below C#. Both octaves of C in range are taken by the neighbours, so the pre-link note
    // must come from G rather than stay empty.
    setWeights (0, 0, 1);
    const ChordSpec cFive { 2, 0, 48, { 48, 55 }, { "5" }, 48, 28 };
    const ChordSpec cSharp { 3, 0, 49, { 49, 53, 56 }, { "maj" }, 49, 28 };
    const auto notes = run (test::fourFourBars (3), { gMaj (1), cFive, cSharp });

    std::vector<Written> bar2;
    for (const auto& n : notes)
        if (n.bar == 2)
            bar2.push_back (n);

    EXPECT_EQ (bar2, (std::vector<Written> { { 2, 0, 48 }, { 2, 256, 36 }, { 2, 512, 43 }, { 2, 768, 48 } }));
}

TEST_F (OtqLineTest, PreLinkNotesAvoidTheirNeighbours)
{
    setWeights (0, 1, 0);
    run (test::fourFourBars (3), { c7 (1), fMaj (3) });

    const auto& segment = line.getSegments()[0];
    std::vector<int> line1 { *segment.groundingSlots[0].pitch, *segment.groundingSlots[1].pitch };
    for (const auto& slot : segment.zoneSlots)
    {
        ASSERT_TRUE (slot.pitch.has_value());
        line1.push_back (*slot.pitch);
    }

    for (size_t i = 2; i + 1 < line1.size(); ++i)
    {
        EXPECT_NE (line1[i], line1[i - 1]) << i;
        EXPECT_NE (line1[i], line1[i + 1]) << i;
    }
}

TEST_F (OtqLineTest, JumpSizeFromWeightsAndRandomDraw)
{
    const struct { juce::var closest, fifth, octave; float draw; OtqLine::JumpSize size; } cases[] = {
        // Unset weights: 0.5, 1.0 and 1.0 share 2.5.
        { {}, {}, {}, 0.1f, OtqLine::JumpSize::Closest },   // 0.25 < 0.5
        { {}, {}, {}, 0.3f, OtqLine::JumpSize::Fifth },     // 0.75 < 1.5
        { {}, {}, {}, 0.7f, OtqLine::JumpSize::Octave },    // 1.75
        { 0.0f, 0.0f, 0.0f, 0.9f, OtqLine::JumpSize::Closest },
        { 1.0f, 0.0f, 0.0f, 0.99f, OtqLine::JumpSize::Closest },
        { 0.0f, 1.0f, 0.0f, 0.0f, OtqLine::JumpSize::Fifth },
        { 0.0f, 0.0f, 1.0f, 0.0f, OtqLine::JumpSize::Octave },
        // Weights read back from the state file arrive as texts.
        { "0.25", "0.25", "0.5", 0.4f, OtqLine::JumpSize::Fifth },
        { "0.25", "0.25", "0.5", 0.6f, OtqLine::JumpSize::Octave },
    };

    for (const auto& c : cases)
    {
        state.tree.removeAllProperties (nullptr);
        for (auto [key, value] : { std::pair { &IDs::jumpToClosestWeight, c.closest },
                                   std::pair { &IDs::jumpToFifthWeight, c.fifth },
                                   std::pair { &IDs::jumpToOctaveWeight, c.octave } })
            if (! value.isVoid())
                state.tree.setProperty (*key, value, nullptr);

        line.setRandomSource ([draw = c.draw] { return draw; });
        EXPECT_EQ (line.calculateJumpSize(), c.size) << c.draw;
    }
}

TEST_F (OtqLineTest, DefaultRandomDrawStaysInRangeOfTheWeights)
{
    setWeights (0.0f, 1.0f, 1.0f);
    std::set<OtqLine::JumpSize> seen;
    for (int i = 0; i < 200; ++i)
        seen.insert (line.calculateJumpSize());
    EXPECT_EQ (seen.count (OtqLine::JumpSize::Closest), 0u);
    EXPECT_EQ (seen.size(), 2u);
}

TEST_F (OtqLineTest, EveryRunReplacesTheLine)
{
    setWeights (1, 0, 0);
    run (test::fourFourBars (2), { c7 (1), fMaj (2) });
    line.generate (score, staff);
    EXPECT_EQ (written().size(), 5u);

    // A staff bar already holding notes from elsewhere is emptied too.
    run (test::fourFourBars (2), { c7 (2) });
    StaffBar (staff.getStaffBarList().getChild (0)).addNote ({});
    line.generate (score, staff);
    EXPECT_EQ (written().size(), 1u);
}

TEST_F (OtqLineTest, NotesForBarsTheStaffLacksAreDropped)
{
    setWeights (1, 0, 0);
    score = test::loadScore (test::makeFetchReply (test::fourFourBars (3), { c7 (1) }));
    staff = Staff (score.getStaffList().getChild (0));
    staff.getStaffBarList().removeChild (2, nullptr);   // the staff holds bars 1 and 2 only

    line.generate (score, staff);
    const auto notes = written();
    ASSERT_FALSE (notes.empty());
    for (const auto& n : notes)
        EXPECT_LT (n.bar, 3) << n;
}

TEST_F (OtqLineTest, ExtremeValuesEndInRange)
{
    const int big = std::numeric_limits<int>::max(), small = std::numeric_limits<int>::min();
    const std::vector<BarSpec> bars { { 1, 1024 }, { 2, 0 }, { 3, -512 }, { 4, 768 } };

    for (const auto& weights : { std::array { 1.0f, 0.0f, 0.0f }, { 0.0f, 1.0f, 0.0f }, { 0.0f, 0.0f, 1.0f } })
    {
        setWeights (weights[0], weights[1], weights[2]);
        const auto notes = run (bars, { { 1, 0, small, { -1, big, small, -25 }, { "7" } },
                                        { 1, -300, big, { -13, 0, 127 }, {} },
                                        { 3, big, -1, { -5, -7 }, { "m" } },
                                        { 4, small, 40, { small, big }, {} } });
        for (const auto& n : notes)
        {
            EXPECT_GE (n.pitch, 28) << n;
            EXPECT_LE (n.pitch, 55) << n;
        }
    }
}

TEST_F (OtqLineTest, EmptyPassagesWriteNothing)
{
    EXPECT_TRUE (run (test::fourFourBars (3), {}).empty());
    EXPECT_TRUE (line.getSegments().empty());

    // A chord in a bar the bar list does not hold has no start note.
    EXPECT_TRUE (run ({}, {}).empty());
    score = test::loadScore (test::makeFetchReply ({ { 5 } }, { c7 (5) }));
    score.getBarList().removeAllChildren (nullptr);
    staff = Staff (score.getStaffList().getChild (0));
    line.generate (score, staff);
    ASSERT_EQ (line.getSegments().size(), 1u);
    EXPECT_FALSE (line.getSegments()[0].startNote.has_value());
    EXPECT_TRUE (written().empty());
}
} // namespace
} // namespace otq_line_test
} // namespace
