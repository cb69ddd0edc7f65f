/*
 * Sends a filled request at most once per begin: commit closes it before checking the hit point,
 * so a refused request cannot be retried without a new begin.
 */
#include "products/nox/tempo/HitPointRequest.h"

#include "engine/product/IProductActionSender.h"
#include "products/nox/core/actions/DataStr.h"

namespace nox::actions
{
void HitPointRequest::begin()
{
    open = true;
    hitPoint.reset();
}

bool HitPointRequest::commit (IProductActionSender& sender)
{
    if (! open)
        return false;

    open = false;

    // A request that holds no hit point passes this check and is sent.
    if (hitPoint && ! sendsPendingHitPoint() && ! hitPoint->tree.hasProperty (HitPoint::id))
        return false;

    setArgWithDataStr (*this, buildDataString());
    sender.sendAction (*this, false);
    return true;
}
} // namespace nox::actions
