/*
 * Keeps two buttons exclusive: a press on either goes through setVal, which stores the type,
 * updates both `off` flags and then reports the type.
 */
#include "products/nox/lanes/SwitchNodeType.h"

namespace nox
{
SwitchNodeType::SwitchNodeType()
{
    addAndMakeVisible (rampButton);
    addAndMakeVisible (jumpButton);
    rampButton.onClick = [this] { setVal (Node::Type::ramp); };
    jumpButton.onClick = [this] { setVal (Node::Type::jump); };
}

void SwitchNodeType::setVal (Node::Type type)
{
    val = type;

    if (type == Node::Type::ramp || type == Node::Type::jump)
    {
        rampButton.off = type == Node::Type::ramp ? 0 : 1;
        jumpButton.off = type == Node::Type::jump ? 0 : 1;
        rampButton.repaint();
        jumpButton.repaint();
    }

    // Also runs when the type is unchanged or set from code, so a handler calling setVal
    // unconditionally would recurse.
    if (onValueChanged)
        onValueChanged (type);

    repaint();
}

void SwitchNodeType::resized()
{
    auto area = getLocalBounds();
    rampButton.setBounds (area.removeFromLeft (getWidth() / 2));
    jumpButton.setBounds (area);
}
} // namespace nox
