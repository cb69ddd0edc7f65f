#pragma once

#include <juce_core/juce_core.h>

namespace engine
{
// Writes "Ombra.plg" into the parent of the folder that holds the application bundle
// (the kit root when the bundle sits in its "App" folder), with CRLF line ends.
// An empty script text writes nothing; a failed write is not reported.
void installEnginePlgFile();

// The same, for a given bundle.
bool installEnginePlgFileBeside (const juce::File& applicationBundle);
} // namespace engine
