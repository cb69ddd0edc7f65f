/*
 * Checks how State keeps its values as properties of a tree: clips as JSON text, the transfer mode
 * that picks which of the two clips is active, and the defaults read while a property is absent.
 * Values are set through State's methods or written raw into the tree, then read back through the
 * getters.
 */
#include "products/crv/State.h"

#include <gtest/gtest.h>

namespace
{
namespace crv_state_test
{
using crv::State;
using crv::TransferMode;

// The match is exact, with no trimming and no change of case; whatever does not match reads as
// Export.
TEST (CrvTransferMode, OnlyImportReadsAsImport)
{
    const std::pair<const char*, TransferMode> cases[] { { "Import", TransferMode::Import }, { "Export", TransferMode::Export },
                                                         { "", TransferMode::Export },       { "import", TransferMode::Export },
                                                         { "Import ", TransferMode::Export } };
    for (const auto& [text, mode] : cases)
        EXPECT_EQ (crv::transferModeFromString (text), mode) << text;
    EXPECT_EQ (crv::toString (TransferMode::Import), "Import");
    EXPECT_EQ (crv::toString (TransferMode::Export), "Export");
}

TEST (CrvState, ClipsAreIndentedJsonAndReadBackVoidWhenUnusable)
{
    State state;
    const auto clip = juce::JSON::parse (R"({"barList": [{"barNumber": 1, "length": 0.125}], "title": "T"})");
    state.setExportChipContentVar (clip);
    const auto text = state.getTree()[State::exportChipContent].toString();
    EXPECT_TRUE (text.containsChar ('\n'));
    // Compared as text because two juce::vars holding objects are equal only when they hold the
    // same object, and the getter parses a new one.
    EXPECT_EQ (juce::JSON::toString (state.getExportChipContentVar()), juce::JSON::toString (clip));

    state.setExportChipContentVar ({});
    EXPECT_EQ (state.getTree()[State::exportChipContent].toString(), "");
    EXPECT_TRUE (state.getExportChipContentVar().isVoid());

    for (const auto* stored : { "", "{ not json", "[1, 2" })
    {
        state.getTree().setProperty (State::importChipContent, stored, nullptr);
        EXPECT_TRUE (state.getImportChipContentVar().isVoid()) << stored;
    }
    // An absent property must read like an unusable text, as void.
    state.getTree().removeProperty (State::importChipContent, nullptr);
    EXPECT_TRUE (state.getImportChipContentVar().isVoid());
}

TEST (CrvState, TheActiveClipFollowsTheModeAndEmptiesTheOther)
{
    State state;
    const auto a = juce::JSON::parse (R"({"a": 1})");
    const auto b = juce::JSON::parse (R"({"b": 2})");

    state.setTransferMode (TransferMode::Import);
    state.setExportChipContentVar (a);
    state.setImportFileToWatch ("/tmp/x.mid");
    // In Import mode this fills the import clip and empties the export one, but leaves the watched
    // file alone.
    state.setActiveChipContentVar (b);
    EXPECT_EQ (juce::JSON::toString (state.getActiveChipContentVar()), juce::JSON::toString (b));
    EXPECT_TRUE (state.getExportChipContentVar().isVoid());
    EXPECT_EQ (state.getImportFileToWatch(), "/tmp/x.mid");

    state.setTransferMode (TransferMode::Export);
    // Void because the export clip was emptied above; clip b does not follow the change of mode.
    EXPECT_TRUE (state.getActiveChipContentVar().isVoid());
    // Setting a clip in Export mode empties the import clip and also forgets the watched file.
    state.setActiveChipContentVar (a);
    EXPECT_EQ (juce::JSON::toString (state.getActiveChipContentVar()), juce::JSON::toString (a));
    EXPECT_TRUE (state.getImportChipContentVar().isVoid());
    EXPECT_EQ (state.getImportFileToWatch(), "");
}

TEST (CrvState, DefaultsOfAnEmptyTree)
{
    State state;
    EXPECT_EQ (state.getTransferMode(), TransferMode::Export);
    EXPECT_TRUE (state.getIncludeAutomation());
    state.setIncludeAutomation (false);
    EXPECT_FALSE (state.getIncludeAutomation());

    // Writes the default only where the property is absent, so the second call below leaves
    // "off:Quarter" as it is.
    state.ensureSnapSettingsDefault();
    EXPECT_EQ (state.getSnapSettingsText(), "Sixteenth");
    state.getTree().setProperty (State::snapSettings, "off:Quarter", nullptr);
    state.ensureSnapSettingsDefault();
    EXPECT_EQ (state.getSnapSettingsText(), "off:Quarter");
}
} // namespace crv_state_test
} // namespace
