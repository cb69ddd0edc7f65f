/*
 * Lets a script read, change and delete one note of the score. The object holds shared pointers to
 * the model, the note-rest and the note, so several script objects for one note see each other's
 * edits. A write arrives in setProperty, which handles the playback values and the red component
 * and passes other names on to setSpellingOrLook. In both, the checks come first, then
 * aboutToChange, then the write, so a refused value leaves the note as it was.
 */
#include "standin/score/SimulatedNote.h"

#include "standin/score/NoteSpelling.h"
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

// False means that the name is unknown, and result is then left untouched. WrittenPitch reads the
// same field as Pitch, and WrittenDiatonicPitch the same as DiatonicPitch, so no transposition is
// applied. ParentNoteRest makes a new wrapper on each read, around the same note-rest.
bool SimulatedNote::getProperty (CallContext&, const juce::String& name, ScriptValue& result)
{
    const auto& n = *note;
    if (name == "Pitch")
        result = ScriptValue::integer (n.pitch);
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
    else if (name == "DiatonicPitch" || name == "WrittenDiatonicPitch")
        result = ScriptValue::integer (n.diatonicPitch);
    else if (name == "WrittenPitch")
        result = ScriptValue::integer (n.pitch);
    else if (name == "Name")
        result = ScriptValue::text (NoteSpelling::name (n));
    else if (name == "Accidental")
        result = ScriptValue::integer (NoteSpelling::accidental (n));
    else if (name == "AccidentalStyle")
        result = ScriptValue::integer (n.accidentalStyle);
    else if (name == "NoteStyle")
        result = ScriptValue::integer (n.noteStyle);
    else if (name == "Hidden")
        result = ScriptValue::boolean (n.hidden);
    else if (name == "Tied")
        result = ScriptValue::boolean (n.tied);
    else if (name == "ColorRed")
        result = ScriptValue::integer (n.colorRed);
    else if (name == "ParentNoteRest")
        result = ScriptValue::object (std::make_shared<SimulatedBarObject> (model, noteRest));
    else
        return false;
    return true;
}

// True means that the name is known, not that the value was stored: a closed score, a value of the
// wrong kind or one out of range also answers true. False is left for names that cannot be written
// here.
bool SimulatedNote::setProperty (CallContext& context, const juce::String& name, const ScriptValue& value)
{
    auto& n = *note;
    // At most one of the two pointers is set, since they test for different names. The one that is
    // set picks both the conversion and the field written at the end.
    int* number = name == "OriginalVelocity" ? &n.originalVelocity
                : name == "OriginalDuration" ? &n.originalDuration
                : name == "OriginalDeltaSr"  ? &n.originalDeltaSr
                : name == "ColorRed"         ? &n.colorRed
                                             : nullptr;
    bool* flag = name == "UseOriginalVelocityForPlayback" ? &n.useOriginalVelocity
               : name == "UseOriginalDurationForPlayback" ? &n.useOriginalDuration
               : name == "UseOriginalDeltaSrForPlayback"  ? &n.useOriginalDeltaSr
                                                          : nullptr;
    if (number == nullptr && flag == nullptr)
        return setSpellingOrLook (context, name, value);
    if (! ScoreObjectAccess::checkOpen (context, *model, "Note." + name))
        return true;
    int newNumber = 0;
    bool newFlag = false;
    if (number != nullptr ? ! ScoreObjectAccess::integerArg (context, "Note." + name, value, newNumber)
                          : ! ScoreObjectAccess::boolArg (context, "Note." + name, value, newFlag))
        return true;
    // The colour is the one number here with a range: 0 and 255 pass, 256 stops the script.
    if (name == "ColorRed" && (newNumber < 0 || newNumber > 255))
    {
        context.fail ("Note.ColorRed: " + juce::String (newNumber) + " is not a colour component");
        return true;
    }
    model->aboutToChange();
    if (number != nullptr)
        *number = newNumber;
    else
        *flag = newFlag;
    return true;
}

