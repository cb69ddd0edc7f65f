#pragma once

#include "products/nox/model/Node.h"

namespace nox::actions
{
// A node's pieces as the curve requests write them: bar id, position and value (0 when
// missing), and the ramp flag, "1" for a ramp node and "0" otherwise.
int nodeBarId (const Node& node);
int nodePos (const Node& node);
int nodeValue (const Node& node);
const char* nodeRampFlag (const Node& node);
// "bar,pos,value,ramp"
juce::String nodeInFull (const Node& node);
} // namespace nox::actions
