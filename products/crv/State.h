#pragma once

#include "products/crv/ClipLibrary.h"
#include "products/crv/TransferMode.h"

#include <juce_data_structures/juce_data_structures.h>

namespace crv
{
// The MIDI clip tool's state tree (CRV_STATE). Copies share the tree. Clips are kept as
// indented JSON text and read back as void when absent, empty or unreadable.
class State
{
public:
    static const juce::Identifier type;
    static const juce::Identifier transferMode;
    static const juce::Identifier exportChipContent;
    static const juce::Identifier importChipContent;
    static const juce::Identifier importFileToWatch;
    static const juce::Identifier includeAutomation;
    static const juce::Identifier snapSettings;

    explicit State (juce::ValueTree tree = juce::ValueTree (type));

    juce::ValueTree getTree() const { return tree; }

    TransferMode getTransferMode() const;
    void setTransferMode (TransferMode mode);

    juce::var getExportChipContentVar() const;
    void setExportChipContentVar (const juce::var& content);
    juce::var getImportChipContentVar() const;
    void setImportChipContentVar (const juce::var& content);

    // The clip of the current mode.
    juce::var getActiveChipContentVar() const;
    // Sets the clip of the current mode and empties the other one (in Export mode the watched
    // file too).
    void setActiveChipContentVar (const juce::var& content);

    juce::String getImportFileToWatch() const;
    void setImportFileToWatch (const juce::String& path);

    // True when absent.
    bool getIncludeAutomation() const;
    void setIncludeAutomation (bool include);

    juce::String getSnapSettingsText() const;
    // Writes the default grid ("Sixteenth") when none is stored.
    void ensureSnapSettingsDefault();

    // The clip library's tree, added when missing.
    ClipLibrary getOrCreateClipLibrary();

    // A clip as the tree keeps it: "" for none, else indented JSON; and back, void when the
    // text is empty or unreadable.
    static juce::String clipToText (const juce::var& content);
    static juce::var clipFromText (const juce::String& text);

private:
    juce::var readClip (const juce::Identifier& key) const;
    void writeClip (const juce::Identifier& key, const juce::var& content);

    juce::ValueTree tree;
};
} // namespace crv