// The diatonic pitch respells (the pitch stays). The accidental is read-only, as in the host:
// a script spells a note through its diatonic pitch, or adds it with the pitch it wants.
bool SimulatedNote::setSpellingOrLook (CallContext& context, const juce::String& name, const ScriptValue& value)
{
    auto& n = *note;
    const auto what = "Note." + name;
    int number = 0;
    bool flag = false;
    // Hidden is handled apart because it takes a boolean; the names further down share one integer
    // conversion.
    if (name == "Hidden")
    {
        if (ScoreObjectAccess::checkOpen (context, *model, what) && ScoreObjectAccess::boolArg (context, what, value, flag))
        {
            model->aboutToChange();
            n.hidden = flag;
        }
        return true;
    }
    // These two get a message of their own. Other names that can be read but not written, such as
    // Name or Tied, reach the false below.
    if (name == "Accidental" || name == "Pitch")
    {
        context.fail ("the property " + name + " of a Note object can only be read");
        return true;
    }
    if (name != "DiatonicPitch" && name != "AccidentalStyle" && name != "NoteStyle")
        return false;
    if (! ScoreObjectAccess::checkOpen (context, *model, what) || ! ScoreObjectAccess::integerArg (context, what, value, number))
        return true;
    // NormalAcc, HiddenAcc, CautionaryAcc or BracketedAcc.
    if (name == "AccidentalStyle" && (number < 0 || number > 3))
    {
        context.fail (what + ": " + juce::String (number) + " is not an accidental style");
        return true;
    }
    // A spelling at most a double sharp or flat away from the pitch; another one stops the
    // script (what the host makes of it is not known).
    if (name == "DiatonicPitch" && (number < 0 || number > 80 || std::abs (NoteSpelling::naturalPitch (number) - n.pitch) > 2))
    {
        context.fail (what + ": " + juce::String (number) + " does not spell pitch " + juce::String (n.pitch));
        return true;
    }
    model->aboutToChange();
    // The name test above lets three names through, so the last branch is NoteStyle.
    if (name == "DiatonicPitch")
        n.diatonicPitch = number;
    else if (name == "AccidentalStyle")
        n.accidentalStyle = number;
    else
        n.noteStyle = number;
    return true;
}

bool SimulatedNote::hasMethod (const juce::String& name) const
{
    // A note is no bar object: it cannot be selected or told which passes play it; that is
    // its note-rest's.
    return name == "Delete";
}

// hasMethod admits Delete alone, so the name serves just for the messages.
ScriptValue SimulatedNote::callMethod (CallContext& context, const juce::String& name, std::vector<ScriptValue>& args)
{
    const auto what = "Note." + name;
    if (! context.checkArgumentCount (what, args, 0, 0) || ! ScoreObjectAccess::checkOpen (context, *model, what))
        return {};
    // A script can still hold this object after the note or its note-rest was deleted through
    // another one; the shared pointers keep both readable for this test.
    if (note->deleted || noteRest->deleted)
    {
        context.fail (what + ": the note was deleted");
        return {};
    }
    // The note leaves its note-rest, which stays as a rest when it held no other note.
    auto* bar = model->findBar (noteRest->staffNumber, noteRest->barNumber);
    // Refuses before anything is touched. When findBar gives no bar, there is no walk to protect
    // and the deletion goes on.
    if (bar != nullptr && bar->walkers > 0)
    {
        // As for bar objects: the host's walk over the bar would skip or repeat notes.
        context.fail (what + ": deleting a note of a bar while a for each walks that bar");
        return {};
    }
    model->aboutToChange();
    auto& notes = noteRest->notes;
    // Compares pointers, so another note of equal pitch in the same chord stays.
    notes.erase (std::remove (notes.begin(), notes.end(), note), notes.end());
    // The flag sits in the shared note, so isValid turns false for other script objects of this
    // note too.
    note->deleted = true;
    return {};
}
} // namespace standin
