/*
 * Wraps the erase text as the request's argument on construction.
 */
#include "products/nox/lanes/EraseCurveSend.h"

#include "products/nox/core/actions/DataStr.h"

namespace nox::actions
{
EraseCurveSend::EraseCurveSend (juce::StringRef dataStr)
{
    setArgWithDataStr (*this, dataStr);
}
} // namespace nox::actions
