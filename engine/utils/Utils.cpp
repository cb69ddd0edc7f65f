/*
 * Turns a path into display text by trying shorter forms in turn and returning the first that
 * fits.
 */
#include "engine/utils/Utils.h"

juce::String Utils::shortenPath (juce::String path, int maxLength)
{
    if (path.isEmpty())
        return {};

    path = path.replaceCharacter ('\\', '/');
    if (path.length() <= maxLength)
        return path;

    const auto cut = [&] { return path.substring (0, juce::jmax (0, maxLength - 3)) + "..."; };

    const auto parts = juce::StringArray::fromTokens (path, "/", "");
    if (parts.size() <= 1)
        return cut();

    // A leading "/" makes the first part empty, so "/a/b/c" gives "/.../c".
    const auto candidate = parts[0] + "/.../" + parts[parts.size() - 1];
    if (candidate.length() <= maxLength)
        return candidate;
    return cut();
}
