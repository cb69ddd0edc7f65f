/*
 * Rebuilds a score from one JSON reply. The bars go in first and get their start positions,
 * because hit points, staff bars and phantom notes are all checked against or placed by them. One
 * staff decoder then handles the staves in turn: it writes notes and automation nodes straight to
 * the staff, but collects phantom note-ons and note-offs and pairs them once the whole staff is
 * read. Outside full mode the active region, the score metadata and the key editor state are not
 * read or reset, and each staff's roll scroll is carried over the rebuild.
 */
#include "products/nox/codecs/ScoreLoader.h"

#include "engine/utils/Midi.h"
#include "products/nox/codecs/MetaDataValues.h"
#include "products/nox/codecs/ScoreMetaDataCodec.h"
#include "products/nox/codecs/StaffMetaDataCodec.h"
#include "products/nox/codecs/TempoCurveLoader.h"
#include "products/nox/model/KeyEditorState.h"
#include "products/nox/model/PitchBendScale.h"
#include "products/nox/model/Staff.h"
#include "products/nox/model/StaffBar.h"
#include "products/nox/model/StaffType.h"
#include "products/nox/model/Transport.h"
#include "products/nox/model/WingNode.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>
#include <map>
#include <unordered_map>
#include <vector>

namespace nox::score::io
{
namespace
{
// Members of the score data. Made once: an identifier made from text costs a pooled lookup.
const juce::Identifier soundSetKey ("soundSet");
const juce::Identifier titleKey ("title");
const juce::Identifier lastPoserKey ("lastPoser");
// The data spells the same thing differently by place. A bar is "barNumber" in the bar lists,
// "barNum" in wings, and "bar" in the last poser, hit points and wing commands. A place in the bar
// is "pos" in the last poser, wings and wing commands, but "position" in pots, bar commands and
// hit points.
const juce::Identifier barKey ("bar");
const juce::Identifier posKey ("pos");
const juce::Identifier barListKey ("barList");
const juce::Identifier barNumberKey ("barNumber");
const juce::Identifier externalBarNumberKey ("externalBarNumber");
const juce::Identifier meterKey ("meter");
const juce::Identifier lengthKey ("length");
const juce::Identifier activeRegionKey ("activeRegion");
const juce::Identifier barFromKey ("barFrom");
const juce::Identifier barToKey ("barTo");
const juce::Identifier tempoCurveKey ("tempoCurve");
const juce::Identifier scoreMetadataKey ("scoreMetadata");
const juce::Identifier hitPointListKey ("hitPointList");
const juce::Identifier idKey ("id");
const juce::Identifier positionKey ("position");
const juce::Identifier timeKey ("time");
const juce::Identifier labelKey ("label");
const juce::Identifier staffListKey ("staffList");
const juce::Identifier headerKey ("header");
const juce::Identifier staffNumKey ("staffNum");
const juce::Identifier fullInstrumentNameKey ("fullInstrumentName");
const juce::Identifier shortInstrumentNameKey ("shortInstrumentName");
const juce::Identifier styleIdKey ("styleId");
const juce::Identifier soloKey ("solo");
const juce::Identifier muteModeKey ("muteMode");
const juce::Identifier staffMetadataKey ("staffMetadata");
const juce::Identifier wingPairListKey ("wingPairList");
const juce::Identifier controlIdKey ("controlId");
const juce::Identifier leftWingKey ("leftWing");
const juce::Identifier rightWingKey ("rightWing");
const juce::Identifier valKey ("val");
const juce::Identifier ticksDistKey ("ticksDist");
const juce::Identifier barNumKey ("barNum");
const juce::Identifier typeKey ("type");
const juce::Identifier staffBarListKey ("staffBarList");
const juce::Identifier potListKey ("potList");
const juce::Identifier potNumKey ("potNum");
const juce::Identifier durationKey ("duration");
const juce::Identifier noteListKey ("noteList");
const juce::Identifier pitchKey ("pitch");
const juce::Identifier originalVelocityKey ("originalVelocity");
const juce::Identifier originalDurationKey ("originalDuration");
const juce::Identifier originalDeltaSrKey ("originalDeltaSr");
const juce::Identifier hasTupletKey ("hasTuplet");
const juce::Identifier tupletLeftNumberKey ("tupletLeftNumber");
const juce::Identifier tupletRightNumberKey ("tupletRightNumber");
const juce::Identifier commandListKey ("commandList");
const juce::Identifier textKey ("text");
const juce::Identifier commandNotesWingsKey ("commandNotesWings");
const juce::Identifier velKey ("vel");

// The int limits are held as 64-bit values so that a 64-bit sum can be checked against them before
// it is narrowed.
constexpr auto intMin = static_cast<juce::int64> (std::numeric_limits<int>::min());
constexpr auto intMax = static_cast<juce::int64> (std::numeric_limits<int>::max());

using MetaDataValues::leadingInt;
using MetaDataValues::readInt;

// A missing member reads as 0, so callers that must tell 0 from missing ask isPresent first.
int readInt (const juce::DynamicObject& object, const juce::Identifier& key)
{
    return readInt (object.getProperty (key));
}

// A text as it is, a number or bool by its text, anything else (missing, null, objects,
// arrays) the empty text.
juce::String readText (const juce::DynamicObject& object, const juce::Identifier& key)
{
    const auto& value = object.getProperty (key);

    if (value.isString() || value.isInt() || value.isInt64() || value.isDouble() || value.isBool())
        return value.toString();

    return {};
}

// Neither missing nor null.
bool isPresent (const juce::DynamicObject& object, const juce::Identifier& key)
{
    const auto& value = object.getProperty (key);
    return ! value.isVoid() && ! value.isUndefined();
}

// Null when the member is missing or not an object. The pointer is borrowed from the reply and
// must not be kept beyond it.
const juce::DynamicObject* objectMember (const juce::DynamicObject& object, const juce::Identifier& key)
{
    return object.getProperty (key).getDynamicObject();
}

const juce::Array<juce::var>* arrayMember (const juce::DynamicObject& object, const juce::Identifier& key)
{
    return object.getProperty (key).getArray();
}

// The phantom notes of one staff, from the note-on and note-off commands ("~N") in the order
// they were read: a note-on opens a note for its pitch unless one is open already, a note-off
// closes the open note of its pitch. Notes left open, and note-offs without a note, are dropped.
class CommandNotesBuilder
{
public:
    struct Command
    {
        int barId = 0, pos = 0, pitch = 0, vel = 0;
    };

