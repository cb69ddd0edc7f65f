#pragma once

#include "products/nox/lanes/SwitchButton.h"

namespace nox
{
// The switch's "Ramp" half.
class SwitchButtonRamp final : public SwitchButton
{
public:
    SwitchButtonRamp() : SwitchButton ("Ramp", Node::Type::ramp) {}
};
} // namespace nox
