#pragma once

#include "engine/kit/Kit.h"
#include "standin/host/StandinHost.h"
#include "standin/server/HostServer.h"

#include <gtest/gtest.h>

#include <memory>
#include <mutex>
#include <string>
#include <vector>

namespace quill::test
{
// A tool on the whole road in one process over the custom keys sample (bars 5 and 6 of every
// staff selected; the piano plays on NotePerformer), saved as "Scores/Custom Keys.sib": the
// kernel and its host link here, the stand-in's server on its own thread running the tool's
// real scripts. Every answer the scripts give is kept in `answers`, under `lock`.
struct CustomKeysRoad : ::testing::Test
{
    explicit CustomKeysRoad (const juce::String& productCode);
    ~CustomKeysRoad() override;

    Kit kit { KitShellKind::plugin };
    standin::HostServer server;
    std::unique_ptr<standin::StandinHost> host;
    std::shared_ptr<standin::SimulatedScore> score;
    juce::StringArray alerts;
    std::mutex lock;
    juce::Array<juce::var> answers;
};

// The symbols of a staff's bar that show in the full score only, as "index@dx/dy" in bar order:
// what a custom key signature leaves there.
std::vector<std::string> fullScoreSymbolsOf (standin::SimulatedScore& score, int staff, int bar);
} // namespace quill::test
