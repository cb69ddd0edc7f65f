// The solo and mute keys of a track row, pressed through a real window: what they write into
// the staff, the request each press sends, and a face that follows writes from elsewhere.
#include "products/nox/editor/BtnMute.h"
#include "products/nox/editor/BtnSolo.h"
#include "support/FakeNoxara.h"
#include "support/GestureDriver.h"
#include "support/ScoreBuilder.h"

#include <gtest/gtest.h>

namespace nox::header
{
namespace
{
namespace header_buttons_gui_test
{
using quill::test::GestureDriver;

// Staves with ids 1, 2 and 3, a fourth with id 5.
struct ButtonRig
{
    // The noxara member is already constructed when this body runs, so the builder can fill its
    // score here.
    ButtonRig()
    {
        quill::test::ScoreBuilder builder (noxara.getScore());
        builder.bars (1, 4, 4);
        // The solo request lists these ids in this order, so changing them also changes the
        // "1,2,3" expected in SoloTogglesAndListsEveryStaff.
        for (const auto id : { 1, 2, 3 })
            builder.staff (id, "Staff " + juce::String (id));
    }

    Staff staff (int id) { return Staff (noxara.getScore().getStaff (id)); }

    // The colour of the key's face left of its letter.
    static juce::Colour faceOf (HeaderButton& button)
    {
        // The snapshot paints the key anew, so this reads the colour its current state gives, not
        // whether a repaint was asked for.
        return button.createComponentSnapshot (button.getLocalBounds()).getPixelAt (3, 10);
    }

    quill::test::FakeNoxara noxara;
};

TEST (HeaderButtonsGuiTest, MuteTogglesBetweenMutedAndNotMuted)
{
    struct Case
    {
        const char* before; // nullptr: no mute property
        const char* after;
        const char* sent;
    };
    // Only "muted" turns to "notMuted"; a half mute, a missing property and an unknown word such
    // as "loud" all turn to "muted". The letter sent names the new state: M for muted, N for not
    // muted.
    const Case cases[] = {
        { "halfMuted", "muted", "3,M" },
        { "muted", "notMuted", "3,N" },
        { "notMuted", "muted", "3,M" },
        { nullptr, "muted", "3,M" },
        { "loud", "muted", "3,M" },
    };

    for (const auto& c : cases)
    {
        // A new rig for each case keeps earlier presses out of the request count and earlier mute
        // values out of the staff.
        ButtonRig rig;
        auto staff = rig.staff (3);
        if (c.before != nullptr)
            staff.tree.setProperty (Staff::mute, c.before, nullptr);

        // Built after the property is written, so the first state check covers what the key reads
        // at construction, not its reaction to a change.
        BtnMute mute (staff, rig.noxara);
        EXPECT_EQ (mute.getState(), juce::String (c.before) == "muted" ? 1 : 0) << c.before;
        {
            GestureDriver driver (mute);
            driver.click ({ 10.0f, 10.0f });
        }

        const auto label = juce::String (c.before != nullptr ? c.before : "(none)");
        EXPECT_EQ (staff.tree[Staff::mute].toString(), c.after) << label;
        EXPECT_EQ (mute.getState(), juce::String (c.after) == "muted" ? 1 : 0) << label;
        // An assertion that ends the test, because front() on an empty list is undefined.
        ASSERT_EQ (rig.noxara.sender.requests.size(), 1u) << label;
        const auto& request = rig.noxara.sender.requests.front();
        EXPECT_EQ (request.method, "staffMute");
        // The text is compared exactly, space after the colon included: the first case expects
        // {"dataStr": "3,M"}.
        EXPECT_EQ (request.argJson, juce::String (R"({"dataStr": ")") + c.sent + "\"}") << label;
        EXPECT_FALSE (request.pressureLimited);
        EXPECT_FALSE (static_cast<bool> (request.onResponse)) << "no reply is awaited";
    }
}

TEST (HeaderButtonsGuiTest, SoloTogglesAndListsEveryStaff)
{
    ButtonRig rig;
    auto staff = rig.staff (3);
    BtnSolo solo (staff, rig.noxara.getScore(), rig.noxara);
    EXPECT_EQ (solo.getState(), 0);

    // One driver serves both clicks, so the second press starts from the state the first one left.
    GestureDriver driver (solo);
    driver.click ({ 10.0f, 10.0f });
    EXPECT_TRUE (staff.getSolo());
    EXPECT_EQ (solo.getState(), 1);
    driver.click ({ 10.0f, 10.0f });
    EXPECT_FALSE (staff.getSolo());
    EXPECT_EQ (solo.getState(), 0);

    juce::StringArray sent;
    for (const auto& r : rig.noxara.sender.requests)
        sent.add (r.method + " " + r.argJson);
    // Comparing whole arrays checks the number and order of the requests too. Each holds the
    // pressed staff, T or F for the new state, then the ids of the score's staves.
    EXPECT_EQ (sent, juce::StringArray ({ R"(staffSolo {"dataStr": "3;T;1,2,3"})",
                                          R"(staffSolo {"dataStr": "3;F;1,2,3"})" }));
}

TEST (HeaderButtonsGuiTest, FacesFollowWritesFromElsewhere)
{
    ButtonRig rig;
    auto staff = rig.staff (2);
    BtnSolo solo (staff, rig.noxara.getScore(), rig.noxara);
    BtnMute mute (staff, rig.noxara);
    const auto offFace = juce::Colour (0xff666666);
    EXPECT_EQ (ButtonRig::faceOf (solo), offFace);
    EXPECT_EQ (ButtonRig::faceOf (mute), offFace);

    // No message loop is run before the checks, so the keys must have the new state by the time
    // these setters return.
    staff.setSolo (true);
    staff.setMute (Staff::Mute::muted);
    EXPECT_EQ (solo.getState(), 1);
    EXPECT_EQ (mute.getState(), 1);
    EXPECT_EQ (ButtonRig::faceOf (solo), juce::Colour (0xfff5f32f));
    EXPECT_EQ (ButtonRig::faceOf (mute), juce::Colour (0xffffa500));

    staff.setMute (Staff::Mute::halfMuted);
    EXPECT_EQ (mute.getState(), 0) << "half-muted shows as off";

    // A write to another staff or to a note of this one leaves the keys alone.
    rig.staff (1).setSolo (false);
    // Both values written to staff 1 are the opposite of what the keys show, so a key that
    // followed the wrong staff would flip and fail here.
    rig.staff (1).setMute (Staff::Mute::muted);
    EXPECT_EQ (solo.getState(), 1);
    EXPECT_EQ (mute.getState(), 0);
    EXPECT_TRUE (rig.noxara.sender.requests.empty()) << "only a press sends";
}
} // namespace header_buttons_gui_test
} // namespace
} // namespace nox::header
