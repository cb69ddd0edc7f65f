#pragma once

#include "products/nox/lanes/SwitchButtonJump.h"
#include "products/nox/lanes/SwitchButtonRamp.h"

#include <functional>
#include <optional>

namespace nox
{
// Two buttons side by side that choose whether a node is reached by a ramp or a jump.
class SwitchNodeType : public juce::Component
{
public:
    SwitchNodeType();

    // Selects the button of the type (other types leave both as they are), reports the type
    // and repaints.
    void setVal (Node::Type type);

    void resized() override;
    void paint (juce::Graphics&) override {}

    std::function<void (Node::Type)> onValueChanged;
    std::optional<Node::Type> val;
    SwitchButtonRamp rampButton;
    SwitchButtonJump jumpButton;
};
} // namespace nox
