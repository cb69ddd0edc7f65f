/*
 * Keeps the tool's settings and its two clips as properties of one value tree, converting to and
 * from text at the boundary. Clip getters and setters go through readClip and writeClip, so both
 * clips share the same JSON conversion. The active-clip methods look up the stored transfer mode
 * on each call, so the mode has to be set before they are used. Writes pass no undo manager and
 * therefore cannot be undone.
 */
#include "products/crv/State.h"

#include "products/crv/SnapSettings.h"

#include "engine/utils/JsonText.h"

namespace crv
{
const juce::Identifier State::type { "CRV_STATE" };
const juce::Identifier State::transferMode { "transferMode" };
const juce::Identifier State::exportChipContent { "exportChipContent" };
const juce::Identifier State::importChipContent { "importChipContent" };
const juce::Identifier State::importFileToWatch { "importFileToWatch" };
const juce::Identifier State::includeAutomation { "includeAutomation" };
const juce::Identifier State::snapSettings { "snapSettings" };

State::State (juce::ValueTree treeToUse) : tree (std::move (treeToUse))
{
}

TransferMode State::getTransferMode() const
{
    return transferModeFromString (tree[transferMode].toString());
}

void State::setTransferMode (TransferMode mode)
{
    tree.setProperty (transferMode, toString (mode), nullptr);
}

juce::var State::clipFromText (const juce::String& text)
{
    return text.isEmpty() ? juce::var() : JsonText::parse (text);
}

juce::String State::clipToText (const juce::var& content)
{
    // A void value would otherwise be written as the JSON word "null", so both forms of "no clip"
    // become empty text.
    const bool none = content.isVoid() || content.isUndefined();
    // Spreads the JSON over several lines and keeps up to 15 decimal places, so fractional numbers
    // survive a round trip closely.
    return none ? juce::String() : juce::JSON::toString (content, false, 15);
}

juce::var State::readClip (const juce::Identifier& key) const
{
    return clipFromText (tree[key].toString());
}

void State::writeClip (const juce::Identifier& key, const juce::var& content)
{
    tree.setProperty (key, clipToText (content), nullptr);
}

ClipLibrary State::getOrCreateClipLibrary()
{
    auto library = tree.getChildWithName (ClipLibrary::type);
    if (! library.isValid())
    {
        library = juce::ValueTree (ClipLibrary::type);
        // The handle and the tree's new child refer to the same node, so edits through the
        // returned library land in this state, and the next call finds that child.
        tree.appendChild (library, nullptr);
    }
    return ClipLibrary (library);
}

juce::var State::getExportChipContentVar() const { return readClip (exportChipContent); }
void State::setExportChipContentVar (const juce::var& content) { writeClip (exportChipContent, content); }
juce::var State::getImportChipContentVar() const { return readClip (importChipContent); }
void State::setImportChipContentVar (const juce::var& content) { writeClip (importChipContent, content); }

juce::var State::getActiveChipContentVar() const
{
    return getTransferMode() == TransferMode::Export ? getExportChipContentVar() : getImportChipContentVar();
}

void State::setActiveChipContentVar (const juce::var& content)
{
    // Only one clip is left filled after this call. Import leaves the watched path alone, so a
    // caller may set it before or after the clip.
    if (getTransferMode() == TransferMode::Export)
    {
        setExportChipContentVar (content);
        setImportChipContentVar ({});
        setImportFileToWatch ({});
    }
    else
    {
        setImportChipContentVar (content);
        setExportChipContentVar ({});
    }
}

juce::String State::getImportFileToWatch() const { return tree[importFileToWatch].toString(); }
void State::setImportFileToWatch (const juce::String& path) { tree.setProperty (importFileToWatch, path, nullptr); }

bool State::getIncludeAutomation() const
{
    // A missing property reads as void, which converts to false, so absence has to be tested
    // separately to give true.
    return tree.hasProperty (includeAutomation) ? (bool) tree[includeAutomation] : true;
}

void State::setIncludeAutomation (bool include) { tree.setProperty (includeAutomation, include, nullptr); }

juce::String State::getSnapSettingsText() const { return tree[snapSettings].toString(); }

void State::ensureSnapSettingsDefault()
{
    // Tests for presence, not content: a stored empty text is kept, and SnapSettings::fromString
    // reads it as the same default.
    if (! tree.hasProperty (snapSettings))
        tree.setProperty (snapSettings, SnapSettings().toString(), nullptr);
}
} // namespace crv
