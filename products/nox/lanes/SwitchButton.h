#pragma once

#include "products/nox/model/Node.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <functional>

namespace nox
{
// One half of the node panel's type switch: a labelled button that stands for a node type and
// is drawn light while it is the selected one.
class SwitchButton : public juce::Component
{
public:
    SwitchButton (juce::String label, Node::Type kind);

    void paint (juce::Graphics& g) override;
    void mouseDown (const juce::MouseEvent& e) override;

    juce::String label;
    // 1 while the button is not the selected one.
    int off = 1;
    Node::Type kind;
    std::function<void()> onClick;
};
} // namespace nox
