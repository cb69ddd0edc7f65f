#include "products/bwy/Bellwyn.h"

#include "engine/PlgFileContents.h"

#include <EmbeddedScripts.h>

namespace bwy
{
ProductRegistrar<Bellwyn> Bellwyn::registrar_ { ProductRegistrar<Bellwyn>::defaultFactory };

Bellwyn::Bellwyn() = default;

juce::String Bellwyn::getPlgFileContents()
{
    return PlgFileContents { embedded::scripts::NOX_Bellwyn_plg, embedded::scripts::NOX_Bellwyn_plgSize }.get();
}
} // namespace bwy
