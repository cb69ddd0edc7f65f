/*
 * Builds the score object that scripts work with: the constructor registers properties and methods
 * as callbacks over one shared ScoreModel, and four helpers add the audio, part, save and dynamic
 * part groups. A script's call lands in a callback, which converts the arguments, reports bad ones
 * through the context, and then changes the model or hands the work to the desk, a renderer or a
 * writer. The wrappers for staves, selection, hit points and dynamic parts get the same model
 * pointer, so they work on the same data.
 */
#include "standin/score/SimulatedScore.h"

#include "standin/plugin-language/CallContext.h"
#include "standin/plugin-language/ScriptHost.h"
#include "standin/plugin-language/ScriptSparseArray.h"
#include "standin/score/AudioRenderer.h"
#include "standin/score/ScoreDescriptionWriter.h"
#include "standin/score/ScorePdfWriter.h"
#include "standin/score/ScoreDesk.h"
#include "standin/score/PageLayout.h"
#include "standin/score/ScoreObjectAccess.h"
#include "standin/score/SimulatedBarObject.h"
#include "standin/score/SimulatedDynamicPart.h"
#include "standin/score/SimulatedHitPointList.h"
#include "standin/score/SimulatedSelection.h"
#include "standin/score/SimulatedStaff.h"

#include <cmath>

