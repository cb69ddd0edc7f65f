/*
 * Holds a bar, position and value that can be marked clear, and orders by place alone. Clearing
 * only sets the flag, so the numbers stay readable through the getters.
 */
#include "products/nox/model/NodePoser.h"

namespace nox
{
NodePoser::NodePoser (int bar, int position, int v)
    : barId (bar), pos (position), value (v)
{
}

void NodePoser::clear()
{
    cleared = true;
}

juce::String NodePoser::toString() const
{
    if (cleared)
        return {};

    return juce::String (barId) + "," + juce::String (pos) + "," + juce::String (value);
}

bool NodePoser::operator< (const NodePoser& other) const
{
    if (cleared || other.cleared)
        return false;

    // Position decides only within the same bar: 2,0 comes after 1,900. The value takes no part,
    // so equal places order neither way.
    return barId != other.barId ? barId < other.barId : pos < other.pos;
}

bool NodePoser::operator> (const NodePoser& other) const
{
    return other < *this;
}
} // namespace nox
