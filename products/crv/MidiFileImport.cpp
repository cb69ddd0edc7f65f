#include "products/crv/MidiFileImport.h"

#include "products/crv/VarToInt.h"

#include "engine/platform/RegularFileReader.h"

#include <juce_audio_basics/juce_audio_basics.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>
#include <optional>
#include <vector>

namespace crv
{
namespace
{
namespace keys
{
const juce::Identifier staffList { "staffList" };
const juce::Identifier totalTicks { "totalTicks" };
const juce::Identifier relativeStaffIndex { "relativeStaffIndex" };
const juce::Identifier noteList { "noteList" };
const juce::Identifier relativeTicks { "relativeTicks" };
const juce::Identifier pitch { "pitch" };
const juce::Identifier duration { "duration" };
const juce::Identifier velocity { "velocity" };
const juce::Identifier relativeBarIndex { "relativeBarIndex" };
const juce::Identifier positionInBar { "positionInBar" };
const juce::Identifier voice { "voice" };
} // namespace keys

constexpr int scoreTicksPerQuarter = 256;
constexpr int scoreTicksPerWhole = 1024;
constexpr int timeCodeTicksPerQuarter = 960;
constexpr int maxBars = 100000;
constexpr int numVoices = 4;
constexpr int numChannels = 16;
constexpr int numKeys = numChannels * 128;
constexpr int timeSignatureMetaType = 0x58;
// 1 << 30 is the largest power of two an int holds; a file may carry any byte here.
constexpr int maxDenominatorExponent = 30;
constexpr juce::int64 maxTick = std::numeric_limits<int>::max();

const char* const tooLongText = "MIDI file is too long to import.";

struct BarInfo
{
    int barNumber = 0;
    int lengthTicks = 0;
    int numerator = 0;
    int denominator = 0;
    double startTick = 0.0;
    double endTick = 0.0;
};

struct ActiveNote
{
    double start = 0.0;
    int noteNumber = 0;
    juce::uint8 velocity = 0;
};

struct TimeSignature
{
    double time = 0.0;
    int numerator = 4;
    int denominator = 4;
};

struct ImportedNote
{
    int relativeTicks = 0;
    int pitch = 0;
    int duration = 0;
    int velocity = 0;
    int relativeBarIndex = 0;
    int positionInBar = 0;
    int voice = 0;
};

using NoteList = std::vector<ImportedNote>;

// The reader's outcome in the words the import shows.
juce::Result readMidiFile (const juce::File& file, juce::MemoryBlock& bytes)
{
    switch (platform::readRegularFile (file, maxMidiFileBytes, bytes))
    {
        case platform::RegularFileRead::ok:         return juce::Result::ok();
        case platform::RegularFileRead::missing:    return juce::Result::fail ("MIDI file does not exist.");
        case platform::RegularFileRead::notRegular: return juce::Result::fail ("MIDI file is not a regular file.");
        case platform::RegularFileRead::tooLarge:   return juce::Result::fail ("MIDI file is too large to import.");
        case platform::RegularFileRead::unreadable: break;
    }

    return juce::Result::fail ("Could not open MIDI file.");
}

// The meter changes of the conductor track, read from the meta bytes themselves: a file may
// hold any exponent byte, and shifting by one of 31 or more is undefined.
std::vector<TimeSignature> readTimeSignatures (const juce::MidiMessageSequence& conductor)
{
    std::vector<TimeSignature> signatures { TimeSignature {} };

    for (const auto* event : conductor)
    {
        const auto& message = event->message;

        if (message.getMetaEventType() != timeSignatureMetaType || message.getMetaEventLength() < 2)
            continue;

        const auto* data = message.getMetaEventData();
        const int numerator = data[0];
        const int denominator = 1 << juce::jmin ((int) data[1], maxDenominatorExponent);

        if (numerator >= 1 && denominator >= 1)
            signatures.push_back ({ message.getTimeStamp(), numerator, denominator });
    }

    return signatures;
}

class BarGrid
{
public:
    BarGrid (const std::vector<TimeSignature>& signatures, double limit, int ppqToUse) : ppq (ppqToUse)
    {
        // The conductor track is sorted by time and the bar starts only grow, so the meter in
        // force moves forward with them instead of being searched for from the first entry.
        size_t signatureIndex = 0;
        double start = 0.0;

        for (int barNumber = 1; barNumber <= maxBars; ++barNumber)
        {
            while (signatureIndex + 1 < signatures.size() && ! (signatures[signatureIndex + 1].time > start))
                ++signatureIndex;

            const auto& signature = signatures[signatureIndex];
            const double length = (double) signature.numerator * ppq * 4 / signature.denominator;

            bars.push_back ({ barNumber,
                              signature.numerator * scoreTicksPerWhole / signature.denominator,
                              signature.numerator,
                              signature.denominator,
                              start,
                              start + length });
            start += length;

            if (start > limit)
                break;
        }
    }

