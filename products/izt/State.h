#pragma once

#include "products/izt/AccidentalGroup.h"

#include <juce_data_structures/juce_data_structures.h>

namespace izt
{
// The accidental tool's kept tree ("IZT_STATE", file "Istrelle.xml"): the group being built,
// as its JSON text. The window's place lives in it too.
class State
{
public:
    static inline const juce::Identifier type { "IZT_STATE" };
    static inline const juce::Identifier activeAccidentalGroup { "activeAccidentalGroup" };

    explicit State (juce::ValueTree tree) : tree (std::move (tree)) {}

    AccidentalGroup getActiveAccidentalGroup() const { return AccidentalGroup::fromString (tree[activeAccidentalGroup].toString()); }
    void setActiveAccidentalGroup (const AccidentalGroup& group) { tree.setProperty (activeAccidentalGroup, group.toString(), nullptr); }

    juce::ValueTree getTree() const { return tree; }

private:
    juce::ValueTree tree;
};
} // namespace izt
