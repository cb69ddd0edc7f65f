/*
 * Maps icon ids to embedded PNG data through one fixed table. An id's numeric value is its
 * position in the table, so a lookup is a range check and an index, with no search.
 */
#include "products/nox/core/TrackIconRegistry.h"

#include "NoxaraBinaryData.h"

namespace nox
{
namespace
{
// Pastes "Size" onto the resource name to reach its byte count: violin_png pairs with
// violin_pngSize. The entry points at the embedded bytes and copies nothing.
#define NOX_TRACK_ICON(id, name) Entry { IconId::id, Noxara_BinaryData::name, Noxara_BinaryData::name##Size }

using Entry = TrackIconRegistry::Entry;
using IconId = TrackIconRegistry::IconId;

// The rows must stand in the order of the IconId values, because getIconEntry indexes by value and
// never compares Entry::id; two swapped rows would show each other's picture. A new icon needs an
// enum value, a row at the same position and a higher iconCount. With too few rows the array's
// tail would be zero-filled, giving entries with null data.
TrackIconRegistry::IconTable buildIconTable()
{
    return { {
        NOX_TRACK_ICON (violin, violin_png),
        NOX_TRACK_ICON (piano, piano_png),
        NOX_TRACK_ICON (trumpet, trumpet_png),
        NOX_TRACK_ICON (flute, flute_png),
        NOX_TRACK_ICON (bassoon, bassoon_png),
        NOX_TRACK_ICON (contrabassoon, contrabassoon_png),
        NOX_TRACK_ICON (frenchHorn, french_horn_png),
        NOX_TRACK_ICON (trombone, trombone_png),
        NOX_TRACK_ICON (tuba, tuba_png),
        NOX_TRACK_ICON (viola, string_viola_png),
        NOX_TRACK_ICON (cello, string_cello_png),
        NOX_TRACK_ICON (doubleBass, string_bass_png),
        NOX_TRACK_ICON (harp, harp_png),
        NOX_TRACK_ICON (classicalGuitar, guitar_classic_png),
        NOX_TRACK_ICON (stratoGuitar, guitar_strato_png),
        NOX_TRACK_ICON (singleCutGuitar, guitar_singlecut_png),
        NOX_TRACK_ICON (sgGuitar, guitar_sg_png),
        NOX_TRACK_ICON (electricBass, bass_electric_png),
        NOX_TRACK_ICON (clarinet, clarinet_png),
        NOX_TRACK_ICON (bassClarinet, clarinet_bass_png),
        NOX_TRACK_ICON (oboe, oboe_png),
        NOX_TRACK_ICON (corAnglais, cor_anglais_png),
        NOX_TRACK_ICON (timpani, timpani_png),
        NOX_TRACK_ICON (drumKit, drum_kit_png),
        NOX_TRACK_ICON (cymbals, cymbals_png),
        NOX_TRACK_ICON (euphonium, euphonium_png),
        NOX_TRACK_ICON (piccolo, flute_piccolo_png),
        NOX_TRACK_ICON (glockenspiel, glockenspiel_png),
        NOX_TRACK_ICON (acousticGuitar, guitar_acoustic_png),
        NOX_TRACK_ICON (quads, quads_png),
        NOX_TRACK_ICON (altoSaxophone, saxophone_alto_png),
        NOX_TRACK_ICON (bassSaxophone, saxophone_bass_png),
        NOX_TRACK_ICON (sopranoSaxophone, saxophone_soprano_png),
        NOX_TRACK_ICON (tenorSaxophone, saxophone_tenor_png),
        NOX_TRACK_ICON (snareDrum, snare_drum_png),
        NOX_TRACK_ICON (bassDrum, bass_drum_png),
        NOX_TRACK_ICON (suspendedCymbal, cymbals_suspended_png),
        NOX_TRACK_ICON (singers, singers_png),
        NOX_TRACK_ICON (slapSticks, slap_sticks_png),
        NOX_TRACK_ICON (triangle, triangle_png),
        NOX_TRACK_ICON (tubularBells, tubular_bells_png),
    } };
}

#undef NOX_TRACK_ICON
} // namespace

const TrackIconRegistry::IconTable& TrackIconRegistry::getIconTable()
{
    // A local static is initialised once even when threads race to it, and pointers into it stay
    // valid until the program ends.
    static const IconTable table = buildIconTable();
    return table;
}

const TrackIconRegistry::Entry* TrackIconRegistry::getIconEntry (IconId id) const
{
    const auto i = static_cast<int> (id);
    // A cast can put any int into the enum, so the value is checked before it is used as an index;
    // 0 to 40 are valid.
    if (i < 0 || i >= iconCount)
        return nullptr;
    return &getIconTable()[static_cast<size_t> (i)];
}
} // namespace nox
