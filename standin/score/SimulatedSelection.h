#pragma once

#include "standin/plugin-language/ScriptObject.h"
#include "standin/score/ScoreModel.h"

namespace standin
{
// A score's selection: a passage (bars, staves, start and end positions) or single objects.
// `for each` gives the selected bar objects (of a type; staves, bars and notes are no bar
// objects and stop the script). `Delete` removes what is selected; `Copy` and
// `PasteToPosition` move note-rests.
class SimulatedSelection : public ScriptObject
{
public:
    explicit SimulatedSelection (std::shared_ptr<ScoreModel> model) : model (std::move (model)) {}

    juce::String getTypeName() const override { return "Selection"; }
    bool isValid() const override { return ! model->closed; }

    bool getProperty (CallContext& context, const juce::String& name, ScriptValue& result) override;
    bool hasMethod (const juce::String& name) const override;
    ScriptValue callMethod (CallContext& context, const juce::String& name, std::vector<ScriptValue>& args) override;

    bool supportsIteration() const override { return true; }
    std::vector<ScriptValue> getIterationValues (CallContext& context, const juce::String& type) override;

    // Clears a model's selection: no passage, no selected object.
    static void clear (ScoreModel& model);

    // Whether an object at this place lies inside the model's passage.
    static bool isInPassage (const ScoreModel::Selection& selection, int staffNumber, int barNumber, int position);

private:
    ScriptValue deleteContents (CallContext& context, std::vector<ScriptValue>& args);
    void storeOrRestore (bool store);
    ScriptValue copyOrPaste (CallContext& context, const juce::String& name, std::vector<ScriptValue>& args);
    bool pasteItems (CallContext& context, const juce::String& what, const std::vector<ScoreModel::ClipboardItem>& items,
                     int firstStaff, bool useStaffOffsets, int bar, int position);
    ScriptValue selectSystemPassage (CallContext& context, std::vector<ScriptValue>& args);

    std::shared_ptr<ScoreModel> model;
};
} // namespace standin
