/*
 * Keeps value trees as XML files, with both tree writers going through replaceWithCrlfText so that
 * folders and line ends are handled in one place.
 */
#include "engine/TreeFiles.h"

namespace TreeFiles
{
bool replaceWithCrlfText (const juce::File& file, const juce::String& text)
{
    const auto parent = file.getParentDirectory();
    if (! parent.isDirectory() && ! parent.createDirectory().wasOk())
        return false;
    // The two false arguments select UTF-8 rather than UTF-16 and leave out the byte-order mark.
    return file.replaceWithText (text, false, false, "\r\n");
}

bool writeTree (const juce::File& file, const juce::ValueTree& tree)
{
    return replaceWithCrlfText (file, tree.toXmlString());
}

bool writeTreeIfValid (const juce::File& file, const juce::ValueTree& tree)
{
    const auto xml = tree.createXml();
    if (xml == nullptr)
        return false;
    return replaceWithCrlfText (file, xml->toString());
}

bool readTree (const juce::File& file, juce::ValueTree& tree)
{
    if (! file.existsAsFile())
        return false;

    // Parsed in full before the caller's tree is touched.
    const auto xml = juce::XmlDocument::parse (file);
    if (xml == nullptr)
        return false;

    tree = juce::ValueTree::fromXml (*xml);
    return true;
}
} // namespace TreeFiles
