#pragma once

#include <juce_data_structures/juce_data_structures.h>

// The application's state tree and the name of its file in the temp folder.
// Copies share the same tree.
class AppState
{
public:
    static const juce::Identifier APP_STATE;
    static const juce::Identifier hostVersion;
    // Only in files of an earlier release: the host's session token, which now lives in the
    // credential store and is moved there when found.
    static const juce::Identifier webSocketSessionToken;

    AppState (juce::ValueTree tree, juce::String fileName);

    juce::File getFile() const;

    // Replaces the tree with the file's (whatever its type); a missing, empty or malformed
    // file leaves the tree as it is.
    void replaceTreeFromFile();

    // Writes the tree to its file, creating the temp folder first. Failures are not reported.
    void storeToFile() const;

    juce::ValueTree tree;
    juce::String fileName;
};
