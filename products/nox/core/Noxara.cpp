#include "products/nox/core/Noxara.h"

#include "engine/PlgFileContents.h"

#include <EmbeddedScripts.h>

namespace nox
{
ProductRegistrar<Noxara> Noxara::registrar_ { ProductRegistrar<Noxara>::defaultFactory };

Noxara::Noxara()
    : state (std::make_unique<NoxState> (juce::ValueTree (NoxState::NOX_STATE)))
{
    attemptRetrieveStateFile (state->tree, NoxState::fileName);
}

Noxara::~Noxara()
{
    storeStateFile (state->tree, NoxState::fileName);
}

juce::String Noxara::getPlgFileContents()
{
    return PlgFileContents { embedded::scripts::NOX_Noxara_plg, embedded::scripts::NOX_Noxara_plgSize }.get();
}
} // namespace nox
