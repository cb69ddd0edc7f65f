/*
 * Writes the engine script's text as Ombra.plg near the application bundle, which KitPaths
 * locates, and leaves the file write to TreeFiles.
 */
#include "engine/EngineInstall.h"

#include "engine/EnginePlgContents.h"
#include "engine/KitPaths.h"
#include "engine/TreeFiles.h"

namespace engine
{
bool installEnginePlgFileBeside (const juce::File& applicationBundle)
{
    const auto text = EnginePlgContents::getEnginePlgContents();
    if (text.isEmpty())
        return false;

    // For a bundle at /a/b/X.app the file is /a/Ombra.plg.
    const auto target = applicationBundle.getParentDirectory().getParentDirectory().getChildFile ("Ombra.plg");
    return TreeFiles::replaceWithCrlfText (target, text);
}

void installEnginePlgFile()
{
    installEnginePlgFileBeside (KitPaths::getApplicationBundle());
}
} // namespace engine
