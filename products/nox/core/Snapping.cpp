/*
 * Translates between the text of a snap choice and two properties on the shared tree, written
 * without an undo manager.
 */
#include "products/nox/core/Snapping.h"

#include "engine/utils/LeadingInt.h"

namespace nox
{
const juce::Identifier Snapping::SNAPPING ("SNAPPING");
const juce::Identifier Snapping::enabled ("enabled");
const juce::Identifier Snapping::ticks ("ticks");

namespace
{
const char* const offText = "off";
} // namespace

Snapping::Snapping (juce::ValueTree t)
    : tree (std::move (t))
{
}

void Snapping::utilSetTicksWithOff (juce::String text)
{
    const auto off = text == offText;
    tree.setProperty (enabled, ! off, nullptr);
    tree.setProperty (ticks, off ? 0 : LeadingInt::wrapped (text), nullptr);
}

juce::String Snapping::utilGetTicksWithOff() const
{
    // A property that was never set reads as 0, so a fresh tree gives "off" as well.
    const auto step = static_cast<int> (tree[ticks]);
    return step == 0 ? juce::String (offText) : juce::String (step);
}
} // namespace nox
