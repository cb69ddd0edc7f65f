#pragma once

#include "products/nox/model/Node.h"
#include "products/nox/model/Poser.h"

#include <string>

namespace nox::actions
{
// Widens a range to take in the place: either end that is clear, or that the place lies
// beyond, becomes the place.
void widenRange (Poser& from, Poser& to, const Poser& place);

// A node's pieces as the curve requests write them: bar id, position and value (0 when
// missing), and the ramp flag, "1" for a ramp node and "0" otherwise.
int nodeBarId (const Node& node);
int nodePos (const Node& node);
int nodeValue (const Node& node);
const char* nodeRampFlag (const Node& node);
// Appends "pos,value,ramp", the node as the edit request writes it inside its bar's group.
void appendNodeInBar (std::string& text, const Node& node);
// Appends "bar,pos,value,ramp".
void appendNodeInFull (std::string& text, const Node& node);
} // namespace nox::actions
