#pragma once

#include "standin/plugin-language/ScriptObject.h"

namespace standin
{
// The host's old-style array element and array: a label, a data text and child nodes.
// SplitString and ReadTextFile return one whose children hold the pieces or lines; nested
// data entries of a plug-in file are read as one. Scripts turn an element into text with
// `& ''` or convert the whole with ConvertToSparseArray; the array itself cannot be changed.
class TreeNode : public ScriptObject
{
public:
    TreeNode (const juce::String& label, const juce::String& data);

    juce::String getTypeName() const override { return "TreeNode"; }

    const juce::String& getLabel() const { return label; }
    const juce::String& getData() const { return data; }
    const std::vector<std::shared_ptr<TreeNode>>& getChildren() const { return children; }
    void addChild (std::shared_ptr<TreeNode> child);

    bool getProperty (CallContext& context, const juce::String& name, ScriptValue& result) override;
    bool hasMethod (const juce::String& name) const override;
    ScriptValue callMethod (CallContext& context, const juce::String& name, std::vector<ScriptValue>& args) override;

    bool supportsSubscript() const override { return true; }
    ScriptValue getElement (CallContext& context, const ScriptValue& index) override;
    void setElement (CallContext& context, const ScriptValue& index, const ScriptValue& value) override;

    bool supportsIteration() const override { return true; }
    std::vector<ScriptValue> getIterationValues (CallContext& context, const juce::String& type) override;

    bool acceptsUserProperties() const override { return false; }

private:
    juce::String label;
    juce::String data;
    std::vector<std::shared_ptr<TreeNode>> children;
};
} // namespace standin
