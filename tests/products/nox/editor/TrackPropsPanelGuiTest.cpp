// The track properties panel typed into through a real window: the names it stores, the
// "setTrackProps" text it sends, and the style overrides it must leave as they were.
#include "products/nox/core/TrackStyleSvc.h"
#include "products/nox/editor/TrackPropsPanel.h"
#include "products/nox/model/StaffMetaData.h"
#include "support/FakeNoxara.h"
#include "support/ScoreBuilder.h"
#include "support/TestEnvironment.h"

#include <gtest/gtest.h>

namespace nox
{
namespace
{
namespace track_props_panel_gui_test
{
// Staff 4 "Violin" / "Vln." in a 140 × 78 panel.
struct PanelRig
{
    PanelRig()
    {
        quill::test::ScoreBuilder builder (noxara.getScore());
        builder.bars (1, 4, 4);
        staff = builder.staff (4, "Violin");
        staff.tree.setProperty (Staff::shortName, "Vln.", nullptr);
        // Built after the short name is stored, so the panel starts with both names present.
        panel = std::make_unique<TrackPropsPanel> (staff, noxara, styles);
        panel->setSize (140, TrackPropsPanel::panelHeight);
        panel->onClose = [this] { ++closes; };
    }

    // Replaces a field's text as typing would, without Return.
    static void type (DarkTextEditor& field, const juce::String& text) { field.setText (text, true); }
    // Return pressed in the field; the field reports it through the message loop.
    static void pressReturn (DarkTextEditor& field)
    {
        field.keyPressed (juce::KeyPress (juce::KeyPress::returnKey));
        quill::test::pumpMessagesFor (20);
    }

    // Creates the metadata and the overrides when they are missing, so a call changes the staff. A
    // test that checks their absence or their creation must not call this first.
    TrackStyleOverrides overrides()
    {
        return StaffMetaData (staff.getOrCreateStaffMetaData()).getOrCreateTrackStyleOverrides();
    }

    // One string per request in sending order, the method name followed by its data, so tests can
    // compare whole requests and index them.
    juce::StringArray sent() const { return noxara.sender.methodsWithDataStr(); }

