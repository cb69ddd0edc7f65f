/*
 * Stores only the pedals that have been set and treats the rest as natural. Text is always built
 * by walking kPedals, so it has seven characters however few are stored, and a pedal never set
 * compares equal to one set to natural.
 */
#include "products/qwl/QwlPedaling.h"

namespace qwl
{
const juce::StringArray QwlPedaling::kPedals { "D", "C", "B", "E", "F", "G", "A" };

void QwlPedaling::setPedalPosition (juce::String name, QwlPedalPosition position)
{
    if (kPedals.contains (name))
        positions[name] = position;
}

QwlPedalPosition QwlPedaling::getPedalPosition (juce::String name) const
{
    const auto found = positions.find (name);
    return found == positions.end() ? QwlPedalPosition::natural : found->second;
}

QwlPedaling QwlPedaling::fromString (juce::String text)
{
    QwlPedaling pedaling;
    // This also covers the empty text of a property that was never written.
    if (text.length() < kPedals.size())
        return pedaling;

    for (int i = 0; i < kPedals.size(); ++i)
    {
        const auto c = text[i];
        // One bad character discards the pedals read before it, so a setting is never half
        // applied.
        if (c != '-' && c != '#' && c != 'b')
            return {};
        pedaling.setPedalPosition (kPedals[i], c == '#' ? QwlPedalPosition::sharp
                                             : c == 'b' ? QwlPedalPosition::flat
                                                        : QwlPedalPosition::natural);
    }
    return pedaling;
}

juce::String QwlPedaling::toString() const
{
    juce::String text;
    for (const auto& name : kPedals)
    {
        const auto position = getPedalPosition (name);
        text << (position == QwlPedalPosition::sharp ? "#" : position == QwlPedalPosition::flat ? "b" : "-");
    }
    return text;
}
} // namespace qwl
