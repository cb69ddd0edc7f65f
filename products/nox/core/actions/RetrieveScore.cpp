/*
 * Packs the caller's tempo-curve choice into a dynamic object and hands it over as the action's
 * argument.
 */
#include "products/nox/core/actions/RetrieveScore.h"

namespace nox::actions
{
void RetrieveScore::buildAndSetArg (bool includeTempoCurve)
{
    auto* object = new juce::DynamicObject();
    object->setProperty ("dataStr", juce::String());
    object->setProperty ("includeTempoCurve", includeTempoCurve);
    setArg (juce::var (object));
}
} // namespace nox::actions
