// The stand-in program's --dump: the active score as a score description, written on SIGUSR2
// and when the program ends, which --score reads back to the same description.
#include "engine/state/KitPaths.h"
#include "standin/score/ScoreDescriptionLoader.h"
#include "standin/score/ScoreDescriptionWriter.h"
#include "support/AppProcess.h"
#include "support/TestEnvironment.h"

#include <gtest/gtest.h>

#include <csignal>
#include <unistd.h>

namespace
{
namespace standin_dump_test
{
namespace
{
juce::File samples() { return juce::File (QUILL_SOURCE_DIR).getChildFile ("standin/samples"); }

// The stand-in program on a kit root without plug-ins, its printed lines going to a file.
struct Standin
{
    Standin (const juce::File& score, const juce::File& dump)
    {
        KitPaths::getKitRoot().createDirectory();
        output.deleteFile(); // an earlier run's lines
        const juce::StringArray command { "/bin/sh", "-c", "exec \"$0\" \"$@\" > " + output.getFullPathName().quoted ('\''),
                                          QUILL_STANDIN_BINARY, "--port", "0", "--kit-root", KitPaths::getKitRoot().getFullPathName(),
                                          "--host-name", "qd" + juce::String::toHexString ((int) ::getpid()),
                                          "--score", score.getFullPathName(), "--dump", dump.getFullPathName() };
        EXPECT_TRUE (process.start (command, 0));
        EXPECT_TRUE (quill::test::waitFor ([this] { return printed().contains ("listening on") || ! process.isRunning(); }, 15000));
    }

    ~Standin()
    {
        if (process.isRunning())
            process.kill();
    }

    // Ends it as Ctrl-C does; true when it ended with 0.
    bool end()
    {
        ::kill ((pid_t) pidOfChild(), SIGTERM);
        return process.waitForProcessToFinish (15000) && process.getExitCode() == 0;
    }

    int pidOfChild() const
    {
        // The shell became the stand-in: the child of this process that runs the program.
        for (const auto& entry : juce::File ("/proc").findChildFiles (juce::File::findDirectories, false))
        {
            const auto fields = juce::StringArray::fromTokens (entry.getChildFile ("stat").loadFileAsString(), " ", "");
            if (fields.size() > 3 && fields[3].getIntValue() == (int) ::getpid()
                && entry.getChildFile ("cmdline").loadFileAsString().contains ("quill-standin"))
                return entry.getFileName().getIntValue();
        }
        return 0;
    }

    juce::String printed() const { return quill::test::readBytes (output); }

    juce::File output = quill::test::TestEnvironment::getHome().getChildFile ("standin-output.txt");
    juce::ChildProcess process;
};
} // namespace

// Every sample goes out through --dump and back in through --score, and comes out the same.
TEST (StandinDump, EverySampleComesBackThroughDumpAndScoreAsItWent)
{
    const auto folder = quill::test::TestEnvironment::getHome().getChildFile ("dumps");
    folder.createDirectory();
    for (const auto& sample : samples().findChildFiles (juce::File::findFiles, false, "*.json"))
    {
        SCOPED_TRACE (sample.getFileName());
        const auto first = folder.getChildFile ("first-" + sample.getFileName());
        const auto second = folder.getChildFile ("second-" + sample.getFileName());
        {
            Standin standin (sample, first);
            ASSERT_TRUE (standin.end()) << standin.printed();
        }
        {
            Standin standin (first, second);
            ASSERT_TRUE (standin.end()) << standin.printed();
        }
        ASSERT_TRUE (first.existsAsFile());
        EXPECT_EQ (quill::test::readBytes (second), quill::test::readBytes (first));

        // What was dumped is the sample, its file placed where scripts may write beside it.
        standin::ScoreModel expected, dumped;
        juce::String error;
        ASSERT_TRUE (standin::ScoreDescriptionLoader::loadFile (sample, expected, error)) << error;
        ASSERT_TRUE (standin::ScoreDescriptionLoader::loadFile (first, dumped, error)) << error;
        EXPECT_TRUE (juce::File (dumped.fileName).isAChildOf (KitPaths::getKitRoot().getParentDirectory().getParentDirectory()))
            << dumped.fileName;
        EXPECT_EQ (juce::File (dumped.fileName).getFileName(), expected.fileName.fromLastOccurrenceOf ("/", false, false));
        expected.fileName = dumped.fileName;
        EXPECT_EQ (standin::ScoreDescriptionWriter::toText (dumped), standin::ScoreDescriptionWriter::toText (expected));
    }
}

// SIGUSR2 writes the score while the host runs; the log says where the score's file went.
TEST (StandinDump, SigUsr2WritesTheScoreWhileTheHostRuns)
{
    const auto dump = quill::test::TestEnvironment::getHome().getChildFile ("now.json");
    Standin standin (samples().getChildFile ("wind-trio.json"), dump);
    ASSERT_TRUE (standin.process.isRunning()) << standin.printed();
    ASSERT_FALSE (dump.existsAsFile());
    ::kill ((pid_t) standin.pidOfChild(), SIGUSR2);
    ASSERT_TRUE (quill::test::waitFor ([&] { return standin.printed().contains ("score written to " + dump.getFullPathName()); }, 10000))
        << standin.printed();
    EXPECT_TRUE (standin.process.isRunning());
    standin::ScoreModel model;
    juce::String error;
    ASSERT_TRUE (standin::ScoreDescriptionLoader::loadFile (dump, model, error)) << error;
    EXPECT_EQ (model.title, "Wind Trio");
    EXPECT_TRUE (standin.printed().contains ("/Users/me/Scores/Wind Trio.sib lies outside")) << standin.printed();
    EXPECT_TRUE (standin.printed().contains (juce::File (model.fileName).getParentDirectory().getFullPathName())) << standin.printed();
    EXPECT_TRUE (standin.end());
}
} // namespace standin_dump_test
} // namespace
