#pragma once

#include <juce_core/juce_core.h>

// Where the application keeps its files. Nothing here creates a folder.
class KitPaths
{
public:
    // <user application data>/Application Support/Avid/Sibelius/Plugins/Noxara: the
    // application's folder inside the host's user plug-in folder. The older host (7.5) finds
    // plug-ins only in a folder of its own; installed there, the kit root is the folder that
    // holds the application's "App" folder, which is where that host's scripts look.
    static juce::File getKitRoot();

    // True when the application is installed for the older host: its bundle's path
    // contains "Sibelius 7.5".
    static bool isOlderHostInstallation();

    // <kit root>/App/temp: state files and the files exchanged with the host.
    static juce::File getTempDirectory();

    // The application bundle: the enclosing "<name>.app" folder when the executable sits at
    // <name>.app/Contents/MacOs/<name>, otherwise the executable itself.
    static juce::File getApplicationBundle();
    static juce::File bundleOfExecutable (const juce::File& executable);
};
