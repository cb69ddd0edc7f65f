/*
 * Gives scripts a handle on one object of a bar: named properties, methods, and notes by index or
 * iteration. The object's kind decides which names exist, and getProperty and setProperty return
 * false for a name they don't handle, while a known name that fails reports through the context
 * and still returns true. Handles share the model and the bar object by pointer, so a change or
 * deletion made through one shows in the others. Edits made here first check arguments and state,
 * then call aboutToChange, then write; selection is the exception and skips that call.
 */
#include "standin/score/SimulatedBarObject.h"

#include "standin/plugin-language/ScriptHost.h"
#include "standin/plugin-language/ScriptSparseArray.h"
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

// Kinds other than line map straight to a name, with text split by staff 0. A line is named from
// its style id by the first test that matches, so the order matters: the tempo prefix wins over
// the substring tests below it. For example, "line.staff.hairpin.crescendo" fails the tempo test,
// contains "crescendo" and becomes CrescendoLine. The result is also compared with the type a
// script passes to NextItem, so changing a string here changes what that finds.
juce::String SimulatedBarObject::typeOf (const ScoreModel::BarObject& object)
{
    switch (object.kind)
    {
        case ScoreModel::Kind::noteRest:    return "NoteRest";
        case ScoreModel::Kind::text:        return object.staffNumber == 0 ? "SystemTextItem" : "Text";
        case ScoreModel::Kind::chordSymbol: return "GuitarFrame";
        case ScoreModel::Kind::graphic:     return "Graphic";
        case ScoreModel::Kind::barRest:     return "BarRest";
        case ScoreModel::Kind::keySignature: return "KeySignature";
        case ScoreModel::Kind::symbol:      return "SymbolItem";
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
    if (style.startsWith ("line.staff.slur"))
        return "Slur";
    if (style.startsWith ("line.staff.gliss"))
        return "GlissandoLine";
    return "Line";
}

ScriptValue SimulatedBarObject::number (double value)
{
    // Fractions within 1e-9 of a whole number become integers, so rounding noise from floating
    // point doesn't show: 2.0000000001 is returned as the integer 2, while 0.5 stays real.
    if (std::abs (value - std::round (value)) < 1e-9)
        return ScriptValue::integer ((std::int64_t) std::round (value));
    return ScriptValue::real (value);
}

bool SimulatedBarObject::check (CallContext& context, const juce::String& what) const
{
    // The closed score is tested before the deleted flag, so a deleted object of a closed score
    // reports the closed score. On false the failure is already reported, and callers only have to
    // return.
    if (! ScoreObjectAccess::checkOpen (context, *model, what))
        return false;
    if (! object->deleted)
        return true;
    context.fail (what + ": the object was deleted");
    return false;
}

ScriptValue SimulatedBarObject::noteValue (size_t index) const
{
    // The index is not tested here, and operator[] doesn't test it either. Both callers keep it
    // below notes.size().
    return ScriptValue::object (std::make_shared<SimulatedNote> (model, object, object->notes[index]));
}

bool SimulatedBarObject::getProperty (CallContext& context, const juce::String& name, ScriptValue& result)
{
    const auto& o = *object;
    const auto isNoteRest = o.kind == ScoreModel::Kind::noteRest;
    const auto isText = o.kind == ScoreModel::Kind::text;
    const auto isLine = o.kind == ScoreModel::Kind::line;

    // The first matching test fills the result. Names that belong to one kind are tested together
    // with that kind, so asking a text for NoteCount runs through to the last else and returns
    // false. Hidden joins the object's own flag with shownIn: 1 hides it while currentPart is not
    // 0, and 2 hides it while currentPart is 0.
    if (name == "Position")
        result = ScriptValue::integer (o.position);
    else if (name == "Type")
        result = ScriptValue::text (typeOf (o));
    else if (name == "VoiceNumber")
        result = ScriptValue::integer (o.voice);
    else if (name == "Dy")
        result = number (o.dy);
    else if (name == "Dx")
        result = number (o.dx);
    else if (name == "Hidden")
        result = ScriptValue::boolean (o.hidden || (o.shownIn == 1 && model->currentPart != 0) || (o.shownIn == 2 && model->currentPart == 0));
    else if (o.kind == ScoreModel::Kind::symbol && name == "Index")
        result = ScriptValue::integer (o.symbolIndex);
    else if (name == "Selected")
        result = ScriptValue::boolean (o.selected);
    else if (name == "IsALine")
        result = ScriptValue::boolean (isLine);
    else if (name == "UsesMagneticLayout")
        result = ScriptValue::text (o.magneticLayout);
    else if (name == "Color")
        result = ScriptValue::integer (o.color);
    else if (name == "ColorAlpha")
        result = ScriptValue::integer (o.colorAlpha);
    else if (name == "DrawOrder")
        result = ScriptValue::integer (o.drawOrder);
    else if (name == "ParentBar")
    {
        // Returning true after a failed check says that the name is known; the failure itself has
        // been reported through the context.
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
    else if (isNoteRest && name == "Stemweight")
        result = ScriptValue::integer (getStemweight());
    else if (isNoteRest && name == "Beam")
        result = ScriptValue::integer (o.beam);
    else if (isNoteRest && name == "CrossStaff")
        result = ScriptValue::integer (o.crossStaff);
    else if (isLine && name == "RhDx")
        result = number (o.rhDx);
    else if (isLine && name == "RhDy")
        result = number (o.rhDy);
    else if (isNoteRest && name == "NoteCount")
        result = ScriptValue::integer ((std::int64_t) o.notes.size());
    else if (isNoteRest && (name == "IsAcciaccatura" || name == "IsAppoggiatura"))
        result = ScriptValue::boolean (o.grace == (name == "IsAcciaccatura" ? 1 : 2));
    else if (isNoteRest && name == "GraceNote")
        result = ScriptValue::boolean (o.grace != 0);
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
        // The end isn't stored but worked out from start and duration on the global time line, so
        // a line may cross barlines. If bars were 1024 ticks long, a line at position 512 of bar 2
        // with duration 1024 would end at position 512 of bar 3. The pair holds the bar number
        // first, then the position.
        const auto end = model->fromGlobalTicks (model->toGlobalTicks (o.barNumber, o.position) + o.duration);
        result = ScriptValue::integer (name == "EndBarNumber" ? end.first : end.second);
    }
    else if (o.kind == ScoreModel::Kind::chordSymbol && name == "ChordNameAsPlainText")
        result = ScriptValue::text (o.text);
    else if (o.kind == ScoreModel::Kind::chordSymbol && getChordNumber (context, name, result))
        return true;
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

bool SimulatedBarObject::getChordNumber (CallContext& context, const juce::String& name, ScriptValue& result) const
{
    const auto& facts = object->chord;
    // Points at the optional field for the name, which keeps two cases apart: a null pointer means
    // the name isn't one of these, while an empty optional means a known name without a value.
    const std::optional<int>* value = name == "ChromaticRoot"  ? &facts.chromaticRoot
                                    : name == "DiatonicRoot"   ? &facts.diatonicRoot
                                    : name == "ChromaticBass"  ? &facts.chromaticBass
                                    : name == "DiatonicBass"   ? &facts.diatonicBass
                                                               : nullptr;
    // False lets getProperty go on with its remaining tests; nothing is reported for the name at
    // this point.
    if (value == nullptr)
        return false;
    // A missing value stops with a message instead of yielding a made-up number. True is returned
    // either way, because the name was recognised.
    if (value->has_value())
        result = ScriptValue::integer (**value);
    else
        context.fail ("GuitarFrame." + name + ": the score description does not give it");
    return true;
}

ScriptValue SimulatedBarObject::callChordMethod (CallContext& context, const juce::String& name, std::vector<ScriptValue>& args)
{
    const auto what = "GuitarFrame." + name;
    const auto& facts = object->chord;
    auto list = context.getHost().create<ScriptSparseArray>();
    if (name == "CopyOutSuffixes")
    {
        if (! context.checkArgumentCount (what, args, 0, 0) || ! check (context, what))
            return {};
        // An absent list and an empty one differ: absent fails, while a list known to be empty
        // gives the script an empty array.
        if (! facts.suffixes.has_value())
        {
            context.fail (what + ": the score description does not give the suffixes");
            return {};
        }
        for (const auto& suffix : *facts.suffixes)
            list->push (ScriptValue::text (suffix));
        return ScriptValue::object (list);
    }

    // GetChromaticPitchesOfChordInClosePosition (True): the description holds the answer for
    // True only; what the host gives for False is not known.
    bool flag = false;
    // The checks are chained with ||, so the first one that fails reports and the rest don't run.
    // The flag is read only after the argument count has been confirmed.
    if (! context.checkArgumentCount (what, args, 1, 1) || ! check (context, what)
        || ! ScoreObjectAccess::boolArg (context, what, args[0], flag))
        return {};
    if (! flag || ! facts.closePositionPitches.has_value())
    {
        context.fail (what + ": only True is known, and only when the score description gives the pitches");
        return {};
    }
    for (auto pitch : *facts.closePositionPitches)
        list->push (ScriptValue::integer (pitch));
    return ScriptValue::object (list);
}

bool SimulatedBarObject::setProperty (CallContext& context, const juce::String& name, const ScriptValue& value)
{
    auto& o = *object;
    int number = 0;
    bool flag = false;
    const auto isNoteRest = o.kind == ScoreModel::Kind::noteRest;
    const auto isLine = o.kind == ScoreModel::Kind::line;
    // Picks the field to write, so the four offsets share one path of check, conversion and
    // assignment. RhDx and RhDy count only for a line; on another kind the pointer stays null and
    // the name falls through to the final else.
    double* offset = name == "Dy"             ? &o.dy
                   : name == "Dx"             ? &o.dx
                   : isLine && name == "RhDx" ? &o.rhDx
                   : isLine && name == "RhDy" ? &o.rhDy
                                              : nullptr;
    if (offset != nullptr)
    {
        ScriptValue v;
        // The value is converted into a temporary first, so a value that isn't a number leaves the
        // offset as it was and aboutToChange uncalled.
        if (check (context, name) && context.getNumber (name, value, v))
        {
            model->aboutToChange();
            *offset = v.getNumber();
        }
    }
    else if (isNoteRest && name == "Beam")
    {
        if (check (context, "Beam") && ScoreObjectAccess::integerArg (context, "Beam", value, number))
        {
            // Must come before the assignment, as the model is told of a change about to happen,
            // not one already made. It sits inside the test so that a refused value announces
            // nothing.
            model->aboutToChange();
            o.beam = number;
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
    else if (name == "Color" || name == "ColorAlpha" || name == "DrawOrder")
        setLook (context, name, value);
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

// Color (a 24-bit RGB value) and ColorAlpha (0 to 255) are written only on a selected object,
// as the host demands; DrawOrder is a layer from 1 (bottom) to 32 (top), 0 the type's own.
void SimulatedBarObject::setLook (CallContext& context, const juce::String& name, const ScriptValue& value)
{
    auto& o = *object;
    const auto what = typeOf (o) + "." + name;
    int number = 0;
    if (! check (context, what) || ! ScoreObjectAccess::integerArg (context, what, value, number))
        return;
    // Upper limit for the property at hand; the lower limit is 0 for all three. A ColorAlpha of
    // 300 fails with "is outside 0 to 255", and since the range is tested first, it gives that
    // message even on an object that isn't selected.
    const auto highest = name == "Color" ? 0xffffff : name == "ColorAlpha" ? 255 : 32;
    if (number < 0 || number > highest)
    {
        context.fail (what + ": " + juce::String (number) + " is outside 0 to " + juce::String (highest));
        return;
    }
    // DrawOrder is exempt, so a script can change the layer without selecting the object.
    if (name != "DrawOrder" && ! o.selected)
    {
        context.fail (what + ": the object must be selected to change its colour");
        return;
    }
    // Reached only when the number, its range and the selection have all passed. The conditional
    // below yields a reference to the chosen field, so one assignment serves all three names.
    model->aboutToChange();
    (name == "Color" ? o.color : name == "ColorAlpha" ? o.colorAlpha : o.drawOrder) = number;
}

// The object's kind is tested here for AddNote, Transpose and GetArticulation, whereas callMethod
// picks those by name alone. A new method that suits only some kinds needs its kind test in this
// list.
bool SimulatedBarObject::hasMethod (const juce::String& name) const
{
    if (object->kind == ScoreModel::Kind::chordSymbol
        && (name == "CopyOutSuffixes" || name == "GetChromaticPitchesOfChordInClosePosition"))
        return true;
    return name == "Delete" || name == "Select" || name == "Deselect" || name == "SetPlayedOnNthPass"
           || name == "GetPlayedOnNthPass" || name == "ShowInParts" || name == "ShowInScore" || name == "NextItem"
           || (object->kind == ScoreModel::Kind::noteRest && (name == "Transpose" || name == "AddNote" || name == "GetArticulation"));
}

// Transpose (degree, interval type [, keep double accidentals]): every note moves; double
// accidentals are kept unless the third argument says otherwise. Transposing keys belongs to
// the selection's Transpose, not to a note-rest's. An unknown type code stops the script, as
// the host's result for one cannot be known.
ScriptValue SimulatedBarObject::transpose (CallContext& context, std::vector<ScriptValue>& args)
{
    const juce::String what ("NoteRest.Transpose");
    int degree = 0, typeCode = 0;
    bool keepDouble = true;
    if (! context.checkArgumentCount (what, args, 2, 3) || ! check (context, what)
        || ! ScoreObjectAccess::integerArg (context, what, args[0], degree)
        || ! ScoreObjectAccess::integerArg (context, what, args[1], typeCode)
        || (args.size() > 2 && ! ScoreObjectAccess::boolArg (context, what, args[2], keepDouble)))
        return {};
    // Called once for the whole chord, before the first note moves, and only after every argument
    // has been read. A rest has no notes, so it passes the loop and returns True.
    model->aboutToChange();
    for (auto& note : object->notes)
        if (! NoteSpelling::transpose (*note, degree, typeCode, keepDouble))
        {
            context.fail (what + ": " + juce::String (typeCode) + " is no interval type for degree " + juce::String (degree));
            return {};
        }
    return ScriptValue::boolean (true);
}

// GetArticulation (n): whether articulation n (0 to 31) is on; a rest has none.
ScriptValue SimulatedBarObject::getArticulation (CallContext& context, std::vector<ScriptValue>& args)
{
    const juce::String what ("NoteRest.GetArticulation");
    int n = 0;
    if (! context.checkArgumentCount (what, args, 1, 1) || ! check (context, what)
        || ! ScoreObjectAccess::integerArg (context, what, args[0], n))
        return {};
    // The limit also keeps the shift below within 32 bits; shifting by a negative count or by the
    // full width is undefined in C++.
    if (n < 0 || n > 31)
    {
        context.fail (what + ": no articulation " + juce::String (n));
        return {};
    }
    // Moves bit n to the lowest place and masks off the others. With articulations at 5 (binary
    // 101), n = 2 gives true and n = 1 gives false.
    return ScriptValue::boolean ((object->articulations >> n) & 1u);
}

ScriptValue SimulatedBarObject::callMethod (CallContext& context, const juce::String& name, std::vector<ScriptValue>& args)
{
    // The methods sent on from here check their own argument counts and the object's state, so
    // they must be picked before the shared check further down, which knows only the counts of the
    // simple methods.
    if (object->kind == ScoreModel::Kind::chordSymbol
        && (name == "CopyOutSuffixes" || name == "GetChromaticPitchesOfChordInClosePosition"))
        return callChordMethod (context, name, args);
    if (name == "AddNote")
        return addNote (context, args);
    if (name == "Transpose")
        return transpose (context, args);
    if (name == "GetArticulation")
        return getArticulation (context, args);
    if (name == "NextItem")
        return nextItem (context, args);

    const auto what = typeOf (*object) + "." + name;
    // SetPlayedOnNthPass takes two arguments, GetPlayedOnNthPass one, and the remaining methods
    // none. A new method handled below with arguments must be added here, or its calls are
    // refused.
    const int count = name == "SetPlayedOnNthPass" ? 2 : name == "GetPlayedOnNthPass" ? 1 : 0;
    if (! context.checkArgumentCount (what, args, count, count) || ! check (context, what))
        return {};

    if (name == "Delete")
    {
        // The bar may be null, in which case the walk test and the removal are skipped and only
        // the deleted flag is set.
        auto* bar = model->findBar (object->staffNumber, object->barNumber);
        if (bar != nullptr && bar->walkers > 0)
        {
            // The host's iteration would skip or repeat objects; the stand-in stops instead.
            context.fail (what + ": deleting an object of a bar while a for each walks that bar");
            return {};
        }
        // Comes after the walk test, so a refused deletion announces no change.
        model->aboutToChange();
        // Compares shared pointers, so exactly this object leaves the bar, and another with equal
        // contents stays.
        if (bar != nullptr)
            bar->objects.erase (std::remove (bar->objects.begin(), bar->objects.end(), object), bar->objects.end());
        // Other handles may still hold the object, which stays in memory as long as they do. The
        // flag is how they learn of the deletion: isValid turns false and check fails.
        object->deleted = true;
        return {};
    }
    if (name == "Select" || name == "Deselect")
    {
        // No aboutToChange here: selecting isn't announced as a change to the score. The flag does
        // matter to setLook, which demands it for Color and ColorAlpha.
        object->selected = name == "Select";
        return {};
    }
    if (name == "ShowInParts")
    {
        // Refused only when both signs of a part are missing: the model isn't marked as a dynamic
        // part and the full score (part 0) is current.
        if (! model->dynamicPart && model->currentPart == 0)
        {
            context.fail (what + ": the score is not a dynamic part");
            return {};
        }
        model->aboutToChange();
        object->shownInParts = true;
        // With shownIn at 2, Hidden reads true in the full score and follows the object's own flag
        // in the parts. A model that is itself a dynamic part keeps its shownIn unchanged.
        if (! model->dynamicPart)
            object->shownIn = 2;
        return {};
    }
    // Shown in the full score only (hidden in every part).
    if (name == "ShowInScore")
    {
        model->aboutToChange();
        object->shownIn = 1;
        return {};
    }

    // SetPlayedOnNthPass and GetPlayedOnNthPass both end here and work on the object's own passes.
    return ScoreObjectAccess::passes (context, *model, what, args, object->passes);
}

ScriptValue SimulatedBarObject::getElement (CallContext& context, const ScriptValue& index)
{
    int i = 0;
    if (! ScoreObjectAccess::integerArg (context, "NoteRest[]", index, i))
        return {};
    // Indexes start at 0: a chord of three notes takes 0 to 2, and a rest refuses every index. A
    // negative number fails too and doesn't count from the end.
    if (i < 0 || i >= (int) object->notes.size())
    {
        context.fail ("NoteRest[" + juce::String (i) + "]: the note-rest has " + juce::String ((int) object->notes.size()) + " notes");
        return {};
    }
    return noteValue ((size_t) i);
}

std::vector<ScriptValue> SimulatedBarObject::getIterationValues (CallContext&, const juce::String& type)
{
    // The list is complete before the script's loop sees it, so a note added to the chord later
    // isn't in it. A type other than Note gives an empty list, not a failure.
    std::vector<ScriptValue> values;
    if (type.isEmpty() || type == "Note")
        for (size_t i = 0; i < object->notes.size(); ++i)
            values.push_back (noteValue (i));
    return values;
}

int SimulatedBarObject::getStemweight() const
{
    // Notes above the middle line weigh the stem down (positive), those below up; "flip"
    // turns the stem over.
    const auto* staff = model->findStaff (object->staffNumber);
    // A staff that can't be found counts as treble. The diatonic pitch of the middle line depends
    // on the clef, and clefs not named below use the treble value of 41.
    const auto clef = staff != nullptr ? staff->clefStyleId : juce::String ("clef.treble");
    const int middle = clef.startsWith ("clef.bass") ? 29 : clef == "clef.alto" ? 35 : clef.startsWith ("clef.tenor") ? 33 : 41;
    int weight = 0;
    // Adds up each note's distance from the middle line in diatonic steps. In treble clef, notes
    // at 43 and 40 give 2 and -1, so the weight is 1; a flipped stem makes it -1. A rest gives 0.
    for (auto& note : object->notes)
        weight += note->diatonicPitch - middle;
    return object->flipped ? -weight : weight;
}

std::shared_ptr<ScoreModel::Note> SimulatedBarObject::addNoteTo (ScoreModel& m, ScoreModel::BarObject& noteRest,
                                                                 int pitch, bool tied, int diatonic)
{
    m.aboutToChange();
    auto note = std::make_shared<ScoreModel::Note>();
    note->pitch = pitch;
    // Any negative diatonic pitch asks for the spelling to be worked out from the MIDI pitch; 0
    // and above is taken as given.
    note->diatonicPitch = diatonic >= 0 ? diatonic : NoteSpelling::diatonicWithSharps (pitch);
    note->tied = tied;
    // A plain back pointer that doesn't keep the note-rest alive, which is why a SimulatedNote is
    // handed the shared object along with the note.
    note->parent = &noteRest;
    // Finds the place after all notes that sort lower or equal, which keeps the chord in order
    // without a new sort. Notes on the same diatonic step go by MIDI pitch: C at 60 stands before
    // C sharp at 61. The search relies on the notes already being in this order.
    auto where = std::upper_bound (noteRest.notes.begin(), noteRest.notes.end(), note, [] (const auto& a, const auto& b) {
        return a->diatonicPitch != b->diatonicPitch ? a->diatonicPitch < b->diatonicPitch : a->pitch < b->pitch;
    });
    noteRest.notes.insert (where, note);
    return note;
}

// NoteRest.AddNote (pitch [, tied [, diatonic pitch]]): the new note.
ScriptValue SimulatedBarObject::addNote (CallContext& context, std::vector<ScriptValue>& args)
{
    const juce::String what ("NoteRest.AddNote");
    int pitch = 0, diatonic = -1;
    bool tied = false;
    if (! context.checkArgumentCount (what, args, 1, 3) || ! check (context, what)
        || ! ScoreObjectAccess::integerArg (context, what, args[0], pitch)
        || (args.size() > 1 && ! ScoreObjectAccess::boolArg (context, what, args[1], tied))
        || (args.size() > 2 && ! ScoreObjectAccess::integerArg (context, what, args[2], diatonic)))
        return {};
    if (pitch < 0 || pitch > 127)
    {
        context.fail (what + ": " + juce::String (pitch) + " is not a MIDI pitch");
        return {};
    }
    // The change is announced inside addNoteTo, so it isn't announced here as well.
    auto note = addNoteTo (*model, *object, pitch, tied, diatonic);
    return ScriptValue::object (std::make_shared<SimulatedNote> (model, object, note));
}

// NextItem (voice, type): the next object of that type after this one in its bar, of that
// voice (0: any voice), or null after the last.
ScriptValue SimulatedBarObject::nextItem (CallContext& context, std::vector<ScriptValue>& args)
{
    const juce::String what ("NextItem");
    int voice = 0;
    juce::String type;
    if (! context.checkArgumentCount (what, args, 2, 2) || ! check (context, what)
        || ! ScoreObjectAccess::integerArg (context, what, args[0], voice) || ! context.getText (what, args[1], type))
        return {};
    auto* bar = model->findBar (object->staffNumber, object->barNumber);
    if (bar == nullptr)
        return {};
    // Looks for this very object by pointer, since position and type can be shared by several
    // objects in the bar.
    auto here = std::find (bar->objects.begin(), bar->objects.end(), object);
    if (here == bar->objects.end())
        return {};
    // Starts one past this object, so it never returns itself. The type must equal typeOf exactly:
    // "Text" passes over a SystemTextItem, and "Line" passes over a Slur.
    for (auto it = std::next (here); it != bar->objects.end(); ++it)
        if (typeOf (**it) == type && (voice == 0 || (*it)->voice == voice))
            return ScriptValue::object (std::make_shared<SimulatedBarObject> (model, *it));
    return {};
}
} // namespace standin