    // The end stays at -1 while the note is open; build fills it in on the note-off.
    struct CommandNote
    {
        int startBarId = 0, startPos = 0, endBarId = -1, endPos = -1, pitch = 0, vel = 0;
    };

    void clear() { commands.clear(); }
    void add (const Command& command) { commands.push_back (command); }

    // The closed notes, in the order in which they closed.
    std::vector<CommandNote> build() const
    {
        std::unordered_map<int, CommandNote> open;
        std::vector<CommandNote> closed;

        for (const auto& command : commands)
        {
            // A velocity of 0 or less counts as a note-off. For example, pitch 60 with velocity 80
            // at position 0, then pitch 60 with velocity 0 at position 240, gives one note from 0
            // to 240 with velocity 80.
            if (command.vel > 0)
            {
                // try_emplace leaves an open note alone, so a second note-on of the same pitch
                // changes neither its start nor its velocity.
                open.try_emplace (command.pitch, CommandNote { command.barId, command.pos, -1, -1, command.pitch, command.vel });
                continue;
            }

            const auto found = open.find (command.pitch);

            if (found == open.end())
                continue;

            // Copied out of the map, because the entry is erased below. Erasing it lets the next
            // note-on of this pitch open a new note.
            auto note = found->second;
            note.endBarId = command.barId;
            note.endPos = command.pos;
            closed.push_back (note);
            open.erase (found);
        }

        return closed;
    }

private:
    std::vector<Command> commands;
};

// Decodes the staff objects of one reply. Staves and each staff's curves are found through maps,
// so a score of many staves or a staff of many controllers costs no walk per element.
class StaffDecoder
{
public:
    StaffDecoder (Score& s, bool notePerformer)
        : score (s), isNotePerformer (notePerformer)
    {
    }

