#pragma once

#include "products/nox/model/CurvePoint.h"

#include <juce_core/juce_core.h>

namespace nox
{
class INoxara;
}

namespace nox::actions
{
// Pieces shared by the tempo curve's requests.

// A point's value as the wire carries it: the shortest decimal that reads back as the
// single-precision value the curve holds, so 97.35 goes out as 97.35 and not with the float's
// noise in its last digits. 0 when the point has no value.
double tempoValueForWire (const CurvePoint& point);

// {"barId", "pos"} of the main tool's play line; -1 and -1 when the transport holds none.
juce::var buildPlayLinePoserArg (INoxara& noxara);

// {"barId", "pos"} of a point (0 for a missing key), with "val" and "reachShape" added when asked.
juce::DynamicObject::Ptr buildTempoPointArg (const CurvePoint& point, bool withValue, bool withReachShape);

// Asks the main tool for one play-line update half a second from now, on the message thread.
// The call holds only a weak reference: when the main tool is destroyed before then, nothing runs.
void schedulePlayLineFollowUp (INoxara& noxara);

constexpr int playLineFollowUpDelayMs = 500;
} // namespace nox::actions
