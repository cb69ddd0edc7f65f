#pragma once

#include "standin/plugin-language/ScriptObject.h"

#include <map>

namespace standin
{
// The language's SparseArray: elements at whole-number indices from 0, holes read as null,
// a writable Length, and the methods Push, Pop, Join, Concat, Slice and Reverse.
class ScriptSparseArray : public ScriptObject
{
public:
    juce::String getTypeName() const override { return "SparseArray"; }

    std::int64_t getLength() const { return length; }
    ScriptValue get (std::int64_t index) const;
    void set (std::int64_t index, const ScriptValue& value);
    void push (const ScriptValue& value);
    // The elements from 0 to Length - 1, holes as null.
    std::vector<ScriptValue> getAll() const;

    bool getProperty (CallContext& context, const juce::String& name, ScriptValue& result) override;
    bool setProperty (CallContext& context, const juce::String& name, const ScriptValue& value) override;
    bool hasMethod (const juce::String& name) const override;
    ScriptValue callMethod (CallContext& context, const juce::String& name, std::vector<ScriptValue>& args) override;

    bool supportsSubscript() const override { return true; }
    ScriptValue getElement (CallContext& context, const ScriptValue& index) override;
    void setElement (CallContext& context, const ScriptValue& index, const ScriptValue& value) override;

    bool supportsIteration() const override { return true; }
    std::vector<ScriptValue> getIterationValues (CallContext& context, const juce::String& type) override;

    void releaseContents() override;

private:
    bool getIndex (CallContext& context, const ScriptValue& index, std::int64_t& result);
    void setLength (std::int64_t newLength);

    std::map<std::int64_t, ScriptValue> elements;
    std::int64_t length = 0;
};
} // namespace standin