    // The old content is cleared before anything is read, so when a staff number occurs twice in a
    // reply, the later object starts afresh on the same staff. Phantom notes come last since a
    // note may open in one bar and close in another, or in the wing commands.
    void decode (const juce::DynamicObject& staffObject)
    {
        const auto* header = objectMember (staffObject, headerKey);

        // Without a header there is no staff number, so the entry is skipped before a staff is
        // created for it.
        if (header == nullptr)
            return;

        Staff staff (findOrCreateStaff (readInt (*header, staffNumKey)));
        // The builder is shared by all staves. Without this, a note-on left open in the previous
        // staff could be closed by a note-off of this one.
        builder.clear();
        staff.removeAllNotes();
        staff.clearCurves();
        // Must follow clearCurves, or the map could hand out curves that are no longer part of the
        // staff.
        collectCurves (staff);

        readHeader (*header, staff);
        readWingPairs (staffObject, staff);

        if (const auto* staffBars = arrayMember (staffObject, staffBarListKey))
            for (const auto& element : *staffBars)
                if (const auto* staffBar = element.getDynamicObject())
                    readStaffBar (*staffBar, staff);

        // These commands are added after those of the bars, so a note-off here can close a note
        // that a bar command opened.
        if (const auto* wings = arrayMember (staffObject, commandNotesWingsKey))
            for (const auto& element : *wings)
                if (const auto* command = element.getDynamicObject())
                    builder.add ({ readInt (*command, barKey), readInt (*command, posKey),
                                   readInt (*command, pitchKey), readInt (*command, velKey) });

        addPhantomNotes (staff);
    }

private:
    // The map holds ValueTree handles, which share their node with the score, so changes made
    // through a returned tree reach the score itself.
    juce::ValueTree findOrCreateStaff (int staffId)
    {
        if (const auto found = staves.find (staffId); found != staves.end())
            return found->second;

        // The staff list was emptied for this reply, so a staff not seen yet is new.
        Staff created { juce::ValueTree (Staff::STAFF) };
        created.tree.setProperty (Staff::id, staffId, nullptr);
        score.getStaffList().appendChild (created.tree, nullptr);
        staves.emplace (staffId, created.tree);
        return created.tree;
    }

    void collectCurves (const Staff& staff)
    {
        curves.clear();

        // The first curve of a controller is the one the staff hands out.
        for (const auto& curve : staff.tree.getChildWithName (Staff::CURVELIST))
            curves.try_emplace (Curve (curve).getControlNum(), curve);
    }

    // A curve is created only when the first node for its controller arrives, and it is put in the
    // map at once so that later nodes reuse it.
    juce::ValueTree findOrCreateCurve (Staff& staff, int controlNum)
    {
        if (const auto found = curves.find (controlNum); found != curves.end())
            return found->second;

        juce::ValueTree curve (Curve::CURVE);
        curve.setProperty (Curve::controlNum, controlNum, nullptr);
        staff.tree.getOrCreateChildWithName (Staff::CURVELIST, nullptr).appendChild (curve, nullptr);
        curves.emplace (controlNum, curve);
        return curve;
    }

    static void readHeader (const juce::DynamicObject& header, Staff& staff)
    {
        staff.tree.setProperty (Staff::name, readText (header, fullInstrumentNameKey), nullptr);
        staff.tree.setProperty (Staff::shortName, readText (header, shortInstrumentNameKey), nullptr);
        staff.tree.setProperty (Staff::instrumentType, readText (header, styleIdKey), nullptr);
        staff.setSolo (static_cast<bool> (header.getProperty (soloKey)));

        // "M" is muted and "H" half muted; any other text, including the empty text of a missing
        // member, is not muted.
        const auto muteMode = readText (header, muteModeKey);
        staff.setMute (muteMode == "M" ? Staff::Mute::muted : (muteMode == "H" ? Staff::Mute::halfMuted : Staff::Mute::notMuted));

        if (isPresent (header, staffMetadataKey))
            StaffMetaDataCodec::load (header.getProperty (staffMetadataKey), staff);

        // Runs after the metadata, so a type set there wins. Otherwise the type comes from the
        // name stored above: "[Audio] Drums" becomes an audio staff, and a name without that exact
        // beginning a MIDI staff.
        if (! staff.tree.hasProperty (Staff::staffType))
        {
            const auto isAudio = staff.tree[Staff::name].toString().startsWith ("[Audio]");
            staff.tree.setProperty (Staff::staffType, StaffType (isAudio ? StaffType::audio : StaffType::midi).toString(), nullptr);
        }
    }

    // The controller number is not set here; it is passed to the staff together with the node.
    static juce::ValueTree makeWingNode (const juce::DynamicObject& wing, int nodeType)
    {
        juce::ValueTree node (Node::NODE);
        node.setProperty (WingNode::dist, readInt (wing, ticksDistKey), nullptr);
        node.setProperty (Node::barId, readInt (wing, barNumKey), nullptr);
        node.setProperty (Node::pos, readInt (wing, posKey), nullptr);
        node.setProperty (Node::val, readInt (wing, valKey), nullptr);
        node.setProperty (Node::nodeType, nodeType, nullptr);
        return node;
    }

