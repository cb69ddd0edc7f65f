#pragma once

#include "standin/plugin-language/ScriptObject.h"
#include "standin/score/ScoreModel.h"

namespace standin
{
// A bar of a staff (0: the system staff): number, external number, length, its objects in
// position order (`NthBarObject`, `for each [Type]`, `for each Note`), `AddText`, `AddGraphic`,
// `AddNote`, `AddLine`, the key signature adders, `AddGuitarFrame` and `AddSymbol`. Deleting an object of
// the bar while a `for each` walks it stops the script.
class SimulatedBar : public ScriptObject
{
public:
    SimulatedBar (std::shared_ptr<ScoreModel> model, int staffNumber, int barNumber);

    juce::String getTypeName() const override { return "Bar"; }
    bool isValid() const override { return ! model->closed; }

    bool getProperty (CallContext& context, const juce::String& name, ScriptValue& result) override;
    // GapBefore (the space before the bar, in spaces) and BreakType: the same on every staff.
    bool setProperty (CallContext& context, const juce::String& name, const ScriptValue& value) override;
    bool hasMethod (const juce::String& name) const override;
    ScriptValue callMethod (CallContext& context, const juce::String& name, std::vector<ScriptValue>& args) override;

    bool supportsIteration() const override { return true; }
    std::vector<ScriptValue> getIterationValues (CallContext& context, const juce::String& type) override;
    void endIteration() override;

private:
    // BreakType, OnNthPage and OnNthSystem: the bar's place in the page layout.
    bool getLayoutProperty (CallContext& context, const juce::String& name, ScriptValue& result);
    ScoreModel::Bar* findBar (CallContext& context, const juce::String& what) const;
    bool checkPosition (CallContext& context, const juce::String& what, int position) const;
    ScriptValue addGraphic (CallContext& context, std::vector<ScriptValue>& args);
    ScriptValue addNote (CallContext& context, std::vector<ScriptValue>& args);
    ScriptValue addLine (CallContext& context, std::vector<ScriptValue>& args);
    ScriptValue getKeySignatureAt (CallContext& context, std::vector<ScriptValue>& args);
    ScriptValue addKeySignature (CallContext& context, const juce::String& name, std::vector<ScriptValue>& args);
    ScriptValue addGuitarFrame (CallContext& context, std::vector<ScriptValue>& args);
    ScriptValue addSymbol (CallContext& context, std::vector<ScriptValue>& args);
    ScriptValue addTimeSignature (CallContext& context, std::vector<ScriptValue>& args);
    bool setBreakType (CallContext& context, const ScriptValue& value);
    // The time signature at the start of a bar of the system staff where the meter changes.
    ScriptValue timeSignatureObject() const;
    ScriptValue specialBarlineObject() const;
    ScriptValue callLayoutMethod (CallContext& context, const juce::String& name, std::vector<ScriptValue>& args);

public:
    // Texts and symbols may stand before the bar's first beat, where the host draws key signatures.
    static constexpr int kBeforeBarStart = -1;
    // The value of the global constant `SpecialBarlineDouble`.
    static constexpr const char* kDoubleBarline = "SpecialBarlineDouble";

    std::shared_ptr<ScoreModel> model;
    int staffNumber, barNumber;
};
} // namespace standin
