#include "standin/score/SimulatedBarObject.h"

#include "standin/score/NoteSpelling.h"
#include "standin/score/ScoreObjectAccess.h"
#include "standin/score/SimulatedBar.h"
#include "standin/score/SimulatedNote.h"
#include "standin/score/SimulatedTuplet.h"

#include <algorithm>
#include <cmath>

namespace standin
{
SimulatedBarObject::SimulatedBarObject (std::shared_ptr<ScoreModel> m, std::shared_ptr<ScoreModel::BarObject> o)
    : model (std::move (m)), object (std::move (o))
{
}

juce::String SimulatedBarObject::typeOf (const ScoreModel::BarObject& object)
{
    switch (object.kind)
    {
        case ScoreModel::Kind::noteRest:    return "NoteRest";
        case ScoreModel::Kind::text:        return object.staffNumber == 0 ? "SystemTextItem" : "Text";
        case ScoreModel::Kind::chordSymbol: return "GuitarFrame";
        case ScoreModel::Kind::graphic:     return "Graphic";
        case ScoreModel::Kind::keySignature: return "KeySignature";
        case ScoreModel::Kind::line:        break;
    }
    const auto& style = object.styleId;
    if (style.startsWith ("line.system.tempo"))
        return "RitardLine";
    if (style.contains ("crescendo"))
        return "CrescendoLine";
    if (style.contains ("diminuendo"))
        return "DiminuendoLine";
    if (style.contains ("pedal"))
        return "PedalLine";
    return "Line";
}

ScriptValue SimulatedBarObject::number (double value)
{
    if (std::abs (value - std::round (value)) < 1e-9)
        return ScriptValue::integer ((std::int64_t) std::round (value));
    return ScriptValue::real (value);
}

bool SimulatedBarObject::check (CallContext& context, const juce::String& what) const
{
    if (! ScoreObjectAccess::checkOpen (context, *model, what))
        return false;
    if (! object->deleted)
        return true;
    context.fail (what + ": the object was deleted");
    return false;
}

ScriptValue SimulatedBarObject::noteValue (size_t index) const
{
    return ScriptValue::object (std::make_shared<SimulatedNote> (model, object, object->notes[index]));
}

bool SimulatedBarObject::getProperty (CallContext& context, const juce::String& name, ScriptValue& result)
{
    const auto& o = *object;
    const auto isNoteRest = o.kind == ScoreModel::Kind::noteRest;
    const auto isText = o.kind == ScoreModel::Kind::text;
    const auto isLine = o.kind == ScoreModel::Kind::line;

    if (name == "Position")
        result = ScriptValue::integer (o.position);
    else if (name == "Type")
        result = ScriptValue::text (typeOf (o));
    else if (name == "VoiceNumber")
        result = ScriptValue::integer (o.voice);
    else if (name == "Dy")
        result = number (o.dy);
    else if (o.kind == ScoreModel::Kind::graphic && name == "Dx")
        result = number (o.dx);
    else if (name == "Hidden")
        result = ScriptValue::boolean (o.hidden);
    else if (name == "Selected")
        result = ScriptValue::boolean (o.selected);
    else if (name == "IsALine")
        result = ScriptValue::boolean (isLine);
    else if (name == "UsesMagneticLayout")
        result = ScriptValue::text (o.magneticLayout);
    else if (name == "ParentBar")
    {
        if (! check (context, "ParentBar"))
            return true;
        result = ScriptValue::object (std::make_shared<SimulatedBar> (model, o.staffNumber, o.barNumber));
    }
    else if (name == "CurrentTempo")
        result = number (model->getTempoAt (model->toGlobalTicks (o.barNumber, o.position)));
    else if (name == "Time")
        result = ScriptValue::integer ((std::int64_t) std::round (model->getTimeMillisAt (model->toGlobalTicks (o.barNumber, o.position))));
    else if ((isNoteRest || isLine) && name == "Duration")
        result = ScriptValue::integer (o.duration);
    else if (isNoteRest && name == "NoteCount")
        result = ScriptValue::integer ((std::int64_t) o.notes.size());
    else if (isNoteRest && name == "ParentTupletIfAny")
        result = o.tuplet == nullptr ? ScriptValue() : ScriptValue::object (std::make_shared<SimulatedTuplet> (o.tuplet));
    else if (isText && name == "Text")
        result = ScriptValue::text (ScoreModel::plainText (o.text));
    else if (isText && name == "TextWithFormattingAsString")
        result = ScriptValue::text (o.text);
    else if ((isText || isLine) && name == "StyleId")
        result = ScriptValue::text (o.styleId);
    else if (isLine && name == "StyleAsText")
        result = ScriptValue::text (o.styleName);
    else if (isLine && (name == "EndBarNumber" || name == "EndPosition"))
    {
        const auto end = model->fromGlobalTicks (model->toGlobalTicks (o.barNumber, o.position) + o.duration);
        result = ScriptValue::integer (name == "EndBarNumber" ? end.first : end.second);
    }
    else if (o.kind == ScoreModel::Kind::chordSymbol && name == "ChordNameAsPlainText")
        result = ScriptValue::text (o.text);
    else if (o.kind == ScoreModel::Kind::keySignature && name == "Sharps")
        result = ScriptValue::integer (o.sharps);
    else if (o.kind == ScoreModel::Kind::keySignature && name == "Major")
        result = ScriptValue::boolean (o.major);
    else if (o.kind == ScoreModel::Kind::keySignature && name == "AsText")
        result = ScriptValue::text (NoteSpelling::keyText (o.sharps, o.major));
    else if (o.kind == ScoreModel::Kind::keySignature && name == "IsOneStaffOnly")
        result = ScriptValue::boolean (o.oneStaffOnly);
    else
        return false;
    return true;
}

bool SimulatedBarObject::setProperty (CallContext& context, const juce::String& name, const ScriptValue& value)
{
    auto& o = *object;
    int number = 0;
    bool flag = false;
    if (name == "Dy")
    {
        if (check (context, "Dy") && ScoreObjectAccess::integerArg (context, "Dy", value, number))
        {
            model->aboutToChange();
            o.dy = number;
        }
    }
    else if (name == "Hidden")
    {
        if (check (context, "Hidden") && ScoreObjectAccess::boolArg (context, "Hidden", value, flag))
        {
            model->aboutToChange();
            o.hidden = flag;
        }
    }
    else if (name == "UsesMagneticLayout")
    {
        juce::String text;
        if (check (context, "UsesMagneticLayout") && context.getText ("UsesMagneticLayout", value, text))
        {
            model->aboutToChange();
            o.magneticLayout = text;
        }
    }
    else
        return false;
    return true;
}

bool SimulatedBarObject::hasMethod (const juce::String& name) const
{
    return name == "Delete" || name == "Select" || name == "Deselect" || name == "SetPlayedOnNthPass"
           || name == "PlayedOnNthPass" || name == "ShowInParts"
           || (object->kind == ScoreModel::Kind::noteRest && name == "Transpose");
}

// Transpose (degree, interval type, keep double accidentals [, transpose keys]): every note
// moves; the last argument is taken and has nothing to do here. An unknown type code stops
// the script, as the host's result for one cannot be known.
ScriptValue SimulatedBarObject::transpose (CallContext& context, std::vector<ScriptValue>& args)
{
    const juce::String what ("NoteRest.Transpose");
    int degree = 0, typeCode = 0;
    bool keepDouble = false, keys = false;
    if (! context.checkArgumentCount (what, args, 3, 4) || ! check (context, what)
        || ! ScoreObjectAccess::integerArg (context, what, args[0], degree)
        || ! ScoreObjectAccess::integerArg (context, what, args[1], typeCode)
        || ! ScoreObjectAccess::boolArg (context, what, args[2], keepDouble)
        || (args.size() > 3 && ! ScoreObjectAccess::boolArg (context, what, args[3], keys)))
        return {};
    model->aboutToChange();
    for (auto& note : object->notes)
        if (! NoteSpelling::transpose (*note, degree, typeCode, keepDouble))
        {
            context.fail (what + ": " + juce::String (typeCode) + " is no interval type for degree " + juce::String (degree));
            return {};
        }
    return ScriptValue::boolean (true);
}

ScriptValue SimulatedBarObject::callMethod (CallContext& context, const juce::String& name, std::vector<ScriptValue>& args)
{
    if (name == "Transpose")
        return transpose (context, args);

    const auto what = typeOf (*object) + "." + name;
    const int count = name == "SetPlayedOnNthPass" ? 2 : name == "PlayedOnNthPass" ? 1 : 0;
    if (! context.checkArgumentCount (what, args, count, count) || ! check (context, what))
        return {};

    if (name == "Delete")
    {
        auto* bar = model->findBar (object->staffNumber, object->barNumber);
        if (bar != nullptr && bar->walkers > 0)
        {
            // The host's iteration would skip or repeat objects; the stand-in stops instead.
            context.fail (what + ": deleting an object of a bar while a for each walks that bar");
            return {};
        }
        model->aboutToChange();
        if (bar != nullptr)
            bar->objects.erase (std::remove (bar->objects.begin(), bar->objects.end(), object), bar->objects.end());
        object->deleted = true;
        return {};
    }
    if (name == "Select" || name == "Deselect")
    {
        object->selected = name == "Select";
        return {};
    }
    if (name == "ShowInParts")
    {
        if (! model->dynamicPart)
        {
            context.fail (what + ": the score is not a dynamic part");
            return {};
        }
        model->aboutToChange();
        object->shownInParts = true;
        return {};
    }

    int pass = 0;
    if (! ScoreObjectAccess::integerArg (context, what, args[0], pass))
        return {};
    if (pass < 1 || pass > 8)
    {
        context.fail (what + ": there is no pass " + juce::String (pass));
        return {};
    }
    if (name == "PlayedOnNthPass")
        return ScriptValue::boolean (object->passes[(size_t) pass - 1]);

    bool play = false;
    if (! ScoreObjectAccess::boolArg (context, what, args[1], play))
        return {};
    model->aboutToChange();
    object->passes[(size_t) pass - 1] = play;
    return {};
}

ScriptValue SimulatedBarObject::getElement (CallContext& context, const ScriptValue& index)
{
    int i = 0;
    if (! ScoreObjectAccess::integerArg (context, "NoteRest[]", index, i))
        return {};
    if (i < 0 || i >= (int) object->notes.size())
    {
        context.fail ("NoteRest[" + juce::String (i) + "]: the note-rest has " + juce::String ((int) object->notes.size()) + " notes");
        return {};
    }
    return noteValue ((size_t) i);
}

std::vector<ScriptValue> SimulatedBarObject::getIterationValues (CallContext&, const juce::String& type)
{
    std::vector<ScriptValue> values;
    if (type.isEmpty() || type == "Note")
        for (size_t i = 0; i < object->notes.size(); ++i)
            values.push_back (noteValue (i));
    return values;
}
} // namespace standin
