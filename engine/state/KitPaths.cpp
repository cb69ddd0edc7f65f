/*
 * Derives the kit's folders from where the running executable sits. The bundle's path decides
 * between the older host's layout and the per-user plug-in folder, and the temp folder follows
 * from that root.
 */
#include "engine/state/KitPaths.h"

juce::File KitPaths::getKitRoot()
{
    // With the bundle at <root>/App/<name>.app, two steps up give <root>, so the "App" that
    // getTempDirectory appends leads back to the folder holding the bundle.
    if (isOlderHostInstallation())
        return getApplicationBundle().getParentDirectory().getParentDirectory();

    return juce::File::getSpecialLocation (juce::File::userApplicationDataDirectory)
        .getChildFile ("Application Support")
        .getChildFile ("Avid")
        .getChildFile ("Sibelius")
        .getChildFile ("Plugins")
        .getChildFile ("Noxara");
}

juce::File KitPaths::getTempDirectory()
{
    return getKitRoot().getChildFile ("App").getChildFile ("temp");
}

bool KitPaths::isOlderHostInstallation()
{
    return getApplicationBundle().getFullPathName().contains ("Sibelius 7.5");
}

juce::File KitPaths::getApplicationBundle()
{
    // The program does not move while it runs; every file the host link touches asks for it.
    static const auto bundle = bundleOfExecutable (juce::File::getSpecialLocation (juce::File::currentExecutableFile));
    return bundle;
}

juce::File KitPaths::bundleOfExecutable (const juce::File& executable)
{
    const auto macOsFolder = executable.getParentDirectory();
    const auto contents = macOsFolder.getParentDirectory();
    const auto bundle = contents.getParentDirectory();

    // All three levels must match, or the executable counts as its own bundle. Letter case is
    // ignored for the "MacOS" folder only; "Contents" and ".app" must match exactly.
    if (macOsFolder.getFileName().equalsIgnoreCase ("MacOS")
        && contents.getFileName() == "Contents"
        && bundle.getFileName().endsWith (".app"))
        return bundle;

    return executable;
}
