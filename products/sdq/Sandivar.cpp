#include "products/sdq/Sandivar.h"

#include "engine/PlgFileContents.h"

#include <EmbeddedScripts.h>

namespace sdq
{
ProductRegistrar<Sandivar> Sandivar::registrar_ { ProductRegistrar<Sandivar>::defaultFactory };

Sandivar::Sandivar()
{
    attemptRetrieveStateFile (state, stateFileName);
    attemptRetrievePreferencesFile (preferences, "preferences.xml");
}

juce::String Sandivar::getPlgFileContents()
{
    return PlgFileContents { embedded::scripts::NOX_Sandivar_plg, embedded::scripts::NOX_Sandivar_plgSize }.get();
}
} // namespace sdq
