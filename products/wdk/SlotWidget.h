#pragma once

#include "products/wdk/SignatureSlot.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <functional>

namespace wdk
{
// The frame of one slot on the staff. Hovering it shows a round button that asks to remove
// the slot.
class SlotWidget : public juce::Component
{
public:
    class RemoveButton : public juce::Component
    {
    public:
        explicit RemoveButton (SlotWidget& owner);

        void paint (juce::Graphics& g) override;
        void mouseEnter (const juce::MouseEvent&) override { repaint(); }
        void mouseExit (const juce::MouseEvent&) override { repaint(); }
        void mouseDown (const juce::MouseEvent&) override;

    private:
        SlotWidget& owner;

        JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (RemoveButton)
    };

    explicit SlotWidget (SignatureSlot slot);
    ~SlotWidget() override;

    void paint (juce::Graphics& g) override;
    void resized() override;
    void mouseEnter (const juce::MouseEvent& e) override;
    void mouseExit (const juce::MouseEvent& e) override;

    SignatureSlot getSlot() const { return slot; }
    RemoveButton& getRemoveButton() { return removeButton; }

    // Called by the remove button's press, with this widget's slot. Whoever removes the slot
    // must leave this widget alive until the press has returned.
    std::function<void (SignatureSlot)> onRemove;

private:
    SignatureSlot slot;
    RemoveButton removeButton { *this };

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (SlotWidget)
};
} // namespace wdk
