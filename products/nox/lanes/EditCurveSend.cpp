/*
 * Wraps the curve edit text as the request's argument on construction.
 */
#include "products/nox/lanes/EditCurveSend.h"

#include "products/nox/core/actions/DataStr.h"

namespace nox::actions
{
EditCurveSend::EditCurveSend (juce::StringRef dataStr)
{
    setArgWithDataStr (*this, dataStr);
}
} // namespace nox::actions
