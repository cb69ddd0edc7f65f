#include "standin/score/SimulatedNote.h"

#include "standin/score/ScoreObjectAccess.h"
#include "standin/score/SimulatedBarObject.h"

#include <algorithm>
#include <cstdlib>

namespace standin
{
SimulatedNote::SimulatedNote (std::shared_ptr<ScoreModel> m, std::shared_ptr<ScoreModel::BarObject> nr,
                              std::shared_ptr<ScoreModel::Note> n)
    : model (std::move (m)), noteRest (std::move (nr)), note (std::move (n))
{
}

bool SimulatedNote::getProperty (CallContext&, const juce::String& name, ScriptValue& result)
{
    const auto& n = *note;
    if (name == "Pitch")
        result = ScriptValue::integer (n.pitch);
    else if (name == "DiatonicPitch")
        result = ScriptValue::integer (n.diatonicPitch.value_or (sharpSpelling (n.pitch)));
    else if (name == "OriginalVelocity")
        result = ScriptValue::integer (n.originalVelocity);
    else if (name == "OriginalDuration")
        result = ScriptValue::integer (n.originalDuration);
    else if (name == "OriginalDeltaSr")
        result = ScriptValue::integer (n.originalDeltaSr);
    else if (name == "UseOriginalVelocityForPlayback")
        result = ScriptValue::boolean (n.useOriginalVelocity);
    else if (name == "UseOriginalDurationForPlayback")
        result = ScriptValue::boolean (n.useOriginalDuration);
    else if (name == "UseOriginalDeltaSrForPlayback")
        result = ScriptValue::boolean (n.useOriginalDeltaSr);
    else if (name == "Selected")
        result = ScriptValue::boolean (n.selected);
    else if (name == "Tied")
        result = ScriptValue::boolean (n.tied);
    else if (name == "ParentNoteRest")
        result = ScriptValue::object (std::make_shared<SimulatedBarObject> (model, noteRest));
    else
        return false;
    return true;
}

int SimulatedNote::sharpSpelling (int pitch)
{
    static constexpr int steps[] { 0, 0, 1, 1, 2, 3, 3, 4, 4, 5, 5, 6 };
    return pitch / 12 * 7 + steps[pitch % 12];
}

int SimulatedNote::naturalPitch (int diatonicPitch)
{
    static constexpr int semitones[] { 0, 2, 4, 5, 7, 9, 11 };
    return diatonicPitch / 7 * 12 + semitones[diatonicPitch % 7];
}

bool SimulatedNote::hasMethod (const juce::String& name) const
{
    return name == "Delete" || name == "Select" || name == "Deselect";
}

ScriptValue SimulatedNote::callMethod (CallContext& context, const juce::String& name, std::vector<ScriptValue>& args)
{
    const auto what = "Note." + name;
    if (! context.checkArgumentCount (what, args, 0, 0) || ! ScoreObjectAccess::checkOpen (context, *model, what))
        return {};
    if (note->deleted || noteRest->deleted)
    {
        context.fail (what + ": the note was deleted");
        return {};
    }
    if (name != "Delete")
    {
        note->selected = name == "Select";
        return {};
    }
    // Delete: the note leaves its note-rest, which stays as a rest when it held no other note.
    auto* bar = model->findBar (noteRest->staffNumber, noteRest->barNumber);
    if (bar != nullptr && bar->walkers > 0)
    {
        // As for bar objects: the host's walk over the bar would skip or repeat notes.
        context.fail (what + ": deleting a note of a bar while a for each walks that bar");
        return {};
    }
    model->aboutToChange();
    auto& notes = noteRest->notes;
    notes.erase (std::remove (notes.begin(), notes.end(), note), notes.end());
    note->deleted = true;
    return {};
}

bool SimulatedNote::setProperty (CallContext& context, const juce::String& name, const ScriptValue& value)
{
    auto& n = *note;
    if (name == "DiatonicPitch")
    {
        // A spelling at most a double sharp or flat away from the pitch; another one stops the
        // script (what the host makes of it is not known).
        int diatonic = 0;
        if (! ScoreObjectAccess::checkOpen (context, *model, "Note.DiatonicPitch")
            || ! ScoreObjectAccess::integerArg (context, "Note.DiatonicPitch", value, diatonic))
            return true;
        if (diatonic < 0 || diatonic > 80 || std::abs (naturalPitch (diatonic) - n.pitch) > 2)
        {
            context.fail ("Note.DiatonicPitch: " + juce::String (diatonic) + " does not spell pitch " + juce::String (n.pitch));
            return true;
        }
        model->aboutToChange();
        n.diatonicPitch = diatonic;
        return true;
    }
    int* number = name == "OriginalVelocity" ? &n.originalVelocity
                : name == "OriginalDuration" ? &n.originalDuration
                : name == "OriginalDeltaSr"  ? &n.originalDeltaSr
                                             : nullptr;
    bool* flag = name == "UseOriginalVelocityForPlayback" ? &n.useOriginalVelocity
               : name == "UseOriginalDurationForPlayback" ? &n.useOriginalDuration
               : name == "UseOriginalDeltaSrForPlayback"  ? &n.useOriginalDeltaSr
                                                          : nullptr;
    if (number == nullptr && flag == nullptr)
        return false;
    if (! ScoreObjectAccess::checkOpen (context, *model, "Note." + name))
        return true;
    int newNumber = 0;
    bool newFlag = false;
    if (number != nullptr ? ! ScoreObjectAccess::integerArg (context, "Note." + name, value, newNumber)
                          : ! ScoreObjectAccess::boolArg (context, "Note." + name, value, newFlag))
        return true;
    model->aboutToChange();
    if (number != nullptr)
        *number = newNumber;
    else
        *flag = newFlag;
    return true;
}
} // namespace standin
