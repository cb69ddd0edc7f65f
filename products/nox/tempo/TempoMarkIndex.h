#pragma once

#include "products/nox/model/Curve2.h"

#include <juce_data_structures/juce_data_structures.h>

#include <vector>

namespace nox
{
// The tempo marks of a tempo curve, in the curve's order, kept up to date from the curve's
// tree notifications. Tempo marks are the score's tempo texts and lines: a handful, where
// drawn nodes and plotted points may be many thousands, so searches that only care about
// marks walk this list instead of the whole curve.
class TempoMarkIndex : private juce::ValueTree::Listener
{
public:
    explicit TempoMarkIndex (Curve2 curve);
    ~TempoMarkIndex() override;

    TempoMarkIndex (const TempoMarkIndex&) = delete;
    TempoMarkIndex& operator= (const TempoMarkIndex&) = delete;

    struct Entry
    {
        juce::ValueTree mark;
        // The end of the mark's span as last stored (clear without one), read once rather
        // than parsed from its text at every search.
        Poser spanEnd;
    };

    // The marks in order of place; marks at one place keep the order they arrived in.
    const std::vector<Entry>& getMarks() const { return marks; }

    // How many marks lie at or before the place (bar id, position).
    size_t countMarksUpTo (const Poser& poser) const;

private:
    void rebuild();
    void insert (const juce::ValueTree& point);
    void erase (const juce::ValueTree& point);
    static Poser readSpanEnd (const juce::ValueTree& point);
    bool isPointOfCurve (const juce::ValueTree& tree) const;

    void valueTreeChildAdded (juce::ValueTree& parent, juce::ValueTree& child) override;
    void valueTreeChildRemoved (juce::ValueTree& parent, juce::ValueTree& child, int index) override;
    void valueTreePropertyChanged (juce::ValueTree& tree, const juce::Identifier& key) override;

    Curve2 curve;
    std::vector<Entry> marks;
};
} // namespace nox
