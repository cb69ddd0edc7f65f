/*
 * Wraps a bar's tree in typed access, with numerator and denominator of the meter stored together
 * as one text property that Meter writes and parses.
 */
#include "products/nox/model/Bar.h"

namespace nox
{
const juce::Identifier Bar::BAR ("BAR");
const juce::Identifier Bar::id ("id");
const juce::Identifier Bar::extNumber ("extNumber");
const juce::Identifier Bar::length ("length");
const juce::Identifier Bar::globalPos ("globalPos");
const juce::Identifier Bar::meter ("meter");

Bar::Bar (juce::ValueTree t)
    : tree (std::move (t))
{
}

int Bar::getId() const
{
    return tree.getProperty (id, -1);
}

int Bar::getLength() const
{
    return tree.getProperty (length, -1);
}

int Bar::getGlobalPos() const
{
    return tree.getProperty (globalPos, 0);
}

void Bar::setMeter (int numerator, int denominator)
{
    // The null undo manager means this change is not recorded for undo.
    tree.setProperty (meter, Meter (numerator, denominator).toString(), nullptr);
}

Meter Bar::getMeter() const
{
    return Meter::fromString (tree[meter].toString());
}
} // namespace nox