namespace standin
{
// The model must be declared before otherInformation in the class, because members are initialised
// in the order of declaration and the second reads through the first. That field takes a copy of
// the text at construction; the property's setter below writes just the model's text.
SimulatedScore::SimulatedScore (ScoreDesk& d, ScoreModel content)
    : NativeObject ("Score"),
      model (std::make_shared<ScoreModel> (std::move (content))),
      otherInformation (model->otherInformation),
      desk (d)
{
    // Makes a getter from a pointer to a text member, so the text is read from the model at each
    // call and not fixed now. The inner callback holds its own copies of this and member, and so
    // still works after the constructor has returned. The get() is needed because shared_ptr has
    // no ->* operator.
    auto text = [this] (juce::String ScoreModel::* member) {
        return [this, member] (CallContext&) { return ScriptValue::text (model.get()->*member); };
    };
    addProperty ("OtherInformation", text (&ScoreModel::otherInformation),
                 [this] (CallContext& context, const ScriptValue& value) {
                     juce::String info;
                     if (ScoreObjectAccess::checkOpen (context, *model, "Score.OtherInformation")
                         && context.getText ("Score.OtherInformation", value, info))
                     {
                         model->aboutToChange();
                         model->otherInformation = info;
                     }
                 });
    // Has no getter. A write adds the value to redrawWrites and leaves the model alone, so
    // aboutToChange is not called.
    addProperty ("Redraw", {}, [this] (CallContext& context, const ScriptValue& value) {
        bool on = false;
        if (context.getCondition ("Score.Redraw", value, on))
            redrawWrites.add (on);
    });
    addProperty ("FileName", text (&ScoreModel::fileName));
    addProperty ("Title", text (&ScoreModel::title));
    addProperty ("StaffCount", [this] (CallContext&) { return ScriptValue::integer ((std::int64_t) model->staves.size()); });
    // Number 0 stands for the system staff; the other staves count from 1, which is why NthStaff
    // refuses 0.
    addProperty ("SystemStaff", [this] (CallContext&) { return ScriptValue::object (std::make_shared<SimulatedStaff> (model, 0)); });
    addProperty ("Selection", [this] (CallContext&) { return ScriptValue::object (std::make_shared<SimulatedSelection> (model)); });
    addProperty ("EngravingRules", [this] (CallContext&) {
        auto rules = std::make_shared<NativeObject> ("EngravingRules");
        // Captures the model pointer by copy and not this, so a script may keep the rules object
        // longer than the score object. The spacing is still read anew at each access.
        rules->addProperty ("SpacesBetweenStaves", [m = model] (CallContext&) { return SimulatedBarObject::number (m->spacesBetweenStaves); });
        return ScriptValue::object (rules);
    });
    addProperty ("HitPoints", [this] (CallContext&) { return ScriptValue::object (std::make_shared<SimulatedHitPointList> (model)); });
    addProperty ("CurrentPlaybackPosBar", [this] (CallContext&) {
        // The desk brings the play line up to date in the model first; without this call the
        // property would answer the place of the last update. CurrentPlaybackPosSr does the same,
        // so either can be read first.
        desk.updatePlayLine();
        return ScriptValue::integer (model->playLineBar);
    });
    addProperty ("CurrentPlaybackPosSr", [this] (CallContext&) {
        desk.updatePlayLine();
        return ScriptValue::integer (model->playLinePosition);
    });

    addProperty ("IsDynamicPart", [this] (CallContext&) { return ScriptValue::boolean (model->dynamicPart); });
    // The layout is computed anew at each read, so the count follows edits, but a script that
    // reads it in a loop pays for a whole layout each time.
    addProperty ("PageCount", [this] (CallContext&) { return ScriptValue::integer ((std::int64_t) PageLayout::compute (*model).size()); });

    // CreateInstrumentReturnStave (style id [, change names [, full name [, short name]]]): a new
    // empty staff at the top of the score (the host places it by its instrument family, which
    // the stand-in does not know); the AtBottom form adds it below the last staff.
    for (const bool atBottom : { false, true })
    {
        // The full name serves for messages, and the part after the dot is the method's name:
        // "Score.CreateInstrumentReturnStave" registers "CreateInstrumentReturnStave". Both
        // callbacks take what and atBottom by copy, as these end with each turn of the loop.
        const juce::String what = atBottom ? "Score.CreateInstrumentAtBottomReturnStave" : "Score.CreateInstrumentReturnStave";
        addMethod (what.fromFirstOccurrenceOf (".", false, false), 1, 4,
                   [this, what, atBottom] (CallContext& context, std::vector<ScriptValue>& args) {
                       juce::String styleId, fullName, shortName;
                       bool changeNames = false;
                       // Each size test stands before its args index, so an option left out is not
                       // read and keeps its default. The conversions finish before insertStaff, so
                       // a bad argument adds no staff.
                       if (! ScoreObjectAccess::checkOpen (context, *model, what) || ! context.getText (what, args[0], styleId)
                           || (args.size() > 1 && ! ScoreObjectAccess::boolArg (context, what, args[1], changeNames))
                           || (args.size() > 2 && ! context.getText (what, args[2], fullName))
                           || (args.size() > 3 && ! context.getText (what, args[3], shortName)))
                           return ScriptValue();
                       // In a score of three staves the AtBottom form inserts number 4, the other
                       // number 1. The reference is into the model, so finish with it before
                       // inserting another staff.
                       auto& staff = model->insertStaff (atBottom ? (int) model->staves.size() + 1 : 1);
                       staff.styleId = styleId;
                       // Names passed with a false second argument are checked as text but not
                       // used; the staff then keeps the names insertStaff gave it.
                       if (changeNames)
                       {
                           staff.fullName = fullName;
                           staff.shortName = shortName;
                       }
                       return ScriptValue::object (std::make_shared<SimulatedStaff> (model, staff.number));
                   });
    }

    addMethod ("NthStaff", 1, 1, [this] (CallContext& context, std::vector<ScriptValue>& args) {
        int n = 0;
        if (! ScoreObjectAccess::integerArg (context, "Score.NthStaff", args[0], n))
            return ScriptValue();
        // With four staves 1 to 4 pass, while 0 and 5 stop the script.
        if (n < 1 || n > (int) model->staves.size())
        {
            context.fail ("Score.NthStaff: there is no staff " + juce::String (n));
            return ScriptValue();
        }
        return ScriptValue::object (std::make_shared<SimulatedStaff> (model, n));
    });
    // The play line moves only while the score does not play.
    addMethod ("SetPlaybackPos", 2, 2, [this] (CallContext& context, std::vector<ScriptValue>& args) {
        int bar = 0, position = 0;
        if (! ScoreObjectAccess::integerArg (context, "Score.SetPlaybackPos", args[0], bar)
            || ! ScoreObjectAccess::integerArg (context, "Score.SetPlaybackPos", args[1], position))
            return ScriptValue();
        // Bars count from 1 and positions from 0. A position is not compared with the bar's length
        // here.
        if (bar < 1 || bar > model->getBarCount() || position < 0)
        {
            context.fail ("Score.SetPlaybackPos: there is no bar " + juce::String (bar));
            return ScriptValue();
        }
        desk.movePlayLine (*this, bar, position);
        return ScriptValue();
    });
    // GetLocationTime (bar, position [, pass]): milliseconds, rounded; -1 for no such bar.
    addMethod ("GetLocationTime", 2, 3, [this] (CallContext& context, std::vector<ScriptValue>& args) {
        int bar = 0, position = 0;
        if (! ScoreObjectAccess::integerArg (context, "Score.GetLocationTime", args[0], bar)
            || ! ScoreObjectAccess::integerArg (context, "Score.GetLocationTime", args[1], position))
            return ScriptValue();
        // Must come before toGlobalTicks, so that just existing bars are converted. An absent bar
        // is an answer here, whereas SetPlaybackPos stops the script for it.
        if (bar < 1 || bar > model->getBarCount())
            return ScriptValue::integer (-1);
        // Goes from bar and position to ticks over the whole score, and from these to time.
        // llround takes halves away from zero: 1500.5 gives 1501.
        return ScriptValue::integer ((std::int64_t) std::llround (model->getTimeMillisAt (model->toGlobalTicks (bar, position))));
    });
    addAudioExportMethods();
    addPartMembers();
    addSaveMethods();
    addDynamicPartMembers();
}

std::vector<ScriptValue> SimulatedScore::getIterationValues (CallContext& context, const juce::String& type)
{
    std::vector<ScriptValue> values;
    if (! ScoreObjectAccess::checkOpen (context, *model, "for each in a score"))
        return values;
    // No type, "Stave" and "Staff" give the same list. Another type gives an empty one, so the
    // loop body does not run and no error is raised.
    if (type.isEmpty() || type == "Stave" || type == "Staff")
        for (auto& staff : model->staves)
            values.push_back (ScriptValue::object (std::make_shared<SimulatedStaff> (model, staff.number)));
    return values;
}

// SaveAsAudio (file [, allStaves [, fromStart [, bitDepth [, sampleRate]]]]) and
// SaveAsCompressedAudio (file [, allStaves [, fromStart [, bitRate [, sampleRate]]]]): the
// notes of every staff, or of the passage's staves (all without a passage), rendered over the
// whole score into a real file inside the sandbox. An option text the host does not offer stops
// the script; a file that cannot be written answers False.
void SimulatedScore::addAudioExportMethods()
{
    for (const bool compressed : { false, true })
    {
        const juce::String what (compressed ? "Score.SaveAsCompressedAudio" : "Score.SaveAsAudio");
        // Both methods share this callback. The fourth argument is a bit rate when compressed is
        // true and a bit depth otherwise, which is why it has the neutral name quality.
        addMethod (compressed ? "SaveAsCompressedAudio" : "SaveAsAudio", 1, 5,
                   [this, what, compressed] (CallContext& context, std::vector<ScriptValue>& args) {
                       juce::String path, error, quality ("Default"), rate ("Default");
                       bool allStaves = true, fromStart = true;
                       juce::File file;
                       if (! ScoreObjectAccess::checkOpen (context, *model, what) || ! context.getText (what, args[0], path)
                           || (args.size() > 1 && ! ScoreObjectAccess::boolArg (context, what, args[1], allStaves))
                           || (args.size() > 2 && ! ScoreObjectAccess::boolArg (context, what, args[2], fromStart))
                           || (args.size() > 3 && ! context.getText (what, args[3], quality))
                           || (args.size() > 4 && ! context.getText (what, args[4], rate)))
                           return ScriptValue();
                       // Turns the script's path into a file before anything is rendered, so a
                       // refused path costs no rendering and nothing is written.
                       if (! desk.getScriptHost().getSandbox().resolve (path, file, error))
                       {
                           context.fail (what + ": " + error);
                           return ScriptValue();
                       }
                       int sampleRate = 0, setting = 0;
                       // The parser chosen here must match the writer chosen below, since setting
                       // carries a bit rate for writeMp3 and a bit depth for writePcm. The message
                       // names both texts, because either parser may have refused.
                       if (! AudioRenderer::parseSampleRate (rate, sampleRate)
                           || ! (compressed ? AudioRenderer::parseBitRate (quality, setting)
                                            : AudioRenderer::parseBitDepth (quality, setting)))
                       {
                           context.fail (what + ": the host offers no " + quality.quoted() + " or " + rate.quoted());
                           return ScriptValue();
                       }
                       std::vector<int> staves;
                       // The passage counts only when allStaves is false and a passage is
                       // selected. With a passage on staves 2 and 3 of four, False renders 2 and 3
                       // and True renders 1 to 4; without a passage both render 1 to 4.
                       if (! allStaves && model->selection.isPassage)
                           staves = model->selection.staves;
                       else
                           for (auto& staff : model->staves)
                               staves.push_back (staff.number);
                       // The samples are complete in memory before the writer gets the file. A
                       // failed write is handed back as False, so the script can go on.
                       const auto samples = AudioRenderer::render (*model, staves, sampleRate);
                       const bool written = compressed ? AudioRenderer::writeMp3 (file, samples, sampleRate, setting)
                                                       : AudioRenderer::writePcm (file, samples, sampleRate, setting);
                       return ScriptValue::boolean (written);
                   });
    }
}
// The texts a part shows at its top (each read and written), whether bars rest together as
// multirests, and the instruments and bars a part is built from.
void SimulatedScore::addPartMembers()
{
    // Pairs each property name with its model field, so a further text needs just one more row
    // here and the field in ScoreModel.
    const std::pair<const char*, juce::String ScoreModel::*> texts[] { { "Title", &ScoreModel::title },
                                                                         { "Subtitle", &ScoreModel::subtitle },
                                                                         { "Composer", &ScoreModel::composer },
                                                                         { "Arranger", &ScoreModel::arranger },
                                                                         { "PartName", &ScoreModel::partName } };
    for (const auto& [name, member] : texts)
    {
        const auto what = "Score." + juce::String (name);
        // The loop's names are structured bindings, so the callbacks copy the member pointer with
        // member = member. The copy keeps them valid after the loop and the table are gone.
        addProperty (name, [this, member = member] (CallContext&) { return ScriptValue::text (model.get()->*member); },
                     [this, what, member = member] (CallContext& context, const ScriptValue& value) {
                         juce::String text;
                         if (ScoreObjectAccess::checkOpen (context, *model, what) && context.getText (what, value, text))
                         {
                             // Reached only with an open score and a converted text, so
                             // aboutToChange announces only writes that really follow. The text
                             // goes through a local first, which keeps a failed conversion away
                             // from the field.
                             model->aboutToChange();
                             model.get()->*member = text;
                         }
                     });
    }
    addProperty ("ShowMultiRests", [this] (CallContext&) { return ScriptValue::boolean (model->showMultiRests); },
                 [this] (CallContext& context, const ScriptValue& value) {
                     bool on = false;
                     if (ScoreObjectAccess::checkOpen (context, *model, "Score.ShowMultiRests")
                         && ScoreObjectAccess::boolArg (context, "Score.ShowMultiRests", value, on))
                     {
                         model->aboutToChange();
                         model->showMultiRests = on;
                     }
                 });

    // CreateInstrumentAtBottom (style id): a new instrument of one empty staff below the last.
    addMethod ("CreateInstrumentAtBottom", 1, 1, [this] (CallContext& context, std::vector<ScriptValue>& args) {
        const juce::String what ("Score.CreateInstrumentAtBottom");
        juce::String styleId;
        if (! ScoreObjectAccess::checkOpen (context, *model, what) || ! context.getText (what, args[0], styleId))
            return ScriptValue();
        // With three staves this inserts number 4. The answer is True and not the staff, which is
        // what CreateInstrumentAtBottomReturnStave gives.
        model->insertStaff ((int) model->staves.size() + 1).styleId = styleId;
        return ScriptValue::boolean (true);
    });

    // InsertBars (count, before bar [, length]): empty bars of that length (a whole 4/4 bar
    // when not given) before the bar; one past the last bar adds them at the end.
    addMethod ("InsertBars", 2, 3, [this] (CallContext& context, std::vector<ScriptValue>& args) {
        const juce::String what ("Score.InsertBars");
        // The default length stays in place when the third argument is missing, as args[2] is then
        // not read.
        int count = 0, before = 0, length = 1024;
        if (! ScoreObjectAccess::checkOpen (context, *model, what) || ! ScoreObjectAccess::integerArg (context, what, args[0], count)
            || ! ScoreObjectAccess::integerArg (context, what, args[1], before)
            || (args.size() > 2 && ! ScoreObjectAccess::integerArg (context, what, args[2], length)))
            return ScriptValue();
        // In a score of 8 bars, before may be 1 to 9, where 9 adds at the end and 10 stops the
        // script. The shift binds tighter than the comparison, so the largest length is 1048576.
        if (count < 1 || before < 1 || before > model->getBarCount() + 1 || length < 1 || length > 1 << 20)
        {
            context.fail (what + ": cannot insert " + juce::String (count) + " bars of " + juce::String (length)
                          + " before bar " + juce::String (before));
            return ScriptValue();
        }
        model->insertBars (count, before, length);
        return ScriptValue::boolean (true);
    });
}

// SaveAs (file, format): "SIBL" writes the score's description and makes that file the
// score's own; "PDF" prints it. Save (file) writes the description there as well: the host's
// Save takes the file name, it does not save to the score's own file by itself. Both answer
// False when the file cannot be written; a path outside the sandbox or another format stops
// the script.
void SimulatedScore::addSaveMethods()
{
    // Shared by SaveAs and Save. Each of them keeps its own copy of this function, which stays
    // usable after addSaveMethods has returned. The callers check that the score is open; this
    // part does not.
    const auto saveDescription = [this] (CallContext& context, const juce::String& what, const ScriptValue& pathValue) {
        juce::String path, error;
        juce::File file;
        if (! context.getText (what, pathValue, path))
            return ScriptValue();
        if (! desk.getScriptHost().getSandbox().resolve (path, file, error))
        {
            context.fail (what + ": " + error);
            return ScriptValue();
        }
        // The new name is set before writing, so the writer is given a model that already carries
        // it. The old one is kept to put back when the write fails; thus after either method the
        // score bears the new name only if the file was written.
        const auto previous = model->fileName;
        model->fileName = file.getFullPathName();
        if (ScoreDescriptionWriter::writeFile (*model, file))
            return ScriptValue::boolean (true);
        model->fileName = previous;
        return ScriptValue::boolean (false);
    };
    addMethod ("SaveAs", 2, 2, [this, saveDescription] (CallContext& context, std::vector<ScriptValue>& args) {
        const juce::String what ("Score.SaveAs");
        juce::String path, format, error;
        juce::File file;
        // The format is read before the path, so an unknown format stops the script without the
        // path being resolved.
        if (! ScoreObjectAccess::checkOpen (context, *model, what) || ! context.getText (what, args[1], format))
            return ScriptValue();
        if (format == "SIBL")
            return saveDescription (context, what, args[0]);
        if (format != "PDF")
        {
            context.fail (what + ": the stand-in saves only \"SIBL\" and \"PDF\", not " + format.quoted());
            return ScriptValue();
        }
        if (! context.getText (what, args[0], path))
            return ScriptValue();
        if (! desk.getScriptHost().getSandbox().resolve (path, file, error))
        {
            context.fail (what + ": " + error);
            return ScriptValue();
        }
        // Printing leaves the score's file name as it was, unlike the description branch. The
        // writer takes this score object and not just the model.
        return ScriptValue::boolean (ScorePdfWriter::write (*this, file));
    });
    addMethod ("Save", 1, 1, [this, saveDescription] (CallContext& context, std::vector<ScriptValue>& args) {
        const juce::String what ("Score.Save");
        if (! ScoreObjectAccess::checkOpen (context, *model, what))
            return ScriptValue();
        return saveDescription (context, what, args[0]);
    });
}

// Hands out one lasting object per part, made on first use, so repeated reads of an index give the
// same entry. The index must not be negative: the loop would add nothing and the access would run
// outside the vector.
ScriptValue SimulatedScore::dynamicPartObject (int index)
{
    // Each new object gets the present size as its index, which keeps place and index equal.
    // Asking an empty cache for 2 adds 0, 1 and 2. Entries are not removed here when the score has
    // fewer parts.
    while ((int) dynamicPartObjects.size() <= index)
        dynamicPartObjects.push_back (
            ScriptValue::object (std::make_shared<SimulatedDynamicPart> (model, (int) dynamicPartObjects.size())));
    return dynamicPartObjects[(size_t) index];
}

// DynamicParts: the full score, then one part per instrument. CurrentDynamicPart: the part
// shown; setting it changes which objects count as hidden (those shown only elsewhere).
void SimulatedScore::addDynamicPartMembers()
{
    addProperty ("DynamicParts", [this] (CallContext& context) {
        // The list is new at each read, while its entries come from the cache. The count is taken
        // from the staves as they are now, so a part for a newly added instrument appears at the
        // next read.
        auto list = context.getHost().create<ScriptSparseArray>();
        const auto count = (int) SimulatedDynamicPart::staffNumbersOfParts (*model).size();
        for (int i = 0; i < count; ++i)
            list->push (dynamicPartObject (i));
        return ScriptValue::object (list);
    });
    addProperty (
        "CurrentDynamicPart", [this] (CallContext&) { return dynamicPartObject (model->currentPart); },
        [this] (CallContext& context, const ScriptValue& value) {
            // isObject guards getObject, and the cast gives null for an object of another type.
            // The index is compared with the present count because a script may hold a part object
            // from a time when there were more; with four entries, 3 passes and 4 stops the
            // script.
            auto* part = value.isObject() ? dynamic_cast<SimulatedDynamicPart*> (value.getObject().get()) : nullptr;
            if (part == nullptr || part->getIndex() >= (int) SimulatedDynamicPart::staffNumbersOfParts (*model).size())
            {
                context.fail ("Score.CurrentDynamicPart: not a dynamic part of this score");
                return;
            }
            // Stores the index and not the object; the getter finds the object again through
            // dynamicPartObject.
            model->currentPart = part->getIndex();
        });
}
} // namespace standin
