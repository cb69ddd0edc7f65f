#pragma once

#include "standin/plugin-language/NativeObject.h"
#include "standin/score/SimulatedPlacedObject.h"

#include <memory>
#include <vector>

namespace standin
{
class ScriptHost;
class SimulatedScore;

// The staves of a simulated score with what their bars hold (note-rests and graphics), the
// selection, and the host commands that act on it. Attached to a score, it gives the score
// `StaffCount`, `NthStaff` and `Selection`, its bars `BarObjectCount`, `NthBarObject` and
// `AddGraphic`, and the application object `Execute`, `FolderExists` and `CreateFolder`
// (folders inside the text-file sandbox). Commands are recorded; "graphic_rotate_270" and
// "graphic_rotate_90" turn the selected graphics.
class SimulatedStaffObjects
{
public:
    using Object = std::shared_ptr<SimulatedPlacedObject>;

    SimulatedStaffObjects (ScriptHost& host, SimulatedScore& score, int staffCount);

    // A note-rest at the position of a bar, after the objects already at that position.
    Object addNoteRest (int staffNumber, int barNumber, int position);

    // A graphic with that file text, as an earlier import left it.
    Object addGraphic (int staffNumber, int barNumber, int position, const juce::String& fileText);

    // Graphics of the bar that are not deleted, in bar order.
    std::vector<Object> getGraphics (int staffNumber, int barNumber) const;

    // The selection, as the user makes it: one object, or a passage from a place of a bar of
    // a staff; a whole-bar passage starts at position -1, as the host reports it.
    void select (const Object& object);
    void selectPassage (int firstBar, int topStaff, int startPosition);
    void clearSelection();

    struct Passage
    {
        bool on = false;
        int firstBar = 0, topStaff = 0, startPosition = 0;
    };
    const Passage& getPassage() const { return passage; }

    // Selected objects of that type ("" for every type), staff by staff, bar by bar.
    std::vector<Object> getSelectedObjects (const juce::String& type) const;

    // Every `Sibelius.Execute` command id, in order.
    juce::StringArray commands;

private:
    struct Bar
    {
        std::shared_ptr<NativeObject> object;
        std::vector<Object> objects; // in position order, deleted ones dropped when asked
    };

    Bar& bar (int staffNumber, int barNumber);
    Object place (int staffNumber, int barNumber, const juce::String& type, int position);
    std::vector<Object> liveObjects (const Bar& target) const;
    void addBarMethods (Bar& target, int staffNumber, int barNumber);
    void addApplicationMethods();
    void execute (const juce::String& command);

    ScriptHost& host;
    SimulatedScore& score;
    std::vector<std::shared_ptr<NativeObject>> staves;
    std::vector<std::vector<Bar>> bars; // [staff - 1][bar - 1]
    Passage passage;
};
} // namespace standin
