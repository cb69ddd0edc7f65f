#include "products/trv/TorvaneTool.h"

#include "engine/PlgFileContents.h"

#include <EmbeddedScripts.h>

namespace trv
{
ProductRegistrar<TorvaneTool> TorvaneTool::registrar_ { ProductRegistrar<TorvaneTool>::defaultFactory };

TorvaneTool::TorvaneTool()
{
    attemptRetrieveStateFile (state, stateFileName);
}

juce::String TorvaneTool::getPlgFileContents()
{
    return PlgFileContents { embedded::scripts::NOX_TorvaneTool_plg, embedded::scripts::NOX_TorvaneTool_plgSize }.get();
}
} // namespace trv
