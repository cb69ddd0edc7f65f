#include "products/mrq/MrqProduct.h"

#include "engine/PlgFileContents.h"

#include <EmbeddedScripts.h>

namespace mrq
{
ProductRegistrar<MrqProduct> MrqProduct::registrar_ { ProductRegistrar<MrqProduct>::defaultFactory };

MrqProduct::MrqProduct()
{
    attemptRetrieveStateFile (state, stateFileName);
    attemptRetrievePreferencesFile (library, "library.xml");
}

juce::String MrqProduct::getPlgFileContents()
{
    return PlgFileContents { embedded::scripts::NOX_Marnet_plg, embedded::scripts::NOX_Marnet_plgSize }.get();
}
} // namespace mrq
