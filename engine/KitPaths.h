#pragma once

#include <juce_core/juce_core.h>

// Where the application keeps its files. Nothing here creates a folder.
class KitPaths
{
public:
    // <user application data>/Application Support/Avid/Sibelius/Plugins/Noxara: the
    // application's folder inside the host's user plug-in folder.
    static juce::File getKitRoot();

    // <kit root>/App/temp: state files and the files exchanged with the host.
    static juce::File getTempDirectory();

    // The application bundle: the enclosing "<name>.app" folder when the executable sits at
    // <name>.app/Contents/MacOs/<name>, otherwise the executable itself.
    static juce::File getApplicationBundle();
    static juce::File bundleOfExecutable (const juce::File& executable);
};
