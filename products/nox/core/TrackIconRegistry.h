#pragma once

#include <array>
#include <cstddef>

namespace nox
{
// The instrument icons of the track headers: id to the PNG image compiled into the program.
class TrackIconRegistry
{
public:
    enum class IconId : int
    {
        violin = 0,
        piano,
        trumpet,
        flute,
        bassoon,
        contrabassoon,
        frenchHorn,
        trombone,
        tuba,
        viola,
        cello,
        doubleBass,
        harp,
        classicalGuitar,
        stratoGuitar,
        singleCutGuitar,
        sgGuitar,
        electricBass,
        clarinet,
        bassClarinet,
        oboe,
        corAnglais,
        timpani,
        drumKit,
        cymbals,
        euphonium,
        piccolo,
        glockenspiel,
        acousticGuitar,
        quads,
        altoSaxophone,
        bassSaxophone,
        sopranoSaxophone,
        tenorSaxophone,
        snareDrum,
        bassDrum,
        suspendedCymbal,
        singers,
        slapSticks,
        triangle,
        tubularBells,
    };
    static constexpr int iconCount = 41;

    struct Entry
    {
        IconId id;
        const unsigned char* data;
        std::size_t size;
    };

    using IconTable = std::array<Entry, iconCount>;

    // Built once, on first use, and shared by every registry.
    static const IconTable& getIconTable();

    // Null for an id outside the table.
    const Entry* getIconEntry (IconId id) const;
};
} // namespace nox
