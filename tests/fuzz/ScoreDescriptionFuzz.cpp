#include "FuzzTarget.h"

#include "standin/score/ScoreDescriptionLoader.h"

// A score description given to the stand-in with --score, read from its file: refused with a
// message, or loaded.
QUILL_FUZZ_TARGET (scoreDescription)
{
    const auto file = quill::fuzz::scratchFolder().getChildFile ("score.json");
    file.replaceWithData (data, size);

    standin::ScoreModel model;
    juce::String error;
    const bool loaded = standin::ScoreDescriptionLoader::loadFile (file, model, error);
    quill::fuzz::require (loaded == error.isEmpty(), "a refusal, and only a refusal, says why");
}
