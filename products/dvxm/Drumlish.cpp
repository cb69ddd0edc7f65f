#include "products/dvxm/Drumlish.h"

#include "engine/PlgFileContents.h"

#include <EmbeddedScripts.h>

namespace dvxm
{
ProductRegistrar<Drumlish> Drumlish::registrar_ { ProductRegistrar<Drumlish>::defaultFactory };

Drumlish::Drumlish()
{
    attemptRetrieveStateFile (state, stateFileName);
}

Drumlish::~Drumlish()
{
    storeStateFile (state, stateFileName);
}

juce::String Drumlish::getPlgFileContents()
{
    return PlgFileContents { embedded::scripts::NOX_Drumlish_plg, embedded::scripts::NOX_Drumlish_plgSize }.get();
}
} // namespace dvxm
