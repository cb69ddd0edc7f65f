#pragma once

#include "standin/plugin-language/ScriptObject.h"
#include "standin/score/ScoreModel.h"

namespace standin
{
// A note of a note-rest: its MIDI pitch and spelling (the accidental only read), its look
// (hidden, note style, accidental style, red component), its live-playback values with their
// switches, and Delete. Selecting and the passes it plays on belong to its note-rest.
class SimulatedNote : public ScriptObject
{
public:
    SimulatedNote (std::shared_ptr<ScoreModel> model, std::shared_ptr<ScoreModel::BarObject> noteRest,
                   std::shared_ptr<ScoreModel::Note> note);

    juce::String getTypeName() const override { return "Note"; }
    bool isValid() const override { return ! model->closed && ! noteRest->deleted && ! note->deleted; }

    bool getProperty (CallContext& context, const juce::String& name, ScriptValue& result) override;
    bool setProperty (CallContext& context, const juce::String& name, const ScriptValue& value) override;
    bool hasMethod (const juce::String& name) const override;
    ScriptValue callMethod (CallContext& context, const juce::String& name, std::vector<ScriptValue>& args) override;


private:
    bool setSpellingOrLook (CallContext& context, const juce::String& name, const ScriptValue& value);

    std::shared_ptr<ScoreModel> model;
    std::shared_ptr<ScoreModel::BarObject> noteRest;
    std::shared_ptr<ScoreModel::Note> note;
};
} // namespace standin
