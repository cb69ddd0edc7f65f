/*
 * Round-trips a value tree through TreeFiles and feeds the reader input that it must refuse. A
 * refused file is renamed, reported to a handler and leaves the caller's tree as it was, while a
 * missing or empty file only makes the read answer false. The handler is set through a static call
 * and so is shared by the whole process, which is why each log lives no longer than its test.
 */
#include "engine/state/TreeFiles.h"
#include "support/TestEnvironment.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

namespace
{
namespace tree_files_test
{
namespace
{
// Creates the directory on every call, so a test can delete the whole folder and get an empty one
// back from the next call.
juce::File folder()
{
    auto f = quill::test::TestEnvironment::getHome().getChildFile ("tree-files");
    f.createDirectory();
    return f;
}

// Records what the reader sets aside, for the span of one test.
struct SetAsideLog
{
    SetAsideLog()
    {
        // The handler holds a pointer to this log. The destructor has to replace it, or a later
        // read would write into a log that no longer exists.
        TreeFiles::setSetAsideHandler ([this] (const juce::File& original, const juce::File& setAside) {
            entries.add (original.getFileName() + " -> " + setAside.getFileName());
        });
    }
    ~SetAsideLog() { TreeFiles::setSetAsideHandler ({}); }
    juce::StringArray entries;
};

juce::ValueTree sampleTree()
{
    juce::ValueTree tree ("STATE");
    tree.setProperty ("plain", 12, nullptr);
    tree.setProperty ("marks", "a<b & \"c\" 'd' >", nullptr);
    // XML normalises raw line breaks and tabs in an attribute to spaces, so they survive only if
    // written as character references.
    tree.setProperty ("lines", "one\r\ntwo\tthree\n", nullptr);
    // XML 1.0 does not allow these control characters, yet the round trip has to keep them.
    tree.setProperty ("controls", juce::String::charToString (1) + "x" + juce::String::charToString (0x1f), nullptr);
    // Characters of two, three and four UTF-8 bytes, then a literal "&#1;" that must come back as
    // those four characters and not as a control character.
    tree.setProperty ("wide", juce::String (juce::CharPointer_UTF8 ("\xc3\xa9\xe2\x99\xaf\xf0\x9f\x8e\xb5 &#1;")), nullptr);
    tree.setProperty ("empty", "", nullptr);
    juce::ValueTree child ("CHILD");
    child.appendChild (juce::ValueTree ("GRANDCHILD").setProperty ("n", -3.5, nullptr), nullptr);
    tree.appendChild (child, nullptr);
    tree.appendChild (juce::ValueTree ("CHILD"), nullptr);
    return tree;
}

TEST (TreeFilesTest, WrittenTreesReadBackAsTheFrameworkReadsThem)
{
    const auto file = folder().getChildFile ("state.xml");
    const auto written = sampleTree();
    ASSERT_TRUE (TreeFiles::writeTree (file, written));

    juce::ValueTree read ("STATE");
    SetAsideLog log;
    EXPECT_TRUE (TreeFiles::readTree (file, read));
    EXPECT_TRUE (read.isEquivalentTo (written)) << read.toXmlString();

    // The framework's own parser reads the same file, so a writer and a reader that share one
    // mistake cannot pass by agreeing with each other.
    const auto xml = juce::XmlDocument::parse (file);
    ASSERT_NE (xml, nullptr);
    EXPECT_TRUE (read.isEquivalentTo (juce::ValueTree::fromXml (*xml)));
    EXPECT_TRUE (log.entries.isEmpty());
}

TEST (TreeFilesTest, DamagedFilesAreSetAsideOnceAndTheTreeKept)
{
    const auto deep = juce::String::repeatedString ("<E>", 40000).toStdString();
    // The contents are std::string because some are not valid UTF-8. The backslash in "<?\?>"
    // keeps the compiler from seeing a trigraph.
    const std::pair<const char*, std::string> cases[] {
        { "a cut multi-byte character", "<STATE>\xed" },
        { "a processing instruction before text", "<STATE w=\"\"><?\?>b" },
        { "40,000 nested elements", "<STATE>" + deep },
        { "another root element", "<OTHER a=\"1\"/>" },
        { "a declaration only", "<?xml version=\"1.0\" encoding=\"UTF-8\"?>" },
        { "an unclosed element", "<STATE a=\"1\">" },
        { "an entity declaration", "<!DOCTYPE STATE [<!ENTITY a \"aaaa\">]><STATE x=\"&a;\"/>" },
        { "bytes that are not UTF-8", "<STATE a=\"\xff\"/>" },
        { "a second root", "<STATE/><STATE/>" },
    };

    for (const auto& [what, content] : cases)
    {
        // Removes the previous case's state.xml.bad, since a name already taken would give the
        // next file another one.
        folder().deleteRecursively();
        const auto file = folder().getChildFile ("state.xml");
        ASSERT_TRUE (file.replaceWithData (content.data(), content.size()));
        juce::ValueTree tree ("STATE");
        tree.setProperty ("kept", true, nullptr);

        SetAsideLog log;
        EXPECT_FALSE (TreeFiles::readTree (file, tree)) << what;
        EXPECT_TRUE (tree.hasType ("STATE") && tree.hasProperty ("kept") && tree.getNumChildren() == 0) << what;
        EXPECT_FALSE (file.exists()) << what;
        // The set-aside copy has to hold the damaged bytes unchanged.
        EXPECT_EQ (quill::test::readBytes (folder().getChildFile ("state.xml.bad")).toStdString(), content) << what;
        EXPECT_EQ (log.entries, juce::StringArray ("state.xml -> state.xml.bad")) << what;
    }
}

TEST (TreeFilesTest, AFifoIsSetAsideWithoutBlocking)
{
    const auto fifo = folder().getChildFile ("fifo.xml");
    // mkfifo fails if the path exists. Opening a FIFO to read normally waits for a writer, and
    // none ever comes here.
    fifo.deleteFile();
    ASSERT_EQ (::mkfifo (fifo.getFullPathName().toRawUTF8(), 0600), 0);

    juce::ValueTree tree ("STATE");
    SetAsideLog log;
    EXPECT_FALSE (TreeFiles::readTree (fifo, tree));
    EXPECT_EQ (log.entries, juce::StringArray ("fifo.xml -> fifo.xml.bad"));
}

TEST (TreeFilesTest, MissingAndEmptyFilesAreNoDamageAndAnEarlierSetAsideFileIsKept)
{
    SetAsideLog log;
    juce::ValueTree tree ("STATE");
    EXPECT_FALSE (TreeFiles::readTree (folder().getChildFile ("missing.xml"), tree));

    const auto empty = folder().getChildFile ("empty.xml");
    // An invalid tree leaves a file with nothing to read, which must stay in place and not be
    // logged.
    ASSERT_TRUE (TreeFiles::writeTree (empty, {}));
    EXPECT_FALSE (TreeFiles::readTree (empty, tree));
    EXPECT_TRUE (empty.existsAsFile());
    EXPECT_TRUE (log.entries.isEmpty());

    const auto file = folder().getChildFile ("twice.xml");
    for (const char* content : { "first <", "second <" })
    {
        ASSERT_TRUE (file.replaceWithText (content));
        EXPECT_FALSE (TreeFiles::readTree (file, tree));
    }
    EXPECT_EQ (log.entries.size(), 2);
    EXPECT_EQ (quill::test::readBytes (folder().getChildFile ("twice.xml.bad")), "first <");
    // The second file's name is not fixed by the test, so it is taken from the log entry, after
    // the arrow.
    EXPECT_EQ (quill::test::readBytes (folder().getChildFile (log.entries[1].fromFirstOccurrenceOf ("-> ", false, false))), "second <");
}
} // namespace
} // namespace tree_files_test
} // namespace
