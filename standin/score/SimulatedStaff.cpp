/*
 * Presents one staff of a score, or the system staff, to scripts. It holds the shared model and a
 * staff number, where 0 means the system staff, and looks the staff up again when its data is
 * needed, so a closed score or a removed staff stops the script instead of leaving a dangling
 * pointer. Property writes are checked in full before the model is told of a change. Key
 * signatures, time signatures, sound information and instrument types may be handed out as small
 * objects holding values taken at the time of the call.
 */
#include "standin/score/SimulatedStaff.h"

#include "standin/plugin-language/NativeObject.h"
#include "standin/score/NoteSpelling.h"
#include "standin/score/ScoreObjectAccess.h"
#include "standin/score/SimulatedBar.h"
#include "standin/score/SimulatedBarObject.h"

namespace standin
{
SimulatedStaff::SimulatedStaff (std::shared_ptr<ScoreModel> m, int staff) : model (std::move (m)), staffNumber (staff) {}

// Reports the failure itself, so callers only have to return on null. The pointer is fetched for
// each call and not kept, since the number is the lasting reference.
ScoreModel::Staff* SimulatedStaff::findStaff (CallContext& context, const juce::String& what) const
{
    if (! ScoreObjectAccess::checkOpen (context, *model, what))
        return nullptr;
    auto* staff = model->findStaff (staffNumber);
    if (staff == nullptr)
        context.fail (what + ": the staff no longer exists");
    return staff;
}

// The staff number, the system staff test and the bar count are answered without looking the staff
// up. For the rest, a missing staff still returns true: the name is known and the error is already
// reported, and false would mean that there is no such property.
bool SimulatedStaff::getProperty (CallContext& context, const juce::String& name, ScriptValue& result)
{
    if (name == "StaffNum")
        result = ScriptValue::integer (staffNumber);
    else if (name == "IsSystemStaff")
        result = ScriptValue::boolean (staffNumber == 0);
    else if (name == "BarCount")
        result = ScriptValue::integer (model->getBarCount());
    else if (name == "NumStavesInSameInstrument")
    {
        if (findStaff (context, "Stave." + name) != nullptr)
            result = ScriptValue::integer (model->countInstrumentStaves (staffNumber));
    }
    else if (name == "InitialKeySignature")
        result = initialKeySignature (context);
    else if (name == "InitialInstrumentType")
        result = initialInstrumentType (context);
    else if (name == "FullInstrumentName" || name == "ShortInstrumentName" || name == "InitialStyleId"
             || name == "Solo" || name == "MuteMode" || name == "InitialClefStyleId")
    {
        auto* staff = findStaff (context, "Stave." + name);
        if (staff == nullptr)
            return true;
        if (name == "FullInstrumentName")
            result = ScriptValue::text (staff->fullName);
        else if (name == "ShortInstrumentName")
            result = ScriptValue::text (staff->shortName);
        else if (name == "InitialStyleId")
            result = ScriptValue::text (staff->styleId);
        else if (name == "Solo")
            result = ScriptValue::boolean (staff->solo);
        else if (name == "InitialClefStyleId")
            result = ScriptValue::text (staff->clefStyleId);
        else
            result = ScriptValue::integer (staff->muteMode);
    }
    else
        return false;
    return true;
}

// The key signature in force at the start of the staff: its own one at bar 1, position 0, else
// the system staff's, else the score's initial key (as an object that is in no bar).
ScriptValue SimulatedStaff::initialKeySignature (CallContext& context)
{
    if (findStaff (context, "Stave.InitialKeySignature") == nullptr)
        return {};
    // The order of the two numbers sets the precedence, as the first match returns. For the system
    // staff both are 0 and the second pass simply finds nothing again. If there is no bar 1, the
    // score's initial key is used.
    for (int number : { staffNumber, 0 })
        if (auto* bar = model->findBar (number, 1))
            for (auto& object : bar->objects)
                if (object->kind == ScoreModel::Kind::keySignature && object->position == 0)
                    return ScriptValue::object (std::make_shared<SimulatedBarObject> (model, object));
    return keySignatureObject (model->initialSharps, model->initialMajor);
}

// The getters capture the values themselves, so this object keeps the key it was made with and
// needs no model. A signature found in a bar is instead wrapped around the model's own object.
ScriptValue SimulatedStaff::keySignatureObject (int sharps, bool major)
{
    auto key = std::make_shared<NativeObject> ("KeySignature");
    key->addProperty ("Sharps", [sharps] (CallContext&) { return ScriptValue::integer (sharps); });
    key->addProperty ("Major", [major] (CallContext&) { return ScriptValue::boolean (major); });
    key->addProperty ("AsText", [sharps, major] (CallContext&) { return ScriptValue::text (NoteSpelling::keyText (sharps, major)); });
    return ScriptValue::object (key);
}

bool SimulatedStaff::setProperty (CallContext& context, const juce::String& name, const ScriptValue& value)
{
    const auto what = "Stave." + name;
    if (name != "FullInstrumentName" && name != "ShortInstrumentName" && name != "Solo" && name != "MuteMode")
        return false;
    // The system staff is turned away before the lookup, because it would be found there like any
    // other staff.
    auto* staff = staffNumber == 0 ? nullptr : findStaff (context, what);
    if (staff == nullptr)
    {
        if (staffNumber == 0)
            context.fail (what + ": the system staff has no such property");
        return true;
    }
    // The new value is first read into these locals. A value of the wrong type or a mode outside 0
    // to 2 then returns before `aboutToChange`, and the staff stays as it was.
    juce::String text;
    bool flag = false;
    int mode = 0;
    if (name == "FullInstrumentName" || name == "ShortInstrumentName")
    {
        if (! context.getText (what, value, text))
            return true;
    }
    else if (name == "Solo")
    {
        if (! ScoreObjectAccess::boolArg (context, what, value, flag))
            return true;
    }
    else
    {
        if (! ScoreObjectAccess::integerArg (context, what, value, mode))
            return true;
        if (mode < 0 || mode > 2)
        {
            context.fail (what + ": " + juce::String (mode) + " is not a mute mode");
            return true;
        }
    }
    model->aboutToChange();
    if (name == "FullInstrumentName")
        staff->fullName = text;
    else if (name == "ShortInstrumentName")
        staff->shortName = text;
    else if (name == "Solo")
        staff->solo = flag;
    else
        staff->muteMode = mode;
    return true;
}

// Keep this in step with `callMethod`, where a name without its own branch ends up in the code for
// SoundInfoAtPosition.
bool SimulatedStaff::hasMethod (const juce::String& name) const
{
    return name == "NthBar" || name == "SoundInfoAtPosition" || name == "CurrentTimeSignature"
           || name == "ResetSpaceAroundStaff";
}

ScriptValue SimulatedStaff::callMethod (CallContext& context, const juce::String& name, std::vector<ScriptValue>& args)
{
    const auto what = "Stave." + name;
    // Handled before the shared checks because it takes four arguments and its first one is not a
    // bar number.
    if (name == "ResetSpaceAroundStaff")
        return resetSpaceAroundStaff (context, args);
    const int count = name == "SoundInfoAtPosition" ? 2 : 1;
    int bar = 0;
    if (! context.checkArgumentCount (what, args, count, count) || findStaff (context, what) == nullptr
        || ! ScoreObjectAccess::integerArg (context, what, args[0], bar))
        return {};
    // Bars count from 1. The check also protects the lookup of `bar - 1` in the model's bars
    // further down.
    if (bar < 1 || bar > model->getBarCount())
    {
        context.fail (what + ": there is no bar " + juce::String (bar));
        return {};
    }

    if (name == "NthBar")
        return ScriptValue::object (std::make_shared<SimulatedBar> (model, staffNumber, bar));

    if (name == "CurrentTimeSignature")
    {
        if (staffNumber != 0)
        {
            context.fail (what + ": only the system staff has time signatures");
            return {};
        }
        const auto& info = model->bars[(size_t) bar - 1];
        auto signature = std::make_shared<NativeObject> ("TimeSignature");
        // Numerator and denominator are captured as numbers, so the object does not depend on the
        // bar staying in the score.
        signature->addProperty ("Numerator", [n = info.numerator] (CallContext&) { return ScriptValue::integer (n); });
        signature->addProperty ("Denominator", [d = info.denominator] (CallContext&) { return ScriptValue::integer (d); });
        return ScriptValue::object (signature);
    }

    // SoundInfoAtPosition (bar, position): the sound set in use there.
    int position = 0;
    if (! ScoreObjectAccess::integerArg (context, what, args[1], position))
        return {};
    juce::String soundSet;
    // The last change at or before the place wins, which relies on the list being in score order.
    // With changes at bar 1, position 0 and bar 3, position 512, a query for bar 3 gives the first
    // at position 256 and the second at 512. Before the first change the name is empty.
    for (auto& change : model->findStaff (staffNumber)->soundSets)
        if (change.bar < bar || (change.bar == bar && change.position <= position))
            soundSet = change.name;
    auto info = std::make_shared<NativeObject> ("SoundInfo");
    info->addProperty ("SoundSetName", [soundSet] (CallContext&) { return ScriptValue::text (soundSet); });
    return ScriptValue::object (info);
}

// ResetSpaceAroundStaff (above, below, first bar, last bar): the spacing is the host's layout,
// so the call is only recorded.
ScriptValue SimulatedStaff::resetSpaceAroundStaff (CallContext& context, std::vector<ScriptValue>& args)
{
    const juce::String what ("Stave.ResetSpaceAroundStaff");
    bool above = false, below = false;
    int first = 0, last = 0;
    // The count is checked first, so `args[0]` to `args[3]` exist when they are read; a wrong
    // count and a missing staff both end as null.
    auto* staff = context.checkArgumentCount (what, args, 4, 4) ? findStaff (context, what) : nullptr;
    if (staff == nullptr || ! ScoreObjectAccess::boolArg (context, what, args[0], above)
        || ! ScoreObjectAccess::boolArg (context, what, args[1], below)
        || ! ScoreObjectAccess::integerArg (context, what, args[2], first)
        || ! ScoreObjectAccess::integerArg (context, what, args[3], last))
        return {};
    // Each call adds one line of text to the staff, for example "true,false,1,4" for above only,
    // bars 1 to 4. Calls add up, and earlier ones are not replaced.
    staff->spaceResets.add (juce::String (above ? "true" : "false") + "," + (below ? "true" : "false") + ","
                            + juce::String (first) + "," + juce::String (last));
    return {};
}

// The instrument type at the start of the staff: its style id and its category, 1 (percussion)
// for the percussion and drum-kit style ids, 0 for every other.
ScriptValue SimulatedStaff::initialInstrumentType (CallContext& context)
{
    auto* staff = findStaff (context, "Stave.InitialInstrumentType");
    if (staff == nullptr)
        return {};
    return instrumentType (*staff);
}

// Percussion and drum kits have neither key signature nor tuning; every instrument is written
// at concert pitch (no diatonic transposition).
ScriptValue SimulatedStaff::instrumentType (const ScoreModel::Staff& staff)
{
    // The style id is copied so that the getters do not refer to the staff after it has gone. Only
    // the beginning is compared, so any longer id starting with one of the two prefixes is also
    // category 1, and `HasKeySignatureOrTuning` follows from that category.
    const auto styleId = staff.styleId;
    const int category = styleId.startsWith ("instrument.percussion") || styleId.startsWith ("instrument.drums") ? 1 : 0;
    auto type = std::make_shared<NativeObject> ("InstrumentType");
    type->addProperty ("StyleId", [styleId] (CallContext&) { return ScriptValue::text (styleId); });
    type->addProperty ("Category", [category] (CallContext&) { return ScriptValue::integer (category); });
    type->addProperty ("HasKeySignatureOrTuning", [category] (CallContext&) { return ScriptValue::boolean (category == 0); });
    type->addProperty ("DiatonicTransposition", [] (CallContext&) { return ScriptValue::integer (0); });
    return ScriptValue::object (type);
}
} // namespace standin
