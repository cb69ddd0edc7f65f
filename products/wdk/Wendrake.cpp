#include "products/wdk/Wendrake.h"

#include "engine/PlgFileContents.h"

#include <EmbeddedScripts.h>

namespace wdk
{
ProductRegistrar<Wendrake> Wendrake::registrar_ { ProductRegistrar<Wendrake>::defaultFactory };

Wendrake::Wendrake()
{
    attemptRetrieveStateFile (state, stateFileName);
}

juce::String Wendrake::getPlgFileContents()
{
    return PlgFileContents { embedded::scripts::NOX_Wendrake_plg, embedded::scripts::NOX_Wendrake_plgSize }.get();
}
} // namespace wdk
