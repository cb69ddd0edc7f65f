#pragma once

#include "products/nox/lanes/SwitchButton.h"

namespace nox
{
// The switch's "Jump" half.
class SwitchButtonJump final : public SwitchButton
{
public:
    SwitchButtonJump() : SwitchButton ("Jump", Node::Type::jump) {}
};
} // namespace nox
