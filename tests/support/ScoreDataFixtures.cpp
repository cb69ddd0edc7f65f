/*
 * Finds, reads and parses fixture files in the source tree, each function building on the one
 * before.
 */
#include "support/ScoreDataFixtures.h"

namespace quill::test
{
juce::File getScoreDataFixtureFile (const juce::String& name)
{
    return juce::File (QUILL_SOURCE_DIR).getChildFile ("tests/support/fixtures/score-data").getChildFile (name);
}

juce::String readScoreDataFixture (const juce::String& name)
{
    return getScoreDataFixtureFile (name).loadFileAsString();
}

juce::var parseScoreDataFixture (const juce::String& name)
{
    juce::var parsed;

    // A failed parse gives a void value, whatever it left in `parsed`.
    if (juce::JSON::parse (readScoreDataFixture (name), parsed).failed())
        return {};

    return parsed;
}
} // namespace quill::test
