#include "engine/utils/Utils.h"

#include <gtest/gtest.h>

namespace
{
namespace engine_utils_test
{
TEST (UtilsTest, ShortenPath)
{
    struct Case
    {
        const char* path;
        int maxLength;
        const char* expected;
    };
    const Case cases[] {
        { "", 10, "" },
        { "", 0, "" },
        // Separators become "/" even when nothing needs shortening.
        { "a\\b\\c.txt", 40, "a/b/c.txt" },
        { "/short/path", 11, "/short/path" },
        // An absolute path: the empty first part adds nothing before "/.../".
        { "/Users/someone/Music/Stems/final.wav", 20, "/.../final.wav" },
        { "C:\\Users\\someone\\Music\\final.wav", 20, "C:/.../final.wav" },
        { "Music/Stems/final.wav", 14, "Music/Stems..." },
        // No separator: the beginning and "...", exactly maxLength long.
        { "averyveryverylongfilename.wav", 12, "averyvery..." },
        // The candidate does not fit: the beginning of the "/" path.
        { "/a/b/c/averyveryverylongfilename.wav", 16, "/a/b/c/averyv..." },
        { "a\\b\\c\\averyveryverylongfilename.wav", 10, "a/b/c/a..." },
        // A limit below 3 leaves only the dots.
        { "abcdef", 2, "..." },
        { "/x/y/z", 0, "..." },
        { "abcd", 3, "..." },
        // Empty parts count: a trailing separator gives an empty last part.
        { "folder/sub/inner/", 12, "folder/.../" },
    };

    for (const auto& c : cases)
        EXPECT_EQ (Utils::shortenPath (c.path, c.maxLength), juce::String (c.expected)) << c.path << " / " << c.maxLength;
}
} // namespace engine_utils_test
} // namespace
