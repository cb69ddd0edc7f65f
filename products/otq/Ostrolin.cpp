#include "products/otq/Ostrolin.h"

#include "engine/PlgFileContents.h"

#include <EmbeddedScripts.h>

namespace otq
{
ProductRegistrar<Ostrolin> Ostrolin::registrar_ { ProductRegistrar<Ostrolin>::defaultFactory };

Ostrolin::Ostrolin()
{
    attemptRetrieveStateFile (state, stateFileName);
}

Ostrolin::~Ostrolin()
{
    storeStateFile (state, stateFileName);
}

juce::String Ostrolin::getPlgFileContents()
{
    return PlgFileContents { embedded::scripts::NOX_Ostrolin_plg, embedded::scripts::NOX_Ostrolin_plgSize }.get();
}
} // namespace otq
