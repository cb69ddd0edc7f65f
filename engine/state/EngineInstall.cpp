/*
 * Places the embedded engine script two levels above the application bundle, and leaves an
 * existing script file untouched when the embedded text is empty.
 */
#include "engine/state/EngineInstall.h"

#include "engine/state/EnginePlgContents.h"
#include "engine/state/KitPaths.h"
#include "engine/state/TreeFiles.h"

namespace engine
{
bool installEnginePlgFileBeside (const juce::File& applicationBundle)
{
    const auto text = EnginePlgContents::getEnginePlgContents();
    if (text.isEmpty())
        return false;

    // For <root>/App/<name>.app the first parent is App and the second is <root>, where the script
    // goes.
    const auto target = applicationBundle.getParentDirectory().getParentDirectory().getChildFile ("Ombra.plg");
    return TreeFiles::replaceWithCrlfText (target, text);
}

void installEnginePlgFile()
{
    installEnginePlgFileBeside (KitPaths::getApplicationBundle());
}
} // namespace engine
