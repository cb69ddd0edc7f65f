#pragma once

#include "products/mrq/MrqLibraryState.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <functional>
#include <memory>
#include <vector>

namespace mrq
{
// The column of filter tabs beside the chord library: "All", then the letters C to B. A tab
// writes its letter as the library's filter; tabs without matching entries are dim but can
// still be chosen.
class MrqLibraryFilterTabBar : public juce::Component, private juce::ValueTree::Listener
{
public:
    class Tab : public juce::Component
    {
    public:
        explicit Tab (juce::String letterToShow) : letter (std::move (letterToShow)) {}

        void paint (juce::Graphics& g) override;
        void mouseDown (const juce::MouseEvent&) override;
        void mouseEnter (const juce::MouseEvent&) override;
        void mouseExit (const juce::MouseEvent&) override;

        juce::String getLetter() const { return letter; }
        bool selected = false;
        bool hasItems = false;
        std::function<void()> onClick;

    private:
        juce::String letter;
        bool hovered = false;
    };

    explicit MrqLibraryFilterTabBar (MrqLibraryState library);
    ~MrqLibraryFilterTabBar() override;

    void buildTabs();
    void syncFromState();
    // Some entry's name starts with the letter; the empty letter matches every entry.
    bool filterLetterHasItems (const juce::String& letter);

    void resized() override;

    const std::vector<std::unique_ptr<Tab>>& getTabs() const { return tabs; }

    // "All" first, then the note letters in the library's order.
    static const juce::StringArray letters;

private:
    void valueTreePropertyChanged (juce::ValueTree& tree, const juce::Identifier& property) override;
    void valueTreeChildAdded (juce::ValueTree& parent, juce::ValueTree& child) override;
    void valueTreeChildRemoved (juce::ValueTree& parent, juce::ValueTree& child, int index) override;

    MrqLibraryState library;
    std::vector<std::unique_ptr<Tab>> tabs;
    // A listener belongs to one ValueTree object, not to the tree it shares: this one is kept.
    juce::ValueTree listenedTree;
};
} // namespace mrq
