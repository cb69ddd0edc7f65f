#include "products/tzq/Tessaly.h"

#include "engine/PlgFileContents.h"

#include <EmbeddedScripts.h>

namespace tzq
{
ProductRegistrar<Tessaly> Tessaly::registrar_ { ProductRegistrar<Tessaly>::defaultFactory };

Tessaly::Tessaly()
{
    attemptRetrieveStateFile (state, stateFileName);
}

juce::String Tessaly::getPlgFileContents()
{
    return PlgFileContents { embedded::scripts::NOX_Tessaly_plg, embedded::scripts::NOX_Tessaly_plgSize }.get();
}
} // namespace tzq
