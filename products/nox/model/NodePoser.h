#pragma once

#include <juce_core/juce_core.h>

namespace nox
{
// A node's place and value as the curve requests name them; written "bar,pos,value".
class NodePoser
{
public:
    NodePoser() = default;
    NodePoser (int barId, int pos, int value);

    void clear();
    bool isClear() const { return cleared; }

    // "bar,pos,value", or the empty text when clear.
    juce::String toString() const;

    // By bar, then position. Any comparison with a clear operand is false; callers check the
    // clear flags before relying on one.
    bool operator< (const NodePoser& other) const;
    bool operator> (const NodePoser& other) const;

    int getBarId() const { return barId; }
    int getPos() const { return pos; }
    int getValue() const { return value; }

private:
    bool cleared = false;
    int barId = 0;
    int pos = 0;
    int value = 0;
};
} // namespace nox
