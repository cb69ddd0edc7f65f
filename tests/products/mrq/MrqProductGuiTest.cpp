/*
 * Runs the product through its manager, with a fake sender recording each request, and checks what
 * is sent, what is saved and how long the window lives. State and library are kept in two files. A
 * product is created on first request, so a prepared state file must be written before that.
 * Closing hides the window and lets go of it at once but deletes it in a later message, while
 * reopening replaces it immediately.
 */
#include "engine/product/ProductMgr.h"
#include "engine/product/ProductRegistry.h"
#include "products/mrq/MrqProduct.h"
#include "products/mrq/MrqSvgBuilder.h"
#include "support/CloseButtonPress.h"
#include "support/FakeActionSender.h"
#include "support/Pixels.h"
#include "support/TestEnvironment.h"

#include "support/PropertyNames.h"

#include <gtest/gtest.h>

namespace mrq
{
namespace
{
namespace mrq_product_gui_test
{
namespace
{
using quill::test::propertyNames;

struct MrqProductTest : ::testing::Test
{
    quill::test::FakeActionSender sender;
    ProductRegistry registry;
    // Holds on to the sender and registry, so it is declared after them and destroyed before them.
    ProductMgr mgr { sender, registry };

    juce::File stateFile = quill::test::getTempFolder().getChildFile ("Marnet/state.xml");
    juce::File libraryFile = quill::test::getKitRoot().getChildFile ("Preferences/Marnet/library.xml");

    void TearDown() override
    {
        // Shutting down can write both files, so they are deleted afterwards; the other way round
        // they would be left for the next test to load.
        mgr.shutDownAllProducts();
        stateFile.deleteFile();
        libraryFile.deleteFile();
    }

    // Creates the product on the first call and gives back the same one later.
    MrqProduct& product() { return *static_cast<MrqProduct*> (mgr.getOrCreateProduct (MrqProduct::productCode)); }

