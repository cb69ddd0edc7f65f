/*
 * Defines the tree's type and property name, and the default constructor using that type.
 */
#include "products/bnk/State.h"

namespace bnk
{
const juce::Identifier State::type { "BNK_STATE" };
const juce::Identifier State::showRudimentNames { "showRudimentNames" };

State::State() : tree (type) {}
} // namespace bnk
