#pragma once

#include "products/nox/model/Meter.h"

#include <juce_data_structures/juce_data_structures.h>

namespace nox
{
// One bar of the score: its id (the host's bar number), its length in ticks and where it
// starts in the score. A handle on a BAR tree; copies share it.
class Bar
{
public:
    static const juce::Identifier BAR;
    static const juce::Identifier id;
    static const juce::Identifier extNumber;
    static const juce::Identifier length;
    static const juce::Identifier globalPos;
    static const juce::Identifier meter;

    explicit Bar (juce::ValueTree tree);

    // -1 when missing.
    int getId() const;
    // -1 when missing.
    int getLength() const;
    // 0 when missing.
    int getGlobalPos() const;

    void setMeter (int numerator, int denominator);
    // 0/0 when missing.
    Meter getMeter() const;

    juce::ValueTree tree;
};
} // namespace nox
