#pragma once

#include "products/nox/core/actions/Undo.h"

namespace nox::actions
{
// Asks the host to redo its last undone step; the argument and reply are those of an undo.
class Redo : public Undo
{
public:
    juce::String getMethodName() const override { return "redo"; }
};
} // namespace nox::actions
