/*
 * Puts tests of the key editor's components on the opening road with the welcome finished and the
 * editor still closed, so that a test can open its own score before open() picks the tool.
 */
#include "support/KeyEditorRoad.h"

#include "products/nox/editor/Noxara.h"
#include "support/TestEnvironment.h"

#include <gtest/gtest.h>

namespace quill::test
{
KeyEditorRoad::KeyEditorRoad (const juce::String& sample)
    : road (NoxaraRoad::Options { sample, true, false })
{
}

// A refused description fails the test but still returns the host's current score, so the
// reference is valid.
standin::SimulatedScore& KeyEditorRoad::openDescription (const juce::String& json)
{
    juce::String error;
    auto opened = road.host->openScoreText (json, error);
    EXPECT_NE (opened, nullptr) << error;
    return opened != nullptr ? *opened : road.host->getScore();
}

bool KeyEditorRoad::open()
{
    return road.openEditor();
}

nox::INoxara& KeyEditorRoad::noxara()
{
    return road.getTool();
}

nox::Score& KeyEditorRoad::score()
{
    return road.getTool().getScore();
}

// Asks the desk on each call, so waitForHost() follows a change of the active score while it
// waits.
standin::ScoreModel& KeyEditorRoad::hostModel()
{
    return road.host->getDesk().getActive()->getModel();
}

bool KeyEditorRoad::waitForHost (const std::function<bool (standin::ScoreModel&)>& predicate, int timeoutMs)
{
    return pumpMessagesUntil ([&] { return predicate (hostModel()); }, timeoutMs);
}
} // namespace quill::test
