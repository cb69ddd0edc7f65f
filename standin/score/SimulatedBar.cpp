/*
 * Answers a script's property reads and writes, method calls and for each walks on one bar of one
 * staff. The object keeps only the shared model and two numbers, and looks the bar up again when a
 * call needs it, so it follows later changes to the score. Staff 0 is the system staff, which
 * holds what applies to all staves. Methods that change the score check their arguments first,
 * report a refusal through the context, and then edit the model directly after aboutToChange or
 * through its own adding methods. A walk raises the bar's walkers count in getIterationValues, and
 * endIteration lowers it again.
 */
#include "standin/score/SimulatedBar.h"

#include "standin/plugin-language/HostApplicationObject.h"
#include "standin/plugin-language/ScriptHost.h"
#include "standin/score/ChordSymbolTable.h"
#include "standin/score/NoteSpelling.h"
#include "standin/score/PageLayout.h"
#include "standin/score/ScoreObjectAccess.h"
#include "standin/plugin-language/NativeObject.h"
#include "standin/score/SimulatedBarObject.h"
#include "standin/score/SimulatedNote.h"
#include "standin/score/SimulatedStaff.h"

#include <algorithm>

namespace standin
{
// The numbers are not checked here: a bar that does not exist is noticed when findBar looks for
// it.
SimulatedBar::SimulatedBar (std::shared_ptr<ScoreModel> m, int staff, int bar)
    : model (std::move (m)), staffNumber (staff), barNumber (bar)
{
}

// Gives a pointer borrowed from the model, or null when the score fails the open check or the bar
// is gone. Callers return at once on null. Many of them index model->bars with barNumber - 1
// without a test of their own, so this call has to come first.
ScoreModel::Bar* SimulatedBar::findBar (CallContext& context, const juce::String& what) const
{
    if (! ScoreObjectAccess::checkOpen (context, *model, what))
        return nullptr;
    auto* bar = model->findBar (staffNumber, barNumber);
    if (bar == nullptr)
        context.fail (what + ": the bar no longer exists");
    return bar;
}

// False means the name is unknown. True means it was handled, even if the lookup failed and result
// was left as it came.
bool SimulatedBar::getProperty (CallContext& context, const juce::String& name, ScriptValue& result)
{
    // Bars count from 1. A bar number of 0 would wrap round to the largest size_t, so the one
    // comparison with the size catches it as well as a number past the end. The properties guarded
    // by it answer 0 for a missing bar instead of failing.
    const auto index = (size_t) barNumber - 1;
    if (name == "BarNumber")
        result = ScriptValue::integer (barNumber);
    else if (name == "Length")
        result = ScriptValue::integer (index < model->bars.size() ? model->bars[index].length : 0);
    else if (name == "ExternalBarNumber")
        result = ScriptValue::integer (index < model->bars.size() ? model->bars[index].externalNumber : 0);
    else if (name == "ParentStaff")
        result = ScriptValue::object (std::make_shared<SimulatedStaff> (model, staffNumber));
    else if (name == "GapBefore")
        result = ScriptValue::integer (index < model->bars.size() ? model->bars[index].gapBefore : 0);
    else if (name == "Time")
        result = ScriptValue::integer ((std::int64_t) model->getTimeMillisAt (model->toGlobalTicks (barNumber, 0)));
    else if (name == "BarObjectCount")
    {
        // The objects belong to this staff's own bar, so unlike the length or the gap they need
        // the lookup by staff. Time signatures and double bar lines are kept with the score's bar
        // and are not counted.
        if (auto* bar = findBar (context, "Bar.BarObjectCount"))
            result = ScriptValue::integer ((std::int64_t) bar->objects.size());
    }
    else
        return getLayoutProperty (context, name, result);
    return true;
}

bool SimulatedBar::getLayoutProperty (CallContext& context, const juce::String& name, ScriptValue& result)
{
    // Unknown names are turned away before the lookup, so they give a plain false and no error
    // about the bar.
    if (name != "BreakType" && name != "OnNthPage" && name != "OnNthSystem")
        return false;
    // The name is known and the failure already reported, so the answer is still true; false would
    // make it look like an unknown property.
    if (findBar (context, "Bar." + name) == nullptr)
        return true;
    if (name == "BreakType")
    {
        result = ScriptValue::integer (model->bars[(size_t) barNumber - 1].breakType);
        return true;
    }
    // The whole layout is computed anew for each read, so the answer follows breaks set a moment
    // ago. A script that reads this for every bar pays for a full layout each time.
    const auto place = PageLayout::locate (PageLayout::compute (*model), barNumber);
    result = ScriptValue::integer (name == "OnNthPage" ? place.page : place.system);
    return true;
}

bool SimulatedBar::hasMethod (const juce::String& name) const
{
    // Keep this list in step with callMethod: a name added here without a branch there would fall
    // through to the AddText code at its end.
    return name == "AddText" || name == "AddGraphic" || name == "NthBarObject" || name == "AddNote" || name == "AddLine"
           || name == "GetKeySignatureAt" || name == "GetClefAt" || name == "AddKeySignature" || name == "AddKeySignatureFromText"
           || name == "AddGuitarFrame" || name == "AddSymbol" || name == "AddTimeSignature" || name == "GetInstrumentTypeAt"
           || name == "AddSpecialBarline";
}

ScriptValue SimulatedBar::callMethod (CallContext& context, const juce::String& name, std::vector<ScriptValue>& args)
{
    const auto what = "Bar." + name;
    if (name == "NthBarObject")
    {
        int n = 0;
        // The argument count is checked before args[0] is touched, and the bar is looked up only
        // if the count is right.
        auto* bar = context.checkArgumentCount (what, args, 1, 1) ? findBar (context, what) : nullptr;
        if (bar == nullptr || ! ScoreObjectAccess::integerArg (context, what, args[0], n))
            return {};
        // Objects count from 0, unlike bars: a bar with three objects takes 0 to 2.
        if (n < 0 || n >= (int) bar->objects.size())
        {
            context.fail (what + ": there is no object " + juce::String (n));
            return {};
        }
        // The wrapper shares ownership of the object, so it stays valid when the bar's list
        // changes later, whereas the index may then mean another object.
        return ScriptValue::object (std::make_shared<SimulatedBarObject> (model, bar->objects[(size_t) n]));
    }

    if (name == "AddGraphic")
        return addGraphic (context, args);
    if (name == "AddTimeSignature")
        return addTimeSignature (context, args);
    if (name == "AddNote")
        return addNote (context, args);
    if (name == "AddLine")
        return addLine (context, args);
    if (name == "GetKeySignatureAt")
        return getKeySignatureAt (context, args);
    if (name == "GetClefAt")
        // Clef changes inside the score are not simulated: every staff keeps its first clef.
        return context.checkArgumentCount (what, args, 1, 1) ? ScriptValue() : ScriptValue();
    if (name == "AddKeySignature" || name == "AddKeySignatureFromText")
        return addKeySignature (context, name, args);
    if (name == "AddGuitarFrame")
        return addGuitarFrame (context, args);
    if (name == "AddSymbol")
        return addSymbol (context, args);
    if (name == "GetInstrumentTypeAt" || name == "AddSpecialBarline")
        return callLayoutMethod (context, name, args);

    // AddText (position, text with formatting codes, style id [, voice])
    if (! context.checkArgumentCount (what, args, 3, 4) || findBar (context, what) == nullptr)
        return {};
    // The text is built in a local object and enters the model only at the end, so a bad argument
    // leaves the score as it was. The other adding methods work the same way.
    ScoreModel::BarObject text;
    text.kind = ScoreModel::Kind::text;
    if (! ScoreObjectAccess::integerArg (context, what, args[0], text.position)
        || ! context.getText (what, args[1], text.text) || ! context.getText (what, args[2], text.styleId))
        return {};
    if (args.size() > 3 && ! ScoreObjectAccess::integerArg (context, what, args[3], text.voice))
        return {};
    // kBeforeBarStart is a special place outside the bar's range, so it has to skip the range
    // check.
    if (text.position != kBeforeBarStart && ! checkPosition (context, what, text.position))
        return {};
    // A metronome mark added to the system staff sets the tempo from its place at once.
    if (staffNumber == 0 && text.styleId == "text.system.tempo")
        text.tempoBpm = ScoreModel::metronomeBpm (ScoreModel::plainText (text.text));
    return ScriptValue::object (std::make_shared<SimulatedBarObject> (model, model->addObject (staffNumber, barNumber, text)));
}

bool SimulatedBar::checkPosition (CallContext& context, const juce::String& what, int position) const
{
    // Both ends are allowed: in a bar of 1024 ticks an object may stand at 1024, on the closing
    // bar line. AddNote has a stricter test of its own, since a note needs room after its start.
    // The bar must have been found before this is called.
    if (position >= 0 && position <= model->bars[(size_t) barNumber - 1].length)
        return true;
    context.fail (what + ": position " + juce::String (position) + " is outside the bar");
    return false;
}

// AddGraphic (file, position [, below [, dx [, dy [, size ratio]]]]): the file is read now and
// the answer is True or False, never the graphic; False for a missing file or one that is not
// SVG text.
ScriptValue SimulatedBar::addGraphic (CallContext& context, std::vector<ScriptValue>& args)
{
    const juce::String what ("Bar.AddGraphic");
    if (! context.checkArgumentCount (what, args, 2, 6) || findBar (context, what) == nullptr)
        return {};
    ScoreModel::BarObject graphic;
    graphic.kind = ScoreModel::Kind::graphic;
    if (! ScoreObjectAccess::integerArg (context, what, args[1], graphic.position))
        return {};
    if (args.size() > 2 && ! ScoreObjectAccess::boolArg (context, what, args[2], graphic.below))
        return {};
    // Arguments 3, 4 and 5 go to dx, dy and scale in turn, so args[5] lands in numbers[2]. The
    // limit of six arguments checked above keeps the index inside this array; a further argument
    // needs a further entry.
    double* numbers[] { &graphic.dx, &graphic.dy, &graphic.scale };
    for (size_t i = 3; i < args.size(); ++i)
    {
        ScriptValue number;
        if (! context.getNumber (what, args[i], number))
            return {};
        *numbers[i - 3] = number.getNumber();
    }
    if (! checkPosition (context, what, graphic.position))
        return {};

    // The path is resolved last, so a wrong position or number stops the call before the disk is
    // touched.
    juce::File file;
    if (! context.getHost().getApplication().resolvePath (context, what, args[0], file))
        return {};
    // The file's whole text is kept in the object, so the score does not depend on the file
    // afterwards. A missing file gives an empty text, which fails the test for "<svg" in the same
    // way as a file of another kind.
    graphic.text = file.existsAsFile() ? file.loadFileAsString() : juce::String();
    if (! graphic.text.contains ("<svg"))
        return ScriptValue::boolean (false);
    model->addObject (staffNumber, barNumber, std::move (graphic));
    return ScriptValue::boolean (true);
}

// AddNote (position, pitch, duration [, tied [, voice [, diatonic pitch]]]) answers the new note,
// spelt with sharps unless the diatonic pitch is given.
// A note-rest of the voice at that position holding notes takes the note as one more note of
// its chord (keeping its duration); otherwise a new note-rest is made, and rests of the voice
// that it overlaps go (the host writes over rests). A note overlapping notes of its voice is
// added as given (the host's re-notation is not simulated); a note outside its bar or running
// past it stops the script.
ScriptValue SimulatedBar::addNote (CallContext& context, std::vector<ScriptValue>& args)
{
    const juce::String what ("Bar.AddNote");
    auto* bar = context.checkArgumentCount (what, args, 3, 6) ? findBar (context, what) : nullptr;
    // -1 stands for a diatonic pitch that was not given and is passed on as such to addNoteTo.
    int position = 0, pitch = 0, duration = 0, voice = 1, diatonic = -1;
    bool tied = false;
    if (bar == nullptr || ! ScoreObjectAccess::integerArg (context, what, args[0], position)
        || ! ScoreObjectAccess::integerArg (context, what, args[1], pitch)
        || ! ScoreObjectAccess::integerArg (context, what, args[2], duration))
        return {};
    // Null counts as left out for the three optional arguments, so a script can give a diatonic
    // pitch and still take the default voice and tie.
    if (args.size() > 3 && ! args[3].isNull() && ! ScoreObjectAccess::boolArg (context, what, args[3], tied))
        return {};
    if (args.size() > 4 && ! args[4].isNull() && ! ScoreObjectAccess::integerArg (context, what, args[4], voice))
        return {};
    if (args.size() > 5 && ! args[5].isNull() && ! ScoreObjectAccess::integerArg (context, what, args[5], diatonic))
        return {};
    const auto length = model->bars[(size_t) barNumber - 1].length;
    // The room left is found by subtraction because position + duration could overflow for a huge
    // duration. The earlier tests have already put position inside the bar, so the difference is
    // at least 1. In a bar of 1024 ticks a note at 768 may last up to 256.
    if (pitch < 0 || pitch > 127 || voice < 1 || voice > 4 || duration < 1 || position < 0 || position >= length
        || duration > length - position)
    {
        context.fail (what + ": no note of pitch " + juce::String (pitch) + ", duration " + juce::String (duration)
                      + " in voice " + juce::String (voice) + " at " + juce::String (position) + " fits in a bar of "
                      + juce::String (length));
        return {};
    }

    // A note joins a chord only if voice and start are exactly the same. Rests are passed over
    // here because they hold no notes.
    std::shared_ptr<ScoreModel::BarObject> chord;
    for (auto& object : bar->objects)
        if (object->kind == ScoreModel::Kind::noteRest && object->voice == voice && object->position == position
            && ! object->notes.empty())
            chord = object;

    // Rests are gathered first and erased later, since erasing inside the loop would upset its
    // iterators. Spans that only touch do not overlap: a note at 0 lasting 256 leaves a rest at
    // 256 alone, while one lasting 257 removes it. A note joining a chord removes no rests.
    std::vector<std::shared_ptr<ScoreModel::BarObject>> restsToGo;
    if (chord == nullptr)
        for (auto& object : bar->objects)
            if (object->kind == ScoreModel::Kind::noteRest && object->voice == voice && object->notes.empty()
                && object->position < position + duration && position < object->position + object->duration)
                restsToGo.push_back (object);

    // The last refusal is behind us, so the model is told of a change only when one really
    // follows.
    model->aboutToChange();
    for (auto& rest : restsToGo)
    {
        // The comparison is between pointers, so only this very rest goes and not another with
        // equal values. It is also marked deleted because a script may still hold it through an
        // earlier wrapper.
        bar->objects.erase (std::remove (bar->objects.begin(), bar->objects.end(), rest), bar->objects.end());
        rest->deleted = true;
    }
    if (chord == nullptr)
    {
        ScoreModel::BarObject noteRest;
        noteRest.kind = ScoreModel::Kind::noteRest;
        noteRest.position = position;
        noteRest.duration = duration;
        noteRest.voice = voice;
        // The note must go into the object that addObject hands back, which is the one in the
        // score, and not into the local one that was moved from.
        chord = model->addObject (staffNumber, barNumber, std::move (noteRest));
    }
    auto note = SimulatedBarObject::addNoteTo (*model, *chord, pitch, tied, diatonic);
    return ScriptValue::object (std::make_shared<SimulatedNote> (model, chord, note));
}

// AddKeySignature (position, sharps, major [, double barline [, hidden [, one staff only]]]) and
// AddKeySignatureFromText (position, tonic, major [, ...]): a key signature for this staff only,
// or for every staff (kept on the system staff). It replaces the key signatures at that place
// that it covers: the one of this staff, or that of the system staff and of every staff.
ScriptValue SimulatedBar::addKeySignature (CallContext& context, const juce::String& name, std::vector<ScriptValue>& args)
{
    const auto what = "Bar." + name;
    if (! context.checkArgumentCount (what, args, 3, 6) || findBar (context, what) == nullptr)
        return {};
    ScoreModel::BarObject key;
    key.kind = ScoreModel::Kind::keySignature;
    bool doubleBarline = false;
    // Argument 1 is left out of this chain because it is a number for one method and a text for
    // the other. The mode has to be read here already: the tonic's text is turned into sharps
    // together with it.
    if (! ScoreObjectAccess::integerArg (context, what, args[0], key.position)
        || ! ScoreObjectAccess::boolArg (context, what, args[2], key.major)
        || (args.size() > 3 && ! ScoreObjectAccess::boolArg (context, what, args[3], doubleBarline))
        || (args.size() > 4 && ! ScoreObjectAccess::boolArg (context, what, args[4], key.hidden))
        || (args.size() > 5 && ! ScoreObjectAccess::boolArg (context, what, args[5], key.oneStaffOnly)))
        return {};
    if (name == "AddKeySignature")
    {
        if (! ScoreObjectAccess::integerArg (context, what, args[1], key.sharps))
            return {};
        if (key.sharps < -7 || key.sharps > 7)
        {
            context.fail (what + ": " + juce::String (key.sharps) + " sharps is no key the stand-in knows");
            return {};
        }
    }
    else
    {
        juce::String tonic;
        if (! context.getText (what, args[1], tonic))
            return {};
        if (! NoteSpelling::sharpsOfKeyText (tonic, key.major, key.sharps))
        {
            context.fail (what + ": '" + tonic + "' names no key");
            return {};
        }
    }
    if (! checkPosition (context, what, key.position))
        return {};

    // A key on the system staff holds for all staves, so the flag is cleared whatever the script
    // passed.
    if (staffNumber == 0)
        key.oneStaffOnly = false;
    // home is the staff that keeps the new signature, and covered lists the staves whose
    // signatures at this place give way. For staff 2 of three, one staff only gives home 2 and
    // covers 2; otherwise home is 0 and 0, 1, 2 and 3 are covered.
    const int home = key.oneStaffOnly ? staffNumber : 0;
    std::vector<int> covered { home };
    if (! key.oneStaffOnly)
        for (auto& staff : model->staves)
            covered.push_back (staff.number);
    for (auto number : covered)
        if (auto* bar = model->findBar (number, barNumber))
            for (auto& earlier : bar->objects)
                if (earlier->kind == ScoreModel::Kind::keySignature && earlier->position == key.position && ! earlier->deleted)
                {
                    // The count is above zero between getIterationValues and endIteration.
                    // Replacing removes objects from the list, so it is refused during a walk.
                    if (bar->walkers > 0)
                    {
                        context.fail (what + ": replacing a key signature of a bar while a for each walks that bar");
                        return {};
                    }
                    model->aboutToChange();
                    earlier->deleted = true;
                }
    // Erasing is a second pass because the first is still looping over the same lists. It takes
    // out whatever is marked deleted in these bars, and passes over a staff that has no such bar.
    for (auto number : covered)
        if (auto* bar = model->findBar (number, barNumber))
            bar->objects.erase (std::remove_if (bar->objects.begin(), bar->objects.end(), [] (auto& o) { return o->deleted; }),
                                bar->objects.end());

    return ScriptValue::object (std::make_shared<SimulatedBarObject> (model, model->addObject (home, barNumber, key)));
}

// The values are a snapshot taken before the loop body runs: objects the script adds to the bar
// during the walk are not visited.
std::vector<ScriptValue> SimulatedBar::getIterationValues (CallContext& context, const juce::String& type)
{
    std::vector<ScriptValue> values;
    // A bar gives its bar objects; notes are no bar objects but the parts of note-rests.
    if (type == "Note")
    {
        context.fail ("for each Note in a bar: a bar gives bar objects; walk its NoteRests and their notes");
        return values;
    }
    auto* bar = findBar (context, "for each in a bar");
    if (bar == nullptr)
        return values;
    // Counted before the branches by type, so that a walk over time signatures or bar lines is
    // also matched by endIteration. The two failing exits above leave the count alone.
    ++bar->walkers;
    // Time signatures are kept with the bars' meters: a bar of the system staff where the
    // meter changes holds one, listed when they are asked for by type.
    if (type == "SpecialBarline")
    {
        if (staffNumber == 0 && model->bars[(size_t) barNumber - 1].doubleBarline)
            values.push_back (specialBarlineObject());
        return values;
    }
    if (type == "TimeSignature")
    {
        if (staffNumber == 0 && model->bars[(size_t) barNumber - 1].meterChange)
            values.push_back (timeSignatureObject());
        return values;
    }
    // The whole list is the upper limit. Without a type all the bar's objects are given, but not
    // the time signature or the double bar line, which have to be asked for by name.
    values.reserve (bar->objects.size());
    for (auto& object : bar->objects)
        if (type.isEmpty() || SimulatedBarObject::typeOf (*object) == type)
            values.push_back (ScriptValue::object (std::make_shared<SimulatedBarObject> (model, object)));
    return values;
}

void SimulatedBar::endIteration()
{
    // The bar is looked up again because the script may have removed it during the walk. The test
    // against zero covers a walk that was refused and so never counted.
    if (auto* bar = model->findBar (staffNumber, barNumber); bar != nullptr && bar->walkers > 0)
        --bar->walkers;
}

// AddLine (position, duration, style id [, dx [, dy [, voice [, hidden]]]]): the new line.
ScriptValue SimulatedBar::addLine (CallContext& context, std::vector<ScriptValue>& args)
{
    const juce::String what ("Bar.AddLine");
    ScoreModel::BarObject line;
    line.kind = ScoreModel::Kind::line;
    if (! context.checkArgumentCount (what, args, 3, 7) || findBar (context, what) == nullptr
        || ! ScoreObjectAccess::integerArg (context, what, args[0], line.position)
        || ! ScoreObjectAccess::integerArg (context, what, args[1], line.duration)
        || ! context.getText (what, args[2], line.styleId))
        return {};
    double* numbers[] { &line.dx, &line.dy };
    // Only arguments 3 and 4 are offsets; the loop stops before 5 and 6, which are the voice and
    // the hidden flag.
    for (size_t i = 3; i < args.size() && i < 5; ++i)
    {
        ScriptValue number;
        if (! context.getNumber (what, args[i], number))
            return {};
        *numbers[i - 3] = number.getNumber();
    }
    if ((args.size() > 5 && ! ScoreObjectAccess::integerArg (context, what, args[5], line.voice))
        || (args.size() > 6 && ! ScoreObjectAccess::boolArg (context, what, args[6], line.hidden)))
        return {};
    // Only the start has to lie in the bar. The duration is not tested, so a line may run on into
    // later bars.
    if (! checkPosition (context, what, line.position))
        return {};
    // The name is the part after the last dot: "line.staff.slur" gives "slur". An id without a dot
    // is taken whole.
    line.styleName = line.styleId.fromLastOccurrenceOf (".", false, false);
    return ScriptValue::object (std::make_shared<SimulatedBarObject> (model, model->addObject (staffNumber, barNumber, line)));
}

// GetKeySignatureAt (position): the key in force there, the score's initial key before any change.
ScriptValue SimulatedBar::getKeySignatureAt (CallContext& context, std::vector<ScriptValue>& args)
{
    const juce::String what ("Bar.GetKeySignatureAt");
    int position = 0;
    if (! context.checkArgumentCount (what, args, 1, 1) || findBar (context, what) == nullptr
        || ! ScoreObjectAccess::integerArg (context, what, args[0], position))
        return {};
    // The latest key signature at or before the place, of this staff or of all staves.
    std::shared_ptr<ScoreModel::BarObject> latest;
    // Both staves are searched from bar 1, and the position limits the search only in the bar
    // asked about. The later place wins whichever staff it is on: with a staff key in bar 3 and a
    // system key in bar 5, bar 8 gets the one from bar 5. At the same place the system staff's key
    // wins, because it is searched second and the comparison accepts equals.
    for (int number : { staffNumber, 0 })
        for (int b = 1; b <= barNumber; ++b)
            for (auto& object : model->findBar (number, b)->objects)
                if (object->kind == ScoreModel::Kind::keySignature && (b < barNumber || object->position <= position)
                    && (latest == nullptr || latest->barNumber < b || (latest->barNumber == b && latest->position <= object->position)))
                    latest = object;
    if (latest != nullptr)
        return ScriptValue::object (std::make_shared<SimulatedBarObject> (model, latest));
    // The initial key is no object of any bar, so one is made for the answer.
    return SimulatedStaff::keySignatureObject (model->initialSharps, model->initialMajor);
}

// AddGuitarFrame (position, chord name [, instrument style [, fingerings]]): a chord symbol read
// from the name by the stand-in's own chord table, or null for a name the table cannot read.
// The style and the fingerings are taken and not kept.
ScriptValue SimulatedBar::addGuitarFrame (CallContext& context, std::vector<ScriptValue>& args)
{
    const juce::String what ("Bar.AddGuitarFrame");
    ScoreModel::BarObject chord;
    chord.kind = ScoreModel::Kind::chordSymbol;
    if (! context.checkArgumentCount (what, args, 2, 4) || findBar (context, what) == nullptr
        || ! ScoreObjectAccess::integerArg (context, what, args[0], chord.position)
        || ! context.getText (what, args[1], chord.text) || ! checkPosition (context, what, chord.position))
        return {};
    // A wrong position has already stopped the script by now, while an unreadable name gives null
    // without an error. Nothing has been added to the score at this point.
    const auto facts = ChordSymbolTable::read (chord.text);
    if (! facts.has_value())
        return {};
    chord.text = chord.text.trim();
    chord.chord = *facts;
    return ScriptValue::object (std::make_shared<SimulatedBarObject> (model, model->addObject (staffNumber, barNumber, chord)));
}

// AddSymbol (position, symbol number): a symbol item of that number, black, opaque, drawn in
// the default order (0).
ScriptValue SimulatedBar::addSymbol (CallContext& context, std::vector<ScriptValue>& args)
{
    const juce::String what ("Bar.AddSymbol");
    ScoreModel::BarObject symbol;
    symbol.kind = ScoreModel::Kind::symbol;
    // The order in this chain matters: checkPosition reads the bar's length, so the bar has to be
    // found first. The symbol number is taken without a range check.
    if (! context.checkArgumentCount (what, args, 2, 2) || findBar (context, what) == nullptr
        || ! ScoreObjectAccess::integerArg (context, what, args[0], symbol.position)
        || ! ScoreObjectAccess::integerArg (context, what, args[1], symbol.symbolIndex)
        || (symbol.position != kBeforeBarStart && ! checkPosition (context, what, symbol.position)))
        return {};
    return ScriptValue::object (std::make_shared<SimulatedBarObject> (model, model->addObject (staffNumber, barNumber, symbol)));
}
// As with reading, false means that no such property can be set, and true that the name was dealt
// with, even when the value was refused and reported.
bool SimulatedBar::setProperty (CallContext& context, const juce::String& name, const ScriptValue& value)
{
    if (name == "BreakType")
        return setBreakType (context, value);
    if (name != "GapBefore")
        return false;
    const auto what = "Bar." + name;
    int gap = 0;
    if (findBar (context, what) == nullptr || ! ScoreObjectAccess::integerArg (context, what, value, gap))
        return true;
    if (gap < 0)
    {
        context.fail (what + ": a negative gap");
        return true;
    }
    model->aboutToChange();
    // The gap is stored with the score's bar, so setting it through one staff changes it for all
    // of them.
    model->bars[(size_t) barNumber - 1].gapBefore = gap;
    return true;
}

// The break belongs to the bar of the score: every staff's bar of that number shares it.
// Only the host's break type values are taken.
bool SimulatedBar::setBreakType (CallContext& context, const ScriptValue& value)
{
    int breakType = 0;
    if (findBar (context, "Bar.BreakType") == nullptr || ! ScoreObjectAccess::integerArg (context, "Bar.BreakType", value, breakType))
        return true;
    // A single range test is enough only as long as the break types are consecutive numbers; a
    // type added outside 1 to 8 needs this test and the message changed.
    if (breakType < ScoreModel::kMiddleOfSystem || breakType > ScoreModel::kSpecialPageBreak)
    {
        context.fail ("Bar.BreakType: " + juce::String (breakType) + " is not a break type (1 to 8)");
        return true;
    }
    model->aboutToChange();
    model->bars[(size_t) barNumber - 1].breakType = breakType;
    return true;
}

// AddTimeSignature (numerator, denominator, allow cautionary, rewrite bars): on the system
// staff, the meter from this bar to the next time signature; the bars keep their lengths
// (rewriting the music into new bars is not simulated and stops the script).
ScriptValue SimulatedBar::addTimeSignature (CallContext& context, std::vector<ScriptValue>& args)
{
    const juce::String what ("Bar.AddTimeSignature");
    int numerator = 0, denominator = 0;
    bool cautionary = true, rewrite = false;
    if (! context.checkArgumentCount (what, args, 2, 4) || findBar (context, what) == nullptr
        || ! ScoreObjectAccess::integerArg (context, what, args[0], numerator)
        || ! ScoreObjectAccess::integerArg (context, what, args[1], denominator)
        || (args.size() > 2 && ! ScoreObjectAccess::boolArg (context, what, args[2], cautionary))
        || (args.size() > 3 && ! ScoreObjectAccess::boolArg (context, what, args[3], rewrite)))
        return {};
    // 6/8 passes and 4/6 does not, as the denominator must be 1, 2, 4, 8, 16, 32 or 64. The test
    // for less than 1 is needed beside isPowerOfTwo, which accepts 0.
    if (staffNumber != 0 || rewrite || numerator < 1 || denominator < 1 || denominator > 64 || ! juce::isPowerOfTwo (denominator))
    {
        context.fail (what + ": the stand-in adds a time signature such as 3/4 to the system staff without rewriting bars");
        return {};
    }
    model->setMeterFrom (barNumber, numerator, denominator);
    // Made after the meter is set, because the object copies the numbers it finds in the bar.
    return timeSignatureObject();
}

// Numerator and denominator are copied, so an object a script keeps does not follow later meter
// changes, while Dx is read from and written to the model. The functions hold the shared model and
// an index rather than this, so they still work once the SimulatedBar is gone. The caller must
// have found the bar.
ScriptValue SimulatedBar::timeSignatureObject() const
{
    const auto& info = model->bars[(size_t) barNumber - 1];
    auto signature = std::make_shared<NativeObject> ("TimeSignature");
    signature->addProperty ("Type", [] (CallContext&) { return ScriptValue::text ("TimeSignature"); });
    signature->addProperty ("Position", [] (CallContext&) { return ScriptValue::integer (0); });
    signature->addProperty ("Numerator", [n = info.numerator] (CallContext&) { return ScriptValue::integer (n); });
    signature->addProperty ("Denominator", [d = info.denominator] (CallContext&) { return ScriptValue::integer (d); });
    signature->addProperty ("AllowCautionary", [] (CallContext&) { return ScriptValue::boolean (true); });
    signature->addProperty (
        "Dx", [m = model, index = (size_t) barNumber - 1] (CallContext&) { return SimulatedBarObject::number (m->bars[index].timeSignatureDx); },
        [m = model, index = (size_t) barNumber - 1] (CallContext& context, const ScriptValue& value) {
            // A value that is no number leaves the offset unchanged, and the index is tested again
            // because bars may have gone since the object was made.
            ScriptValue v;
            if (context.getNumber ("TimeSignature.Dx", value, v) && index < m->bars.size())
            {
                m->aboutToChange();
                m->bars[index].timeSignatureDx = v.getNumber();
            }
        });
    return ScriptValue::object (signature);
}

// The answer holds constants only and no link to its bar, which is enough while the double bar
// line is the one kind kept.
ScriptValue SimulatedBar::specialBarlineObject() const
{
    auto barline = std::make_shared<NativeObject> ("SpecialBarline");
    barline->addProperty ("Type", [] (CallContext&) { return ScriptValue::text ("SpecialBarline"); });
    barline->addProperty ("BarlineInternalType", [] (CallContext&) { return ScriptValue::text (kDoubleBarline); });
    return ScriptValue::object (barline);
}

// GetInstrumentTypeAt (position): the staff's instrument (null on the system staff; changes of
// instrument are not simulated). AddSpecialBarline (type): on the system staff, only the double
// bar line at the bar's end.
ScriptValue SimulatedBar::callLayoutMethod (CallContext& context, const juce::String& name, std::vector<ScriptValue>& args)
{
    const auto what = "Bar." + name;
    if (! context.checkArgumentCount (what, args, 1, 1) || findBar (context, what) == nullptr)
        return {};
    if (name == "GetInstrumentTypeAt")
    {
        // The position must be a number but has no effect on the answer, since a staff has one
        // instrument throughout.
        int position = 0;
        if (! ScoreObjectAccess::integerArg (context, what, args[0], position))
            return {};
        auto* staff = model->findStaff (staffNumber);
        return staffNumber == 0 || staff == nullptr ? ScriptValue() : SimulatedStaff::instrumentType (*staff);
    }
    juce::String type;
    if (! context.getText (what, args[0], type))
        return {};
    // The type is compared with the same constant that BarlineInternalType gives, so a script can
    // pass on what it read from another bar.
    if (staffNumber != 0 || type != kDoubleBarline)
    {
        context.fail (what + ": the stand-in adds only a double bar line to the system staff");
        return {};
    }
    model->aboutToChange();
    // This is a flag and not an object in the list, so adding the bar line twice still leaves one.
    // getIterationValues reads it when special bar lines are asked for.
    model->bars[(size_t) barNumber - 1].doubleBarline = true;
    return specialBarlineObject();
}
} // namespace standin
