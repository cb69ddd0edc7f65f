#include "products/nox/tempo/TempoRequestParts.h"

#include "products/nox/core/INoxara.h"
#include "products/nox/model/Transport.h"

#include <juce_events/juce_events.h>

#include <charconv>
#include <cstdlib>
#include <string>

namespace nox::actions
{
double tempoValueForWire (const CurvePoint& point)
{
    const auto value = point.getValue();

    // The shortest text that reads back as this float, read again as a double.
    char text[64] {};
    const auto written = std::to_chars (std::begin (text), std::end (text) - 1, value);

    if (written.ec != std::errc())
        return static_cast<double> (value);

    *written.ptr = '\0';
    return std::strtod (text, nullptr);
}

juce::var buildPlayLinePoserArg (INoxara& noxara)
{
    const auto poser = noxara.getTransport().getPlayLinePoser();
    auto* object = new juce::DynamicObject();
    object->setProperty ("barId", poser.isClear() ? -1 : poser.getBarId());
    object->setProperty ("pos", poser.isClear() ? -1 : poser.getPos());
    return juce::var (object);
}

juce::DynamicObject::Ptr buildTempoPointArg (const CurvePoint& point, bool withValue, bool withReachShape)
{
    juce::DynamicObject::Ptr object (new juce::DynamicObject());
    object->setProperty ("barId", point.getBarId());
    object->setProperty ("pos", point.getPos());

    if (withValue)
        object->setProperty ("val", tempoValueForWire (point));

    if (withReachShape)
        object->setProperty ("reachShape", point.tree[CurvePoint::reachShape].toString());

    return object;
}

void schedulePlayLineFollowUp (INoxara& noxara)
{
    // The main tool's application-message base is weakly referenceable and is cleared when the
    // tool is destroyed; the tool itself is reached through the pointer kept beside it.
    using AliveRef = juce::WeakReference<gfx::MessageListener<legacy::AppMsg>, juce::ReferenceCountedObject>;
    AliveRef alive (&noxara);
    auto* target = &noxara;

    juce::Timer::callAfterDelay (playLineFollowUpDelayMs, [alive, target]
    {
        if (alive.get() != nullptr)
            target->requestPlaybackLinePositionUpdate();
    });
}
} // namespace nox::actions
