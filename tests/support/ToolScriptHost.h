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
// The scripts of the given tools and the engine installed into the kit root as setup mode
// does, the temporary folder made, and a stand-in host that has loaded them; each loading
// problem fails the running test.
std::unique_ptr<standin::StandinHost> startStandinWithToolScripts (std::vector<juce::String> productCodes);
} // namespace quill::test
