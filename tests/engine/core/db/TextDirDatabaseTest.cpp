/*
 * Checks how TextDirDatabase turns text files into sections of keys and values. Each test writes
 * exact bytes below the kit root, loads the file by its bare name and looks values up with
 * getVarFromMap. A lookup that matches nothing gives an empty string, so lines that must be
 * ignored are tested by expecting nothing under the names they could have landed on. A load must
 * come before the lookups, which see what the last load of that name found.
 */
#include "engine/state/KitPaths.h"
#include "engine/core/db/TextDirDatabase.h"
#include "support/TestEnvironment.h"

#include <gtest/gtest.h>

namespace
{
namespace text_dir_database_test
{
namespace
{
using core::db::TextDirDatabase;

// The folder has to be the one handed to each TextDirDatabase: "prefs" becomes
// Preferences/prefs.txt here, while the database is asked for plain "prefs".
juce::File databaseFile (const char* name)
{
    return KitPaths::getKitRoot().getChildFile ("Preferences").getChildFile (juce::String (name) + ".txt");
}

void writeBytes (const juce::File& file, const void* data, size_t size)
{
    file.getParentDirectory().createDirectory();
    file.replaceWithData (data, size);
}

void writeText (const juce::File& file, const std::string& text)
{
    writeBytes (file, text.data(), text.size());
}
} // namespace

TEST (TextDirDatabaseTest, TheFileIsReadBySectionsAndPairs)
{
    // The tab3 line ends in a lone carriage return, so tab4 is found only if that counts as a line
    // break too. Doubled brackets and blanks inside brackets still give the plain name, and a
    // header met a second time continues its section, which is why tab1 and tab5 are both found
    // under "tabs".
    writeText (databaseFile ("automation"),
               "tab0=before any header\r\n"
               "[[tabs]]\r\n"
               "tab1=1|Modulation|0\r\n"
               "  tab2 = with blanks  \r\n"
               "tab3=a=b=c\r"
               "tab4=first\n"
               "tab4=second\n"
               "=no key\n"
               "no equals sign\n"
               "\n"
               "   \n"
               "[ other ]\n"
               "x=1\n"
               "[]\n"
               "lost=under an empty name\n"
               "[tabs]\n"
               "tab5=the section goes on\n");

    TextDirDatabase db ("Preferences");
    ASSERT_TRUE (db.fileExists ("automation"));
    db.loadFileToMap ("automation");

    struct Case
    {
        const char* section;
        const char* key;
        const char* expected;
    };
    // Worked example: trimming leaves "tab2 = with blanks", and the split at the first "=" gives
    // the key "tab2 " and the value " with blanks", so "tab2" without the blank finds nothing. The
    // same split keeps "a=b=c" whole.
    const Case cases[] {
        { "tabs", "tab0", "" },
        { "tabs", "tab1", "1|Modulation|0" },
        // After the line's trim only the split happens.
        { "tabs", "tab2 ", " with blanks" },
        { "tabs", "tab2", "" },
        { "tabs", "tab3", "a=b=c" },
        { "tabs", "tab4", "second" },
        { "tabs", "", "" },
        { "tabs", "no equals sign", "" },
        { "tabs", "tab5", "the section goes on" },
        { "other", "x", "1" },
        { "", "lost", "" },
        { "missing", "x", "" },
    };
    for (const auto& c : cases)
        EXPECT_EQ (db.getVarFromMap ("automation", c.section, c.key), juce::String (c.expected))
            << "[" << c.section << "] " << c.key;
}

TEST (TextDirDatabaseTest, NothingIsKnownBeforeLoadingAndALoadMirrorsTheFileAsItIsNow)
{
    const auto file = databaseFile ("prefs");
    writeText (file, "[main]\nkey=one\nold=here\n");

    TextDirDatabase db ("Preferences");
    EXPECT_EQ (db.getVarFromMap ("prefs", "main", "key"), "") << "not loaded yet";

    db.loadFileToMap ("prefs");
    EXPECT_EQ (db.getVarFromMap ("prefs", "main", "key"), "one");
    EXPECT_EQ (&db.getCreateFileDatabase ("prefs"), &db.getCreateFileDatabase ("prefs")) << "one database per name";

    writeText (file, "[main]\nkey=two\n");
    EXPECT_EQ (db.getVarFromMap ("prefs", "main", "key"), "one") << "lookups do not read the file";
    db.loadFileToMap ("prefs");
    EXPECT_EQ (db.getVarFromMap ("prefs", "main", "key"), "two");
    EXPECT_EQ (db.getVarFromMap ("prefs", "main", "old"), "") << "a load starts from empty maps";

    // The maps still hold "two" from the load before, so the empty answer below shows that a load
    // clears them even with no file to read.
    ASSERT_TRUE (file.deleteFile());
    EXPECT_FALSE (db.fileExists ("prefs"));
    db.loadFileToMap ("prefs");
    EXPECT_EQ (db.getVarFromMap ("prefs", "main", "key"), "") << "a missing file leaves nothing";

    // A folder with the file's name is no database file.
    ASSERT_TRUE (databaseFile ("folder").createDirectory());
    EXPECT_FALSE (db.fileExists ("folder"));
    db.loadFileToMap ("folder");
    EXPECT_EQ (db.getVarFromMap ("folder", "main", "key"), "");

    // Each name is its own database: loading one leaves the others as they were.
    EXPECT_EQ (db.getVarFromMap ("automation", "tabs", "tab1"), "");
}

TEST (TextDirDatabaseTest, TextIsReadAsUtf8OrAsUtf16AfterItsByteOrderMark)
{
    const auto utf8 = std::string ("[tabs]\ntab0=Lautst\xc3\xa4rke\n");
    writeText (databaseFile ("eight"), utf8);

    const char16_t text[] = u"\xfeff[tabs]\r\ntab0=Lautst\u00e4rke\r\n";
    // The size leaves out the literal's terminating zero unit, which would otherwise be written to
    // the file as text.
    writeBytes (databaseFile ("sixteen"), text, sizeof (text) - sizeof (char16_t));

    TextDirDatabase db ("Preferences");
    for (const char* name : { "eight", "sixteen" })
    {
        db.loadFileToMap (name);
        EXPECT_EQ (db.getVarFromMap (name, "tabs", "tab0"), juce::String (juce::CharPointer_UTF8 ("Lautst\xc3\xa4rke"))) << name;
    }
}

// Files of nothing but a byte-order mark (the framework's reading of a lone UTF-8 mark ran
// a byte past the file's end; the sanitizer build catches that), or a mark and a blank.
TEST (TextDirDatabaseTest, AByteOrderMarkAloneHoldsNothing)
{
    // The last entry is three bytes long: a UTF-16 mark and then half a code unit, which must not
    // be completed from beyond the data.
    const std::pair<const char*, std::string> files[] {
        { "mark-utf8", "\xef\xbb\xbf" },
        { "mark-utf8-blank", "\xef\xbb\xbf\n" },
        { "mark-utf16", "\xff\xfe" },
        { "mark-utf16-odd", "\xfe\xff[" },
    };
    TextDirDatabase db ("Preferences");
    for (const auto& [name, bytes] : files)
    {
        writeText (databaseFile (name), bytes + "");
        db.loadFileToMap (name);
        EXPECT_EQ (db.getVarFromMap (name, "", ""), "") << name;
    }
    writeText (databaseFile ("mark-utf8-pair"), "\xef\xbb\xbf[a]\nb=c\n");
    db.loadFileToMap ("mark-utf8-pair");
    EXPECT_EQ (db.getVarFromMap ("mark-utf8-pair", "a", "b"), "c");
}
} // namespace text_dir_database_test
} // namespace
