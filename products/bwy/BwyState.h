#pragma once

#include <juce_data_structures/juce_data_structures.h>

namespace bwy
{
// The page format tool's state, kept in memory only: the layout script shown in the editor,
// the score's pages as the host last reported them, and the window's place ("x", "y",
// "maximized": the tree is also the window's GadgetState).
class BwyState
{
public:
    static inline const juce::Identifier type { "STATE" };
    static inline const juce::Identifier layoutScript { "layoutScript" };

    // One page as the host numbers it: its index (0 for the first page), its first bar, how
    // many bars and how many systems it holds.
    class Page
    {
    public:
        static inline const juce::Identifier type { "PAGE" };
        static inline const juce::Identifier index { "index" };
        static inline const juce::Identifier firstBar { "firstBar" };
        static inline const juce::Identifier barCount { "barCount" };
        static inline const juce::Identifier systemCount { "systemCount" };

        explicit Page (juce::ValueTree pageTree) : tree (std::move (pageTree)) {}

        int getIndex() const { return tree[index]; }
        int getFirstBar() const { return tree[firstBar]; }
        int getBarCount() const { return tree[barCount]; }
        int getSystemCount() const { return tree[systemCount]; }

        juce::ValueTree tree;
    };

    // The pages in the host's order.
    class PageList
    {
    public:
        static inline const juce::Identifier type { "PAGE_LIST" };

        explicit PageList (juce::ValueTree listTree) : tree (std::move (listTree)) {}

        Page addPage (int index, int firstBar, int barCount, int systemCount);
        int size() const { return tree.getNumChildren(); }
        Page getPage (int i) const { return Page (tree.getChild (i)); }
        void clear() { tree.removeAllChildren (nullptr); }

        juce::ValueTree tree;
    };

    explicit BwyState (juce::ValueTree stateTree) : tree (std::move (stateTree)) {}

    // The PAGE_LIST child, made when missing.
    PageList getPageList();

    juce::String getLayoutScript() const { return tree[layoutScript].toString(); }
    void setLayoutScript (const juce::String& script) { tree.setProperty (layoutScript, script, nullptr); }

    juce::ValueTree tree;
};
} // namespace bwy