    // The bar holding the file tick: the last bar starting at or before it (the bars follow one
    // another without gaps, so that is the bar it lies in, or the last bar for a tick past the
    // grid); -1 before the first bar.
    int findBar (double tick) const
    {
        const auto after = std::upper_bound (bars.begin(), bars.end(), tick,
                                             [] (double t, const BarInfo& bar) { return t < bar.startTick; });
        return (int) (after - bars.begin()) - 1;
    }

    const BarInfo& operator[] (int index) const { return bars[(size_t) index]; }

    juce::int64 startInScoreTicks (int index) const
    {
        return std::llround (bars[(size_t) index].startTick * scoreTicksPerQuarter / ppq);
    }

private:
    std::vector<BarInfo> bars;
    int ppq;
};

class NoteCompleter
{
public:
    NoteCompleter (const BarGrid& gridToUse, int ppqToUse, const SnapSettings& snapToUse)
        : grid (gridToUse), ppq (ppqToUse), snap (snapToUse)
    {
    }

    // Turns a paired note into score ticks and appends it; notes that snap to nothing are
    // dropped. False when its times do not fit the score's int ticks.
    bool complete (double startTick, double endTick, const ActiveNote& note, NoteList& list) const
    {
        const int barIndex = grid.findBar (startTick);

        if (barIndex < 0)
            return true;

        const double endInScoreTicks = endTick * scoreTicksPerQuarter / ppq;

        if (! (endInScoreTicks <= (double) maxTick))
            return false;

        const auto barStart = grid.startInScoreTicks (barIndex);
        const auto start = snapInBar (std::llround (startTick * scoreTicksPerQuarter / ppq), barIndex);
        const auto end = snapInBar (std::llround (endInScoreTicks), grid.findBar (endTick));

        if (start > maxTick || end > maxTick)
            return false;

        if (end <= start)
            return true;

        ImportedNote imported;
        imported.relativeTicks = (int) start;
        imported.pitch = note.noteNumber;
        imported.duration = (int) (end - start);
        imported.velocity = note.velocity;
        imported.relativeBarIndex = grid[barIndex].barNumber - 1;
        imported.positionInBar = (int) (start - barStart);
        list.push_back (imported);
        return true;
    }

private:
    // The grid starts again at every bar line: counted from tick 0 it would move every other
    // downbeat in a bar that is not a whole number of steps long (quarters in 7/8).
    juce::int64 snapInBar (juce::int64 tick, int barIndex) const
    {
        const auto barStart = grid.startInScoreTicks (barIndex);
        return barStart + snap.snapToNearest ((int) (tick - barStart));
    }

