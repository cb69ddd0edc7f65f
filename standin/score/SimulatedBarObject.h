#pragma once

#include "standin/plugin-language/ScriptObject.h"
#include "standin/score/ScoreModel.h"

namespace standin
{
// An object of a bar as scripts see it: a note-rest (its notes by index and in `for each`,
// its tuplets), a staff or system text, a line, a chord symbol or a graphic. Deleted objects and
// objects of a closed score are no longer valid.
class SimulatedBarObject : public ScriptObject
{
public:
    SimulatedBarObject (std::shared_ptr<ScoreModel> model, std::shared_ptr<ScoreModel::BarObject> object);

    static juce::String typeOf (const ScoreModel::BarObject& object);
    static ScriptValue number (double value);

    juce::String getTypeName() const override { return typeOf (*object); }
    bool isValid() const override { return ! model->closed && ! object->deleted; }

    bool getProperty (CallContext& context, const juce::String& name, ScriptValue& result) override;
    bool setProperty (CallContext& context, const juce::String& name, const ScriptValue& value) override;
    bool hasMethod (const juce::String& name) const override;
    ScriptValue callMethod (CallContext& context, const juce::String& name, std::vector<ScriptValue>& args) override;

    bool supportsSubscript() const override { return object->kind == ScoreModel::Kind::noteRest; }
    ScriptValue getElement (CallContext& context, const ScriptValue& index) override;
    bool supportsIteration() const override { return object->kind == ScoreModel::Kind::noteRest; }
    std::vector<ScriptValue> getIterationValues (CallContext& context, const juce::String& type) override;

    const std::shared_ptr<ScoreModel::BarObject>& getObject() const { return object; }

    // Adds a note of the pitch to the note-rest, kept in diatonic order (lowest first); a
    // diatonic pitch of -1 spells the pitch with naturals and sharps.
    static std::shared_ptr<ScoreModel::Note> addNoteTo (ScoreModel& model, ScoreModel::BarObject& noteRest,
                                                        int pitch, bool tied, int diatonic);

private:
    int getStemweight() const;
    ScriptValue addNote (CallContext& context, std::vector<ScriptValue>& args);
    bool check (CallContext& context, const juce::String& what) const;
    void setLook (CallContext& context, const juce::String& name, const ScriptValue& value);
    ScriptValue transpose (CallContext& context, std::vector<ScriptValue>& args);
    ScriptValue getArticulation (CallContext& context, std::vector<ScriptValue>& args);
    ScriptValue nextItem (CallContext& context, std::vector<ScriptValue>& args);
    ScriptValue noteValue (size_t index) const;
    // A chord symbol's roots and basses, as the description gives them.
    bool getChordNumber (CallContext& context, const juce::String& name, ScriptValue& result) const;
    // CopyOutSuffixes and GetChromaticPitchesOfChordInClosePosition.
    ScriptValue callChordMethod (CallContext& context, const juce::String& name, std::vector<ScriptValue>& args);

    std::shared_ptr<ScoreModel> model;
    std::shared_ptr<ScoreModel::BarObject> object;
};
} // namespace standin
