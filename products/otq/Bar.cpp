/*
 * Wraps a tree node as a bar: each getter reads the node afresh and gives 0 for a missing
 * property, and the setters write without an undo manager.
 */
#include "products/otq/Bar.h"

namespace otq
{
const juce::Identifier Bar::BAR ("BAR");
const juce::Identifier Bar::barNumber ("barNumber");
const juce::Identifier Bar::length ("length");
const juce::Identifier Bar::keySignature ("keySignature");
const juce::Identifier Bar::time ("time");

Bar::Bar() : tree (BAR) {}

// The node's type isn't checked.
Bar::Bar (juce::ValueTree t) : tree (std::move (t)) {}

int Bar::getBarNumber() const { return tree.getProperty (barNumber, 0); }
int Bar::getLength() const { return tree.getProperty (length, 0); }
void Bar::setBarNumber (int number) { tree.setProperty (barNumber, number, nullptr); }
void Bar::setLength (int ticks) { tree.setProperty (length, ticks, nullptr); }
} // namespace otq
