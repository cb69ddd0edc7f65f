/*
 * The folder is created if possible, then whatever stands at the path is judged, so a folder that
 * was already there must pass the same test as a new one.
 */
#include "engine/platform/PrivateTempFolder.h"

#include <sys/stat.h>
#include <unistd.h>

namespace platform
{
bool makePrivateFolder (const juce::String& path)
{
    ::mkdir (path.toRawUTF8(), 0700);
    struct stat info {};
    // Mode 0700 passes because 0700 & 0077 is 0; 0755 leaves 0055 and is refused.
    return ::lstat (path.toRawUTF8(), &info) == 0 && S_ISDIR (info.st_mode) && info.st_uid == ::getuid()
           && (info.st_mode & 0077) == 0;
}

juce::File getPrivateTempFolder()
{
    const auto folder = juce::File::getSpecialLocation (juce::File::tempDirectory)
                            .getChildFile ("quillmere-" + juce::String ((int) ::getuid()));
    return makePrivateFolder (folder.getFullPathName()) ? folder : juce::File();
}
} // namespace platform
