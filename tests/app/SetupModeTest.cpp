/*
 * Runs a copy of the application with a setup switch and checks what it leaves on disk. The first
 * test covers the default kit root and the second a copy placed inside the older host's plug-in
 * folder. Both follow one path: install a copy, run it to its end, then look at the files, since
 * the tools save their state only on quitting.
 */
#include "engine/state/KitPaths.h"
#include "support/AppProcess.h"
#include "support/TestEnvironment.h"

#include <gtest/gtest.h>

namespace
{
namespace setup_mode_test
{
namespace
{
// Names as they stand between "NOX_" and ".plg"; the engine's Ombra.plg has no such prefix and is
// checked apart.
const char* const toolScripts[] = { "Noxara", "Quorrel", "Sandivar", "Ostrolin", "Fennimax", "Drumlish", "Bellwyn",
                                    "TorvaneTool", "Tessaly", "Corrovan", "Marnet", "BrannockTool", "Istrelle", "Wendrake" };
}

TEST (SetupModeTest, ASetupSwitchInAnyCaseWritesEveryScriptAndStoresNoApplicationState)
{
    // Two spellings must both work: one in capitals, the other a different switch buried inside a
    // longer word.
    for (const char* argument : { "--FROM-SETUP", "xx--from-installeryy" })
    {
        SCOPED_TRACE (argument);
        // Scripts left by the first argument would otherwise satisfy the checks for the second.
        KitPaths::getKitRoot().deleteRecursively();
        const auto app = quill::test::installAppCopy();
        ASSERT_TRUE (app.existsAsFile());

        const auto run = quill::test::runProgram (app, { argument });
        ASSERT_TRUE (run.finished) << run.output;
        EXPECT_EQ (run.exitCode, 0) << run.output;

        const auto root = KitPaths::getKitRoot();
        const auto engineScript = quill::test::readBytes (root.getChildFile ("Ombra.plg"));
        EXPECT_TRUE (engineScript.startsWith ("{\r\n"));
        for (const char* name : toolScripts)
        {
            const auto script = quill::test::readBytes (root.getChildFile ("NOX_" + juce::String (name) + ".plg"));
            // Once the CRLF pairs are removed, a remaining LF must have stood alone. Asking for a
            // CRLF first keeps an empty script from passing.
            EXPECT_TRUE (script.contains ("\r\n") && ! script.replace ("\r\n", "").containsChar ('\n')) << name;
        }

        const auto temp = KitPaths::getTempDirectory();
        EXPECT_FALSE (temp.getChildFile ("AppState.xml").exists());
        EXPECT_FALSE (temp.getChildFile ("Comm").exists());
        // The tools made for their scripts are destroyed as on any quit; these save then.
        EXPECT_TRUE (temp.getChildFile ("Ostrolin/state.xml").existsAsFile());
        EXPECT_TRUE (temp.getChildFile ("Drumlish/state.xml").existsAsFile());
        EXPECT_TRUE (temp.getChildFile ("Noxara/nox-state.xml").existsAsFile());
        EXPECT_TRUE (root.getChildFile ("Preferences/Noxara/nox-preferences.xml").existsAsFile());
    }
}

TEST (SetupModeTest, InstalledForTheOlderHostTheKitRootIsWhereTheApplicationIs)
{
    // The older host finds plug-ins only in a folder of its own; its scripts compute their
    // temp folder from there, so the application must use the same one.
    const auto olderKitRoot = quill::test::TestEnvironment::getHome().getChildFile (".config/Avid/Sibelius 7.5/Plugins/Noxara");
    const auto app = quill::test::installAppCopyUnder (olderKitRoot);
    const auto run = quill::test::runProgram (app, { "--from-setup" });
    ASSERT_TRUE (run.finished);

    EXPECT_TRUE (olderKitRoot.getChildFile ("Ombra.plg").existsAsFile());
    EXPECT_TRUE (olderKitRoot.getChildFile ("NOX_Noxara.plg").existsAsFile());
    EXPECT_TRUE (olderKitRoot.getChildFile ("App/temp/Ostrolin/state.xml").existsAsFile());
    // The test process still computes the default root, so its absence shows that the run wrote
    // nothing there.
    EXPECT_FALSE (KitPaths::getKitRoot().exists());
}
} // namespace setup_mode_test
} // namespace
