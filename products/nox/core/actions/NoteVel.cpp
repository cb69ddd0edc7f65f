/*
 * Gathers the notes a stroke touches and writes their velocities in one text. The list keeps the
 * order, and the index maps an identity key to positions in it. Velocities are read when the text
 * is built, so changes made after a note was added are included.
 */
#include "products/nox/core/actions/NoteVel.h"

#include "products/nox/core/actions/DataStr.h"
#include "products/nox/core/actions/NoteRecord.h"

#include "products/nox/model/Note.h"

namespace nox::actions
{
void NoteVel::clearAffectedNoteStates()
{
    // Cleared together, as the index holds positions in the list.
    notes.clear();
    indexByKey.clear();
}

std::uint64_t NoteVel::identityKey (const juce::ValueTree& note)
{
    const Note n { note };
    auto key = static_cast<std::uint64_t> (n.getStaffId());
    // Multiplying before the xor makes the order count, so potNum 1, index 2 and potNum 2, index 1
    // mix differently; unsigned overflow just wraps.
    const auto mix = [&key] (std::uint64_t value) { key = key * 1000003u ^ value; };

    if (n.isPhantom())
    {
        // A phantom note may have been moved; its identity stays.
        mix (static_cast<std::uint64_t> (note[Note::phantomIdf].toString().hashCode64()));
    }
    else
    {
        mix (static_cast<std::uint64_t> (static_cast<int> (note[Note::barId])));
        mix (static_cast<std::uint64_t> (static_cast<int> (note[Note::potNum])));
        mix (static_cast<std::uint64_t> (static_cast<int> (note[Note::index])));
    }

    return key;
}

void NoteVel::addAffectedNoteState (juce::ValueTree note)
{
    const auto key = identityKey (note);
    const auto [first, last] = indexByKey.equal_range (key);

    for (auto it = first; it != last; ++it)
        if (notes[it->second] == note)
            return;

    // The size before the push is the position the note is about to get.
    indexByKey.emplace (key, notes.size());
    notes.push_back (std::move (note));
}

juce::String NoteVel::buildVelocityPayload() const
{
    std::string payload;
    payload.reserve (notes.size() * 24);

    for (size_t i = 0; i < notes.size(); ++i)
    {
        const auto& tree = notes[i];
        const Note note { tree };

        if (i > 0)
            payload += ';';

        appendNoteIdentityRecord (payload, tree);

        if (note.isPhantom())
        {
            payload += ",F,";
            appendDecimal (payload, static_cast<int> (tree[Note::vel]));
        }
        else
        {
            // The identity already ends in a comma, so the sixth field stays empty:
            // "2,5,W,1,0,,T,90".
            payload += static_cast<bool> (tree[Note::useSoundVel]) ? ",T," : ",F,";
            appendDecimal (payload, static_cast<int> (tree[Note::soundVel]));
        }
    }

    return payload;
}
} // namespace nox::actions
