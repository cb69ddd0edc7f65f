#pragma once

#include <juce_core/juce_core.h>

#include <memory>
#include <vector>

namespace standin
{
class StandinHost;
} // namespace standin

namespace quill::test
{
// Installs the tools' score-side scripts and the engine script as setup mode does, makes the
// application's temporary folder and gives a stand-in host that has loaded them; a problem
// loading them fails the test.
std::unique_ptr<standin::StandinHost> standinWithInstalledScripts (const std::vector<juce::String>& productCodes);
} // namespace quill::test
