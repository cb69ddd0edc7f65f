#pragma once

#include <juce_core/juce_core.h>

#include <memory>
#include <vector>

class ProductMgr;

namespace standin
{
class SimulatedScore;
class StandinHost;
} // namespace standin

namespace quill::test
{
// Installs the scripts of the tools with these codes and the engine script as setup mode
// does, then a stand-in host that has loaded them (every load problem fails the test).
std::unique_ptr<standin::StandinHost> loadToolScripts (ProductMgr& products, const std::vector<juce::String>& codes);

// The same with a product manager of its own, for tests that need no kernel.
std::unique_ptr<standin::StandinHost> loadToolScripts (const std::vector<juce::String>& codes);

// Opens a sample of standin/samples on the host's desk as though it were saved as that file,
// whose folder is made anew and empty (a sample that does not load fails the test).
std::shared_ptr<standin::SimulatedScore> openSampleAs (standin::StandinHost& host, const juce::String& sample, const juce::File& file);
} // namespace quill::test
