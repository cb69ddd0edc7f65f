#include "FuzzTarget.h"

#include <gtest/gtest.h>

namespace
{
// Every fuzz target, with its committed corpus: the seeds and every input that once broke
// a reader. Under the sanitizers a broken property or a memory fault ends the test.
class CorpusReplay : public ::testing::TestWithParam<const char*>
{
};

TEST_P (CorpusReplay, EveryInputOfTheCorpusPasses)
{
    const auto* target = quill::fuzz::findTarget (GetParam());
    ASSERT_NE (target, nullptr);

    const auto corpus = juce::File (QUILL_SOURCE_DIR).getChildFile ("tests/fuzz/corpus").getChildFile (GetParam());
    const auto inputs = corpus.findChildFiles (juce::File::findFiles, false);
    ASSERT_FALSE (inputs.isEmpty()) << corpus.getFullPathName();

    for (const auto& input : inputs)
    {
        SCOPED_TRACE (input.getFileName());
        juce::MemoryBlock bytes;
        ASSERT_TRUE (input.loadFileAsData (bytes));
        target->run (static_cast<const std::uint8_t*> (bytes.getData()), bytes.getSize());
    }
}

INSTANTIATE_TEST_SUITE_P (Targets, CorpusReplay,
                          ::testing::Values ("stateFile", "midiFile", "scoreData", "metaData", "hostReply",
                                             "hostLinkFiles", "pluginLanguage", "toolPayload", "toolState", "audioFile",
                                             "scoreDescription", "standinFrames"),
                          [] (const auto& info) { return std::string (info.param); });
} // namespace
