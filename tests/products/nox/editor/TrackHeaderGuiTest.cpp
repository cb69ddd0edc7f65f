// A whole track header in a real window: its layout, the parts it shows for each kind of staff
// and lane mode, the properties panel it opens and closes, and what it draws.
#include "support/GestureDriver.h"
#include "support/Pixels.h"
#include "support/TestEnvironment.h"
#include "support/TrackRowRig.h"

#include <gtest/gtest.h>

namespace nox
{
namespace
{
namespace track_header_gui_test
{
using quill::test::GestureDriver;

using HeaderRig = quill::test::TrackRowRig;

// Names the parts whose own visible flag is set, in the fixed order of the table, so that a whole
// state compares as one string. The flag does not depend on the header being on screen.
juce::String shownParts (TrackHeader& header)
{
    juce::StringArray parts;
    const std::pair<juce::Component*, const char*> all[] {
        { &header.getNameLabel(), "label" }, { &header.getSolo(), "solo" }, { &header.getMute(), "mute" },
        { &header.getPanel(), "panel" }, { &header.getKeyboardColumn(), "keys" },
        { &header.getAudioLaneHeader(), "audio" }, { &header.getAutomationOverlayHeader(), "auto" },
        { &header.getVelocityOverlayHeader(), "vel" }, { &header.getHeightHandle(), "handle" },
    };
    for (const auto& [part, name] : all)
        if (part->isVisible())
            parts.add (name);
    return parts.joinIntoString (" ");
}

// The keyboard column takes the right 30 pixels, from 100 - 30 = 70, and the name label ends where
// it starts. Mute begins where solo ends, at 8 + 21 = 29, and the handle covers the last 4 pixels
// of 301.
TEST (TrackHeaderGuiTest, LayoutOfAHundredPixelHeader)
{
    HeaderRig rig;
    auto header = rig.header (1, 100, 301);
    EXPECT_EQ (header->getKeyboardColumn().getBounds(), juce::Rectangle<int> (70, 0, 30, 301));
    EXPECT_EQ (header->getNameLabel().getBounds(), juce::Rectangle<int> (10, 4, 60, 20));
    EXPECT_EQ (header->getPanel().getBounds(), juce::Rectangle<int> (5, 0, 60, 78));
    EXPECT_EQ (header->getSolo().getBounds(), juce::Rectangle<int> (8, 30, 21, 21));
    EXPECT_EQ (header->getMute().getBounds(), juce::Rectangle<int> (29, 30, 21, 21));
    EXPECT_EQ (header->getHeightHandle().getBounds(), juce::Rectangle<int> (0, 297, 100, 4));

    // The lane changes on a header that already exists. The odd height shows the rounding: the
    // overlay starts at 151 and takes the remaining 150 pixels.
    rig.setLane (1, "Velocity");
    EXPECT_EQ (header->getVelocityOverlayHeader().getBounds(), juce::Rectangle<int> (0, 151, 100, 150));

    // Narrower than the column's usual 30 pixels: the column shrinks to the 20 there are instead
    // of starting left of the header.
    auto narrow = rig.header (1, 20, 120);
    EXPECT_EQ (narrow->getKeyboardColumn().getBounds(), juce::Rectangle<int> (0, 0, 20, 120));
}

TEST (TrackHeaderGuiTest, PartsFollowTheStaffTypeAndLaneMode)
{
    struct Case
    {
        const char* showLane;
        std::optional<int> control;
        const char* shown;
    };
    // The panel is in none of these rows because it stays hidden until the name is clicked. An
    // automation lane shows only if its control is found; -2 is found like 11, so a negative
    // number does not mean none.
    const Case cases[] = {
        { "None", std::nullopt, "label solo mute keys handle" },
        { "Velocity", std::nullopt, "label solo mute keys vel handle" },
        { "Automation", 11, "label solo mute keys auto handle" },
        { "Automation", -2, "label solo mute keys auto handle" },
        { "Automation", 7, "label solo mute keys handle" },      // no configured lane has it
        { "Automation", std::nullopt, "label solo mute keys handle" },
        { "velocity", std::nullopt, "label solo mute keys handle" }, // letter case counts
    };

    for (const auto& c : cases)
    {
        HeaderRig rig;
        // The header is made before the lane is set, so each case checks that it follows a later
        // change.
        auto header = rig.header (1);
        rig.setLane (1, c.showLane, c.control);
        EXPECT_EQ (shownParts (*header), c.shown) << c.showLane << " " << c.control.value_or (0);
    }

    // Staff 3 is an audio staff: the audio part replaces the label, the buttons and the keys, and
    // only the handle stays.
    HeaderRig rig;
    auto audio = rig.header (3);
    EXPECT_EQ (shownParts (*audio), "audio handle");
    EXPECT_EQ (audio->getAudioLaneHeader().getBounds(), audio->getLocalBounds());
    rig.setLane (3, "Velocity");
    EXPECT_EQ (shownParts (*audio), "audio handle") << "an audio staff ignores the lane mode";

    // The type changes under a live header. The "Velocity" mode stored while the staff was audio
    // takes effect now, so the overlay appears without being set again.
    rig.staff (3).tree.setProperty (Staff::staffType, "Midi", nullptr);
    EXPECT_EQ (shownParts (*audio), "label solo mute keys vel handle");
    rig.staff (3).tree.setProperty (Staff::staffType, "Audio", nullptr);
    EXPECT_EQ (shownParts (*audio), "audio handle");
}

TEST (TrackHeaderGuiTest, SyncCreatesTheMetadata)
{
    HeaderRig rig;
    // Without this the check after it would prove nothing, as the metadata could have been there
    // from the start.
    ASSERT_FALSE (rig.staff (1).findStaffMetaData().has_value());
    auto header = rig.header (1);
    EXPECT_TRUE (rig.staff (1).findStaffMetaData().has_value());
    EXPECT_FALSE (rig.staff (3).findStaffMetaData().has_value());
    auto audio = rig.header (3);
    EXPECT_FALSE (rig.staff (3).findStaffMetaData().has_value()) << "not for an audio staff";
}

TEST (TrackHeaderGuiTest, NameOpensThePanelAndAPressOutsideSubmitsIt)
{
    HeaderRig rig;
    // The row is wider than the 200 pixel header, so a press at x 300 is outside the header but
    // still inside the window that the driver works on.
    juce::Component row;
    row.setSize (400, 200);
    auto header = rig.header (1, 200, 200);
    row.addAndMakeVisible (*header);
    GestureDriver driver (row);

    driver.click ({ 300.0f, 100.0f });
    EXPECT_TRUE (rig.noxara.sender.requests.empty()) << "a press outside while hidden does nothing";

    // This point lies on the name label, whose top left corner is at 10, 4.
    driver.click ({ 20.0f, 10.0f });
    auto& panel = header->getPanel();
    ASSERT_TRUE (panel.isVisible());

    driver.click ({ 300.0f, 100.0f });
    EXPECT_FALSE (panel.isVisible());
    // The request is sent although no text was edited: closing the panel submits it as it stands.
    ASSERT_EQ (rig.noxara.sender.methods(), juce::StringArray ("setTrackProps"));

    // Return submits and hides it too; the header's painted name follows.
    driver.click ({ 20.0f, 10.0f });
    ASSERT_TRUE (panel.isVisible());
    panel.getNameEditor().setText ("Horn", true);
    // The key goes straight to the editor, so the test does not depend on keyboard focus. JUCE's
    // text editor reports Return through a posted message, so messages must run before the panel
    // can react.
    panel.getNameEditor().keyPressed (juce::KeyPress (juce::KeyPress::returnKey));
    quill::test::pumpMessagesFor (20);
    EXPECT_FALSE (panel.isVisible());
    EXPECT_EQ (rig.staff (1).tree[Staff::name].toString(), "Horn");
    // One request from the press outside and one from Return; hiding the panel after Return must
    // not submit a second time.
    EXPECT_EQ (rig.noxara.sender.methods(), juce::StringArray ({ "setTrackProps", "setTrackProps" }));
}

TEST (TrackHeaderGuiTest, Pictures)
{
    HeaderRig rig;
    // The staff is a handle on shared data, so what is set here is what the header reads when it
    // is made below.
    auto horn = rig.staff (2);
    horn.tree.setProperty (Staff::name, "Horn in F: 1 and 2 and a very long name", nullptr);
    horn.setSolo (true);
    horn.setMute (Staff::Mute::muted);
    auto header = rig.header (2, 160, 200);
    const auto shot = quill::test::paintComponent (*header);
    quill::test::saveArtifact (shot, "track-header-solo-mute-icon");

    // Taken from the same styles as the header instead of a fixed colour, so a change of palette
    // does not break the test.
    const auto brass = rig.styles.resolve (horn).backgroundColor;
    EXPECT_EQ (quill::test::argbAt (shot, 2, 150), brass.getARGB()) << "the stripe";
    // This point and the next are each 3 pixels inside the left edge of their button, which start
    // at 8 and 29.
    EXPECT_EQ (quill::test::argbAt (shot, 11, 40), juce::Colour (0xfff5f32f).getARGB()) << "solo on";
    EXPECT_EQ (quill::test::argbAt (shot, 32, 40), juce::Colour (0xffffa500).getARGB()) << "mute on";
    // The keys start at 160 - 30 = 130, so the area starts at x 5 + 77 / 2 = 43 in whole numbers.
    // Its background is the dark grey moved a fifth of the way to the stripe's colour; over 100 of
    // its 2304 pixels must differ from that.
    EXPECT_GT (quill::test::countPixelsUnlike (shot, { 5 + (130 - 53) / 2, 60, 48, 48 },
                                               juce::Colour (0xff333333).interpolatedWith (brass, 0.2f)),
               100)
        << "the icon";

    // Saved for looking at only; nothing about the open panel's pixels is checked.
    auto panelShown = rig.header (1, 160, 200);
    panelShown->getPanel().setVisible (true);
    quill::test::saveArtifact (quill::test::paintComponent (*panelShown), "track-header-panel-open");
}
} // namespace track_header_gui_test
} // namespace
} // namespace nox
