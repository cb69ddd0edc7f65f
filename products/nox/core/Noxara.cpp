#include "products/nox/core/Noxara.h"

#include "engine/PlgFileContents.h"

#include <EmbeddedScripts.h>

namespace nox
{
ProductRegistrar<Noxara> Noxara::registrar_ { ProductRegistrar<Noxara>::defaultFactory };

juce::String Noxara::getPlgFileContents()
{
    return PlgFileContents { embedded::scripts::NOX_Noxara_plg, embedded::scripts::NOX_Noxara_plgSize }.get();
}
} // namespace nox
