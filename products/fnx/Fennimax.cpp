#include "products/fnx/Fennimax.h"

#include "engine/PlgFileContents.h"

#include <EmbeddedScripts.h>

namespace fnx
{
ProductRegistrar<Fennimax> Fennimax::registrar_ { ProductRegistrar<Fennimax>::defaultFactory };

Fennimax::Fennimax()
{
    attemptRetrieveStateFile (state, stateFileName);
}

juce::String Fennimax::getPlgFileContents()
{
    return PlgFileContents { embedded::scripts::NOX_Fennimax_plg, embedded::scripts::NOX_Fennimax_plgSize }.get();
}
} // namespace fnx
