#pragma once

#include "engine/ui/ComboItem.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <functional>
#include <memory>
#include <vector>

namespace ui
{
// The open list of a drop-down: one 20-pixel row per item in an always-on-top desktop
// window directly below the field.
class ComboPopUpMenu : public juce::Component
{
public:
    // One row of the list.
    class OptionRect : public juce::Component
    {
    public:
        explicit OptionRect (ComboItem item);
        ~OptionRect() override;

        void mouseEnter (const juce::MouseEvent&) override;
        void mouseExit (const juce::MouseEvent&) override;
        // A release over the row calls onClick, as the last thing it does: the click may
        // delete this row. Picking on the press would close the list while the button is
        // still down, and the window system would then lose the release, so the next press
        // anywhere would read as a drag.
        void mouseUp (const juce::MouseEvent& e) override;
        void paint (juce::Graphics& g) override;

        const ComboItem& getItem() const { return item; }

        std::function<void()> onClick;

    private:
        bool hover = false;
        ComboItem item;
    };

    // Keeps the reference: the combo outlives its list.
    explicit ComboPopUpMenu (std::vector<ComboItem>& items);
    ~ComboPopUpMenu() override;

    void buildOptionRects();
    // Builds the rows and opens the list below the field (screen coordinates), as wide as it.
    void buildAndShowAt (juce::Rectangle<int> field);

    void mouseDown (const juce::MouseEvent& e) override;
    void paint (juce::Graphics& g) override;
    void resized() override;

    int getNumRows() const { return (int) rows.size(); }
    OptionRect& getRow (int index) { return *rows[(std::size_t) index]; }

    std::function<void()> onDismiss;
    std::function<void (ComboItem)> onItemSelected;

    static constexpr int rowHeight = 20;

private:
    std::vector<ComboItem>& items;
    std::vector<std::unique_ptr<OptionRect>> rows;
};
} // namespace ui
