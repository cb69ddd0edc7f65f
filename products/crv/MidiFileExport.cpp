/*
 * Turns a score payload into a MIDI file. The bar list is first laid out as a table of start ticks
 * with an index by bar number, and the notes and commands of the staves are then placed by looking
 * up their bar there, so the table has to be built before the walkers run. Notes and commands
 * share one walker over the staff bars. The file is encoded in memory before the disk is touched,
 * so a payload that fails leaves the target alone.
 */
#include "products/crv/MidiFileExport.h"

#include "products/crv/JsonObject.h"
#include "products/crv/VarToInt.h"

#include "engine/utils/LeadingInt.h"

#include <algorithm>
#include <optional>
#include <vector>

namespace crv
{
namespace
{
namespace export_keys
{
const juce::Identifier barNumber { "barNumber" };
const juce::Identifier length { "length" };
const juce::Identifier meter { "meter" };
const juce::Identifier potList { "potList" };
const juce::Identifier noteList { "noteList" };
const juce::Identifier position { "position" };
const juce::Identifier duration { "duration" };
const juce::Identifier pitch { "pitch" };
const juce::Identifier commandList { "commandList" };
const juce::Identifier text { "text" };
const juce::Identifier barList { "barList" };
const juce::Identifier staffList { "staffList" };
const juce::Identifier header { "header" };
const juce::Identifier fullInstrumentName { "fullInstrumentName" };
const juce::Identifier shortInstrumentName { "shortInstrumentName" };
} // namespace export_keys

constexpr int exportTicksPerQuarter = 960;
constexpr int exportChannel = 1;
constexpr juce::uint8 exportNoteOnVelocity = 100;
// 500000 microseconds per quarter is 120 beats a minute; it is written whatever the payload holds.
constexpr int exportMicrosecondsPerQuarter = 500000;
// The largest 14-bit value, 127 + 128 * 127.
constexpr int exportMaxPitchWheel = 16383;

// Calls visit (object, the bar's start tick) for every object of the list under `key` in each
// staff bar whose bar is in the table, in payload order.
template <typename Visit>
void forEachListedObject (const juce::var& staffBarList,
                          const ScorePayloadBarTable& bars,
                          const ScorePayloadBarIndex& indexByBarNumber,
                          const juce::Identifier& key,
                          Visit&& visit)
{
    const auto* staffBars = staffBarList.getArray();
    if (staffBars == nullptr)
        return;

    for (const auto& staffBar : *staffBars)
    {
        if (! isJsonObject (staffBar))
            continue;
        // The number alone ties a staff bar to its place; one outside the table is skipped, since
        // it has no start tick.
        const auto found = indexByBarNumber.find (varToInt (staffBar[export_keys::barNumber]));
        const auto* objects = staffBar[key].getArray();
        if (found == indexByBarNumber.end() || objects == nullptr)
            continue;

        for (const auto& object : *objects)
            if (isJsonObject (object))
                visit (object, bars[found->second].startTick);
    }
}

// A meter a MIDI file can hold: a numerator that fits its byte and a power-of-two denominator.
bool isWritableMeter (int numerator, int denominator)
{
    // The file stores the numerator in one byte and the denominator as an exponent of two, so 6/8
    // passes while 4/6 and 256/4 do not.
    return numerator > 0 && numerator <= 255 && denominator > 0 && juce::isPowerOfTwo (denominator);
}

// The event a command text of the score stands for: "~C<controller>,<value>" a controller
// (ramps "~-C" and their inner steps "~.C" alike), "~B<low>,<high>" the pitch wheel as two
// 7-bit halves (the low half 0 or empty when only the upper seven bits were written), a
// single value beyond 7 bits as the wheel value itself. Anything else gives nothing.
std::optional<juce::MidiMessage> commandToMidiMessage (const juce::String& text)
{
    const auto comma = text.indexOfChar (',');
    if (comma < 0)
        return std::nullopt;

    const auto value = LeadingInt::clamped (text.substring (comma + 1).trim());
    const auto controllerAt = text.indexOfChar ('C');

    // Looked for before 'B', so a text with both letters counts as a controller.
    if (controllerAt >= 0)
    {
        // Whatever stands before the 'C' is ignored: "~C7,100" and "~.C7,100" both give controller
        // 7 with value 100. With the 'C' behind the comma the number counts as 0.
        const auto number = controllerAt < comma ? LeadingInt::clamped (text.substring (controllerAt + 1, comma).trim()) : 0;
        if (number < 0 || number > 127)
            return std::nullopt;
        // A controller number out of range drops the command, but a value out of range is clamped.
        return juce::MidiMessage::controllerEvent (exportChannel, number, juce::jlimit (0, 127, value));
    }

    const auto bendAt = text.indexOfChar ('B');
    if (bendAt < 0)
        return std::nullopt;

    const auto low = bendAt < comma ? LeadingInt::clamped (text.substring (bendAt + 1, comma).trim()) : 0;
    const auto sevenBits = [] (int v) { return v >= 0 && v <= 127; };
    int wheel = 0;

    // "~B0,64" gives 128 * 64 = 8192, the wheel's centre. With a low half out of range, as in
    // "~B200,64", the high half stands in for both: 64 * 128 + 64 = 8256. A value outside 0..127,
    // as in "~B0,9000", is taken whole and clamped to 0..16383.
    if (sevenBits (value) && sevenBits (low))
        wheel = low + 128 * value;
    else if (sevenBits (value))
        wheel = value * 128 + value;
    else
        wheel = juce::jlimit (0, exportMaxPitchWheel, value);

    return juce::MidiMessage::pitchWheel (exportChannel, wheel);
}

juce::String trackNameFor (const juce::var& staff, int trackNumber)
{
    const auto& header = staff[export_keys::header];
    if (isJsonObject (header))
    {
        // The full name wins, and a blank one falls through to the short one.
        for (const auto& key : { export_keys::fullInstrumentName, export_keys::shortInstrumentName })
        {
            const auto name = header[key].toString().trim();
            if (name.isNotEmpty())
                return name;
        }
    }
    return "Track " + juce::String (trackNumber);
}
} // namespace

juce::Result buildScorePayloadBarTable (const juce::var& barList,
                                        ScorePayloadBarTable& bars,
                                        ScorePayloadBarIndex& indexByBarNumber,
                                        double& totalTicks)
{
    const auto* elements = barList.getArray();
    if (elements == nullptr)
        return juce::Result::fail ("Score payload is missing the bar list.");

    // Cleared only past the check above, so a missing list leaves the caller's table as it was.
    bars.clear();
    indexByBarNumber.clear();
    double start = 0.0;

    for (const auto& element : *elements)
    {
        if (! isJsonObject (element))
            continue;

        ScorePayloadBarInfo row;
        row.barNumber = varToInt (element[export_keys::barNumber]);
        row.length = varToInt (element[export_keys::length]);

        const auto meter = element[export_keys::meter].toString();
        const auto slash = meter.indexOfChar ('/');
        // Without a slash, or with nothing before it, the row keeps its default meter.
        if (slash > 0)
        {
            row.numerator = LeadingInt::clamped (meter.substring (0, slash));
            row.denominator = LeadingInt::clamped (meter.substring (slash + 1));
        }

        row.startTick = start;
        // Taken before the push, so the size is the new row's place. When a bar number comes
        // twice, the later row wins the index, while both take up time.
        indexByBarNumber[row.barNumber] = bars.size();
        bars.push_back (row);
        // Starts follow the list's order, not the bar numbers: lengths 10 and 20 put the second
        // bar at 10 * fileTicksPerScoreTick and the total at 30 times it.
        start += row.length * fileTicksPerScoreTick;
    }

    if (bars.empty())
    {
        totalTicks = 0.0;
        return juce::Result::fail ("Score payload contains no bars in the selection.");
    }

    totalTicks = start;
    return juce::Result::ok();
}

void forEachNoteInStaffBarList (const juce::var& staffBarList,
                                const ScorePayloadBarTable& bars,
                                const ScorePayloadBarIndex& indexByBarNumber,
                                const ScorePayloadNoteVisitor& visit)
{
    if (! visit)
        return;

    forEachListedObject (staffBarList, bars, indexByBarNumber, export_keys::potList,
                         [&visit] (const juce::var& pot, double barStart) {
                             const auto* notes = pot[export_keys::noteList].getArray();
                             if (notes == nullptr || notes->isEmpty())
                                 return;

                             // A pot's position counts from its bar, and its notes share one start
                             // and end, so a chord is visited note by note with equal times. A
                             // duration of 0 gives an end equal to the start, without the one-tick
                             // minimum of the flat import lists.
                             const auto on = varToInt (pot[export_keys::position]) * fileTicksPerScoreTick + barStart;
                             const auto off = on + varToInt (pot[export_keys::duration]) * fileTicksPerScoreTick;

                             for (const auto& note : *notes)
                             {
                                 if (! isJsonObject (note))
                                     continue;
                                 const auto pitch = varToInt (note[export_keys::pitch]);
                                 if (pitch >= 0 && pitch <= 127)
                                     visit (on, off, pitch);
                             }
                         });
}

void appendStaffBarsToMidiTrack (juce::MidiMessageSequence& track,
                                 const juce::var& staffBarList,
                                 const ScorePayloadBarTable& bars,
                                 const ScorePayloadBarIndex& indexByBarNumber)
{
    // All notes, then all commands, ordered by time with ties kept in that order. The
    // sequence itself would find each event's place by walking back from its end, which for
    // commands coming after every note of the staff grows with the square of the staff.
    std::vector<juce::MidiMessage> events;
    forEachNoteInStaffBarList (staffBarList, bars, indexByBarNumber, [&events] (double on, double off, int pitch) {
        events.push_back (juce::MidiMessage::noteOn (exportChannel, pitch, exportNoteOnVelocity).withTimeStamp (on));
        events.push_back (juce::MidiMessage::noteOff (exportChannel, pitch, (juce::uint8) 0).withTimeStamp (off));
    });

    forEachListedObject (staffBarList, bars, indexByBarNumber, export_keys::commandList,
                         [&events] (const juce::var& command, double barStart) {
                             if (auto message = commandToMidiMessage (command[export_keys::text].toString()))
                                 events.push_back (message->withTimeStamp (
                                     varToInt (command[export_keys::position]) * fileTicksPerScoreTick + barStart));
                         });

    // Has to be stable: when a note ends at the tick where the next of the same pitch starts,
    // payload order keeps the earlier note's off ahead of the later one's on, which it would
    // otherwise silence at once.
    std::stable_sort (events.begin(), events.end(), [] (const juce::MidiMessage& a, const juce::MidiMessage& b) {
        return a.getTimeStamp() < b.getTimeStamp();
    });
    for (const auto& event : events)
        track.addEvent (event);
}

juce::Result writeMidiFileFromScoreData (const juce::File& file, const juce::var& scorePayload)
{
    if (! isJsonObject (scorePayload))
        return juce::Result::fail ("Score payload is not a JSON object.");

    ScorePayloadBarTable bars;
    ScorePayloadBarIndex indexByBarNumber;
    double totalTicks = 0.0;
    if (auto table = buildScorePayloadBarTable (scorePayload[export_keys::barList], bars, indexByBarNumber, totalTicks);
        table.failed())
        return table;

    juce::MidiFile midiFile;
    midiFile.setTicksPerQuarterNote (exportTicksPerQuarter);

    juce::MidiMessageSequence conductor;
    conductor.addEvent (juce::MidiMessage::tempoMetaEvent (exportMicrosecondsPerQuarter), 0.0);
    // 0/0 equals no writable meter, so the first writable one gets an event. After that only a
    // change does: 4/4, 4/4, 3/4 gives events at the first and third bar.
    int lastNumerator = 0, lastDenominator = 0;
    for (const auto& bar : bars)
    {
        // A meter the file cannot hold is passed over like an unreadable one.
        if (! isWritableMeter (bar.numerator, bar.denominator)
            || (bar.numerator == lastNumerator && bar.denominator == lastDenominator))
            continue;
        conductor.addEvent (juce::MidiMessage::timeSignatureMetaEvent (bar.numerator, bar.denominator), bar.startTick);
        lastNumerator = bar.numerator;
        lastDenominator = bar.denominator;
    }
    conductor.sort();
    // Added first, as a type 1 file keeps its tempo and meters in the first track.
    midiFile.addTrack (conductor);

    const auto* staves = scorePayload[export_keys::staffList].getArray();
    if (staves == nullptr || staves->isEmpty())
        return juce::Result::fail ("Score payload contains no staves to export.");

    // Counts written tracks, not list places: entries that are no objects take no number.
    int trackNumber = 1;
    for (const auto& staff : *staves)
    {
        if (! isJsonObject (staff))
            continue;

        juce::MidiMessageSequence track;
        // Meta event type 3 is the track name.
        track.addEvent (juce::MidiMessage::textMetaEvent (3, trackNameFor (staff, trackNumber)), 0.0);
        appendStaffBarsToMidiTrack (track, staff["staffBarList"], bars, indexByBarNumber);
        track.sort();
        midiFile.addTrack (track);
        ++trackNumber;
    }

    juce::MemoryOutputStream bytes (32768);
    if (! midiFile.writeTo (bytes, 1))
        return juce::Result::fail ("Could not encode MIDI file.");

    // Written to a temporary file beside the target and renamed over it, so a failed write
    // leaves the old file as it was.
    const auto cannotWrite = juce::Result::fail ("Could not write MIDI file to disk: " + file.getFullPathName());
    // A missing parent folder is a failure; it is not created.
    if (file.isDirectory() || ! file.getParentDirectory().isDirectory())
        return cannotWrite;

    // Its destructor deletes the temporary file when a return below leaves early.
    juce::TemporaryFile temporary (file, juce::TemporaryFile::useHiddenFile);
    {
        // Lives in its own scope so that the file is closed before it replaces the target.
        juce::FileOutputStream out (temporary.getFile());
        if (! out.openedOk() || ! out.write (bytes.getData(), bytes.getDataSize()))
            return cannotWrite;
        // The stream buffers, so a full disk may show only once the bytes are pushed out; the
        // status is read after that.
        out.flush();
        if (out.getStatus().failed())
            return cannotWrite;
    }
    return temporary.overwriteTargetFileWithTemporary() ? juce::Result::ok() : cannotWrite;
}
} // namespace crv