    static bool hasWingNode (const juce::DynamicObject* wing)
    {
        // A value of -1 means that this side has no node. A missing value reads as 0 and therefore
        // does count as a node.
        return wing != nullptr && readInt (*wing, valKey) != -1;
    }

    // How many wing nodes each controller has on one side. A repeated pair appends another
    // node behind the first (which stays the one in use) and a pair without one removes the
    // first; the count only spares the staff a search where there is nothing to remove.
    static std::unordered_map<int, int> wingCounts (const Staff& staff, const juce::Identifier& list)
    {
        std::unordered_map<int, int> counts;

        // Counting starts from what the staff already holds, because decode does not clear the
        // wing nodes and the same staff may have come earlier in the reply.
        for (const auto& node : staff.tree.getChildWithName (list))
            ++counts[node[WingNode::controlNum]];

        return counts;
    }

    // Runs either add or remove, or neither, and keeps the count in step with the list. For one
    // controller, two pairs with a node and then one without take the count through 1, 2 and 1,
    // with a single removal. The add callback may dereference the wing, since hasWingNode has
    // ruled out null by then.
    template <typename Add, typename Remove>
    static void readWing (const juce::DynamicObject* wing, int controlNum, std::unordered_map<int, int>& counts,
                          Add&& add, Remove&& remove)
    {
        if (hasWingNode (wing))
        {
            ++counts[controlNum];
            add();
            return;
        }

        if (const auto found = counts.find (controlNum); found != counts.end() && found->second > 0)
        {
            --found->second;
            remove();
        }
    }

    static void readWingPairs (const juce::DynamicObject& staffObject, Staff& staff)
    {
        const auto* pairs = arrayMember (staffObject, wingPairListKey);

        if (pairs == nullptr)
            return;

        // Each side has its own counts, as a pair may carry a node on one side and none on the
        // other.
        auto leftWings = wingCounts (staff, Staff::LEFTWINGNODELIST);
        auto rightWings = wingCounts (staff, Staff::RIGHTWINGNODELIST);

        for (const auto& element : *pairs)
        {
            const auto* pair = element.getDynamicObject();

            if (pair == nullptr)
                continue;

            // Controller numbers travel as one byte, so pitch bend ("B", 254) comes back as -2.
            const auto controlId = readText (*pair, controlIdKey);
            // An empty id gives -1. Numbers from 0 to 127 pass through the cast unchanged, while
            // 200 would become -56.
            const auto controlNum = controlId.isEmpty() ? -1 : static_cast<int> (static_cast<std::int8_t> (utils::midi::controlIdToNum (controlId)));

            const auto* left = objectMember (*pair, leftWingKey);
            readWing (
                left, controlNum, leftWings,
                [&] { staff.addLeftWingNode (controlNum, makeWingNode (*left, static_cast<int> (Node::Type::none))); },
                [&] { staff.removeLeftWingNode (controlNum); });

            const auto* right = objectMember (*pair, rightWingKey);
            readWing (
                right, controlNum, rightWings,
                [&]
                {
                    // "R" makes a ramp and "J" a jump; any other or missing type gives none, which
                    // is what left wings are given throughout.
                    const auto type = readText (*right, typeKey);
                    const auto nodeType = type == "R" ? Node::Type::ramp : (type == "J" ? Node::Type::jump : Node::Type::none);
                    staff.addRightWingNode (controlNum, makeWingNode (*right, static_cast<int> (nodeType)));
                },
                [&] { staff.removeRightWingNode (controlNum); });
        }
    }

    void readStaffBar (const juce::DynamicObject& staffBarObject, Staff& staff)
    {
        const auto barId = readInt (staffBarObject, barNumberKey);
        const Bar bar (score.getBar (barId));

        // Notes and commands in a bar the score does not have could not be placed; a bar made
        // for them would have no length and break the positions of the bars after it.
        if (! bar.tree.isValid())
            return;

        // The bar's length and global position are copied into the staff bar, so loadBars must
        // have finished, including its refresh of the starts. Clearing drops what an earlier entry
        // for the same bar left in the staff bar.
        StaffBar (staff.getOrCreateStaffBar (barId, bar.getLength(), bar.getGlobalPos())).clear();

        if (const auto* pots = arrayMember (staffBarObject, potListKey))
            for (const auto& element : *pots)
                if (const auto* pot = element.getDynamicObject())
                    readPot (*pot, barId, staff);

        if (const auto* commands = arrayMember (staffBarObject, commandListKey))
            for (const auto& element : *commands)
                if (const auto* command = element.getDynamicObject())
                    readCommand (readText (*command, textKey), barId, readInt (*command, positionKey), staff);
    }

