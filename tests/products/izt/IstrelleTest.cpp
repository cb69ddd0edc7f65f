#include "engine/TreeFiles.h"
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
    IstrelleTest() : ProductFixture ("Istrelle") {}

    void setGroup (const juce::String& json) { product().getState().setProperty (State::activeAccidentalGroup, json, nullptr); }
};

// Nothing is sent for a group that is empty or cannot be read, and the state stays as it was.
TEST_F (IstrelleTest, AnEmptyGroupSendsNothing)
{
    for (const auto* text : { "", R"({"accidentals": []})", "not json" })
    {
        setGroup (text);
        product().applyAccidentalGroup();
        EXPECT_TRUE (sender.sent.empty()) << text;
        EXPECT_EQ (product().getState()[State::activeAccidentalGroup].toString(), text);
    }
}

// A sharp and a plus: both sprites, as the builder draws them, and the summed offset; then the
// group is empty.
TEST_F (IstrelleTest, ApplySendsBothSpritesAndTheOffsetThenEmptiesTheGroup)
{
    setGroup (R"({"accidentals": ["Sharp", "Plus"]})");
    product().applyAccidentalGroup();

    ASSERT_EQ (sender.sent.size(), 1u);
    const auto& sent = sender.sent[0];
    EXPECT_EQ (sent.internalName, "Istrelle");
    EXPECT_EQ (sent.method, "applyAccidentalGroup");
    EXPECT_FALSE (sent.pressureLimited);
    EXPECT_FALSE (sent.hasCallback);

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