    const BarGrid& grid;
    const int ppq;
    const SnapSettings& snap;
};

// A data byte above 127 is not valid in a channel message; such a note event is ignored, so a
// key or velocity outside the MIDI range never reaches the tables or the payload.
bool isValidNoteEvent (const juce::MidiMessage& message)
{
    if (! message.isNoteOnOrOff() || message.getRawDataSize() < 3)
        return false;

    const auto* data = message.getRawData();
    return data[1] < 128 && data[2] < 128;
}

// Pairs the note-ons and note-offs of one track. Every sounding key is one entry; a repeated
// note-on ends the sounding note where it starts the new one. Each note goes to the list of its
// channel when byChannel is set, else all go to the first list.
bool pairTrack (const juce::MidiMessageSequence& track,
                bool byChannel,
                const NoteCompleter& completer,
                std::array<NoteList, numChannels>& lists)
{
    std::array<std::optional<ActiveNote>, numKeys> sounding;

    auto listFor = [&] (int key) -> NoteList& { return lists[byChannel ? (size_t) (key / 128) : 0]; };

    for (const auto* event : track)
    {
        const auto& message = event->message;

        if (! isValidNoteEvent (message))
            continue;

        const double time = message.getTimeStamp();
        const int key = (message.getChannel() - 1) * 128 + message.getNoteNumber();

        if (key < 0 || key >= numKeys)
            continue;

        auto& entry = sounding[(size_t) key];

        if (entry.has_value())
        {
            if (! completer.complete (entry->start, time, *entry, listFor (key)))
                return false;

            entry.reset();
        }

        if (message.isNoteOn())
            entry = ActiveNote { time, message.getNoteNumber(), message.getVelocity() };
    }

    const double trackEnd = track.getEndTime();

    for (int key = 0; key < numKeys; ++key)
        if (const auto& entry = sounding[(size_t) key])
            if (! completer.complete (entry->start, trackEnd, *entry, listFor (key)))
                return false;

    return true;
}

bool holdsNoteEvents (const juce::MidiMessageSequence& track)
{
    for (const auto* event : track)
        if (isValidNoteEvent (event->message))
            return true;

    return false;
}

// Orders the notes by start, the highest first within one start, and gives each the first of
// four voices that is free by then, or the one that frees first when all are busy.
void distributeVoices (NoteList& notes)
{
    std::stable_sort (notes.begin(), notes.end(), [] (const ImportedNote& a, const ImportedNote& b) {
        if (a.relativeTicks != b.relativeTicks)
            return a.relativeTicks < b.relativeTicks;
        return a.pitch > b.pitch;
    });

    std::array<juce::int64, numVoices> voiceEnds {};

    for (auto& note : notes)
    {
        const juce::int64 time = note.relativeTicks;
        int chosen = -1;

        for (int v = 0; v < numVoices && chosen < 0; ++v)
            if (voiceEnds[(size_t) v] <= time)
                chosen = v;

        if (chosen < 0)
            chosen = (int) (std::min_element (voiceEnds.begin(), voiceEnds.end()) - voiceEnds.begin());

        voiceEnds[(size_t) chosen] = time + juce::jmax (note.duration, 1);
        note.voice = chosen + 1;
    }
}

juce::var noteToVar (const ImportedNote& note)
{
    auto* object = new juce::DynamicObject();
    object->setProperty (keys::relativeTicks, note.relativeTicks);
    object->setProperty (keys::pitch, note.pitch);
    object->setProperty (keys::duration, note.duration);
    object->setProperty (keys::velocity, note.velocity);
    object->setProperty (keys::relativeBarIndex, note.relativeBarIndex);
    object->setProperty (keys::positionInBar, note.positionInBar);
    object->setProperty (keys::voice, note.voice);
    return juce::var (object);
}

class PayloadBuilder
{
public:
    void appendStaff (NoteList& notes)
    {
        if (notes.empty())
            return;

        distributeVoices (notes);

        juce::Array<juce::var> noteVars;
        noteVars.ensureStorageAllocated ((int) notes.size());

        for (const auto& note : notes)
        {
            noteVars.add (noteToVar (note));
            totalTicks = juce::jmax (totalTicks, (juce::int64) note.relativeTicks + juce::jmax (note.duration, 1));
        }

        auto* staff = new juce::DynamicObject();
        staff->setProperty (keys::relativeStaffIndex, (int) staves.size());
        staff->setProperty (keys::noteList, std::move (noteVars));
        staves.add (juce::var (staff));
    }

