#pragma once

#include "products/nox/model/Staff.h"

namespace nox::actions
{
// Staff 2 with a controller curve of five nodes: bar 2 position 768 (60, ramp), bar 3
// position 0 (64, jump), bar 3 position 512 (100, ramp), bar 4 position 256 (80, ramp) and
// bar 5 position 0 (90, jump).
inline Staff makeStaffWithExampleCurve (int controller)
{
    Staff staff { juce::ValueTree (Staff::STAFF) };
    staff.tree.setProperty (Staff::id, 2, nullptr);
    auto curve = staff.getOrCreateCurve (controller);
    curve.addNode (2, 768, 60, Node::Type::ramp);
    curve.addNode (3, 0, 64, Node::Type::jump);
    curve.addNode (3, 512, 100, Node::Type::ramp);
    curve.addNode (4, 256, 80, Node::Type::ramp);
    curve.addNode (5, 0, 90, Node::Type::jump);
    return staff;
}
} // namespace nox::actions
