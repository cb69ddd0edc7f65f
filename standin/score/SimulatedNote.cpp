#include "standin/score/SimulatedNote.h"

#include "standin/score/NoteSpelling.h"
#include "standin/score/ScoreObjectAccess.h"
#include "standin/score/SimulatedBarObject.h"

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
    else if (name == "DiatonicPitch")
        result = ScriptValue::integer (n.diatonicPitch);
    else if (name == "Name")
        result = ScriptValue::text (NoteSpelling::name (n));
    else if (name == "Accidental")
        result = ScriptValue::integer (NoteSpelling::accidental (n));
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

bool SimulatedNote::setProperty (CallContext& context, const juce::String& name, const ScriptValue& value)
{
    auto& n = *note;
    int* number = name == "OriginalVelocity" ? &n.originalVelocity
                : name == "OriginalDuration" ? &n.originalDuration
                : name == "OriginalDeltaSr"  ? &n.originalDeltaSr
                : name == "DiatonicPitch"    ? &n.diatonicPitch
                : name == "ColorRed"         ? &n.colorRed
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
    if (name == "ColorRed" && (newNumber < 0 || newNumber > 255))
    {
        context.fail ("Note.ColorRed: " + juce::String (newNumber) + " is not a colour component");
        return true;
    }
    // A new diatonic pitch respells the note: the sounding pitch stays.
    if (name == "DiatonicPitch" && std::abs (n.pitch - NoteSpelling::naturalPitch (newNumber)) > 2)
    {
        context.fail ("Note.DiatonicPitch: " + juce::String (newNumber) + " cannot spell pitch " + juce::String (n.pitch));
        return true;
    }
    model->aboutToChange();
    if (number != nullptr)
        *number = newNumber;
    else
        *flag = newFlag;
    return true;
}
} // namespace standin
