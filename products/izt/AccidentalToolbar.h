#pragma once

#include "engine/gadget/GadgetButton.h"
#include "products/izt/Accidental.h"
#include "products/izt/State.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <array>
#include <memory>

namespace izt
{
// The eight accidental buttons, two columns of four, the raising one of each pair on the left.
// A click appends its accidental to the group being built; a button is lit while its
// accidental is in the group, whoever changed the group.
class AccidentalToolbar : public juce::Component, private juce::ValueTree::Listener
{
public:
    static constexpr int buttonCount = 8;
    static constexpr int buttonSize = 40;
    static constexpr int buttonPitch = 48;

    explicit AccidentalToolbar (State state);
    ~AccidentalToolbar() override;

    void resized() override { layoutButtons(); }

    void addAccidentalToActiveGroup (Accidental accidental);

    GadgetButton& getButton (Accidental::Type type) { return *slots[(size_t) type].button; }

private:
    struct Slot
    {
        Accidental::Type type = Accidental::Type::Plus;
        std::unique_ptr<GadgetButton> button;
        std::unique_ptr<juce::Drawable> icon;
    };

    void buildButtons();
    void layoutButtons();
    void syncFromActiveGroup();
    void paintIcon (juce::Graphics& g, const Slot& slot) const;

    void valueTreePropertyChanged (juce::ValueTree& tree, const juce::Identifier& property) override;

    State state;
    juce::ValueTree tree;
    std::array<Slot, buttonCount> slots;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (AccidentalToolbar)
};
} // namespace izt
