#include "products/izt/Istrelle.h"

#include "engine/PlgFileContents.h"

#include <EmbeddedScripts.h>

namespace izt
{
ProductRegistrar<Istrelle> Istrelle::registrar_ { ProductRegistrar<Istrelle>::defaultFactory };

Istrelle::Istrelle()
{
    attemptRetrieveStateFile (state, stateFileName);
}

juce::String Istrelle::getPlgFileContents()
{
    return PlgFileContents { embedded::scripts::NOX_Istrelle_plg, embedded::scripts::NOX_Istrelle_plgSize }.get();
}
} // namespace izt
