#pragma once

#include "engine/kit/Kit.h"
#include "engine/product/Product.h"
#include "standin/host/StandinHost.h"
#include "standin/server/HostServer.h"

#include <gtest/gtest.h>

#include <memory>

namespace quill::test
{
// A tool on the whole road in one process over a sample saved as a score file in a folder of
// the host's sandbox (the tools that write files beside the score need one): the kernel and its
// host link here, the stand-in's server on its own thread running the tool's real scripts.
// Files the tool has the system open are recorded in `opened` instead.
struct SampleFileRoad : ::testing::Test
{
    // `scorePath` is relative to the host's user folder; `folder` is the one that holds it.
    SampleFileRoad (const juce::String& productCode, const juce::String& sample, const juce::String& scorePath);
    ~SampleFileRoad() override;

    // Runs the tool script's menu entry and reads the host outbox, as picking the tool in the
    // host's menu does; the tool the kernel made for the code, or null.
    Product* runFromMenu (const juce::String& script);

    // Fails the test for every script error the host recorded.
    void reportScriptErrors();

    const juce::String productCode;
    Kit kit { KitShellKind::plugin };
    standin::HostServer server;
    std::unique_ptr<standin::StandinHost> host;
    std::shared_ptr<standin::SimulatedScore> score;
    juce::StringArray alerts;
    juce::File folder;
    juce::Array<juce::File> opened;
};
} // namespace quill::test