    quill::test::FakeNoxara noxara;
    TrackStyleSvc styles;
    // An invalid tree as a placeholder until the constructor assigns the built staff.
    Staff staff { juce::ValueTree() };
    // Declared after the host, the styles and the staff it is built with, so that it is destroyed
    // before them.
    std::unique_ptr<TrackPropsPanel> panel;
    int closes = 0;
};

TEST (TrackPropsPanelGuiTest, ReturnStoresBothNamesAndSendsThem)
{
    PanelRig rig;
    auto& name = rig.panel->getNameEditor();
    auto& shortName = rig.panel->getShortNameEditor();
    PanelRig::type (name, "Violin 1");
    PanelRig::type (shortName, "Vln. 1");
    EXPECT_EQ (rig.closes, 0);
    EXPECT_TRUE (rig.noxara.sender.requests.empty()) << "typing alone sends nothing";

    // Return in either field submits both names. The fields also follow writes to the staff, so
    // storing the name must not refresh the short name field to "Vln." before its typed text has
    // been taken.
    PanelRig::pressReturn (shortName);
    EXPECT_EQ (rig.staff.tree[Staff::name].toString(), "Violin 1");
    EXPECT_EQ (rig.staff.tree[Staff::shortName].toString(), "Vln. 1") << "the short name survives the name's write";
    EXPECT_EQ (rig.sent(), juce::StringArray ("setTrackProps staffIndex:4|name:Violin 1|shortName:Vln. 1"));
    // The request carries no response callback: the panel stores the names and closes without
    // waiting for an answer.
    EXPECT_FALSE (static_cast<bool> (rig.noxara.sender.requests.front().onResponse));
    EXPECT_EQ (rig.closes, 1);

    // Names are sent as typed, separators escaped, and Return in the name field submits too.
    PanelRig::type (name, " Horn in F: 1 ");
    PanelRig::pressReturn (name);
    EXPECT_EQ (rig.staff.tree[Staff::name].toString(), " Horn in F: 1 ");
    // A colon parts key from value and a bar parts the pairs, so the typed colon goes out as %3A
    // while the staff keeps the plain character. The outer spaces survive in both places.
    EXPECT_EQ (rig.sent()[1], "setTrackProps staffIndex:4|name: Horn in F%3A 1 |shortName:Vln. 1");
    EXPECT_EQ (rig.closes, 2);
}

TEST (TrackPropsPanelGuiTest, AnUnchangedSubmitStillSendsAndCreatesTheOverrides)
{
    PanelRig rig;
    // The precondition that gives the test its meaning: the metadata found after the submit can
    // only have been created by it.
    ASSERT_FALSE (rig.staff.findStaffMetaData().has_value());
    rig.panel->submitAndClose();

    EXPECT_EQ (rig.sent(), juce::StringArray ("setTrackProps staffIndex:4|name:Violin|shortName:Vln."));
    EXPECT_EQ (rig.staff.tree[Staff::name].toString(), "Violin");
    const auto meta = rig.staff.findStaffMetaData();
    ASSERT_TRUE (meta.has_value());
    const auto overrides = StaffMetaData (*meta).findTrackStyleOverrides();
    ASSERT_TRUE (overrides.has_value());
    // The overrides node is created empty. Untouched colour and initials fields must not be stored
    // as empty properties.
    EXPECT_EQ (overrides->tree.getNumProperties(), 0);
    EXPECT_EQ (rig.closes, 1);
}

TEST (TrackPropsPanelGuiTest, StoredOverridesSurviveARename)
{
    struct Case
    {
        const char* colour; // nullptr: none stored
        const char* initials;
        const char* shown;  // in the hidden colour field
    };
    // Each stored value differs from what its field would write back. "80ff8800" shows as FF8800,
    // and storing that again would give "ffff8800" and lose the alpha; " Vn " would lose its
    // spaces; "zz" is no hex number and shows as 000000. A rename alone must therefore leave these
    // properties untouched.
    const Case cases[] = {
        { "ffff8800", "Vn", "FF8800" },
        { "80ff8800", " Vn ", "FF8800" }, // translucent: the field cannot hold it
        { "zz", "", "000000" },
        { "FF8800", nullptr, "FF8800" },
        { nullptr, "Vn", "" },
    };

    for (const auto& c : cases)
    {
        PanelRig rig;
        // The overrides are written after the panel was built, so the fields checked below got
        // their text by following the tree.
        auto overrides = rig.overrides();
        if (c.colour != nullptr)
            overrides.tree.setProperty (TrackStyleOverrides::backgroundColor, c.colour, nullptr);
        if (c.initials != nullptr)
            overrides.tree.setProperty (TrackStyleOverrides::initials, c.initials, nullptr);
        // A ValueTree is a reference to shared data, so a plain copy would change along with the
        // original and the comparison below could not fail. createCopy makes an independent
        // snapshot.
        const auto before = overrides.tree.createCopy();
        const auto label = juce::String (c.colour != nullptr ? c.colour : "(no colour)");
        EXPECT_EQ (rig.panel->getColourEditor().getText(), c.shown) << label;
        EXPECT_EQ (rig.panel->getInitialsEditor().getText(), juce::String (c.initials != nullptr ? c.initials : "")) << label;

        PanelRig::type (rig.panel->getNameEditor(), "Viola");
        PanelRig::pressReturn (rig.panel->getNameEditor());

        EXPECT_EQ (rig.staff.tree[Staff::name].toString(), "Viola");
        // Compares types, properties and children by value, so an added or removed property fails
        // as well as a changed one.
        EXPECT_TRUE (overrides.tree.isEquivalentTo (before)) << label << ": " << overrides.tree.toXmlString();
    }
}

TEST (TrackPropsPanelGuiTest, EditedStyleFieldsAreWrittenInStoredForm)
{
    struct Case
    {
        const char* colourText;
        const char* initialsText;
        const char* storedColour; // nullptr: removed
        const char* storedInitials;
    };
    // Texts are trimmed and colours stored as eight lower-case digits with the alpha first. Six
    // digits gain an opaque alpha, "00ff00" to "ff00ff00"; eight keep their own, " 8000FF00 " to
    // "8000ff00". A blank field removes the property.
    const Case cases[] = {
        { "00ff00", " AB ", "ff00ff00", "AB" },
        { " 8000FF00 ", "x", "8000ff00", "x" },
        { "  ", "  ", nullptr, nullptr },
    };

    for (const auto& c : cases)
    {
        PanelRig rig;
        auto overrides = rig.overrides();
        // Starting values that differ from each case's result, so the last case has something to
        // remove and the others something to replace.
        overrides.tree.setProperty (TrackStyleOverrides::backgroundColor, "ff123456", nullptr);
        overrides.tree.setProperty (TrackStyleOverrides::initials, "Q", nullptr);

        // Passing false sets the text without a change notification, so the submit has to find the
        // edit by reading the field.
        rig.panel->getColourEditor().setText (c.colourText, false);
        rig.panel->getInitialsEditor().setText (c.initialsText, false);
        rig.panel->submitAndClose();

        // The pointer is null only when the property is absent, which tells a removed property
        // from one stored as an empty string.
        const auto colour = overrides.tree.getPropertyPointer (TrackStyleOverrides::backgroundColor);
        const auto initials = overrides.tree.getPropertyPointer (TrackStyleOverrides::initials);
        EXPECT_EQ (colour == nullptr ? juce::String ("removed") : colour->toString(),
                   c.storedColour != nullptr ? c.storedColour : "removed") << c.colourText;
        EXPECT_EQ (initials == nullptr ? juce::String ("removed") : initials->toString(),
                   c.storedInitials != nullptr ? c.storedInitials : "removed") << c.initialsText;
    }
}

TEST (TrackPropsPanelGuiTest, FieldsFollowWritesFromElsewhere)
{
    PanelRig rig;
    EXPECT_EQ (rig.panel->getNameEditor().getText(), "Violin");
    EXPECT_EQ (rig.panel->getShortNameEditor().getText(), "Vln.");
    EXPECT_EQ (rig.panel->getColourEditor().getText(), "");

    rig.staff.tree.setProperty (Staff::name, "Viola", nullptr);
    // Removing a property must empty its field, not leave the last text standing.
    rig.staff.tree.removeProperty (Staff::shortName, nullptr);
    EXPECT_EQ (rig.panel->getNameEditor().getText(), "Viola");
    EXPECT_EQ (rig.panel->getShortNameEditor().getText(), "");

    auto overrides = rig.overrides();
    overrides.tree.setProperty (TrackStyleOverrides::backgroundColor, "ff0000ff", nullptr);
    EXPECT_EQ (rig.panel->getColourEditor().getText(), "0000FF");

    // Takes away the whole node, not just the colour in it, so the panel has to notice a removed
    // child as well as changed properties.
    StaffMetaData (*rig.staff.findStaffMetaData()).tree.removeChild (overrides.tree, nullptr);
    EXPECT_EQ (rig.panel->getColourEditor().getText(), "") << "the overrides removed";
}
} // namespace track_props_panel_gui_test
} // namespace
} // namespace nox
