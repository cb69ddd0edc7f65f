/*
 * Ties a value tree to a named file in the kit's temp folder and leaves parsing, writing and the
 * handling of unreadable files to TreeFiles. The path is worked out at each call, so a changed
 * fileName applies to the next load or store.
 */
#include "engine/state/AppState.h"

#include "engine/state/KitPaths.h"
#include "engine/state/TreeFiles.h"

const juce::Identifier AppState::APP_STATE ("APP_STATE");
const juce::Identifier AppState::hostVersion ("hostVersion");
const juce::Identifier AppState::webSocketSessionToken ("webSocketSessionToken");

AppState::AppState (juce::ValueTree t, juce::String name)
    : tree (std::move (t)), fileName (std::move (name))
{
}

juce::File AppState::getFile() const
{
    return KitPaths::getTempDirectory().getChildFile (fileName);
}

void AppState::replaceTreeFromFile()
{
    // A valid tree accepts only a file whose root has the same type. Success makes this object's
    // tree refer to a new node, so copies made earlier keep the old one.
    TreeFiles::readTree (getFile(), tree);
}

void AppState::storeToFile() const
{
    TreeFiles::writeTree (getFile(), tree);
}
