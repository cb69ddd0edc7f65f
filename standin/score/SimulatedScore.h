#pragma once

#include "standin/plugin-language/NativeObject.h"
#include "standin/score/ScoreModel.h"

namespace standin
{
class ScoreDesk;

// A score as scripts see it: its information text, the write-only redraw switch, file name
// and title, the system staff and the staves, the selection, the hit points, the play line
// and the playback time of a place. Its content is a `ScoreModel`; the desk it lies on
// plays it and keeps its undo history. A closed score is no longer valid.
class SimulatedScore : public NativeObject
{
    // First: the public reference below is bound to the model's text.
    std::shared_ptr<ScoreModel> model;

public:
    SimulatedScore (ScoreDesk& desk, ScoreModel content);

    bool isValid() const override { return ! model->closed; }
    bool supportsIteration() const override { return true; }
    std::vector<ScriptValue> getIterationValues (CallContext& context, const juce::String& type) override;

    ScoreModel& getModel() { return *model; }
    const std::shared_ptr<ScoreModel>& getModelPointer() const { return model; }

    // Every value written to `Redraw`, in order.
    juce::Array<bool> redrawWrites;
    // The information text (the model's).
    juce::String& otherInformation;

    // Undo history: copies of the content before each remote call that changed it.
    std::vector<ScoreModel> undoSteps, redoSteps;

private:
    void addAudioExportMethods();
    void addPartMembers();
    void addSaveMethods();
    void addDynamicPartMembers();
    ScriptValue dynamicPartObject (int index);

    ScoreDesk& desk;
    // The dynamic parts handed out, kept so that a part compares equal to itself.
    std::vector<ScriptValue> dynamicPartObjects;
};
} // namespace standin
