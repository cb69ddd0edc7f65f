/*
 * Gives scripts a read-only view of a tree of labelled nodes. Host code fills the tree through
 * addChild, and scripts reach the children by label, by subscript or in a loop, each time
 * receiving the shared child node and not its text. The data text leaves through
 * ConvertToSparseArray, which copies it into a new array that scripts may change.
 */
#include "standin/plugin-language/TreeNode.h"

#include "standin/plugin-language/CallContext.h"
#include "standin/plugin-language/ScriptHost.h"
#include "standin/plugin-language/ScriptSparseArray.h"

namespace standin
{
TreeNode::TreeNode (const juce::String& l, const juce::String& d) : label (l), data (d) {}

void TreeNode::addChild (std::shared_ptr<TreeNode> child)
{
    children.push_back (std::move (child));
}

bool TreeNode::getProperty (CallContext&, const juce::String& name, ScriptValue& result)
{
    // The built-in names are tested first, so a child labelled "Label" or "NumChildren" can't be
    // reached by name, only by subscript or loop.
    if (name == "NumChildren")
        result = ScriptValue::integer ((std::int64_t) children.size());
    else if (name == "Label")
        result = ScriptValue::text (label);
    else
    {
        // Named children of nested data entries, as in `Other.table.entry`.
        for (auto& child : children)
        {
            // With duplicate labels the first child added wins.
            if (child->label == name)
            {
                result = ScriptValue::object (child);
                return true;
            }
        }
        return false;
    }
    return true;
}

bool TreeNode::hasMethod (const juce::String& name) const
{
    return name == "ConvertToSparseArray";
}

ScriptValue TreeNode::callMethod (CallContext& context, const juce::String& name, std::vector<ScriptValue>& args)
{
    if (name != "ConvertToSparseArray")
        return ScriptObject::callMethod (context, name, args);
    if (! context.checkArgumentCount ("ConvertToSparseArray", args, 0, 0))
        return {};

    // Takes the direct children's data in order; their labels and their own children are left out.
    auto array = context.getHost().create<ScriptSparseArray>();
    for (auto& child : children)
        array->push (ScriptValue::text (child->data));
    return ScriptValue::object (array);
}

ScriptValue TreeNode::getElement (CallContext& context, const ScriptValue& index)
{
    std::int64_t i = 0;
    if (! context.getInteger ("a text array's subscript", index, i))
        return {};
    // Unlike a SparseArray, reading past the end is an error and not null: with 3 children only 0
    // to 2 are valid.
    if (i < 0 || i >= (std::int64_t) children.size())
    {
        context.fail ("the subscript " + juce::String (i) + " is outside the text array of "
                      + juce::String ((int) children.size()) + " elements");
        return {};
    }
    return ScriptValue::object (children[(size_t) i]);
}

// Overridden so the error tells the script's author how to get a changeable copy, in place of the
// base's message about subscripts.
void TreeNode::setElement (CallContext& context, const ScriptValue&, const ScriptValue&)
{
    context.fail ("a text array cannot be changed; convert it with ConvertToSparseArray first");
}

std::vector<ScriptValue> TreeNode::getIterationValues (CallContext&, const juce::String& type)
{
    std::vector<ScriptValue> result;
    // The children are all nodes of one type, so a type filter passes either all of them or none.
    if (type.isNotEmpty() && type != getTypeName())
        return result;
    for (auto& child : children)
        result.push_back (ScriptValue::object (child));
    return result;
}
} // namespace standin
