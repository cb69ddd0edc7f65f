#pragma once

#include "standin/plugin-language/ScriptObject.h"
#include "standin/score/ScoreModel.h"

namespace standin
{
// A staff of the simulated score (0: the system staff): number, bars, names, instrument
// style, solo, mute mode, the sound set in use at a place and, on the system staff, the
// time signature in force in a bar.
class SimulatedStaff : public ScriptObject
{
public:
    SimulatedStaff (std::shared_ptr<ScoreModel> model, int staffNumber);

    juce::String getTypeName() const override { return "Stave"; }
    bool isValid() const override { return ! model->closed; }

    bool getProperty (CallContext& context, const juce::String& name, ScriptValue& result) override;
    bool setProperty (CallContext& context, const juce::String& name, const ScriptValue& value) override;
    bool hasMethod (const juce::String& name) const override;
    ScriptValue callMethod (CallContext& context, const juce::String& name, std::vector<ScriptValue>& args) override;

    // A key signature that is in no bar: the score's initial key.
    static ScriptValue keySignatureObject (int sharps, bool major);
    // The instrument type of a staff: style id, category, key signature and transposition.
    static ScriptValue instrumentType (const ScoreModel::Staff& staff);

private:
    ScriptValue resetSpaceAroundStaff (CallContext& context, std::vector<ScriptValue>& args);
    ScoreModel::Staff* findStaff (CallContext& context, const juce::String& what) const;
    ScriptValue initialKeySignature (CallContext& context);
    ScriptValue initialInstrumentType (CallContext& context);

    std::shared_ptr<ScoreModel> model;
    int staffNumber;
};
} // namespace standin
