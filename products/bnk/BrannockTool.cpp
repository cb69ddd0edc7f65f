#include "products/bnk/BrannockTool.h"

#include "engine/PlgFileContents.h"

#include <EmbeddedScripts.h>

namespace bnk
{
ProductRegistrar<BrannockTool> BrannockTool::registrar_ { ProductRegistrar<BrannockTool>::defaultFactory };

BrannockTool::BrannockTool()
{
    attemptRetrieveStateFile (state, stateFileName);
}

juce::String BrannockTool::getPlgFileContents()
{
    return PlgFileContents { embedded::scripts::NOX_BrannockTool_plg, embedded::scripts::NOX_BrannockTool_plgSize }.get();
}
} // namespace bnk
