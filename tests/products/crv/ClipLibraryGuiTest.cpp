/*
 * Exercises the clip library drawer against a live state tree. Storing a slot puts the clip of the
 * current transfer mode into the tree as a numbered item, and loading it hands the parsed clip and
 * its mode to a callback. The fixture's callback collects those loads, so the tests read stores
 * from the tree and loads from the list. The last test also sends the tree through a file and
 * opens a second drawer on the result.
 */
#include "products/crv/ClipLibraryDrawer.h"

#include "engine/state/TreeFiles.h"
#include "products/crv/Constants.h"
#include "support/Pixels.h"
#include "support/TestEnvironment.h"

#include <gtest/gtest.h>

namespace
{
namespace clip_library_gui_test
{
using crv::ClipLibrary;
using crv::ClipLibraryItem;
using crv::State;
using crv::TransferMode;

juce::var json (const char* text)
{
    return juce::JSON::parse (juce::String (text));
}

const char* const importClip = R"({"staffList": [{"noteList": [{"relativeTicks": 0, "pitch": 60, "duration": 256}]}]})";
const char* const exportClip = R"({"barList": [{"barNumber": 1, "meter": "4/4", "length": 1024}], "staffList": []})";

struct Loaded
{
    // Held as one-line JSON text, because two juce::var objects compare by identity and not by
    // content.
    juce::String clip;
    TransferMode mode;
};

class ClipLibraryTest : public ::testing::Test
{
protected:
    // The callback captures the fixture, so the drawer must not outlive it; each test keeps its
    // drawer in a local variable.
    std::unique_ptr<crv::ClipLibraryDrawer> makeDrawer (State s)
    {
        auto drawer = std::make_unique<crv::ClipLibraryDrawer> (s, [this] (const juce::var& clip, TransferMode mode) {
            loads.push_back ({ juce::JSON::toString (clip, true), mode });
        });
        drawer->setSize (180, 200);
        return drawer;
    }

    State state;
    std::vector<Loaded> loads;
};

TEST_F (ClipLibraryTest, SlotsAreKeptInStoringOrderAndFoundByNumber)
{
    auto drawer = makeDrawer (state);
    auto& library = drawer->getLibrary();
    state.setExportChipContentVar (json (exportClip));
    library.getSlot (3).store();
    state.setExportChipContentVar (json (R"({"barList": [], "staffList": [], "title": "second"})"));
    library.getSlot (1).store();
    library.getSlot (3).store(); // a second store into 3 replaces its clip in place

    // Looks the library up by name instead of through getOrCreateClipLibrary, which could create
    // what is being checked.
    const auto list = ClipLibrary (state.getTree().getChildWithName (ClipLibrary::type)).findItemList();
    ASSERT_EQ (list.getNumChildren(), 2);
    // The stores ran 3, 1, 3. The repeat keeps its place, so the order is 3 then 1, with two items
    // and not three.
    EXPECT_EQ ((int) list.getChild (0)[ClipLibraryItem::number], 3);
    EXPECT_EQ ((int) list.getChild (1)[ClipLibraryItem::number], 1);
    EXPECT_EQ (list.getChild (0)[ClipLibraryItem::transferMode].toString(), "Export");
    EXPECT_TRUE (list.getChild (0)[ClipLibraryItem::chipContent].toString().contains ("\n")) << "indented JSON";

    const auto found = state.getOrCreateClipLibrary().findItemByNumber (1);
    ASSERT_TRUE (found.has_value());
    EXPECT_EQ (found->getTree(), list.getChild (1));
    EXPECT_FALSE (state.getOrCreateClipLibrary().findItemByNumber (2).has_value());

    library.getSlot (3).load();
    ASSERT_EQ (loads.size(), 1u);
    EXPECT_TRUE (loads[0].clip.contains ("second"));
    EXPECT_EQ (loads[0].mode, TransferMode::Export);

    // Slot chips follow their items: 1 and 3 show previews, the others black boxes.
    for (int n = 1; n <= 5; ++n)
        EXPECT_EQ (library.getSlot (n).getChip().getContent().isObject(), n == 1 || n == 3) << n;
}

TEST_F (ClipLibraryTest, EmptyStoreAndEmptyLoadDoNothing)
{
    auto drawer = makeDrawer (state);
    auto& slot = drawer->getLibrary().getSlot (2);
    slot.store();
    // A missing child gives an invalid tree, and asking that for a child gives another, so this
    // holds whether the library node or only its list is absent.
    EXPECT_FALSE (state.getTree().getChildWithName (ClipLibrary::type).getChildWithName (ClipLibrary::itemList).isValid());
    slot.load();
    EXPECT_TRUE (loads.empty());

    // A stored item whose text no longer parses does not load either.
    state.getOrCreateClipLibrary().getOrCreateItemByNumber (2).getTree().setProperty (ClipLibraryItem::chipContent, "{ nope",
                                                                                     nullptr);
    // Item 2 now exists, so this load gets past the empty case and stops at the text.
    slot.load();
    EXPECT_TRUE (loads.empty());
    EXPECT_FALSE (slot.getChip().hasPreview());
}

TEST_F (ClipLibraryTest, ImportClipLoadsBackInImportModeAndSlotsSurviveReopeningAndTheStateFile)
{
    // The mode has to be set before the store, as it decides which clip the slot takes.
    state.setTransferMode (TransferMode::Import);
    state.setImportChipContentVar (json (importClip));
    {
        auto drawer = makeDrawer (state);
        drawer->getLibrary().getSlot (4).store();
        EXPECT_TRUE (drawer->getLibrary().getSlot (4).getChip().hasPreview());
        const auto image = quill::test::paintComponent (*drawer);
        quill::test::saveArtifact (image, "crv-library-drawer");
        EXPECT_EQ (quill::test::argbAt (image, 3, 3), crv::Constants::kDrawerBackground.getARGB());
    }

    // Written and read back as the tool's state file.
    const auto file = quill::test::TestEnvironment::getHome().getChildFile ("Corrovan-library.xml");
    ASSERT_TRUE (TreeFiles::writeTree (file, state.getTree()));
    juce::ValueTree reread;
    ASSERT_TRUE (TreeFiles::readTree (file, reread));
    State restored (reread);
    // Mode and import clip are moved away from what was stored, so the results below can only come
    // from the item in slot 4.
    restored.setTransferMode (TransferMode::Export);
    restored.setImportChipContentVar ({});

    auto drawer = makeDrawer (restored);
    auto& slot = drawer->getLibrary().getSlot (4);
    EXPECT_TRUE (slot.getChip().hasPreview()) << "shown again on opening";
    EXPECT_EQ (slot.getChip().getMode(), TransferMode::Import);
    slot.load();
    ASSERT_EQ (loads.size(), 1u);
    EXPECT_EQ (loads[0].mode, TransferMode::Import);
    EXPECT_EQ (loads[0].clip, juce::JSON::toString (json (importClip), true));
    file.deleteFile();
}
} // namespace clip_library_gui_test
} // namespace
