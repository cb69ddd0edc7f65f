#pragma once

#include "products/otq/Chord.h"
#include "products/otq/Note.h"
#include "products/otq/OtqJumpDirection.h"

#include <cstdint>
#include <optional>
#include <vector>

namespace otq
{
// One chord's stretch of the walking-bass line, a run of one-beat slots from its start note
// up to the next segment's start note: the grounding slots (the start note and, on chords of
// three beats or more, the jump note) and the zone slots (pre-link notes, then the link note
// that leads into the next segment).
class OtqChordSegment
{
public:
    // One beat; a slot without a pitch writes no note.
    struct PitchSlot
    {
        std::optional<std::int32_t> pitch;
    };

    explicit OtqChordSegment (Chord chord) : chord (std::move (chord)) {}

    std::optional<int> getStartPitch() const;
    std::optional<int> getGroundingLastPitch() const;
    std::optional<int> getLinkPitch() const;

    // The chord's MIDI pitches in list order.
    std::vector<int> getChordPitches() const;

    Chord chord;
    std::optional<Note> startNote;
    std::int32_t duration = 0;
    std::vector<PitchSlot> groundingSlots;
    std::vector<PitchSlot> zoneSlots;
    OtqJumpDirection jumpDirection = OtqJumpDirection::Up;
    std::vector<std::int32_t> linkCandidates;
};
} // namespace otq
