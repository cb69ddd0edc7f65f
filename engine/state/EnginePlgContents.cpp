/*
 * Inflates the embedded engine script to text through PlgFileContents at every call.
 */
#include "engine/state/EnginePlgContents.h"

#include "engine/state/PlgFileContents.h"

#include <EmbeddedScripts.h>

namespace engine
{
juce::String EnginePlgContents::getEnginePlgContents()
{
    return PlgFileContents { embedded::scripts::Ombra_plg, embedded::scripts::Ombra_plgSize }.get();
}
} // namespace engine
