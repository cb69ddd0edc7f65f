#pragma once

#include "products/mrq/MrqFingering.h"

#include <juce_data_structures/juce_data_structures.h>

namespace mrq
{
// The chord library (a STATE tree, stored as the tool's preferences): a filter letter and
// the stored diagrams in the order they were added. Copies share one tree.
class MrqLibraryState
{
public:
    static const juce::Identifier type;
    static const juce::Identifier filterLetter;

    // The ITEM_LIST child: the entries.
    class ItemList
    {
    public:
        static const juce::Identifier type;

        // One ITEM: the name the library shows and the stored diagram as JSON text.
        class Item
        {
        public:
            static const juce::Identifier type;
            static const juce::Identifier storeName;
            static const juce::Identifier fingering;

            // A new ITEM, in no list yet.
            Item();
            explicit Item (juce::ValueTree treeToWrap) : tree (std::move (treeToWrap)) {}

            juce::String getStoreName() const { return tree[storeName].toString(); }
            void setStoreName (const juce::String& name) { tree.setProperty (storeName, name, nullptr); }

            MrqFingering getFingering() const { return MrqFingering::fromString (tree[fingering].toString()); }
            void setFingering (const MrqFingering& value) { tree.setProperty (fingering, value.toString(), nullptr); }

            juce::ValueTree getTree() const { return tree; }

        private:
            juce::ValueTree tree;
        };

        explicit ItemList (juce::ValueTree treeToWrap) : tree (std::move (treeToWrap)) {}

        void addItem (const Item& item) { tree.appendChild (item.getTree(), nullptr); }
        void removeItem (const Item& item) { tree.removeChild (item.getTree(), nullptr); }
        int size() const { return tree.getNumChildren(); }
        Item getItem (int index) const { return Item (tree.getChild (index)); }

        juce::ValueTree getTree() const { return tree; }

    private:
        juce::ValueTree tree;
    };

    // A new, empty STATE tree.
    MrqLibraryState();
    explicit MrqLibraryState (juce::ValueTree treeToWrap) : tree (std::move (treeToWrap)) {}

    // Empty (every entry) or one of the letters C D E F G A B.
    juce::String getFilterLetter() const { return tree[filterLetter].toString(); }
    void setFilterLetter (const juce::String& letter) { tree.setProperty (filterLetter, letter, nullptr); }

    // The ITEM_LIST child, appended first when there is none.
    ItemList getOrCreateItemList();

    juce::ValueTree getTree() const { return tree; }

private:
    juce::ValueTree tree;
};
} // namespace mrq
