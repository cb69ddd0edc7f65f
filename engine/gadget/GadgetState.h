#pragma once

#include <juce_data_structures/juce_data_structures.h>

// A tool's state tree seen by its tool window: the window's screen position and whether it
// is maximized live among the tool's other properties and are stored in its state file.
// A handle that shares the tool's tree (the framework's tree class cannot be derived from).
class GadgetState
{
public:
    GadgetState() = default;
    GadgetState (const juce::ValueTree& toolTree) : tree (toolTree) {}

    static inline const juce::Identifier x { "x" };
    static inline const juce::Identifier y { "y" };
    static inline const juce::Identifier maximized { "maximized" };

    bool hasProperty (const juce::Identifier& name) const { return tree.hasProperty (name); }
    const juce::var& getProperty (const juce::Identifier& name) const { return tree.getProperty (name); }
    void setProperty (const juce::Identifier& name, const juce::var& value, juce::UndoManager* undo)
    {
        tree.setProperty (name, value, undo);
    }

    juce::ValueTree& getTree() { return tree; }
    operator juce::ValueTree() const { return tree; }

private:
    juce::ValueTree tree;
};
