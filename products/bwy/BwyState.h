#pragma once

#include "engine/state/TreeNodeView.h"

#include <juce_data_structures/juce_data_structures.h>

namespace bwy
{
// The page format tool's state, kept in memory only: the layout script shown in the editor,
// the score's pages as the host last reported them, and the window's place ("x", "y",
// "maximized": the tree is also the window's GadgetState).
class BwyState : public TreeNodeView
{
public:
    using TreeNodeView::TreeNodeView;

    using TreeNodeView::tree;
    static inline const juce::Identifier type { "STATE" };
    static inline const juce::Identifier layoutScript { "layoutScript" };

    // One page as the host numbers it: its index (0 for the first page), its first bar, how
    // many bars and how many systems it holds.
    class Page : public TreeNodeView
    {
    public:
        using TreeNodeView::TreeNodeView;
        using TreeNodeView::tree;
        static inline const juce::Identifier type { "PAGE" };
        static inline const juce::Identifier index { "index" };
        static inline const juce::Identifier firstBar { "firstBar" };
        static inline const juce::Identifier barCount { "barCount" };
        static inline const juce::Identifier systemCount { "systemCount" };

        int getIndex() const { return tree[index]; }
        int getFirstBar() const { return tree[firstBar]; }
        int getBarCount() const { return tree[barCount]; }
        int getSystemCount() const { return tree[systemCount]; }
    };

    // The pages in the host's order.
    class PageList : public TreeNodeView
    {
    public:
        using TreeNodeView::TreeNodeView;
        using TreeNodeView::tree;
        static inline const juce::Identifier type { "PAGE_LIST" };

        Page addPage (int index, int firstBar, int barCount, int systemCount);
        int size() const { return tree.getNumChildren(); }
        Page getPage (int i) const { return Page (tree.getChild (i)); }
        void clear() { tree.removeAllChildren (nullptr); }
    };

    // The PAGE_LIST child, made when missing.
    PageList getPageList();

    juce::String getLayoutScript() const { return tree[layoutScript].toString(); }
    void setLayoutScript (const juce::String& script) { tree.setProperty (layoutScript, script, nullptr); }
};
} // namespace bwy
