/*
 * Lets a script read and change one score's selection, all of which is kept in the shared
 * `ScoreModel`. A passage is a set of numbers plus a list of staves, while objects selected one by
 * one carry their own `selected` flag, so whatever reads or clears the selection deals with both.
 * `callMethod` checks that the score is open, then handles short commands itself and hands the
 * longer ones to helpers. Copying turns note-rests into items with offsets in time and staff, and
 * both kinds of paste go through `pasteItems`. Commands that edit the music check their place in
 * the score first and call `aboutToChange` before touching it.
 */
#include "standin/score/SimulatedSelection.h"

#include "standin/score/ScoreObjectAccess.h"
#include "standin/score/SimulatedBarObject.h"

#include <algorithm>

namespace standin
{
// Returns false only for a name that is no property here. `IsPassage` can be read at any time, so
// a script can test it before asking for the numbers, which stop the script when there is no
// passage.
bool SimulatedSelection::getProperty (CallContext& context, const juce::String& name, ScriptValue& result)
{
    const auto& s = model->selection;
    const int* value = name == "TopStaff"         ? &s.topStaff
                     : name == "BottomStaff"      ? &s.bottomStaff
                     : name == "FirstBarNumber"   ? &s.firstBar
                     : name == "LastBarNumber"    ? &s.lastBar
                     : name == "FirstBarSr"       ? &s.startPosition
                     : name == "LastBarSr"        ? &s.endPosition
                                                  : nullptr;
    if (name == "IsPassage")
        result = ScriptValue::boolean (s.isPassage);
    else if (value != nullptr)
    {
        if (! s.isPassage)
            context.fail ("Selection." + name + ": the selection is not a passage");
        result = ScriptValue::integer (*value);
    }
    else
        return false;
    return true;
}

// Keep this list in step with `callMethod`: a name listed here without a branch of its own there
// falls through to the code for SelectPassage.
bool SimulatedSelection::hasMethod (const juce::String& name) const
{
    return name == "Clear" || name == "SelectPassage" || name == "IncludeStaff" || name == "Delete"
           || name == "StoreCurrentSelection" || name == "RestoreSelection" || name == "Copy" || name == "PasteToPosition"
           || name == "Paste" || name == "SelectSystemPassage";
}

// Resets the passage as well as the flag on each object, including those on the system staff,
// which is held apart from `staves`. The stored selection is left alone, so a later
// RestoreSelection still works.
void SimulatedSelection::clear (ScoreModel& m)
{
    m.selection = {};
    auto unselect = [] (ScoreModel::Staff& staff) {
        for (auto& bar : staff.bars)
            for (auto& object : bar.objects)
                object->selected = false;
    };
    unselect (m.systemStaff);
    for (auto& staff : m.staves)
        unselect (staff);
}

ScriptValue SimulatedSelection::callMethod (CallContext& context, const juce::String& name, std::vector<ScriptValue>& args)
{
    const auto what = "Selection." + name;
    // This one check serves every method below; the helpers that `callMethod` hands over to do not
    // repeat it.
    if (! ScoreObjectAccess::checkOpen (context, *model, what))
        return {};
    if (name == "Clear")
    {
        if (context.checkArgumentCount (what, args, 0, 0))
            clear (*model);
        return {};
    }

    if (name == "Delete")
        return deleteContents (context, args);
    if (name == "StoreCurrentSelection" || name == "RestoreSelection")
    {
        if (context.checkArgumentCount (what, args, 0, 0))
            storeOrRestore (name == "StoreCurrentSelection");
        return {};
    }
    if (name == "Copy" || name == "PasteToPosition" || name == "Paste")
        return copyOrPaste (context, name, args);
    if (name == "SelectSystemPassage")
        return selectSystemPassage (context, args);

    auto& s = model->selection;
    const auto staffCount = (int) model->staves.size();
    if (name == "IncludeStaff")
    {
        int staff = 0;
        if (! context.checkArgumentCount (what, args, 1, 1) || ! ScoreObjectAccess::integerArg (context, what, args[0], staff))
            return {};
        if (! s.isPassage || staff < 1 || staff > staffCount)
        {
            context.fail (what + ": no passage, or no staff " + juce::String (staff));
            return {};
        }
        // A staff already in the list is not added twice. The list may have gaps and need not be
        // sorted: including staff 4 in a passage of staff 1 gives staves {1, 4} with top 1 and
        // bottom 4, and staves 2 and 3 stay outside. Test membership with the list, not with the
        // top and bottom numbers.
        if (std::find (s.staves.begin(), s.staves.end(), staff) == s.staves.end())
            s.staves.push_back (staff);
        s.topStaff = std::min (s.topStaff, staff);
        s.bottomStaff = std::max (s.bottomStaff, staff);
        return {};
    }

    // SelectPassage (first bar [, last bar [, top staff [, bottom staff [, start [, end]]]]])
    if (! context.checkArgumentCount (what, args, 1, 6))
        return {};
    // Defaults for the arguments left out; an end of -1 stands for the end of the last bar. The
    // six entries match the limit of six arguments checked above, so the loop cannot write past
    // the array.
    int v[6] = { 0, 0, 1, staffCount, 0, -1 };
    for (size_t i = 0; i < args.size(); ++i)
        if (! ScoreObjectAccess::integerArg (context, what, args[i], v[i]))
            return {};
    if (args.size() < 2)
        v[1] = v[0];
    // Without a top staff the passage covers every staff; with a top staff but no bottom staff it
    // covers that one alone. So (5) gives bar 5 on all staves, and (5, 6, 2) gives bars 5 to 6 on
    // staff 2.
    if (args.size() < 4)
        v[3] = args.size() < 3 ? staffCount : v[2];
    const auto barCount = model->getBarCount();
    // This has to come before the bar length is looked up, since it keeps `v[1] - 1` inside
    // `bars`. A score without staves always fails here, because the bottom staff 0 lies above the
    // top staff 1.
    if (v[0] < 1 || v[1] < v[0] || v[1] > barCount || v[2] < 1 || v[3] < v[2] || v[3] > staffCount)
    {
        context.fail (what + ": not a passage of the score");
        return {};
    }
    if (v[5] < 0)
        v[5] = model->bars[(size_t) v[1] - 1].length;
    // Clearing comes first because it empties the list of staves that is filled below. `s` refers
    // to the selection inside the model, which is assigned in place, so the reference stays good.
    clear (*model);
    s.isPassage = true;
    s.firstBar = v[0];
    s.lastBar = v[1];
    s.topStaff = v[2];
    s.bottomStaff = v[3];
    s.startPosition = v[4];
    s.endPosition = v[5];
    for (int staff = v[2]; staff <= v[3]; ++staff)
        s.staves.push_back (staff);
    return {};
}

// One stored selection per score; a restore brings back the passage and those of the objects
// selected one by one that still exist.
void SimulatedSelection::storeOrRestore (bool store)
{
    auto& m = *model;
    if (store)
    {
        m.storedSelection = m.selection;
        // The list holds shared pointers, so an object erased from its bar later can still be
        // asked whether it was deleted.
        m.storedSelectedObjects.clear();
        auto keep = [&m] (ScoreModel::Staff& staff) {
            for (auto& bar : staff.bars)
                for (auto& object : bar.objects)
                    if (object->selected)
                        m.storedSelectedObjects.push_back (object);
        };
        keep (m.systemStaff);
        for (auto& staff : m.staves)
            keep (staff);
        return;
    }
    // Objects selected since the store would otherwise stay selected next to the restored ones.
    clear (m);
    m.selection = m.storedSelection;
    for (auto& object : m.storedSelectedObjects)
        if (! object->deleted)
            object->selected = true;
}

// Copy ([clipboard]) keeps the note-rests of a passage with their distance from its start;
// PasteToPosition (staff, bar, position [, clipboard]) puts copies of them there, in place of
// the note-rests of that staff that overlap the range they cover. There is one clipboard; the id is taken
// and not used. A paste that would run past the end of the score stops the script.
ScriptValue SimulatedSelection::copyOrPaste (CallContext& context, const juce::String& name, std::vector<ScriptValue>& args)
{
    const auto what = "Selection." + name;
    auto& s = model->selection;
    if (name == "Copy")
    {
        if (! context.checkArgumentCount (what, args, 0, 1))
            return {};
        if (! s.isPassage)
        {
            context.fail (what + ": the selection is not a passage");
            return {};
        }
        // Emptied before the search, so copying a passage without note-rests leaves an empty
        // clipboard and not the previous copy.
        model->clipboard.clear();
        const auto start = model->toGlobalTicks (s.firstBar, s.startPosition);
        // Staves are numbered by their rank in the sorted list, since IncludeStaff can add them in
        // any order. Staves {4, 1} give offset 0 for staff 1 and offset 1 for staff 4, so a Paste
        // at staff 2 fills staves 2 and 3 and the gap is closed.
        auto sorted = s.staves;
        std::sort (sorted.begin(), sorted.end());
        for (auto staffNumber : s.staves)
            for (int bar = s.firstBar; bar <= s.lastBar; ++bar)
                for (auto& object : model->findBar (staffNumber, bar)->objects)
                    if (object->kind == ScoreModel::Kind::noteRest && (bar > s.firstBar || object->position >= s.startPosition)
                        && (bar < s.lastBar || object->position < s.endPosition))
                        model->clipboard.push_back ({ model->toGlobalTicks (bar, object->position) - start,
                                                      ScoreModel::copyNoteRest (*object),
                                                      (int) (std::find (sorted.begin(), sorted.end(), staffNumber) - sorted.begin()) });
        if (model->hostClipboard != nullptr)
            *model->hostClipboard = model->clipboard;
        return ScriptValue::boolean (true);
    }

    // Paste ([clipboard]): what was last copied in any score on the desk, its first staff at
    // the passage's top staff and the others below in their order, from the passage's start.
    if (name == "Paste")
    {
        if (! context.checkArgumentCount (what, args, 0, 1))
            return {};
        if (! s.isPassage)
        {
            context.fail (what + ": the selection is not a passage");
            return {};
        }
        // With a host clipboard, Paste can take music copied in another score, whereas
        // PasteToPosition reads this score's own clipboard. Each target staff is looked up before
        // anything changes, because `pasteItems` uses the staves without a null check.
        const auto& items = model->hostClipboard != nullptr ? *model->hostClipboard : model->clipboard;
        for (auto& item : items)
            if (model->findStaff (s.topStaff + item.staffOffset) == nullptr)
            {
                context.fail (what + ": the copy has more staves than there are below staff " + juce::String (s.topStaff));
                return {};
            }
        const auto copied = items;
        if (! pasteItems (context, what, copied, s.topStaff, true, s.firstBar, s.startPosition))
            return {};
        return ScriptValue::boolean (true);
    }

    int staffNumber = 0, bar = 0, position = 0;
    if (! context.checkArgumentCount (what, args, 3, 4) || ! ScoreObjectAccess::integerArg (context, what, args[0], staffNumber)
        || ! ScoreObjectAccess::integerArg (context, what, args[1], bar)
        || ! ScoreObjectAccess::integerArg (context, what, args[2], position))
        return {};
    // Staff 0, the system staff, is refused even though it has bars. The lookup also proves that
    // the staff exists, as `pasteItems` requires.
    if (model->findBar (staffNumber, bar) == nullptr || staffNumber == 0 || position < 0)
    {
        context.fail (what + ": no staff " + juce::String (staffNumber) + " or bar " + juce::String (bar));
        return {};
    }
    // Staff offsets are switched off here, so items copied from several staves all land on the one
    // staff given.
    if (! pasteItems (context, what, model->clipboard, staffNumber, false, bar, position))
        return {};
    return ScriptValue::boolean (true);
}

// Puts copies of the items at (bar, position), on the staff given or, with staff offsets, on
// the staves from it down, in place of the note-rests of those staves that overlap the range
// they cover. Music that would run past the end of the score stops the script.
bool SimulatedSelection::pasteItems (CallContext& context, const juce::String& what,
                                     const std::vector<ScoreModel::ClipboardItem>& items, int firstStaff,
                                     bool useStaffOffsets, int bar, int position)
{
    // Works in ticks from the start of the score, so that music crossing a barline needs no
    // special case. The covered range runs from the paste point to the latest end of an item, not
    // to the start of the last one.
    const auto start = model->toGlobalTicks (bar, position);
    std::int64_t end = start;
    for (auto& item : items)
        end = std::max (end, start + item.offset + item.noteRest->duration);
    if (end > model->getTotalTicks())
    {
        context.fail (what + ": the music runs past the end of the score");
        return false;
    }
    // Comes after the length check and before the first edit, so a refused paste leaves the score
    // as it was.
    model->aboutToChange();
    // The first staff is always a target, even if no item has offset 0. Each staff is listed once,
    // however many items it receives.
    std::vector<int> targets { firstStaff };
    if (useStaffOffsets)
        for (auto& item : items)
            if (std::find (targets.begin(), targets.end(), firstStaff + item.staffOffset) == targets.end())
                targets.push_back (firstStaff + item.staffOffset);
    for (auto staffNumber : targets)
    {
        auto& staff = *model->findStaff (staffNumber);
        for (int b = 1; b <= (int) staff.bars.size(); ++b)
        {
            auto& objects = staff.bars[(size_t) b - 1].objects;
            for (auto& object : objects)
            {
                const auto at = model->toGlobalTicks (b, object->position);
                // Overlap is strict at both ends. For a range of 1280 to 1792, a note at 1024
                // lasting 512 ends at 1536 and goes, while one lasting 256 ends at 1280 and stays.
                // A duration of zero counts as one tick, so that an object exactly at the start is
                // still replaced.
                if (object->kind == ScoreModel::Kind::noteRest && at < end && at + std::max (object->duration, 1) > start)
                    object->deleted = true;
            }
            objects.erase (std::remove_if (objects.begin(), objects.end(), [] (auto& o) { return o->deleted; }), objects.end());
        }
    }
    for (auto& item : items)
    {
        // The bar is worked out again for each item, because its offset may carry it past a
        // barline. The position is written to a new copy and not to the clipboard item, which can
        // therefore be pasted again.
        const auto place = model->fromGlobalTicks (start + item.offset);
        auto copy = ScoreModel::copyNoteRest (*item.noteRest);
        copy->position = place.second;
        model->addObject (firstStaff + (useStaffOffsets ? item.staffOffset : 0), place.first, *copy);
    }
    return true;
}

// SelectSystemPassage (first bar [, last bar]): whole bars of every staff.
ScriptValue SimulatedSelection::selectSystemPassage (CallContext& context, std::vector<ScriptValue>& args)
{
    const juce::String what ("Selection.SelectSystemPassage");
    int first = 0, last = 0;
    if (! context.checkArgumentCount (what, args, 1, 2) || ! ScoreObjectAccess::integerArg (context, what, args[0], first))
        return {};
    last = first;
    if (args.size() > 1 && ! ScoreObjectAccess::integerArg (context, what, args[1], last))
        return {};
    if (first < 1 || last < first || last > model->getBarCount())
    {
        context.fail (what + ": not a passage of the score");
        return {};
    }
    clear (*model);
    auto& s = model->selection;
    s.isPassage = s.isSystemPassage = true;
    s.firstBar = first;
    s.lastBar = last;
    // With no staves, top and bottom are both 0 and the list stays empty; the passage is still
    // valid, since it is about bars.
    s.topStaff = model->staves.empty() ? 0 : 1;
    s.bottomStaff = (int) model->staves.size();
    s.startPosition = 0;
    s.endPosition = model->bars[(size_t) last - 1].length;
    for (int staff = 1; staff <= s.bottomStaff; ++staff)
        s.staves.push_back (staff);
    return {};
}

std::vector<ScriptValue> SimulatedSelection::getIterationValues (CallContext& context, const juce::String& type)
{
    std::vector<ScriptValue> values;
    if (! ScoreObjectAccess::checkOpen (context, *model, "for each in a selection"))
        return values;
    // The host's selection gives its bar objects, of a type when one is named. Staves, bars
    // and notes are none: a script takes a passage's staves and bars from its numbers and the
    // notes from the note-rests.
    if (type == "Staff" || type == "Bar" || type == "Note")
    {
        context.fail ("for each " + type + " in a selection: a selection gives bar objects; "
                      + (type == "Note" ? "walk its NoteRests and their notes" : "use its staff and bar numbers"));
        return values;
    }
    const auto& s = model->selection;
    // The list is complete before the script's loop starts, in order of staff, then bar, then the
    // order within the bar. An object that is both selected and inside the passage appears once.
    // An empty type lets every kind through.
    for (auto& staff : model->staves)
        for (int bar = 1; bar <= (int) staff.bars.size(); ++bar)
            for (auto& object : staff.bars[(size_t) bar - 1].objects)
                if ((object->selected || isInPassage (s, staff.number, bar, object->position))
                    && (type.isEmpty() || SimulatedBarObject::typeOf (*object) == type))
                    values.push_back (ScriptValue::object (std::make_shared<SimulatedBarObject> (model, object)));
    return values;
}

bool SimulatedSelection::isInPassage (const ScoreModel::Selection& s, int staffNumber, int bar, int position)
{
    // The start is included and the end is not. For bars 2 to 3 from 256 to 512, an object in bar
    // 2 at 256 is inside and one in bar 3 at 512 is outside, but one in bar 3 at 0 is inside
    // because the start applies to the first bar only.
    return s.isPassage && std::find (s.staves.begin(), s.staves.end(), staffNumber) != s.staves.end()
           && bar >= s.firstBar && bar <= s.lastBar && (bar > s.firstBar || position >= s.startPosition)
           && (bar < s.lastBar || position < s.endPosition);
}

// Delete ([remove staves]): every object of the passage's staves that starts inside it, or
// every object selected on its own. Removing the staves themselves is not simulated.
ScriptValue SimulatedSelection::deleteContents (CallContext& context, std::vector<ScriptValue>& args)
{
    const juce::String what ("Selection.Delete");
    bool removeStaves = false;
    if (! context.checkArgumentCount (what, args, 0, 1)
        || (args.size() == 1 && ! ScoreObjectAccess::boolArg (context, what, args[0], removeStaves)))
        return {};
    const auto& s = model->selection;
    // The staves of the passage go, with everything on them.
    if (removeStaves)
    {
        if (! s.isPassage || s.isSystemPassage)
        {
            context.fail (what + ": removing staves needs a passage of staves");
            return {};
        }
        // Works on its own sorted copy, from the highest number down, so that taking out a staff
        // cannot shift the numbers of those still to be removed.
        auto staves = s.staves;
        std::sort (staves.rbegin(), staves.rend());
        for (auto staff : staves)
            model->removeStaff (staff);
        SimulatedSelection::clear (*model);
        return {};
    }
    // A system passage takes its bars out of the score (one bar always stays).
    if (s.isSystemPassage)
    {
        // In a score of four bars, deleting bars 1 to 3 passes, as 3 is less than 4, and deleting
        // 1 to 4 is refused.
        if (s.lastBar - s.firstBar + 1 >= model->getBarCount())
        {
            context.fail (what + ": a score keeps at least one bar");
            return {};
        }
        model->removeBars (s.firstBar, s.lastBar);
        return {};
    }

    // Makes `aboutToChange` run once for the whole command, just before the first bar that loses
    // something. A Delete that finds nothing never calls it.
    bool changed = false;
    for (auto& staff : model->staves)
        for (int bar = 1; bar <= (int) staff.bars.size(); ++bar)
        {
            auto& objects = staff.bars[(size_t) bar - 1].objects;
            auto doomed = [&] (const std::shared_ptr<ScoreModel::BarObject>& object) {
                return object->selected || isInPassage (s, staff.number, bar, object->position);
            };
            if (std::none_of (objects.begin(), objects.end(), doomed))
                continue;
            // Erasing from `objects` would pull the list from under a loop that is walking the
            // bar. Bars with nothing to delete were skipped above, so a walk over one of those
            // does no harm.
            if (staff.bars[(size_t) bar - 1].walkers > 0)
            {
                context.fail (what + ": deleting objects of a bar while a for each walks that bar");
                return {};
            }
            if (! changed)
                model->aboutToChange();
            changed = true;
            // The flag is set as well as the entry erased, because others may still hold the
            // object; `storeOrRestore` relies on it to pass over what is gone.
            for (auto& object : objects)
                if (doomed (object))
                    object->deleted = true;
            objects.erase (std::remove_if (objects.begin(), objects.end(), [] (const auto& o) { return o->deleted; }),
                           objects.end());
        }
    return {};
}
} // namespace standin
