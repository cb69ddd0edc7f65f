/*
 * Holds at most one tempo mark between begin and commit, unmutes it locally as soon as it is
 * handed over, and sends it with the play-line poser as a web-socket action. A commit with no
 * begin before it sends nothing.
 */
#include "products/nox/tempo/RestoreMark.h"

#include "engine/product/IProductActionSender.h"
#include "products/nox/tempo/TempoRequestParts.h"

namespace nox::actions
{
RestoreMark::RestoreMark (INoxara& n)
    : noxara (n)
{
}

void RestoreMark::begin()
{
    mark.reset();
    open = true;
}

void RestoreMark::restoreMark (CurvePoint point)
{
    point.setMutedFromString (CurvePoint::Muted_toString (CurvePoint::Muted::playing));
    mark = point;
}

void RestoreMark::commit (IProductActionSender& sender)
{
    if (open && mark.has_value())
    {
        setArg (buildWebSocketArg());
        sender.sendAction (*this, false);
    }

    // Closing even when nothing was sent makes a repeated commit do nothing until the next begin.
    open = false;
}

juce::var RestoreMark::buildWebSocketArg()
{
    auto* arg = new juce::DynamicObject();
    arg->setProperty ("playLinePoser", buildPlayLinePoserArg (noxara));

    if (mark.has_value())
        arg->setProperty ("mark", juce::var (buildTempoPointArg (*mark, false, false).get()));

    return juce::var (arg);
}
} // namespace nox::actions