    // Adds one written note for each note object of the pot. They share the pot's position,
    // duration and number and differ in pitch and in the optional sound values.
    static void readPot (const juce::DynamicObject& pot, int barId, Staff& staff)
    {
        const auto* notes = arrayMember (pot, noteListKey);

        if (notes == nullptr)
            return;

        const auto position = readInt (pot, positionKey);
        const auto duration = readInt (pot, durationKey);
        const auto potNum = readInt (pot, potNumKey);
        int index = 0;

        for (const auto& element : *notes)
        {
            const auto* noteObject = element.getDynamicObject();

            // Entries that are not objects take no index: a list of note, null, note gives the
            // indices 0 and 1.
            if (noteObject == nullptr)
                continue;

            // Filled before it joins the staff: one notification for the note instead of one per value.
            auto note = Staff::createNote (barId, position, readInt (*noteObject, pitchKey), duration, Note::Type::written);
            auto& tree = note.tree;

            // The flag records whether the velocity was present, because the stored number cannot:
            // a velocity of 0 is stored as 0 with the flag on, a missing one as 0 with the flag
            // off. The delta below works the same way.
            const auto hasVelocity = isPresent (*noteObject, originalVelocityKey);
            tree.setProperty (Note::soundVel, hasVelocity ? readInt (*noteObject, originalVelocityKey) : 0, nullptr);
            tree.setProperty (Note::useSoundVel, hasVelocity, nullptr);

            // When the member is missing nothing is written, so the note keeps what createNote
            // gave it. The same goes for the three tuplet values.
            if (isPresent (*noteObject, originalDurationKey))
                note.setSoundDurAndUse (readInt (*noteObject, originalDurationKey));

            if (isPresent (*noteObject, hasTupletKey))
                tree.setProperty (Note::hasTuplet, static_cast<bool> (noteObject->getProperty (hasTupletKey)), nullptr);

            if (isPresent (*noteObject, tupletLeftNumberKey))
                tree.setProperty (Note::tupletLeftNumber, readInt (*noteObject, tupletLeftNumberKey), nullptr);

            if (isPresent (*noteObject, tupletRightNumberKey))
                tree.setProperty (Note::tupletRightNumber, readInt (*noteObject, tupletRightNumberKey), nullptr);

            const auto hasDelta = isPresent (*noteObject, originalDeltaSrKey);
            tree.setProperty (Note::soundDelta, hasDelta ? readInt (*noteObject, originalDeltaSrKey) : 0, nullptr);
            tree.setProperty (Note::useSoundDelta, hasDelta, nullptr);

            // The index counts the notes within this pot and starts again at 0 for the next one.
            tree.setProperty (Note::index, index++, nullptr);
            tree.setProperty (Note::potNum, potNum, nullptr);
            staff.appendNote (note);
        }
    }

    // A command text: a prefix ("~" or "~-"), a letter, a number, "," and a value. "C" anywhere
    // makes it a controller node, else "B" a pitch-bend node, else "N" a phantom note's on or off.
    void readCommand (const juce::String& text, int barId, int pos, Staff& staff)
    {
        // In "~C7,100" the comma is at 3 and the letter at 1, so the controller number is the "7"
        // between them and the value is 100. Without a comma the index is -1, and the value is
        // then read from the start of the whole text.
        const auto comma = text.indexOfChar (',');
        const auto value = leadingInt (text.substring (comma + 1).trim());

        // The order of these three tests decides what a text with several of the letters means, so
        // they can't be swapped freely.
        if (const auto letter = text.indexOfChar ('C'); letter >= 0)
        {
            addNode (staff, leadingInt (text.substring (letter + 1, comma).trim()), text, letter, barId, pos, value);
            return;
        }

        if (const auto letter = text.indexOfChar ('B'); letter >= 0)
        {
            // Pitch bend is decoded from the whole text instead of the value read above, since the
            // result also depends on whether the sound set is NotePerformer.
            addNode (staff, Curve::pitchBendControlNum, text, letter, barId, pos,
                     nox::midi::decodePitchBendCommandText (text, isNotePerformer));
            return;
        }

        // Only queued here: the matching note-off may come in a later bar. A text with none of the
        // three letters is ignored.
        if (const auto letter = text.indexOfChar ('N'); letter >= 0)
            builder.add ({ barId, pos, leadingInt (text.substring (letter + 1, comma).trim()), value });
    }

