#include "products/crv/Corrovan.h"

#include "engine/PlgFileContents.h"

#include <EmbeddedScripts.h>

namespace crv
{
ProductRegistrar<Corrovan> Corrovan::registrar_ { ProductRegistrar<Corrovan>::defaultFactory };

Corrovan::Corrovan()
{
    attemptRetrieveStateFile (state, stateFileName);
}

juce::String Corrovan::getPlgFileContents()
{
    return PlgFileContents { embedded::scripts::NOX_Corrovan_plg, embedded::scripts::NOX_Corrovan_plgSize }.get();
}
} // namespace crv
