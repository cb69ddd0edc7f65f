/*
 * Lets scripts read a tuplet of the score model by property name, and climb from an inner tuplet
 * to the outer ones until the parent is null.
 */
#pragma once

#include "standin/plugin-language/ScriptObject.h"
#include "standin/score/ScoreModel.h"

namespace standin
{
// A tuplet around a note-rest: its left and right numbers and the tuplet around it.
class SimulatedTuplet : public ScriptObject
{
public:
    // The tuplet must not be null, as `getProperty` dereferences it unchecked.
    explicit SimulatedTuplet (std::shared_ptr<ScoreModel::Tuplet> tuplet) : tuplet (std::move (tuplet)) {}

    juce::String getTypeName() const override { return "Tuplet"; }

    bool getProperty (CallContext&, const juce::String& name, ScriptValue& result) override
    {
        // Reading the parent makes a new wrapper each time, around the same shared model tuplet.
        if (name == "Left")
            result = ScriptValue::integer (tuplet->left);
        else if (name == "Right")
            result = ScriptValue::integer (tuplet->right);
        else if (name == "ParentTupletIfAny")
            result = tuplet->parent == nullptr ? ScriptValue() : ScriptValue::object (std::make_shared<SimulatedTuplet> (tuplet->parent));
        else
            return false;
        return true;
    }

private:
    std::shared_ptr<ScoreModel::Tuplet> tuplet;
};
} // namespace standin
