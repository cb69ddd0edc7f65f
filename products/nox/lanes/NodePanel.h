#pragma once

#include "engine/gui/NumberEditor.h"
#include "engine/utils/TimeOutFunction.h"
#include "products/nox/lanes/SwitchNodeType.h"
#include "products/nox/model/Node.h"

#include <functional>

namespace nox::au::nodePanel
{
// The small floating window over an automation node's value tag: a number field for the
// node's value and a ramp/jump switch, both written straight into the node. It reports back
// only when the user leaves it: a press outside it (pre-submit), the release outside it or
// Return in the field (submit). It hears presses outside itself only from 500 ms after it
// was built, so the click that opened it is not taken for one.
class NodePanel : public juce::Component
{
public:
    NodePanel (Node node, int maxValue, bool isNotePerformer);
    ~NodePanel() override;

    // The field shows the node's value and the switch its type.
    void loadInitialState();
    // The value in the field on the node's scale.
    int getTxtValue() const;
    // Writes a typed value into the node; half-typed semitone texts change nothing.
    void onTxtValueTextChange();

    // Global mouse events, from anywhere on the desktop.
    void mouseDown (const juce::MouseEvent& e) override;
    void mouseUp (const juce::MouseEvent& e) override;
    void paint (juce::Graphics& g) override;
    void resized() override;

    // Ends the panel's part in the gesture before its owner deletes it (possibly later, from a
    // handler of its own still on the stack): no more outside clicks, Return or callbacks.
    void retire();
    bool isRetired() const { return retired; }

    gui::NumberEditor& getValueEditor() { return valueEditor; }
    SwitchNodeType& getTypeSwitch() { return typeSwitch; }

    std::function<void (int, Node::Type)> onValueChange = [] (int, Node::Type) {};
    std::function<void()> onPreSubmit;
    std::function<void()> onSubmit;

    int panelWidth = 100;
    int panelHeight = 100;

private:
    void rewriteFieldFormatted();
    bool isOutside (const juce::MouseEvent& e) const;

    gui::NumberEditor valueEditor;
    Node node;
    int maxValue;
    bool isNotePerformer;
    SwitchNodeType typeSwitch;
    utils::TimeOutFunction timeOut;
    bool listening = false;
    bool retired = false;
};
} // namespace nox::au::nodePanel
