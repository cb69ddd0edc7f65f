#pragma once

#include "standin/score/SimulatedScore.h"

#include <functional>
#include <memory>
#include <vector>

namespace standin
{
class CallContext;
class ScriptHost;

// The host's open scores and what belongs to the host rather than a score: which score is
// active, playback on a clock that tests can set, and undo and redo (one step per remote
// call that changed a score). It gives the host application object `Sibelius` its
// `ScoreCount`, `NthScore`, `Playing`, `Play`, `Stop`, `GoToStart`, `MoveActiveViewToSelection`
// and `Execute` (undo, redo, turning the selected graphics of the active score, staff spacing;
// other commands stop the script) and the magnetic-layout constant `SuppressDodge`.
class ScoreDesk
{
public:
    explicit ScoreDesk (ScriptHost& host);

    // Opens a score; it becomes the active one.
    std::shared_ptr<SimulatedScore> open (ScoreModel content);
    // Closes a score: its objects are no longer valid; the last other score becomes active.
    void close (SimulatedScore& score);
    void activate (SimulatedScore& score);
    SimulatedScore* getActive() const { return active; }
    ScriptHost& getScriptHost() { return host; }
    const std::vector<std::shared_ptr<SimulatedScore>>& getScores() const { return scores; }

    // Milliseconds of the playback clock (a steady real clock unless set).
    void setClock (std::function<double()> clock);
    bool isPlaying();
    void play();
    void stop();
    // Where a playing score's play line is now; it stops at the end of the score.
    void updatePlayLine();
    void movePlayLine (SimulatedScore& score, int bar, int position);
    // The staves selected when playback last started (what the host plays).
    std::vector<int> playedStaves;

    // Brackets one remote call: a score whose content changed gets one undo step (its content
    // is copied only when the first change comes).
    void beginRemoteCall();
    void endRemoteCall();

    // Every command id given to `Sibelius.Execute`, in order.
    juce::StringArray commands;
    // How often a script brought the selection into view (the stand-in draws no view).
    int viewMovesToSelection = 0;

private:
    static void changeSelected (ScoreModel& model, const juce::String& command);
    void installApplicationMembers();
    void installIntervalMembers();
    void installFileMembers();
    ScriptValue addStaveBelow();
    void setActive (SimulatedScore* score);
    bool moveInHistory (CallContext& context, bool undo);
    ScriptValue execute (CallContext& context, const juce::String& command);

    ScriptHost& host;
    std::vector<std::shared_ptr<SimulatedScore>> scores;
    SimulatedScore* active = nullptr;
    // The host's clipboard, which every score on the desk copies to and pastes from.
    std::shared_ptr<std::vector<ScoreModel::ClipboardItem>> clipboard = std::make_shared<std::vector<ScoreModel::ClipboardItem>>();

    std::function<double()> clock;
    SimulatedScore* playing = nullptr;
    double startClock = 0.0, startMillis = 0.0;

    struct Snapshot
    {
        std::shared_ptr<SimulatedScore> score;
        ScoreModel content;
    };
    std::vector<Snapshot> snapshots;
    bool historyMoved = false;
};
} // namespace standin
