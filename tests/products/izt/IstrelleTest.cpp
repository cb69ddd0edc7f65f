#include "engine/comm/web-socket/WebSocketAction.h"
#include "engine/platform/DialogService.h"
#include "engine/state/TreeFiles.h"
#include "products/izt/AccidentalGroupSvgBuilder.h"
#include "products/izt/Istrelle.h"
#include "support/ProductFixture.h"

#include <gtest/gtest.h>

namespace izt
{
namespace
{
namespace istrelle_test
{
struct IstrelleTest : quill::test::ProductFixture<Istrelle>
{
    IstrelleTest() : ProductFixture ("Istrelle")
    {
        platform::DialogService::setInterceptorForTesting ([this] (const platform::DialogService::Request& r) {
            alerts.add (r.message);
            return platform::DialogService::Answer::confirmed;
        });
    }

    ~IstrelleTest() override { platform::DialogService::setInterceptorForTesting (nullptr); }

    juce::StringArray alerts;

    void setGroup (const juce::String& json) { product().getState().setProperty (State::activeAccidentalGroup, json, nullptr); }
};

// Nothing is sent for a group that is empty or cannot be read, the state stays as it was, and
// the user is told to build a group.
TEST_F (IstrelleTest, AnEmptyGroupSendsNothing)
{
    for (const auto* text : { "", R"({"accidentals": []})", "not json" })
    {
        alerts.clear();
        setGroup (text);
        product().applyAccidentalGroup();
        EXPECT_TRUE (sender.sent.empty()) << text;
        EXPECT_EQ (product().getState()[State::activeAccidentalGroup].toString(), text);
        EXPECT_EQ (alerts, juce::StringArray { Istrelle::emptyGroupMessage });
    }
}

// The group goes only once the script placed it; otherwise it stays and the user reads why.
TEST_F (IstrelleTest, TheGroupStaysUntilTheScriptPlacedIt)
{
    const juce::String sharpPlus = R"({"accidentals": ["Sharp", "Plus"]})";
    struct Case
    {
        const char* name;
        juce::var reply;
        const char* groupAfter; // nullptr: the group sent
        const char* alert;      // nullptr: none
    };
    const Case cases[] {
        { "placed", true, R"({"accidentals": []})", nullptr },
        { "no note selected", false, nullptr, Istrelle::noNotesMessage },
        { "no answer can come", WebSocketAction::failedReply(), nullptr, WebSocketAction::failedReplyMessage },
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        sender.sent.clear();
        alerts.clear();
        setGroup (sharpPlus);
        product().applyAccidentalGroup();
        ASSERT_EQ (sender.sent.size(), 1u);
        EXPECT_EQ (product().getState()[State::activeAccidentalGroup].toString(), sharpPlus);
        sender.sent[0].onResponse (c.reply);
        EXPECT_EQ (product().getState()[State::activeAccidentalGroup].toString(), c.groupAfter != nullptr ? c.groupAfter : sharpPlus);
        EXPECT_EQ (alerts, c.alert != nullptr ? juce::StringArray { c.alert } : juce::StringArray());
    }

    // A group built further while the request was out is kept.
    sender.sent.clear();
    setGroup (sharpPlus);
    product().applyAccidentalGroup();
    setGroup (R"({"accidentals": ["Sharp", "Plus", "Flat"]})");
    sender.sent[0].onResponse (true);
    EXPECT_EQ (product().getState()[State::activeAccidentalGroup].toString(), R"({"accidentals": ["Sharp", "Plus", "Flat"]})");
}

// A sharp and a plus: both sprites, as the builder draws them, and the summed offset; once
// placed, the group is empty.
TEST_F (IstrelleTest, ApplySendsBothSpritesAndTheOffsetThenEmptiesTheGroup)
{
    setGroup (R"({"accidentals": ["Sharp", "Plus"]})");
    product().applyAccidentalGroup();

    ASSERT_EQ (sender.sent.size(), 1u);
    const auto& sent = sender.sent[0];
    EXPECT_EQ (sent.internalName, "Istrelle");
    EXPECT_EQ (sent.method, "applyAccidentalGroup");
    EXPECT_FALSE (sent.pressureLimited);
    EXPECT_TRUE (sent.hasCallback);

    auto* arg = sent.arg.getDynamicObject();
    ASSERT_NE (arg, nullptr);
    const auto& members = arg->getProperties();
    ASSERT_EQ (members.size(), 3);
    EXPECT_EQ (members.getName (0).toString(), "svgSpriteSpaceBased");
    EXPECT_EQ (members.getName (1).toString(), "svgSpriteLineBased");
    EXPECT_EQ (members.getName (2).toString(), "accidentalOffsetMilli");
    EXPECT_EQ (members.getValueAt (2), juce::var (287));

    AccidentalGroup group;
    group.addAccidental (Accidental (Accidental::Type::Sharp));
    group.addAccidental (Accidental (Accidental::Type::Plus));
    AccidentalGroupSvgBuilder builder;
    using Mode = AccidentalGroupSvgBuilder::CenteringMode;
    EXPECT_EQ (juce::JSON::toString (members.getValueAt (0)), juce::JSON::toString (builder.build (group, Mode::SpaceBased).toVar()));
    EXPECT_EQ (juce::JSON::toString (members.getValueAt (1)), juce::JSON::toString (builder.build (group, Mode::LineBased).toVar()));
    auto* line = members.getValueAt (1).getDynamicObject();
    ASSERT_NE (line, nullptr);
    const juce::StringArray spriteKeys { "svgContent", "centerYSpc", "heightSpc", "widthSpc" };
    for (int i = 0; i < spriteKeys.size(); ++i)
        EXPECT_EQ (line->getProperties().getName (i).toString(), spriteKeys[i]);

    sender.sent[0].onResponse (true);
    EXPECT_EQ (product().getState()[State::activeAccidentalGroup].toString(), R"({"accidentals": []})");
    product().applyAccidentalGroup();
    EXPECT_EQ (sender.sent.size(), 1u);
}

// A kept group the tool cannot read (nested deep enough to overflow the framework's reader)
// in an otherwise well-formed file: the file is set aside and told of once, like a malformed
// one, and the tool starts from an empty group. A readable group stays.
TEST_F (IstrelleTest, AStoredGroupThatCannotBeReadSetsTheFileAside)
{
    juce::Array<juce::File> told;
    TreeFiles::setSetAsideHandler ([&told] (const juce::File& original, const juce::File&) { told.add (original); });
    const auto badFile = stateFile.getSiblingFile ("Istrelle.xml.bad");
    badFile.deleteFile();
    ASSERT_TRUE (stateFile.getParentDirectory().createDirectory().wasOk());

    juce::ValueTree stored (State::type);
    stored.setProperty (State::activeAccidentalGroup, juce::String::repeatedString ("[", 100000), nullptr);
    ASSERT_TRUE (TreeFiles::writeTree (stateFile, stored));
    EXPECT_TRUE (product().getState()[State::activeAccidentalGroup].toString().isEmpty());
    EXPECT_TRUE (State (product().getState()).getActiveAccidentalGroup().isEmpty());
    EXPECT_TRUE (badFile.existsAsFile());
    EXPECT_EQ (told, juce::Array<juce::File> { stateFile });
    mgr.shutDownAllProducts();

    told.clear();
    stored.setProperty (State::activeAccidentalGroup, R"({"accidentals": ["Sharp"]})", nullptr);
    ASSERT_TRUE (TreeFiles::writeTree (stateFile, stored));
    EXPECT_EQ (State (product().getState()).getActiveAccidentalGroup().getAccidentals().size(), 1u);
    EXPECT_TRUE (told.isEmpty());

    TreeFiles::setSetAsideHandler ({});
    badFile.deleteFile();
}
} // namespace istrelle_test
} // namespace
} // namespace izt
