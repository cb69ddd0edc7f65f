#pragma once

#include <juce_data_structures/juce_data_structures.h>

namespace trv
{
// The parts tool's kept tree ("TRV_STATE", file "TorvaneTool.xml"): the part template's path
// and whether part PDFs are wanted; the window's place lives in it too.
class State
{
public:
    static inline const juce::Identifier type { "TRV_STATE" };
    static inline const juce::Identifier partTemplateFile { "partTemplateFile" };
    static inline const juce::Identifier createPdf { "createPdf" };

    explicit State (juce::ValueTree tree) : tree (std::move (tree)) {}

    juce::String getPartTemplateFile() const { return tree[partTemplateFile].toString(); }
    void setPartTemplateFile (const juce::String& path) { tree.setProperty (partTemplateFile, path, nullptr); }
    // Absent: false.
    bool getCreatePdf() const { return (bool) tree.getProperty (createPdf, false); }

    juce::ValueTree getTree() const { return tree; }

private:
    juce::ValueTree tree;
};
} // namespace trv