    void addNode (Staff& staff, int controlNum, const juce::String& text, int letter, int barId, int pos, int value)
    {
        // The prefix must be exactly "~-" for a ramp, so "~-C7,64" is a ramp and "~C7,64" a jump.
        const auto type = text.substring (0, letter) == "~-" ? Node::Type::ramp : Node::Type::jump;
        Curve curve (findOrCreateCurve (staff, controlNum));

        // Nodes arrive in order: one after the curve's last node is appended without a search.
        const auto count = curve.getNumNodes();

        if (count > 0)
        {
            const auto last = Node (curve.tree.getChild (count - 1)).getPoser();

            // Compares by bar and then by position, and only a strictly later node is appended.
            // With the last node at bar 3, position 240, a node at bar 3, position 480 is
            // appended, while a second one at position 240 goes to addOrUpdateNode below. This
            // relies on the curve's nodes being kept in order.
            if (last.getBarId() < barId || (last.getBarId() == barId && last.getPos() < pos))
            {
                curve.addNode (barId, pos, value, type);
                return;
            }
        }

        curve.addOrUpdateNode (barId, pos, value, type);
    }

    // Phantom notes follow the written ones, in the order in which they closed. A note whose
    // bars are not both in the score, or that would end before it starts, has no length and
    // is dropped.
    void addPhantomNotes (Staff& staff)
    {
        for (const auto& closed : builder.build())
        {
            const Bar startBar (score.getBar (closed.startBarId));
            const Bar endBar (score.getBar (closed.endBarId));

            // Bar commands were checked in readStaffBar, but wing commands are queued with
            // whatever bar they name, so both ends are checked here.
            if (! startBar.tree.isValid() || ! endBar.tree.isValid())
                continue;

            // Summed in 64 bits, since a bar start plus a position may exceed an int. A start of
            // 1920 + 480 = 2400 and an end of 3840 + 0 give a duration of 1440.
            const auto start = static_cast<juce::int64> (startBar.getGlobalPos()) + closed.startPos;
            const auto end = static_cast<juce::int64> (endBar.getGlobalPos()) + closed.endPos;
            const auto duration = end - start;

            // A duration of exactly 0 is kept. The upper limit makes the cast to int below
            // lossless.
            if (duration < 0 || duration > intMax)
                continue;

            auto note = Staff::createNote (closed.startBarId, closed.startPos, closed.pitch, static_cast<int> (duration), Note::Type::phantom);
            // The velocity is that of the note-on; the note-off contributes only the end.
            note.tree.setProperty (Note::vel, closed.vel, nullptr);
            staff.appendNote (note);
        }
    }

