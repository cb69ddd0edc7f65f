#pragma once

#include <juce_core/juce_core.h>

namespace nox
{
// The tempo lane's visible range in beats per minute. The lower bound is never negative and
// the range always spans at least 20 bpm, so the lane's pixels per bpm are always defined.
// Written "lower,upper".
class TempoBpmViewRange
{
public:
    static constexpr int minimumSpan = 20;

    // A negative lower bound becomes 0; a span below the minimum is widened by raising the
    // upper bound, never by lowering the lower one.
    TempoBpmViewRange (int lower, int upper);

    // Exactly two comma-separated numbers; anything else gives 0,20.
    static TempoBpmViewRange fromString (juce::StringRef text);
    juce::String toString() const;

    int getMinSpan() const { return minSpan; }
    int getLower() const { return lower; }
    int getUpper() const { return upper; }

private:
    int minSpan = minimumSpan;
    int lower = 0;
    int upper = minimumSpan;
};
} // namespace nox