    void writeState (const juce::String& xml)
    {
        // A failed ASSERT leaves only this helper; the calling test is marked as failed but runs
        // on.
        ASSERT_TRUE (stateFile.getParentDirectory().createDirectory().wasOk());
        ASSERT_TRUE (stateFile.replaceWithText (xml));
    }
};

TEST_F (MrqProductTest, FirstStartSendsTheEmptyDiagram)
{
    auto& tool = product();
    tool.processHostMessageStr ("USER_TRIGGER", "");
    ASSERT_NE (tool.getGadget(), nullptr);
    EXPECT_TRUE (tool.getGadget()->isOnDesktop());

    ASSERT_TRUE (tool.getGadget()->onInsertDiagram != nullptr);
    tool.getGadget()->onInsertDiagram();

    ASSERT_EQ (sender.sent.size(), 1u);
    const auto& sent = sender.sent[0];
    EXPECT_EQ (sent.internalName, "Marnet");
    EXPECT_EQ (sent.method, "insertDiagram");
    EXPECT_FALSE (sent.pressureLimited);
    EXPECT_EQ (propertyNames (sent.arg), juce::StringArray ({ "fingering", "diagramSize", "svgContent" }));
    EXPECT_TRUE (sent.arg["fingering"].isObject());
    // Two juce::var objects are equal only if they are the same object, so their JSON texts are
    // compared instead.
    EXPECT_EQ (juce::JSON::toString (sent.arg["fingering"]), juce::JSON::toString (MrqFingering().toVar()));
    EXPECT_EQ (sent.arg["diagramSize"].toString(), "Default");
    EXPECT_EQ (sent.arg["svgContent"].toString(), MrqSvgBuilder().buildDiagram (MrqFingering(), MrqDiagramSize::Default));
}

TEST_F (MrqProductTest, SizesOtherThanTheThreeGoAsDefault)
{
    const std::pair<const char*, const char*> cases[] { { "Small", "Small" }, { "Big", "Big" }, { "Default", "Default" },
                                                        { "Huge", "Default" }, { "small", "Default" }, { "", "Default" } };
    auto& tool = product();
    for (const auto& [stored, sent] : cases)
    {
        // Set as a raw property, because the typed setter could not store a text such as "Huge".
        // The match is exact: "small" is sent as "Default".
        tool.getState().setProperty (MrqState::diagramSize, stored, nullptr);
        tool.insertDiagram();
        EXPECT_EQ (sender.sent.back().arg["diagramSize"].toString(), sent) << stored;
    }
}

TEST_F (MrqProductTest, StateFromTheFileIsSentAndUnreadableFingeringIsEmpty)
{
    MrqFingering f;
    f.setChordName ("Am7");
    f.addOrUpdateSpot (2, 2, 1);
    f.setBassNote ({ "A", 0 });
    // The fingering is JSON over several lines inside an XML attribute. A bare quote would end the
    // attribute, so quotes and line breaks are written as entities.
    writeState ("<MRQ_STATE diagramSize=\"Big\" fingering=\"" + juce::String (f.toString()).replace ("\"", "&quot;")
                    .replace ("\n", "&#10;") + "\"/>");

    auto& tool = product();
    tool.insertDiagram();
    ASSERT_EQ (sender.sent.size(), 1u);
    EXPECT_EQ (MrqFingering::fromString (juce::JSON::toString (sender.sent[0].arg["fingering"])), f);
    EXPECT_EQ (sender.sent[0].arg["svgContent"].toString(), MrqSvgBuilder().buildDiagram (f, MrqDiagramSize::Big));

    // Only the fingering becomes unreadable. The size is read separately, so the second request
    // carries an empty diagram that is still drawn as Big.
    tool.getState().setProperty (MrqState::fingering, "{ not json", nullptr);
    tool.insertDiagram();
    EXPECT_EQ (juce::JSON::toString (sender.sent[1].arg["fingering"]), juce::JSON::toString (MrqFingering().toVar()));
    EXPECT_EQ (sender.sent[1].arg["svgContent"].toString(), MrqSvgBuilder().buildDiagram (MrqFingering(), MrqDiagramSize::Big));
}

TEST_F (MrqProductTest, CloseWritesBothFilesAndDeletesTheWindowAfterwards)
{
    auto& tool = product();
    tool.openInterface ("");
    ASSERT_NE (tool.getGadget(), nullptr);
    // Turns null when the window is deleted, which lets the test tell a window that the product
    // has dropped from one that no longer exists.
    juce::Component::SafePointer<MrqGadget> window (tool.getGadget());

    ASSERT_TRUE (quill::test::pressCloseButton (*window));

    EXPECT_EQ (tool.getGadget(), nullptr);
    EXPECT_TRUE (stateFile.existsAsFile());
    ASSERT_TRUE (libraryFile.existsAsFile());
    EXPECT_TRUE (quill::test::readBytes (libraryFile).contains ("<STATE"));
    ASSERT_NE (window.getComponent(), nullptr); // still on the stack of its close button
    EXPECT_FALSE (window->isVisible());

    // The deletion is a posted message, so it happens only once the loop runs.
    EXPECT_TRUE (quill::test::pumpMessagesUntil ([&] { return window == nullptr; }));
}

TEST_F (MrqProductTest, QuittingWithTheWindowOpenKeepsStateAndLibrary)
{
    auto& tool = product();
    tool.openInterface ("");
    // The temporary MrqState works on the product's own tree, so the change outlives it.
    MrqState (tool.getState()).setDiagramSize (MrqDiagramSize::Small);
    tool.getLibrary().setProperty ("marker", "kept", nullptr);
    mgr.shutDownAllProducts();
    // The product is requested again after the shutdown, so both values have to come back from the
    // files and not from the old trees.
    EXPECT_EQ (MrqState (product().getState()).getDiagramSize(), MrqDiagramSize::Small);
    EXPECT_EQ (product().getLibrary()["marker"].toString(), "kept");
}

TEST_F (MrqProductTest, ClosedThenQuitBeforeTheWindowIsDeleted)
{
    auto& tool = product();
    tool.openInterface ("");
    tool.getGadget()->onClose();
    mgr.shutDownAllProducts(); // the posted deletion then finds no tool
    // Gives the posted deletion its turn while the product is already gone. The point is that it
    // runs through without it.
    quill::test::pumpMessagesFor (50);
    EXPECT_TRUE (stateFile.existsAsFile());
}

TEST_F (MrqProductTest, ReopeningRebuildsTheWindowOnTheSameTrees)
{
    auto& tool = product();
    tool.openInterface ("");
    juce::Component::SafePointer<MrqGadget> first (tool.getGadget());

    MrqFingering f;
    f.setChordName ("G");
    // Written through the first window but kept in the product's trees, which is why the second
    // window finds it.
    first->getState().setFingering (f);
    MrqLibraryState::ItemList::Item item;
    item.setStoreName ("G open");
    item.setFingering (f);
    first->getLibrary().getOrCreateItemList().addItem (item);

    tool.openInterface ("");
    // No messages are pumped in between, so the old window must be deleted during the call itself,
    // unlike on closing.
    EXPECT_EQ (first.getComponent(), nullptr);
    ASSERT_NE (tool.getGadget(), nullptr);
    EXPECT_EQ (tool.getGadget()->getState().getFingering(), f);
    EXPECT_EQ (tool.getGadget()->getLibrary().getOrCreateItemList().getItem (0).getStoreName(), "G open");

    tool.closeGadget();
    // Reads the file itself and not the product's tree, to show that closing has saved the new
    // entry.
    auto reread = juce::ValueTree::fromXml (libraryFile.loadFileAsString());
    MrqLibraryState library (reread);
    ASSERT_EQ (library.getOrCreateItemList().size(), 1);
    EXPECT_EQ (library.getOrCreateItemList().getItem (0).getFingering(), f);
}

TEST (MrqLibraryState, ItemListIsMadeOnceAndKeepsItsOrder)
{
    MrqLibraryState library;
    EXPECT_EQ (library.getFilterLetter(), "");
    auto list = library.getOrCreateItemList();
    // Two ValueTrees are equal only if they refer to the same data, so this rules out a second
    // list that merely looks alike.
    EXPECT_EQ (library.getOrCreateItemList().getTree(), list.getTree());
    EXPECT_EQ (library.getTree().getNumChildren(), 1);

    MrqLibraryState::ItemList::Item a, b;
    a.setStoreName ("a");
    b.setStoreName ("b");
    list.addItem (a);
    list.addItem (b);
    // The handle a still refers to the entry that was added, so it is enough to find and remove
    // it. Then b moves up to index 0.
    list.removeItem (a);
    ASSERT_EQ (list.size(), 1);
    EXPECT_EQ (list.getItem (0).getStoreName(), "b");
    EXPECT_EQ (list.getItem (0).getTree().getType().toString(), "ITEM");
}
} // namespace
} // namespace mrq_product_gui_test
} // namespace
} // namespace mrq
