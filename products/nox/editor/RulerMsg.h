#pragma once

#include "engine/gfx/MessageListener.h"
#include "engine/gfx/MessageSender.h"

#include <juce_core/juce_core.h>

namespace nox::ruler
{
// Sent while the ruler's upper stripe is dragged: the zoom the drag asks for and the place that
// should stay under the mouse. The ruler changes nothing itself; the key editor applies it.
struct RulerMsg
{
    // Ticks under the mouse at the press.
    float docX = 0.0f;
    // The press's view x, in pixels.
    float viewX = 0.0f;
    // Pixels per tick; may be anything, receivers clamp it.
    float zoom = 0.0f;
    // Nonzero: receivers do nothing with the message. The ruler always sends 0.
    juce::int32 ignore = 0;
};

using RulerMsgSender = gfx::MessageSender<RulerMsg>;
using RulerMsgListener = gfx::MessageListener<RulerMsg>;
} // namespace nox::ruler
