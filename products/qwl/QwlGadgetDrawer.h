#pragma once

#include "engine/gadget/GadgetButton.h"
#include "products/qwl/QwlBeamsWidget.h"
#include "products/qwl/QwlLineTypeWidget.h"
#include "products/qwl/QwlState.h"

#include <array>
#include <memory>

namespace qwl
{
// The harp window's options drawer: the beams of a written-out run, the word "gliss.", the
// beams and note heads when the run is not written out, the line and the slur, and the
// playback commands. Every control writes one key of the state and shows its value, so a
// change made through any handle of the tree shows at once.
class QwlGadgetDrawer : public juce::Component
{
public:
    struct Toggle
    {
        const char* text;
        const juce::Identifier& key;
        bool whenAbsent;
    };
    // "Gliss.", "Slur", "Write Playback", "Add Beams", "Keep Head".
    static const std::array<Toggle, 5> toggles;

    explicit QwlGadgetDrawer (QwlState state);

    // The toggle of toggles[index].
    GadgetButton& getToggle (size_t index) { return toggleButtons[index]; }
    QwlBeamsWidget& getBeamsWidget() { return *beamsWidget; }
    QwlLineTypeWidget& getLineTypeWidget() { return lineTypeWidget; }

    void paint (juce::Graphics& g) override;
    void resized() override;

private:
    QwlState state;
    std::array<GadgetButton, 5> toggleButtons;
    std::unique_ptr<QwlBeamsWidget> beamsWidget;
    QwlLineTypeWidget lineTypeWidget;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (QwlGadgetDrawer)
};
} // namespace qwl
