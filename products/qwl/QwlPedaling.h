#pragma once

#include "products/qwl/QwlPedalPosition.h"

#include <juce_core/juce_core.h>

#include <map>

namespace qwl
{
// The seven pedal positions of a harp. Its text form has one character per pedal in the
// order of `kPedals`: "-" natural, "#" sharp, "b" flat (E major is "##--##-").
class QwlPedaling
{
public:
    // Left foot D, C, B, then right foot E, F, G, A: the order of every text form, of the
    // pedalboard and of the pedal diagram.
    static const juce::StringArray kPedals;

    // Names other than the seven pedals are ignored.
    void setPedalPosition (juce::String name, QwlPedalPosition position);
    // Natural when nothing is stored for the name.
    QwlPedalPosition getPedalPosition (juce::String name) const;

    // Reads the first seven characters; a text shorter than seven characters or holding any
    // other character gives all natural. Characters after the seventh are ignored.
    static QwlPedaling fromString (juce::String text);
    juce::String toString() const;

    bool operator== (const QwlPedaling& other) const { return toString() == other.toString(); }

private:
    std::map<juce::String, QwlPedalPosition> positions;
};
} // namespace qwl
