/*
 * Builds the staves and bars of a simulated score as script objects and keeps, beside each bar,
 * the note-rests and graphics placed in it. Scripts reach these through functions registered on
 * the score, staves, bars and application object; calls by staff and bar number reach the same
 * lists directly. A deleted object stays in its bar's list, and the readers filter it out. The
 * selection is either flags on the objects or a passage, and `execute` acts on the flagged
 * graphics.
 */
#include "standin/score/SimulatedStaffObjects.h"

#include "standin/plugin-language/CallContext.h"
#include "standin/plugin-language/HostApplicationObject.h"
#include "standin/plugin-language/ScriptHost.h"
#include "standin/score/SimulatedBar.h"
#include "standin/score/SimulatedObjectSelection.h"
#include "standin/score/SimulatedScore.h"
#include "standin/score/SimulatedStaff.h"

namespace standin
{
// The registered functions capture `this`, so this object must stay at its address and live for as
// long as a script can reach the score, its staves or its bars.
SimulatedStaffObjects::SimulatedStaffObjects (ScriptHost& h, SimulatedScore& s, int staffCount) : host (h), score (s)
{
    const auto& lengths = score.getBarLengths();
    for (int staffNumber = 1; staffNumber <= staffCount; ++staffNumber)
    {
        auto staff = host.create<SimulatedStaff> (host, staffNumber, lengths);
        const auto staffValue = ScriptValue::object (staff);
        // This reference holds only until the next staff is appended, as growing `bars` can move
        // its elements. The functions registered below therefore capture staff and bar numbers and
        // look the bar up again on each call.
        auto& staffBars = bars.emplace_back();
        for (int barNumber = 1; barNumber <= (int) lengths.size(); ++barNumber)
        {
            auto& target = staffBars.emplace_back();
            // Bar numbers start at 1 and the lengths at index 0, so bar 1 takes `lengths[0]`. The
            // bar also receives its staff as a script value.
            target.object = host.create<SimulatedBar> (barNumber, lengths[(size_t) barNumber - 1], staffValue);
        }
        for (int barNumber = 1; barNumber <= (int) lengths.size(); ++barNumber)
            addBarMethods (staffBars[(size_t) barNumber - 1], staffNumber, barNumber);

        // The same bar object every time, so what a script adds stays in the bar.
        staff->addMethod ("NthBar", 1, 1, [this, staffNumber] (CallContext& context, std::vector<ScriptValue>& args) {
            std::int64_t n = 0;
            if (! context.getInteger ("Staff.NthBar", args[0], n))
                return ScriptValue();
            const auto& staffBars = bars[(size_t) staffNumber - 1];
            // The range is tested while `n` is still a signed 64-bit number, so 0 and negative
            // numbers are refused before the conversion to an index could wrap them.
            if (n < 1 || n > (std::int64_t) staffBars.size())
            {
                context.fail ("Staff.NthBar: there is no bar " + juce::String (n));
                return ScriptValue();
            }
            return ScriptValue::object (staffBars[(size_t) n - 1].object);
        });
        staves.push_back (staff);
    }

    score.addProperty ("StaffCount", [staffCount] (CallContext&) { return ScriptValue::integer (staffCount); });
    score.addMethod ("NthStaff", 1, 1, [this] (CallContext& context, std::vector<ScriptValue>& args) {
        std::int64_t n = 0;
        if (! context.getInteger ("Score.NthStaff", args[0], n))
            return ScriptValue();
        if (n < 1 || n > (std::int64_t) staves.size())
        {
            context.fail ("Score.NthStaff: there is no staff " + juce::String (n));
            return ScriptValue();
        }
        return ScriptValue::object (staves[(size_t) n - 1]);
    });
    // One selection object is made here and handed out at each read of `Selection`. It works on
    // this object's state, so it sees later changes of the selection.
    auto selection = host.create<SimulatedObjectSelection> (*this);
    score.addProperty ("Selection", [selection] (CallContext&) { return ScriptValue::object (selection); });

    addApplicationMethods();
}

SimulatedStaffObjects::Bar& SimulatedStaffObjects::bar (int staffNumber, int barNumber)
{
    // Both numbers count from 1. A number out of range throws `std::out_of_range`; 0 does so too,
    // since it wraps to the largest index.
    return bars.at ((size_t) staffNumber - 1).at ((size_t) barNumber - 1);
}

// Keeps the bar's list sorted by position, with equal positions in order of arrival. With objects
// at 0, 256, 256 and 512, a new one at 256 goes to index 3, before the one at 512.
SimulatedStaffObjects::Object SimulatedStaffObjects::place (int staffNumber, int barNumber, const juce::String& type, int position)
{
    auto& target = bar (staffNumber, barNumber);
    auto object = host.create<SimulatedPlacedObject> (type, ScriptValue::object (target.object), position);

    // After everything already at or before the position.
    auto it = target.objects.begin();
    while (it != target.objects.end() && (*it)->position <= position)
        ++it;
    target.objects.insert (it, object);
    return object;
}

SimulatedStaffObjects::Object SimulatedStaffObjects::addNoteRest (int staffNumber, int barNumber, int position)
{
    return place (staffNumber, barNumber, "NoteRest", position);
}

SimulatedStaffObjects::Object SimulatedStaffObjects::addGraphic (int staffNumber, int barNumber, int position,
                                                                 const juce::String& fileText)
{
    auto graphic = place (staffNumber, barNumber, "Graphic", position);
    graphic->fileText = fileText;
    return graphic;
}

// Indexes into this list are the ones scripts use, so they shift after a deletion: once object 0
// is deleted, the former object 1 is found at 0.
std::vector<SimulatedStaffObjects::Object> SimulatedStaffObjects::liveObjects (const Bar& target) const
{
    std::vector<Object> live;
    for (const auto& object : target.objects)
        if (! object->deleted)
            live.push_back (object);
    return live;
}

std::vector<SimulatedStaffObjects::Object> SimulatedStaffObjects::getGraphics (int staffNumber, int barNumber) const
{
    std::vector<Object> graphics;
    for (const auto& object : liveObjects (bars.at ((size_t) staffNumber - 1).at ((size_t) barNumber - 1)))
        if (object->getTypeName() == "Graphic")
            graphics.push_back (object);
    return graphics;
}

// Clearing first keeps the selection to this one object and also ends a passage.
void SimulatedStaffObjects::select (const Object& object)
{
    clearSelection();
    object->selected = true;
}

// A passage sets no flag on the objects inside it, so `getSelectedObjects` returns nothing while
// it is the selection.
void SimulatedStaffObjects::selectPassage (int firstBar, int topStaff, int startPosition)
{
    clearSelection();
    passage = { true, firstBar, topStaff, startPosition };
}

void SimulatedStaffObjects::clearSelection()
{
    // Only the flag is reset; the other passage fields keep their old values and mean nothing
    // until `on` is true again.
    passage.on = false;
    for (auto& staffBars : bars)
        for (auto& target : staffBars)
            for (auto& object : target.objects)
                object->selected = false;
}

// An object that was deleted while selected is left out, although its flag is still set.
std::vector<SimulatedStaffObjects::Object> SimulatedStaffObjects::getSelectedObjects (const juce::String& type) const
{
    std::vector<Object> selected;
    for (const auto& staffBars : bars)
        for (const auto& target : staffBars)
            for (const auto& object : liveObjects (target))
                if (object->selected && (type.isEmpty() || object->getTypeName() == type))
                    selected.push_back (object);
    return selected;
}

void SimulatedStaffObjects::addBarMethods (Bar& target, int staffNumber, int barNumber)
{
    target.object->addProperty ("BarObjectCount", [this, staffNumber, barNumber] (CallContext&) {
        return ScriptValue::integer ((std::int64_t) liveObjects (bar (staffNumber, barNumber)).size());
    });

    // Counted from 0.
    target.object->addMethod ("NthBarObject", 1, 1, [this, staffNumber, barNumber] (CallContext& context, std::vector<ScriptValue>& args) {
        std::int64_t n = 0;
        if (! context.getInteger ("Bar.NthBarObject", args[0], n))
            return ScriptValue();
        // The range check and the access use the same copy of the list, so the index stays valid
        // between them.
        const auto live = liveObjects (bar (staffNumber, barNumber));
        if (n < 0 || n >= (std::int64_t) live.size())
        {
            context.fail ("Bar.NthBarObject: there is no object " + juce::String (n));
            return ScriptValue();
        }
        return ScriptValue::object (live[(size_t) n]);
    });

    // AddGraphic(file, pos[, below[, dx[, dy[, sizeRatio]]]]): reads the file now; False for a
    // missing file or one that is not SVG text.
    target.object->addMethod ("AddGraphic", 2, 6, [this, staffNumber, barNumber] (CallContext& context, std::vector<ScriptValue>& args) {
        // The arguments are all converted before the graphic is placed, so a call that fails on
        // one of them leaves the bar unchanged.
        const juce::String what ("Bar.AddGraphic");
        std::int64_t position = 0;
        if (! context.getInteger (what, args[1], position))
            return ScriptValue();

        bool below = false;
        // Defaults for dx, dy and the size ratio. Argument 3 goes to `numbers[0]` and argument 5
        // to `numbers[2]`; the limit of 6 arguments given to `addMethod` keeps the index inside
        // this array.
        ScriptValue numbers[3] { ScriptValue::integer (0), ScriptValue::integer (0), ScriptValue::integer (1) };
        if (args.size() > 2 && ! context.getCondition (what, args[2], below))
            return ScriptValue();
        for (size_t i = 3; i < args.size(); ++i)
            if (! context.getNumber (what, args[i], numbers[i - 3]))
                return ScriptValue();

        juce::File file;
        if (! host.getApplication().resolvePath (context, what, args[0], file))
            return ScriptValue();
        // A missing file gives empty text, which fails the test below just as a file without an
        // svg tag does, so both return False rather than a script error.
        const auto text = file.existsAsFile() ? file.loadFileAsString() : juce::String();
        if (! text.contains ("<svg"))
            return ScriptValue::boolean (false);

        auto graphic = addGraphic (staffNumber, barNumber, (int) position, text);
        graphic->below = below;
        graphic->dx = numbers[0].getNumber();
        graphic->dy = numbers[1].getNumber();
        graphic->scale = numbers[2].getNumber();
        return ScriptValue::boolean (true);
    });
}

void SimulatedStaffObjects::execute (const juce::String& command)
{
    // Recorded before it is interpreted, so commands with no effect here are listed too.
    commands.add (command);
    const auto turn = command == "graphic_rotate_270" ? 270 : command == "graphic_rotate_90" ? 90 : 0;
    if (turn != 0)
        for (auto& graphic : getSelectedObjects ("Graphic"))
            graphic->rotation = (graphic->rotation + turn) % 360;
}

void SimulatedStaffObjects::addApplicationMethods()
{
    auto& application = host.getApplication();
    application.addMethod ("Execute", 1, 1, [this] (CallContext& context, std::vector<ScriptValue>& args) {
        juce::String command;
        if (! context.getText ("Sibelius.Execute", args[0], command))
            return ScriptValue();
        execute (command);
        return ScriptValue::boolean (true);
    });

    // The methods below take a copy of this function, because they run after this one has
    // returned. The captured reference names the host's application object, not a local.
    const auto folderOf = [&application] (CallContext& context, const juce::String& what, const ScriptValue& path,
                                          juce::File& folder) { return application.resolvePath (context, what, path, folder); };

    application.addMethod ("FolderExists", 1, 1, [folderOf] (CallContext& context, std::vector<ScriptValue>& args) {
        juce::File folder;
        if (! folderOf (context, "Sibelius.FolderExists", args[0], folder))
            return ScriptValue();
        return ScriptValue::boolean (folder.isDirectory());
    });

    // The new folder (its `Name` is the path), or null when it cannot be made.
    application.addMethod ("CreateFolder", 1, 1, [this, folderOf] (CallContext& context, std::vector<ScriptValue>& args) {
        juce::File folder;
        if (! folderOf (context, "Sibelius.CreateFolder", args[0], folder))
            return ScriptValue();
        // A folder that exists already counts as made, since `createDirectory` succeeds for it.
        if (! folder.createDirectory().wasOk() || ! folder.isDirectory())
            return ScriptValue();
        auto result = host.create<NativeObject> ("Folder");
        const auto name = folder.getFullPathName();
        result->addProperty ("Name", [name] (CallContext&) { return ScriptValue::text (name); });
        return ScriptValue::object (result);
    });
}
} // namespace standin
