/*
 * Reads and writes one staff's subtree, with each kind of content in its own child list that is
 * created on first need. Const lookups and removals leave a missing list missing, while the
 * getOrCreate and add methods attach it. Handles returned for notes, curves and wing nodes share
 * the stored trees, so a change through them changes the staff. Writes pass no undo manager and so
 * cannot be undone through one.
 */
#include "products/nox/model/Staff.h"

#include "products/nox/model/AudioStaffData.h"
#include "products/nox/model/StaffBar.h"
#include "products/nox/model/StaffMetaData.h"

#include <juce_graphics/juce_graphics.h>

namespace nox
{
const juce::Identifier Staff::STAFF ("STAFF");
const juce::Identifier Staff::id ("id");
const juce::Identifier Staff::name ("name");
const juce::Identifier Staff::shortName ("shortName");
const juce::Identifier Staff::instrumentType ("instrumentType");
const juce::Identifier Staff::solo ("solo");
const juce::Identifier Staff::mute ("mute");
const juce::Identifier Staff::staffType ("staffType");
const juce::Identifier Staff::color ("color");
const juce::Identifier Staff::pianoRollScrollY ("pianoRollScrollY");

const juce::Identifier Staff::NOTELIST ("NOTELIST");
const juce::Identifier Staff::STAFFBARLIST ("STAFFBARLIST");
const juce::Identifier Staff::CURVELIST ("CURVELIST");
const juce::Identifier Staff::LEFTWINGNODELIST ("LEFTWINGNODELIST");
const juce::Identifier Staff::RIGHTWINGNODELIST ("RIGHTWINGNODELIST");

namespace
{
// These texts are what the mute property holds. setMute writes them and getMute compares against
// them, so changing one changes how already stored staves read.
const char* const mutedText = "muted";
const char* const halfMutedText = "halfMuted";
const char* const notMutedText = "notMuted";

// Turns the invalid handle that a failed child lookup returns into an empty optional, so callers
// of the find methods cannot mistake it for a usable tree.
std::optional<juce::ValueTree> optionalStaffChild (const juce::ValueTree& parent, const juce::Identifier& type)
{
    auto child = parent.getChildWithName (type);

    if (! child.isValid())
        return std::nullopt;

    return child;
}

// An invalid list gives an invalid result, which lets the wing node methods pass on a missing list
// without checking it first.
juce::ValueTree firstWithControlNum (const juce::ValueTree& list, int controlNum)
{
    return list.getChildWithProperty (WingNode::controlNum, controlNum);
}

// A missing barId reads as 0.
int staffBarId (const juce::ValueTree& staffBar)
{
    return staffBar[StaffBar::barId];
}
} // namespace

int Staff::StaffBarListSorter::compareElements (const juce::ValueTree& a, const juce::ValueTree& b) const
{
    const auto idA = staffBarId (a), idB = staffBarId (b);
    // Compares instead of subtracting, since a difference of two ints can overflow and give the
    // wrong sign.
    return idA < idB ? -1 : (idA > idB ? 1 : 0);
}

Staff::Staff (const juce::ValueTree& t)
    : tree (t)
{
    // Constructing a handle can therefore write to the shared tree and notify its listeners. The
    // validity check comes first because an invalid tree cannot hold properties.
    if (tree.isValid() && ! tree.hasProperty (color))
        tree.setProperty (color, juce::Colours::yellow.toString(), nullptr);
}

int Staff::getId() const
{
    return tree.getProperty (id, -1);
}

bool Staff::getSolo() const
{
    return tree[solo];
}

void Staff::setSolo (bool soloed)
{
    tree.setProperty (solo, soloed, nullptr);
}

Staff::Mute Staff::getMute() const
{
    const auto text = tree[mute].toString();

    if (text == mutedText)
        return Mute::muted;

    if (text == halfMutedText)
        return Mute::halfMuted;

    return Mute::notMuted;
}

void Staff::setMute (Mute mode)
{
    const auto* text = mode == Mute::muted ? mutedText : (mode == Mute::halfMuted ? halfMutedText : notMutedText);
    tree.setProperty (mute, text, nullptr);
}

juce::ValueTree Staff::getNoteListSt() const
{
    // Gives an invalid tree when the staff has no note list yet. Iterating over that is harmless,
    // but adding notes needs getOrCreateNoteListSt.
    return tree.getChildWithName (NOTELIST);
}

juce::ValueTree Staff::getOrCreateNoteListSt()
{
    return tree.getOrCreateChildWithName (NOTELIST, nullptr);
}

Note Staff::addNote (int barId, int pos, int pitch, int dur, Note::Type type)
{
    // The note is complete before it is appended, so listeners on the staff get one child-added
    // call and no property changes for half-filled notes.
    auto note = createNote (barId, pos, pitch, dur, type);
    appendNote (note);
    return note;
}

Note Staff::createNote (int barId, int pos, int pitch, int dur, Note::Type type)
{
    Note note { juce::ValueTree (Note::NOTE) };
    note.tree.setProperty (Note::barId, barId, nullptr);
    note.tree.setProperty (Note::pitch, pitch, nullptr);
    note.tree.setProperty (Note::pos, pos, nullptr);
    note.tree.setProperty (Note::dur, dur, nullptr);
    note.setType (type);

    // Phantom notes also carry an identifier built from bar, position and duration. It is a stored
    // text, so later edits to those properties through the tree do not update it.
    if (type == Note::Type::phantom)
        note.tree.setProperty (Note::phantomIdf, Note::PhantomIdf (barId, pos, dur).toString(), nullptr);

    return note;
}

void Staff::appendNote (const Note& note)
{
    getOrCreateNoteListSt().appendChild (note.tree, nullptr);
}

void Staff::removeNote (const Note& note)
{
    auto list = getNoteListSt();

    // Matches by tree identity, not by equal values, so a note from elsewhere with the same pitch
    // and position removes nothing.
    if (list.isValid())
        list.removeChild (note.tree, nullptr);
}

void Staff::removeAllNotes()
{
    auto list = getNoteListSt();

    if (list.isValid())
        list.removeAllChildren (nullptr);
}

Curve Staff::getOrCreateCurve (int controlNum)
{
    auto list = tree.getOrCreateChildWithName (CURVELIST, nullptr);
    auto curve = list.getChildWithProperty (Curve::controlNum, controlNum);

    if (! curve.isValid())
    {
        curve = juce::ValueTree (Curve::CURVE);
        // The controller number is the lookup key, so it is set before the curve joins the list
        // and is already there when listeners hear of the new child.
        curve.setProperty (Curve::controlNum, controlNum, nullptr);
        list.appendChild (curve, nullptr);
    }

    return Curve (curve);
}

void Staff::clearCurves()
{
    // The loop variable is a handle on the stored curve, so emptying it empties the original. A
    // missing curve list simply gives no iterations.
    for (auto curve : tree.getChildWithName (CURVELIST))
        curve.removeAllChildren (nullptr);
}

juce::ValueTree Staff::getOrCreateStaffBar (int barId, int length, int globalPos)
{
    auto list = tree.getChildWithName (STAFFBARLIST);

    if (! list.isValid())
    {
        list = juce::ValueTree (STAFFBARLIST);
        tree.appendChild (list, nullptr);
    }

    // The list is kept in bar order, so the place of a bar is found by halving; staff bars
    // arrive in bar order when a score is loaded, and then land at the end without a search.
    const auto count = list.getNumChildren();
    // Searches for the first bar whose id is not below barId. With bars 1, 2, 4 and barId 3, mid 1
    // holds 2 and moves low to 2, then mid 2 holds 4 and moves high to 2, so the new bar goes in
    // at index 2, before bar 4.
    int low = 0, high = count;

    // When the last bar is below barId, low equals high and the loop is skipped. That relies on
    // the ascending order, as does the halving, so bars added to this list by other means must
    // keep it.
    if (count > 0 && staffBarId (list.getChild (count - 1)) < barId)
        low = count;

    while (low < high)
    {
        const auto mid = low + (high - low) / 2;

        if (staffBarId (list.getChild (mid)) < barId)
            low = mid + 1;
        else
            high = mid;
    }

    // The search can end past the last bar, so the index is checked before the child is read. A
    // match is returned untouched, ignoring the length and globalPos passed in.
    if (low < list.getNumChildren() && staffBarId (list.getChild (low)) == barId)
        return list.getChild (low);

    juce::ValueTree staffBar (StaffBar::STAFFBAR);
    staffBar.setProperty (StaffBar::staffId, getId(), nullptr);
    staffBar.setProperty (StaffBar::barId, barId, nullptr);
    staffBar.setProperty (StaffBar::length, length, nullptr);
    staffBar.setProperty (StaffBar::globalPos, globalPos, nullptr);
    // Inserting at low keeps the list sorted, and the properties are filled in beforehand so
    // listeners receive a complete bar.
    list.addChild (staffBar, low, nullptr);
    return staffBar;
}

void Staff::addLeftWingNode (int controlNum, juce::ValueTree node)
{
    // The number is stamped on the node itself, since the get and remove methods find it by that
    // property.
    node.setProperty (WingNode::controlNum, controlNum, nullptr);
    tree.getOrCreateChildWithName (LEFTWINGNODELIST, nullptr).appendChild (node, nullptr);
}

void Staff::addRightWingNode (int controlNum, juce::ValueTree node)
{
    node.setProperty (WingNode::controlNum, controlNum, nullptr);
    tree.getOrCreateChildWithName (RIGHTWINGNODELIST, nullptr).appendChild (node, nullptr);
}

void Staff::removeLeftWingNode (int controlNum)
{
    auto list = tree.getChildWithName (LEFTWINGNODELIST);
    // Without a list or a matching node this does nothing, because removing an invalid child has
    // no effect.
    list.removeChild (firstWithControlNum (list, controlNum), nullptr);
}

void Staff::removeRightWingNode (int controlNum)
{
    auto list = tree.getChildWithName (RIGHTWINGNODELIST);
    list.removeChild (firstWithControlNum (list, controlNum), nullptr);
}

std::optional<WingNode> Staff::getLeftWingNode (int controlNum) const
{
    // The result wraps the stored node, not a copy of it.
    const auto node = firstWithControlNum (tree.getChildWithName (LEFTWINGNODELIST), controlNum);
    return node.isValid() ? std::optional<WingNode> (WingNode (node)) : std::nullopt;
}

std::optional<WingNode> Staff::getRightWingNode (int controlNum) const
{
    const auto node = firstWithControlNum (tree.getChildWithName (RIGHTWINGNODELIST), controlNum);
    return node.isValid() ? std::optional<WingNode> (WingNode (node)) : std::nullopt;
}

juce::ValueTree Staff::getOrCreateStaffMetaData()
{
    return tree.getOrCreateChildWithName (StaffMetaData::STAFF_META_DATA, nullptr);
}

std::optional<juce::ValueTree> Staff::findStaffMetaData() const
{
    // Unlike getOrCreateStaffMetaData this never writes, so it suits code that only reads and must
    // not trigger listeners.
    return optionalStaffChild (tree, StaffMetaData::STAFF_META_DATA);
}

juce::ValueTree Staff::getOrCreateAudioStaffData()
{
    return tree.getOrCreateChildWithName (AudioStaffData::AUDIO_STAFF_DATA, nullptr);
}

std::optional<juce::ValueTree> Staff::findAudioStaffData() const
{
    return optionalStaffChild (tree, AudioStaffData::AUDIO_STAFF_DATA);
}
} // namespace nox
