#pragma once

#include "engine/gadget/GadgetBody.h"
#include "engine/gadget/GadgetButton.h"
#include "products/qwl/QwlPedalDiagram.h"
#include "products/qwl/QwlPedalboard.h"
#include "products/qwl/QwlState.h"

#include <functional>

namespace qwl
{
// The face of the harp window: the logo, the pedalboard, "Options", "Written-out" (the
// "spell" flag), "Apply", and the pedal diagram preview with "Insert Diagram". It only
// writes the state and calls back; the tool talks to the host.
class QwlGadgetBody : public GadgetBody
{
public:
    static inline const juce::Colour kLabelColor { 0xfff4e295 };

    QwlGadgetBody (IGadget& window, QwlState state);
    ~QwlGadgetBody() override;

    std::function<void()> onApply;
    std::function<void()> onInsertDiagram;

    QwlPedalboard& getPedalboard() { return pedalboard; }
    QwlPedalDiagram& getDiagram() { return diagram; }
    GadgetButton& getWrittenOutButton() { return writtenOutButton; }
    GadgetButton& getApplyButton() { return applyButton; }
    GadgetButton& getInsertDiagramButton() { return insertDiagramButton; }
    GadgetButton& getOptionsButton() { return optionsButton; }

    void resized() override;
    void paintOverlays (juce::Graphics& g) override;

private:
    QwlState state;
    IGadget& window;
    juce::Image logo;
    QwlPedalboard pedalboard;
    GadgetButton writtenOutButton;
    GadgetButton applyButton;
    GadgetButton insertDiagramButton;
    GadgetButton optionsButton;
    QwlPedalDiagram diagram;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (QwlGadgetBody)
};
} // namespace qwl
