#include "products/qwl/Quorrel.h"

#include "engine/PlgFileContents.h"

#include <EmbeddedScripts.h>

namespace qwl
{
ProductRegistrar<Quorrel> Quorrel::registrar_ { ProductRegistrar<Quorrel>::defaultFactory };

Quorrel::Quorrel()
{
    attemptRetrieveStateFile (state, stateFileName);
}

juce::String Quorrel::getPlgFileContents()
{
    return PlgFileContents { embedded::scripts::NOX_Quorrel_plg, embedded::scripts::NOX_Quorrel_plgSize }.get();
}
} // namespace qwl
