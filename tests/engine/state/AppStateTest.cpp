/*
 * Checks the engine's folder paths, its saved state tree and its version strings. Paths are worked
 * out from the user's home or from an executable's own path. The state is a tree tied to a file
 * name; storing it creates the temp folder when needed, and reading it back replaces the tree only
 * if the file holds XML of the expected type. The version texts shown to users derive from one
 * dotted string.
 */
#include "engine/state/AppState.h"
#include "engine/state/AppVersion.h"
#include "engine/state/KitPaths.h"
#include "engine/state/ProjectInfo.h"
#include "support/TestEnvironment.h"

#include <gtest/gtest.h>

namespace
{
namespace app_state_test
{
namespace
{
AppState makeAppState() { return AppState (juce::ValueTree (AppState::APP_STATE), "AppState.xml"); }
}

TEST (KitPathsTest, KitRootAndTempFolderFollowTheUsersDataFolder)
{
    const auto home = quill::test::TestEnvironment::getHome();
    EXPECT_EQ (KitPaths::getKitRoot(),
               home.getChildFile (".config/Application Support/Avid/Sibelius/Plugins/Noxara"));
    EXPECT_EQ (KitPaths::getTempDirectory(), KitPaths::getKitRoot().getChildFile ("App/temp"));
    EXPECT_FALSE (KitPaths::getKitRoot().exists()) << "asking for a folder must not create it";
}

TEST (KitPathsTest, BundleIsTheEnclosingAppFolderOnlyInTheBundleLayout)
{
    // The decision rests on the layout "X.app/Contents/MacOs/X". Where it does not fit, as in a
    // build folder or a parent without the ".app" ending, the executable's own path is returned.
    const juce::File root ("/opt/kit");
    EXPECT_EQ (KitPaths::bundleOfExecutable (root.getChildFile ("App/Noxara.app/Contents/MacOs/Noxara")),
               root.getChildFile ("App/Noxara.app"));
    EXPECT_EQ (KitPaths::bundleOfExecutable (root.getChildFile ("build/app/Noxara")),
               root.getChildFile ("build/app/Noxara"));
    EXPECT_EQ (KitPaths::bundleOfExecutable (root.getChildFile ("Noxara/Contents/MacOs/Noxara")),
               root.getChildFile ("Noxara/Contents/MacOs/Noxara"));
}

TEST (AppStateTest, StoreCreatesTheTempFolderAndWritesCrlfXml)
{
    auto state = makeAppState();
    state.tree.setProperty (AppState::hostVersion, 20240800, nullptr);
    // The folder has to be absent at this point, or the test could not show that storeToFile
    // creates it.
    ASSERT_FALSE (KitPaths::getTempDirectory().exists());

    state.storeToFile();

    const auto bytes = quill::test::readBytes (KitPaths::getTempDirectory().getChildFile ("AppState.xml"));
    EXPECT_EQ (bytes, "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n\r\n<APP_STATE hostVersion=\"20240800\"/>\r\n");
}

TEST (AppStateTest, ReadingReplacesTheTreeOnlyWithWellFormedXml)
{
    const auto file = KitPaths::getTempDirectory().getChildFile ("AppState.xml");
    ASSERT_TRUE (file.getParentDirectory().createDirectory().wasOk());

    struct Case { const char* content; bool replaced; const char* type; };
    // The second entry is well-formed XML with another root type and is refused too, so being well
    // formed is not enough.
    const Case cases[] = {
        { "<APP_STATE hostVersion=\"7\"/>", true, "APP_STATE" },
        { "<OTHER a=\"1\"/>", false, "APP_STATE" },
        { "", false, "APP_STATE" },
        { "<?xml version=\"1.0\" encoding=\"UTF-8\"?>", false, "APP_STATE" },
        { "not xml at all", false, "APP_STATE" },
    };

    for (const auto& c : cases)
    {
        ASSERT_TRUE (file.replaceWithText (c.content));
        auto state = makeAppState();
        // The marker exists only in memory, so its absence after the read proves that the tree
        // came from the file. The type could not show this, as it is APP_STATE in each case.
        state.tree.setProperty ("marker", true, nullptr);
        state.replaceTreeFromFile();
        EXPECT_EQ (state.tree.getType().toString(), c.type) << c.content;
        EXPECT_EQ (! state.tree.hasProperty ("marker"), c.replaced) << c.content;
    }
}

TEST (AppStateTest, CopiesShareTheTree)
{
    // The copy holds a handle to the same ValueTree node, so a change through b is seen through a.
    // Code that needs an independent state has to copy the tree itself.
    auto a = makeAppState();
    auto b = a;
    b.tree.setProperty (AppState::hostVersion, 3, nullptr);
    EXPECT_EQ ((int) a.tree[AppState::hostVersion], 3);
}

TEST (AppVersionTest, ShortVersionDropsLeadingZerosAndAZeroPatch)
{
    // Each part is read as a number: "3.04.00" becomes 3, 4 and 0, and a patch of 0 is dropped,
    // giving "3.4". The minor part is always written, so "5" becomes "5.0", and the zero in
    // "10.0.7" stays.
    const std::pair<const char*, const char*> cases[] = {
        { "2026.09.01", "2026.9.1" }, { "3.4.0", "3.4" }, { "3.4", "3.4" },
        { "3.04.00", "3.4" }, { "10.0.7", "10.0.7" }, { "5", "5.0" },
    };
    for (const auto& [version, expected] : cases)
        EXPECT_EQ (appInfo::shortVersionString (version), expected) << version;

    // These lines pin the current name and version, so a version change has to update the long
    // form, the short form and the numbers below together.
    EXPECT_EQ (ProjectInfo::getProjectName(), "Quillmere - Noxara");
    EXPECT_EQ (ProjectInfo::getVersionString(), "2026.09.01");
    EXPECT_EQ (appInfo::getAppVersionStringShort(), "2026.9.1");
    EXPECT_EQ (appInfo::getAppNameWithVersion(), "Quillmere - Noxara 2026.9.1");
    EXPECT_EQ (appInfo::getAppShortName(), "NOX");

    // The starting values differ from the expected 2026, 9 and 1, so a part that is never filled
    // in is noticed.
    int major = 0, minor = 0, patch = -1;
    appInfo::getVersionComponents (major, minor, patch);
    EXPECT_EQ (std::tuple (major, minor, patch), std::tuple (2026, 9, 1));
}
} // namespace app_state_test
} // namespace