    Score& score;
    const bool isNotePerformer;
    CommandNotesBuilder builder;
    // Staves by staff id, kept for the whole reply, whereas the curves below are by controller
    // number and refilled for each staff.
    std::unordered_map<int, juce::ValueTree> staves;
    std::unordered_map<int, juce::ValueTree> curves;
};

// Bars in id order, each after the bars before it. A list out of order (the host sends bar
// order) is sorted once, so every bar is appended; a repeated bar number updates its bar.
void loadBars (Score& score, const juce::var& list)
{
    const auto* array = list.getArray();

    if (array == nullptr)
        return;

    // The object pointers are borrowed from the list, so entries can be sorted without copying the
    // JSON; they hold only while the list does.
    struct Entry
    {
        int id;
        const juce::DynamicObject* object;
    };

    std::vector<Entry> entries;
    entries.reserve (static_cast<size_t> (array->size()));
    auto ascending = true;

    for (const auto& element : *array)
    {
        if (const auto* object = element.getDynamicObject())
        {
            const auto id = readInt (*object, barNumberKey);
            // Equal neighbours still count as ascending, so a repeated bar number alone does not
            // cause a sort.
            ascending = ascending && (entries.empty() || entries.back().id <= id);
            entries.push_back ({ id, object });
        }
    }

    // The sort has to be stable: entries with the same number keep their order in the reply, so
    // the last one is still the one that counts.
    if (! ascending)
        std::stable_sort (entries.begin(), entries.end(), [] (const Entry& a, const Entry& b) { return a.id < b.id; });

    // Bar starts are kept as ints: a bar that would end outside that range is left out.
    juce::int64 total = 0;
    auto lastId = 0;
    auto lastLength = 0;
    auto haveLast = false;

    for (const auto& entry : entries)
    {
        const auto length = readInt (*entry.object, lengthKey);
        const auto replaces = haveLast && entry.id == lastId;
        // A repeated bar replaces its former length in the sum. With a total of 3840 whose last
        // bar has length 1920, a repeat of that bar with length 960 gives 3840 - 1920 + 960 =
        // 2880.
        const auto candidate = total - (replaces ? lastLength : 0) + length;

        // Skipping leaves the total and the last bar untouched, so later bars are measured as if
        // this entry were not there. If a repeat is skipped, the bar keeps its earlier values.
        if (candidate < intMin || candidate > intMax)
            continue;

        total = candidate;
        lastId = entry.id;
        lastLength = length;
        haveLast = true;

        Bar bar (score.getOrCreateBar (entry.id));
        bar.tree.setProperty (Bar::extNumber, readInt (*entry.object, externalBarNumberKey), nullptr);
        bar.tree.setProperty (Bar::length, length, nullptr);

        const auto meter = readText (*entry.object, meterKey);
        const auto slash = meter.indexOfChar ('/');

        // "3/4" has its slash at 1 and gives 3 and 4. A text without a slash, with nothing before
        // it, or with a part that is not positive sets no meter, and the bar keeps the one it has.
        if (slash > 0)
        {
            const auto numerator = leadingInt (meter.substring (0, slash));
            const auto denominator = leadingInt (meter.substring (slash + 1));

            if (numerator > 0 && denominator > 0)
                bar.setMeter (numerator, denominator);
        }
    }

    // One pass over the starts once every length is in.
    auto bars = score.getBarList();

    // Starting at the first bar covers the whole list. It has to happen before the staves are
    // read, as they take their positions from these starts.
    if (bars.getNumChildren() > 0)
    {
        Bar first (bars.getChild (0));
        score.refreshBarsGlobalPosFromBar (first);
    }
}

// A new score must not open with the previous score's window, zoom and snapping: the key editor
// state is emptied where it is, since the editor holds on to these trees, and refilled with
// its defaults before the new score's metadata is read.
void resetKeyEditorState (Score& score)
{
    auto state = score.getOrCreateScoreMetaData().getOrCreateKeyEditorState();
    state.tree.removeAllProperties (nullptr);

    // Each child is a handle to the shared node, so emptying the copy empties the editor's tree as
    // well. Only direct children are reached.
    for (auto child : state.tree)
        child.removeAllProperties (nullptr);

    // Comes after the emptying, which would otherwise wipe the defaults again.
    state.ensureDefaults();
}

// Each roll's vertical place, by staff id: a refresh rebuilds the staves, and the key editor
// must stay where it was.
std::map<int, juce::var> rollScrollsByStaff (Score& score)
{
    // A staff without a stored scroll gets no entry, so restoring later writes nothing for it.
    std::map<int, juce::var> scrolls;
    for (const auto& staff : score.getStaffList())
        if (staff.hasProperty (Staff::pianoRollScrollY))
            scrolls[static_cast<int> (staff[Staff::id])] = staff[Staff::pianoRollScrollY];
    return scrolls;
}

void restoreRollScrolls (Score& score, const std::map<int, juce::var>& scrolls)
{
    // Matches by staff id, not by place in the list, so reordered staves keep their own scroll.
    // Kept ids that no longer exist are ignored, and new staves are left as they are.
    for (auto staff : score.getStaffList())
        if (const auto kept = scrolls.find (static_cast<int> (staff[Staff::id])); kept != scrolls.end())
            staff.setProperty (Staff::pianoRollScrollY, kept->second, nullptr);
}
} // namespace

ScoreLoader::ScoreLoader (Score& s, Transport& t)
    : score (s), transport (t)
{
}

bool ScoreLoader::isScoreData (const juce::var& reply)
{
    const auto* object = reply.getDynamicObject();
    return object != nullptr && object->getProperty (soundSetKey).isString()
           && object->getProperty (barListKey).isArray() && object->getProperty (staffListKey).isArray();
}

bool ScoreLoader::load (const juce::var& reply, DecodeMode mode)
{
    const auto* object = reply.getDynamicObject();

    if (object == nullptr)
        return false;

    // An object with neither a sound set name nor a hit point list is not stopped here: it goes on
    // to decode, which clears the score. isScoreData lets a caller test the shape first.
    if (! object->getProperty (soundSetKey).isString() && object->getProperty (hitPointListKey).isArray())
        return loadHitPointsOnly (reply);

    // A false from here differs from the one above: the score has already been cleared and may be
    // partly filled.
    try
    {
        decode (*object, mode);
    }
    catch (...)
    {
        // What was decoded so far stays.
        return false;
    }

    return true;
}

bool ScoreLoader::loadHitPointsOnly (const juce::var& reply)
{
    const auto* object = reply.getDynamicObject();

    if (object == nullptr)
        return false;

    loadHitPointsFromArray (object->getProperty (hitPointListKey));
    return true;
}

bool ScoreLoader::applyHitPointListRoot (const juce::var& reply)
{
    return loadHitPointsOnly (reply);
}

// The clearing comes first, so a missing or mistyped list leaves the score with no hit points.
// Bars must be loaded already, or each entry would be dropped for lack of its bar.
void ScoreLoader::loadHitPointsFromArray (const juce::var& list)
{
    auto hitPoints = score.getOrCreateHitPointList();
    hitPoints.clear();

    const auto* array = list.getArray();

    if (array == nullptr)
        return;

    for (const auto& element : *array)
    {
        const auto* object = element.getDynamicObject();

        if (object == nullptr)
            continue;

        const auto barId = readInt (*object, barKey);

        if (! score.getBar (barId).isValid())
            continue;

        juce::ValueTree tree (HitPoint::HITPOINT);
        tree.setProperty (HitPoint::id, readInt (*object, idKey), nullptr);
        tree.setProperty (HitPoint::barId, barId, nullptr);
        tree.setProperty (HitPoint::pos, readInt (*object, positionKey), nullptr);
        tree.setProperty (HitPoint::timeMillis, readInt (*object, timeKey), nullptr);
        tree.setProperty (HitPoint::label, MetaDataValues::unslashQuotes (readText (*object, labelKey)), nullptr);
        hitPoints.addHitPoint (HitPoint (tree));
    }
}

// The order of the steps matters: the sound set comes before the staves, whose pitch bends depend
// on it, and the bars before everything that refers to a bar.
void ScoreLoader::decode (const juce::DynamicObject& reply, DecodeMode mode)
{
    const auto full = mode == DecodeMode::full;
    // Must be read before score.clear, which discards the staves holding these values. In full
    // mode the map stays empty, so the restore at the end does nothing.
    const auto rollScrolls = full ? std::map<int, juce::var>() : rollScrollsByStaff (score);
    score.clear();

    auto soundSet = score.getOrCreateSoundSet();
    soundSet.loadFromName (readText (reply, soundSetKey));
    transport.tree.setProperty (Transport::playLineDelayMillis, soundSet.getPlayLineDelayMillis(), nullptr);

    auto title = MetaDataValues::unslashQuotes (readText (reply, titleKey));

    // Removes one file ending in any letter case: "Sonata.SIB" becomes "Sonata".
    if (title.endsWithIgnoreCase (".sib"))
        title = title.dropLastCharacters (4);

    score.title = title;

    if (const auto* last = objectMember (reply, lastPoserKey))
        score.setLastPoser ({ readInt (*last, barKey), readInt (*last, posKey) });

    loadBars (score, reply.getProperty (barListKey));

    if (full)
        if (const auto* region = objectMember (reply, activeRegionKey))
            score.setActiveRegionBars (readInt (*region, barFromKey), readInt (*region, barToKey));

    if (const auto& tempoCurve = reply.getProperty (tempoCurveKey); tempoCurve.isObject())
        TempoCurveLoader::loadCurveObject (tempoCurve, score);

    if (full)
    {
        // The reset has to precede the metadata, so that loaded values replace the defaults and
        // not the other way round.
        resetKeyEditorState (score);
        ScoreMetaDataCodec::load (reply.getProperty (scoreMetadataKey), score);
    }

    loadHitPointsFromArray (reply.getProperty (hitPointListKey));

    const auto* staves = arrayMember (reply, staffListKey);

    if (staves == nullptr)
        return;

    // One decoder serves all the staves, as its map is what finds a staff again when its number is
    // repeated.
    StaffDecoder decoder (score, soundSet.isNotePerformer());

    for (const auto& element : *staves)
        if (const auto* staffObject = element.getDynamicObject())
            decoder.decode (*staffObject);

    // Done last, so a kept scroll wins over one set while the staves were decoded.
    restoreRollScrolls (score, rollScrolls);
}
} // namespace nox::score::io
