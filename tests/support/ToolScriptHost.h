#pragma once

#include <juce_core/juce_core.h>

#include <memory>
#include <vector>

class ProductMgr;

namespace standin
{
class StandinHost;
} // namespace standin

namespace quill::test
{
// Installs the scripts of the tools with these codes and the engine script as setup mode
// does, then a stand-in host that has loaded them (every load problem fails the test).
std::unique_ptr<standin::StandinHost> loadToolScripts (ProductMgr& products, const std::vector<juce::String>& codes);

// The same with a product manager of its own, for tests that need no kernel.
std::unique_ptr<standin::StandinHost> loadToolScripts (const std::vector<juce::String>& codes);
} // namespace quill::test
