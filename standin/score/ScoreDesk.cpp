/*
 * Keeps the list of open scores, knows which one is active and which is playing, and gives scripts
 * the application members that act on them. The constructor installs those members, and they call
 * back into the desk. Playback has no thread or timer: the play line is worked out from the clock
 * whenever someone asks. Undo works per remote call: beginRemoteCall hooks every open score, a
 * change copies the old content through the hook, and endRemoteCall turns the copies into undo
 * steps.
 */
#include "standin/score/ScoreDesk.h"

#include "standin/plugin-language/CallContext.h"
#include "standin/plugin-language/HostApplicationObject.h"
#include "standin/plugin-language/ScriptHost.h"
#include "standin/score/NoteNameInterval.h"
#include "standin/score/ScoreDescriptionLoader.h"
#include "standin/score/ScoreObjectAccess.h"
#include "standin/score/SimulatedBar.h"

#include <algorithm>

namespace standin
{
// The installed members capture this, so the desk must outlive any script that can still call
// them.
ScoreDesk::ScoreDesk (ScriptHost& h) : host (h)
{
    // The clock counts milliseconds. setClock can put another in its place, which lets playback
    // run on a controlled time.
    clock = [] { return juce::Time::getMillisecondCounterHiRes(); };
    installApplicationMembers();
    installIntervalMembers();
    installFileMembers();
    // The magnetic-layout setting that keeps an object where it was put; objects keep it as text.
    host.setGlobal ("SuppressDodge", ScriptValue::text ("SuppressDodge"));
    host.setGlobal ("SpecialBarlineDouble", ScriptValue::text (SimulatedBar::kDoubleBarline));
}

std::shared_ptr<SimulatedScore> ScoreDesk::open (ScoreModel content)
{
    // The clipboard has to be set before the content is moved into the score, since content is
    // spent after that.
    content.hostClipboard = clipboard;
    auto score = host.create<SimulatedScore> (*this, std::move (content));
    scores.push_back (score);
    setActive (score.get());
    return score;
}

// A script may still hold the score after this, so it is marked closed as well as taken off the
// list. Playback stops first, which leaves the play line where it had got to.
void ScoreDesk::close (SimulatedScore& score)
{
    if (playing == &score)
        stop();
    score.getModel().closed = true;
    // Without the hook, later changes through a handle the script kept take no more snapshots.
    score.getModel().beforeFirstChange = nullptr;
    scores.erase (std::remove_if (scores.begin(), scores.end(), [&] (const auto& s) { return s.get() == &score; }), scores.end());
    // Only addresses are compared here, as the erase may have released the last owner. The last
    // score left in the list takes over, or none.
    if (active == &score)
        setActive (scores.empty() ? nullptr : scores.back().get());
}

void ScoreDesk::activate (SimulatedScore& score)
{
    setActive (&score);
}

// Both the desk's pointer and the application's active score are set here, so a change of active
// score must come through this method to keep them in step. The score must already be owned by a
// shared_ptr, or shared_from_this fails.
void ScoreDesk::setActive (SimulatedScore* score)
{
    active = score;
    host.getApplication().setActiveScore (score == nullptr ? ScriptValue() : ScriptValue::object (score->shared_from_this()));
}

// Set it before play: startClock is read from the clock in use at that moment, and the elapsed
// time is only right against the same clock.
void ScoreDesk::setClock (std::function<double()> c)
{
    clock = std::move (c);
}

// Updating first matters, because a score that has run past its end is only noticed as finished
// there.
bool ScoreDesk::isPlaying()
{
    updatePlayLine();
    return playing != nullptr;
}

void ScoreDesk::updatePlayLine()
{
    if (playing == nullptr)
        return;
    auto& model = playing->getModel();
    // The score time is where playback began plus the clock time since. Started at 2000 ms with
    // 500 ms gone by, the place is the one at 2500 ms, whatever the tempo changes in between.
    const auto ticks = model.getTicksAtTime (startMillis + (clock() - startClock));
    const auto place = model.fromGlobalTicks (std::min (ticks, model.getTotalTicks()));
    model.playLineBar = place.first;
    model.playLinePosition = place.second;
    // The play line has been put at the end by now, as the place was held to the total ticks. Only
    // then is playback dropped, so the final position is kept.
    if (ticks >= model.getTotalTicks())
        playing = nullptr;
}

void ScoreDesk::play()
{
    // isPlaying also brings the play line up to date, so a finished score can be started again
    // while a running one ignores the call.
    if (active == nullptr || isPlaying())
        return;
    auto& model = active->getModel();
    playedStaves = model.selection.isPassage ? model.selection.staves : std::vector<int>();
    // Without a passage, or with one that lists no staves, every staff counts as played.
    if (playedStaves.empty())
        for (auto& staff : model.staves)
            playedStaves.push_back (staff.number);
    playing = active;
    startClock = clock();
    // Two starting points are kept: the clock's reading and the play line's time within the score.
    // updatePlayLine needs both.
    startMillis = model.getTimeMillisAt (model.toGlobalTicks (model.playLineBar, model.playLinePosition));
}

void ScoreDesk::stop()
{
    // This has to come before playing is cleared, as updatePlayLine returns at once when nothing
    // plays and the last stretch would be lost.
    updatePlayLine();
    playing = nullptr;
}

void ScoreDesk::movePlayLine (SimulatedScore& score, int bar, int position)
{
    // A move during playback is ignored, since the next update would overwrite it from the clock.
    if (playing == &score)
        return;
    score.getModel().playLineBar = bar;
    score.getModel().playLinePosition = position;
}

// Must be paired with endRemoteCall, which takes the hooks off again and files the snapshots
// gathered in between.
void ScoreDesk::beginRemoteCall()
{
    snapshots.clear();
    historyMoved = false;
    for (auto& score : scores)
    {
        // The hook is stored in the score's own model, so a strong pointer here would form a cycle
        // and keep the score alive for good.
        std::weak_ptr<SimulatedScore> weak = score;
        score->getModel().beforeFirstChange = [this, weak] {
            if (auto s = weak.lock())
                snapshots.push_back ({ s, s->getModel().copyContent() });
        };
    }
}

void ScoreDesk::endRemoteCall()
{
    for (auto& score : scores)
        score->getModel().beforeFirstChange = nullptr;
    for (auto& snapshot : snapshots)
    {
        auto& model = snapshot.score->getModel();
        // If the call itself ran undo or redo, no snapshot is filed, because the history has
        // already been moved by hand. A score closed during the call gets no step either.
        if (historyMoved || model.closed)
            continue;
        snapshot.score->undoSteps.push_back (std::move (snapshot.content));
        // A new change makes the undone steps unreachable, so redo starts empty.
        snapshot.score->redoSteps.clear();
    }
    snapshots.clear();
}

// Undo and redo are one move in opposite directions. With undo steps A, B and current content C,
// an undo leaves A, puts C on the redo steps and makes B current; a redo then reverses that. With
// no score open or no step to take, the script is stopped and the history stays as it was.
bool ScoreDesk::moveInHistory (CallContext& context, bool undo)
{
    if (active == nullptr)
    {
        context.fail ("Sibelius.Execute: no score is open");
        return false;
    }
    auto& from = undo ? active->undoSteps : active->redoSteps;
    auto& to = undo ? active->redoSteps : active->undoSteps;
    if (from.empty())
    {
        // The host shows an error box for an empty history; the stand-in stops the script.
        context.fail (juce::String ("Sibelius.Execute: nothing to ") + (undo ? "undo" : "redo"));
        return false;
    }
    auto& model = active->getModel();
    // The current content must be copied before the model is overwritten below, or the move could
    // not be reversed.
    to.push_back (model.copyContent());
    auto step = std::move (from.back());
    from.pop_back();
    // The play line is not part of the history, so its place is carried over the swap.
    const auto bar = model.playLineBar, position = model.playLinePosition;
    const auto revision = model.revision;
    model = std::move (step);
    model.playLineBar = bar;
    model.playLinePosition = position;
    // The revision keeps rising instead of going back with the content: at 9, a step saved at 7
    // leaves it at 10.
    model.revision = revision + 1;
    // Tells endRemoteCall to file no snapshots for this call.
    historyMoved = true;
    return true;
}

// A known command is recorded in commands before it runs; an unknown one stops the script and is
// not recorded. Commands on the selection return True even when nothing is selected or no score is
// open.
ScriptValue ScoreDesk::execute (CallContext& context, const juce::String& command)
{
    // Zero stands for "not a rotation" and is tested that way below.
    const auto turn = command == "graphic_rotate_270" ? 270 : command == "graphic_rotate_90" ? 90 : 0;
    static const juce::StringArray onSelected { "flip", "end_beam", "start_sub_beam", "cross_stave_reset" };
    static const juce::StringArray recordedOnly { "optimize_staff_spacing", "reset_note_spacing", "move_staff_up_a_lot",
                                                  "move_staff_down_a_lot", "scrub_forward", "increase_spacing_a_lot" };
    if (onSelected.contains (command))
    {
        commands.add (command);
        if (active != nullptr)
            changeSelected (active->getModel(), command);
        return ScriptValue::boolean (true);
    }
    if (command == "add_stave_below")
    {
        commands.add (command);
        return addStaveBelow();
    }
    if (command != "undo" && command != "redo" && turn == 0 && ! recordedOnly.contains (command))
    {
        context.fail ("Sibelius.Execute: the stand-in has no command " + command);
        return {};
    }
    commands.add (command);
    if (command == "undo" || command == "redo")
        return ScriptValue::boolean (moveInHistory (context, command == "undo"));
    if (turn != 0 && active != nullptr)
    {
        // Only graphics selected as objects turn; a passage's graphics stay as they are.
        auto& model = active->getModel();
        for (auto& staff : model.staves)
            for (auto& bar : staff.bars)
                for (auto& object : bar.objects)
                    if (object->kind == ScoreModel::Kind::graphic && object->selected)
                    {
                        // Called before the object is touched, so that a snapshot taken through
                        // the hook still holds the old angle.
                        model.aboutToChange();
                        // The angle stays below a full turn: 270 turned by 90 gives 0.
                        object->rotation = (object->rotation + turn) % 360;
                    }
    }
    // Spacing and scrolling the view are the host's layout, which the stand-in does not draw.
    return ScriptValue::boolean (true);
}

// The commands that act on what is selected one by one: "flip" turns stems and lines over,
// the beam commands mark the note-rest they ran on, "cross_stave_reset" brings a note-rest
// shown on another staff back to its own.
void ScoreDesk::changeSelected (ScoreModel& model, const juce::String& command)
{
    // Only the staves are searched, so selected lines on the system staff are not flipped.
    for (auto& staff : model.staves)
        for (auto& bar : staff.bars)
            for (auto& object : bar.objects)
            {
                if (! object->selected)
                    continue;
                const auto isNoteRest = object->kind == ScoreModel::Kind::noteRest;
                if (command == "flip" && (isNoteRest || object->kind == ScoreModel::Kind::line))
                {
                    model.aboutToChange();
                    object->flipped = ! object->flipped;
                }
                else if (isNoteRest && command == "cross_stave_reset")
                {
                    model.aboutToChange();
                    object->crossStaff = 0;
                }
                else if (isNoteRest && command != "flip")
                {
                    model.aboutToChange();
                    // Only "end_beam" and "start_sub_beam" get this far. The name itself is
                    // stored, so a later beam command replaces an earlier one.
                    object->beamCommand = command;
                }
            }
}

void ScoreDesk::installApplicationMembers()
{
    auto& app = host.getApplication();
    app.addProperty ("ScoreCount", [this] (CallContext&) { return ScriptValue::integer ((std::int64_t) scores.size()); });
    app.addProperty ("Playing", [this] (CallContext&) { return ScriptValue::boolean (isPlaying()); });
    app.addMethod ("NthScore", 1, 1, [this] (CallContext& context, std::vector<ScriptValue>& args) {
        int n = 0;
        if (! ScoreObjectAccess::integerArg (context, "Sibelius.NthScore", args[0], n))
            return ScriptValue();
        // Scores count from 0 in the order they were opened: with two open, 0 and 1 are valid and
        // 2 stops the script.
        if (n < 0 || n >= (int) scores.size())
        {
            context.fail ("Sibelius.NthScore: there is no score " + juce::String (n));
            return ScriptValue();
        }
        return ScriptValue::object (scores[(size_t) n]);
    });
    app.addMethod ("Play", 0, 0, [this] (CallContext&, std::vector<ScriptValue>&) {
        play();
        return ScriptValue::boolean (true);
    });
    app.addMethod ("Stop", 0, 0, [this] (CallContext&, std::vector<ScriptValue>&) {
        stop();
        return ScriptValue::boolean (true);
    });
    app.addMethod ("GoToStart", 0, 0, [this] (CallContext&, std::vector<ScriptValue>&) {
        if (active != nullptr)
        {
            // The order matters, because movePlayLine refuses to move a score that is playing.
            stop();
            movePlayLine (*active, 1, 0);
        }
        return ScriptValue::boolean (true);
    });
    // MoveActiveViewToSelection ([start of selection]): only counted, as the stand-in shows no view.
    app.addMethod ("MoveActiveViewToSelection", 0, 1, [this] (CallContext& context, std::vector<ScriptValue>& args) {
        bool start = true;
        // The argument is only checked to be a boolean; its value changes nothing.
        if (! args.empty() && ! ScoreObjectAccess::boolArg (context, "Sibelius.MoveActiveViewToSelection", args[0], start))
            return ScriptValue();
        ++viewMovesToSelection;
        return ScriptValue();
    });
    app.addMethod ("Execute", 1, 1, [this] (CallContext& context, std::vector<ScriptValue>& args) {
        juce::String command;
        if (! context.getText ("Sibelius.Execute", args[0], command))
            return ScriptValue();
        return execute (context, command);
    });
}

// Sibelius.CalculateDegree and CalculateInterval (from, to, upward) on note names or key texts;
// a name that cannot be read, or an interval without a type code, stops the script.
void ScoreDesk::installIntervalMembers()
{
    auto& app = host.getApplication();
    // Both members share one body, as a single calculation yields the degree and the type code and
    // the flag picks which to return. The lambda copies the name and the flag because the loop's
    // variables are gone by the time a script calls it.
    for (const bool wantDegree : { true, false })
    {
        const juce::String what (wantDegree ? "Sibelius.CalculateDegree" : "Sibelius.CalculateInterval");
        app.addMethod (wantDegree ? "CalculateDegree" : "CalculateInterval", 3, 3,
                       [what, wantDegree] (CallContext& context, std::vector<ScriptValue>& args) {
                           juce::String from, to;
                           bool upward = true;
                           if (! context.getText (what, args[0], from) || ! context.getText (what, args[1], to)
                               || ! ScoreObjectAccess::boolArg (context, what, args[2], upward))
                               return ScriptValue();
                           int degree = 0, typeCode = 0;
                           if (! NoteNameInterval::calculate (from, to, upward, degree, typeCode))
                           {
                               context.fail (what + ": no interval from " + from.quoted() + " to " + to.quoted());
                               return ScriptValue();
                           }
                           return ScriptValue::integer (wantDegree ? degree : typeCode);
                       });
    }
}
// "add_stave_below": the instrument of the selection's top staff gets one more staff below
// it, of the same instrument style and clef; a keyboard's or a harp's extra staff is a bass
// staff, as the lower staff of their grand staff is. Nothing happens without a passage.
ScriptValue ScoreDesk::addStaveBelow()
{
    if (active == nullptr || ! active->getModel().selection.isPassage)
        return ScriptValue::boolean (false);
    auto& model = active->getModel();
    const auto above = model.selection.topStaff;
    auto last = above;
    // Staff numbers start at 1 and indexes at 0, so staves[last] is the staff just below number
    // last. With staff 2 on top and staff 3 sharing its instrument, last ends at 3 and the new
    // staff becomes number 4.
    while (last < (int) model.staves.size() && model.staves[(size_t) last].sharesInstrumentAbove)
        ++last;
    // The style and clef are copied out before insertStaff, which may move the staves in memory.
    const auto styleId = model.staves[(size_t) above - 1].styleId;
    const bool grandStaff = styleId.startsWith ("instrument.keyboard") || styleId.startsWith ("instrument.harp");
    const auto clef = grandStaff ? juce::String ("clef.bass") : model.staves[(size_t) above - 1].clefStyleId;
    auto& staff = model.insertStaff (last + 1);
    staff.styleId = styleId;
    staff.clefStyleId = clef;
    // This ties the new staff to the instrument, so running the command again walks past it and
    // adds the next one below.
    staff.sharesInstrumentAbove = true;
    return ScriptValue::boolean (true);
}

// Sibelius.Open (file [, quietly]) opens a score description inside the sandbox and makes it
// the active score (a score already open from that file is made active again); False when
// the file is missing or is no score. Sibelius.CloseAllWindowsForScore (score [, save])
// closes it, saved first when asked.
void ScoreDesk::installFileMembers()
{
    auto& app = host.getApplication();
    app.addMethod ("Open", 1, 2, [this] (CallContext& context, std::vector<ScriptValue>& args) {
        juce::File file;
        if (! host.getApplication().resolvePath (context, "Sibelius.Open", args[0], file))
            return ScriptValue();
        // A score is recognised by its full path, which is why the path is stored as the file name
        // further down. Opening the same file twice loads it once.
        for (auto& score : scores)
            if (score->getModel().fileName == file.getFullPathName())
            {
                setActive (score.get());
                return ScriptValue::boolean (true);
            }
        ScoreModel content;
        juce::String error;
        // A refused file gives False without failing the context, so the script can go on and test
        // the result.
        if (! ScoreDescriptionLoader::loadFile (file, content, error))
            return ScriptValue::boolean (false);
        // Replaces whatever file name the description itself gives.
        content.fileName = file.getFullPathName();
        open (std::move (content));
        return ScriptValue::boolean (true);
    });
    // CloseAllWindowsForScore (score, show dialogs): with dialogs the host would ask the user
    // whether to save, a modal question no remote call can answer, so the stand-in stops there.
    app.addMethod ("CloseAllWindowsForScore", 2, 2, [this] (CallContext& context, std::vector<ScriptValue>& args) {
        const juce::String what ("Sibelius.CloseAllWindowsForScore");
        // A value that is no object, or an object of another type, ends up as null here and stops
        // the script below.
        auto* score = args[0].isObject() ? dynamic_cast<SimulatedScore*> (args[0].getObject().get()) : nullptr;
        bool showDialogs = false;
        if (score == nullptr)
        {
            context.fail (what + ": not a score");
            return ScriptValue();
        }
        if (! ScoreObjectAccess::boolArg (context, what, args[1], showDialogs))
            return ScriptValue();
        if (showDialogs)
        {
            context.fail (what + ": with dialogs the host would ask whether to save; save the score first and close it without");
            return ScriptValue();
        }
        // A score that is no longer valid gives False, so closing one twice does not stop the
        // script.
        if (! score->isValid())
            return ScriptValue::boolean (false);
        close (*score);
        return ScriptValue::boolean (true);
    });
}
} // namespace standin