    bool isEmpty() const { return staves.isEmpty(); }

    juce::var build() const
    {
        auto* payload = new juce::DynamicObject();
        payload->setProperty (keys::staffList, staves);
        payload->setProperty (keys::totalTicks, (int) juce::jlimit<juce::int64> (1, maxTick, totalTicks));
        return juce::var (payload);
    }

private:
    juce::Array<juce::var> staves;
    juce::int64 totalTicks = 1;
};
} // namespace

juce::Result parseMidiFileToScorePayload (const juce::File& file, juce::var& payload, const SnapSettings& snap)
{
    juce::MemoryBlock bytes;

    if (const auto read = readMidiFile (file, bytes); read.failed())
        return read;

    return parseMidiDataToScorePayload (bytes.getData(), bytes.getSize(), payload, snap);
}

juce::Result parseMidiDataToScorePayload (const void* data, size_t size, juce::var& payload, const SnapSettings& snap)
{
    juce::MemoryInputStream stream (data, size, false);
    juce::MidiFile midiFile;
    int fileType = 0;

    // No matching note-offs are asked for: JUCE inserts them at a repeated note-on, which is
    // where the pairing below ends the sounding note anyway, and its matching is quadratic.
    if (! midiFile.readFrom (stream, false, &fileType))
        return juce::Result::fail ("Could not read MIDI file.");

    const int timeFormat = midiFile.getTimeFormat();
    const int ppq = timeFormat > 0 ? timeFormat : timeCodeTicksPerQuarter;

    if (midiFile.getNumTracks() < 1)
        return juce::Result::fail ("MIDI file contains no tracks.");

    const auto* conductor = midiFile.getTrack (0);

    if (conductor == nullptr)
        return juce::Result::fail ("MIDI file is missing a conductor track.");

    double lastEventTime = 0.0;

    for (int i = 0; i < midiFile.getNumTracks(); ++i)
        if (const auto* track = midiFile.getTrack (i); track->getNumEvents() > 0)
            lastEventTime = juce::jmax (lastEventTime, track->getEndTime());

    const BarGrid grid { readTimeSignatures (*conductor), lastEventTime + 0.001, ppq };
    const NoteCompleter completer { grid, ppq, snap };
    PayloadBuilder builder;
    std::array<NoteList, numChannels> lists;

    if (midiFile.getNumTracks() == 1 || fileType == 0)
    {
        const juce::MidiMessageSequence* noteTrack = nullptr;

        for (int i = 0; i < midiFile.getNumTracks() && noteTrack == nullptr; ++i)
            if (holdsNoteEvents (*midiFile.getTrack (i)))
                noteTrack = midiFile.getTrack (i);

        if (noteTrack == nullptr)
            return juce::Result::fail ("MIDI file contains no note data.");

        if (! pairTrack (*noteTrack, true, completer, lists))
            return juce::Result::fail (tooLongText);

        for (auto& channelNotes : lists)
            builder.appendStaff (channelNotes);
    }
    else
    {
        for (int i = 0; i < midiFile.getNumTracks(); ++i)
        {
            const auto& track = *midiFile.getTrack (i);

            if (! holdsNoteEvents (track))
                continue;

            lists[0].clear();

            if (! pairTrack (track, false, completer, lists))
                return juce::Result::fail (tooLongText);

            builder.appendStaff (lists[0]);
        }
    }

    if (builder.isEmpty())
        return juce::Result::fail ("MIDI file contains no note data.");

    payload = builder.build();
    return juce::Result::ok();
}

juce::Result parseMidiFilesToScorePayload (const juce::Array<juce::File>& files,
                                           juce::var& payload,
                                           const SnapSettings& snap,
                                           juce::StringArray* errors)
{
    payload = juce::var();

    if (errors != nullptr)
        errors->clear();

    if (files.isEmpty())
        return juce::Result::fail ("No MIDI files to import.");

    juce::var result;
    juce::StringArray lines;

    for (const auto& file : files)
    {
        juce::var one;
        const auto parsed = parseMidiFileToScorePayload (file, one, snap);

        if (parsed.failed())
            lines.add (file.getFileName() + ": " + parsed.getErrorMessage());
        else if (result.isVoid())
            result = one;
        else
            appendImportPayloadStaffList (result, one);
    }

    if (errors != nullptr)
        *errors = lines;

    payload = result;

    if (const auto* staves = result[keys::staffList].getArray(); staves != nullptr && ! staves->isEmpty())
        return juce::Result::ok();

    if (! lines.isEmpty())
        return juce::Result::fail (lines.joinIntoString ("\n"));

    return juce::Result::fail (result.isVoid() ? "No MIDI files to import." : "MIDI files contain no note data.");
}

void appendImportPayloadStaffList (juce::var& target, const juce::var& source)
{
    const auto* sourceStaves = source[keys::staffList].getArray();

    if (! source.isObject() || sourceStaves == nullptr || sourceStaves->isEmpty())
        return;

    // Everything taken from the source is a deep copy: a later merge into the target must not
    // reach into the caller's payload.
    if (! target.isObject())
    {
        target = source.clone();
        return;
    }

    auto* targetObject = target.getDynamicObject();
    auto* targetStaves = target[keys::staffList].getArray();

    if (targetStaves == nullptr || targetStaves->isEmpty())
    {
        targetObject->setProperty (keys::staffList, source[keys::staffList].clone());
        targetObject->setProperty (keys::totalTicks, source[keys::totalTicks]);
        return;
    }

    targetObject->setProperty (keys::totalTicks,
                               juce::jmax (varToInt (target[keys::totalTicks]), varToInt (source[keys::totalTicks])));

    const int offset = targetStaves->size();
    // Taken first, so merging a payload into itself does not walk the list it grows.
    const auto toAppend = *sourceStaves;

    for (const auto& staff : toAppend)
    {
        if (! staff.isObject())
            continue;

        // A copy, so the source payload keeps its own numbering.
        auto copy = staff.clone();
        copy.getDynamicObject()->setProperty (keys::relativeStaffIndex,
                                              varToInt (staff[keys::relativeStaffIndex]) + offset);
        targetStaves->add (copy);
    }
}

juce::var buildPasteMidiContent (const juce::var& importPayload)
{
    if (! importPayload.isObject())
        return {};

    juce::Array<juce::var> staves;

    if (const auto* sourceStaves = importPayload[keys::staffList].getArray())
    {
        for (const auto& staff : *sourceStaves)
        {
            if (! staff.isObject())
                continue;

            juce::Array<juce::var> notes;

            if (const auto* sourceNotes = staff[keys::noteList].getArray())
            {
                notes.ensureStorageAllocated (sourceNotes->size());

                for (const auto& note : *sourceNotes)
                {
                    if (! note.isObject())
                        continue;

                    notes.add (juce::Array<juce::var> { varToInt (note[keys::relativeTicks]),
                                                        varToInt (note[keys::pitch]),
                                                        juce::jmax (varToInt (note[keys::duration]), 1),
                                                        varToInt (note[keys::velocity]),
                                                        juce::jmax (varToInt (note[keys::voice]), 1) });
                }
            }

            auto* entry = new juce::DynamicObject();
            entry->setProperty (keys::relativeStaffIndex, staff[keys::relativeStaffIndex]);
            entry->setProperty (keys::noteList, std::move (notes));
            staves.add (juce::var (entry));
        }
    }

    auto* content = new juce::DynamicObject();
    content->setProperty (keys::totalTicks, importPayload[keys::totalTicks]);
    content->setProperty (keys::staffList, std::move (staves));
    return juce::var (content);
}
} // namespace crv
