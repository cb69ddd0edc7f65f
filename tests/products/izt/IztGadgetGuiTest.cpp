#include "engine/platform/DialogService.h"
#include "products/izt/AccidentalGroupSvgBuilder.h"
#include "products/izt/Istrelle.h"
#include "support/GadgetButtonClick.h"
#include "support/Pixels.h"
#include "support/ProductFixture.h"
#include "support/TestEnvironment.h"

#include <gtest/gtest.h>

namespace izt
{
namespace
{
namespace izt_gadget_test
{
using Type = Accidental::Type;

bool isDark (juce::Colour c)
{
    return c.getBrightness() < 0.4f;
}

bool isWhite (juce::Colour c)
{
    return c.getRed() > 230 && c.getGreen() > 230 && c.getBlue() > 230;
}

SvgSprite spaceSpriteOf (const char* json)
{
    AccidentalGroupSvgBuilder builder;
    return builder.build (AccidentalGroup::fromString (json), AccidentalGroupSvgBuilder::CenteringMode::SpaceBased);
}

// The window as the host's menu entry opens it, with its requests recorded.
struct IztGadgetTest : quill::test::ProductFixture<Istrelle>
{
    IztGadgetTest() : ProductFixture ("Istrelle")
    {
        product().openInterface ("");
        window().setTopLeftPosition (100, 100);
    }

    IztGadget& window() { return *product().getGadget(); }
    State state() { return State (product().getState()); }
    juce::String groupText() { return product().getState()[State::activeAccidentalGroup].toString(); }
    void setGroup (const juce::String& json) { state().setActiveAccidentalGroup (AccidentalGroup::fromString (json)); }
    void click (Type type) { quill::test::clickGadgetButton (window().getToolbar().getButton (type)); }

    std::vector<Type> litButtons()
    {
        std::vector<Type> lit;
        for (int i = 0; i < AccidentalToolbar::buttonCount; ++i)
            if (window().getToolbar().getButton ((Type) i).isPressed())
                lit.push_back ((Type) i);
        return lit;
    }

    juce::Image previewImage() { return quill::test::paintComponent (window().getPreview(), juce::Colours::magenta); }
};

// Clicks on the toolbar append to the group; a button is lit while its accidental is in it,
// also after its release, and the preview draws the whole group.
TEST_F (IztGadgetTest, ClicksAppendToTheGroupAndLightTheirButtons)
{
    struct Case
    {
        const char* name;
        std::vector<Type> clicks;
        const char* group;
        std::vector<Type> lit;
        float drawnWidth; // the sprite's width at half size
    };
    const std::vector<Case> cases {
        { "one sharp", { Type::Sharp }, R"({"accidentals": ["Sharp"]})", { Type::Sharp }, 17.0f },
        { "sharp twice", { Type::Sharp, Type::Sharp }, R"({"accidentals": ["Sharp", "Sharp"]})", { Type::Sharp }, 36.0f },
        { "mixed, repeats kept in order",
          { Type::DownThirteen, Type::Plus, Type::DownThirteen, Type::Flat },
          R"({"accidentals": ["DownThirteen", "Plus", "DownThirteen", "Flat"]})",
          { Type::Plus, Type::Flat, Type::DownThirteen },
          // The glyphs of the thirteens do not reach the edges of their boxes: the outline's width.
          spaceSpriteOf (R"({"accidentals": ["DownThirteen", "Plus", "DownThirteen", "Flat"]})").widthSpc / 2.0f },
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        setGroup ("");
        ASSERT_FALSE (window().getPreview().hasDrawing());
        for (auto type : c.clicks)
            click (type);
        EXPECT_EQ (groupText(), c.group);
        EXPECT_EQ (litButtons(), c.lit);
        ASSERT_TRUE (window().getPreview().hasDrawing());
        EXPECT_NEAR (window().getPreview().getDrawingBounds().getWidth(), c.drawnWidth, 0.02f);
    }
    EXPECT_TRUE (sender.sent.empty());
}

// One sharp: drawn black at half size, its left edge 20 pixels in and its centre line (49 % of
// its 85 units from the top) on the preview's middle; nothing dark elsewhere on the card.
TEST_F (IztGadgetTest, OneSharpIsDrawnAtHalfSizeOnTheMiddleLine)
{
    click (Type::Sharp);
    const auto image = previewImage();
    ASSERT_EQ (image.getBounds(), juce::Rectangle<int> (0, 0, 160, 80));
    const auto top = 40.0f - 0.49f * 85.0f / 2.0f;
    const juce::Rectangle<int> sharp (20, (int) top, 17, (int) std::ceil (top + 42.5f) - (int) top);
    const auto inside = quill::test::countPixels (image, sharp, isDark);
    EXPECT_GT (inside, 17 * 42 / 4);
    // The card's own outline is dark too: look inside it.
    const auto card = image.getBounds().reduced (3);
    EXPECT_EQ (quill::test::countPixels (image, card, isDark), inside);
    // The left stem starts at the sprite's top, nothing above it.
    EXPECT_TRUE (isDark (image.getPixelAt (25, (int) top + 1)));
    EXPECT_FALSE (isDark (image.getPixelAt (25, (int) top - 2)));
}

// The preview is always drawn for a note in a space: a plus sits on the middle line, not half
// a space higher as over a note on a line.
TEST_F (IztGadgetTest, APlusIsDrawnOnTheMiddleLineAlsoBesideOthers)
{
    for (const auto* json : { R"({"accidentals": ["Plus"]})", R"({"accidentals": ["Plus", "Sharp", "UpSeven"]})" })
    {
        SCOPED_TRACE (json);
        setGroup (json);
        const auto image = previewImage();
        // The plus's bar spans its 16 pixels at half size; its stroke is about 2 pixels thick.
        const auto bar = quill::test::countPixels (image, { 21, 39, 14, 3 }, isDark);
        EXPECT_GT (bar, 14);
        // Line-based drawing would put the bar 8 pixels higher, where only the stem is.
        EXPECT_LT (quill::test::countPixels (image, { 21, 31, 4, 3 }, isDark), 2);
    }
}

// "Apply" hands the group to the tool, which sends it and empties it: every button turns dark
// and the preview shows only its white card. With an empty group nothing is sent.
TEST_F (IztGadgetTest, ApplySendsAndDarkensEverything)
{
    for (auto type : { Type::UpSeven, Type::Plus, Type::DownThirteen, Type::Sharp })
        click (type);
    ASSERT_EQ (litButtons().size(), 4u);
    quill::test::clickGadgetButton (window().getApplyButton());
    ASSERT_EQ (sender.sent.size(), 1u);
    EXPECT_EQ (sender.sent[0].method, "applyAccidentalGroup");
    EXPECT_EQ ((int) sender.sent[0].arg["accidentalOffsetMilli"], 171 + 215 - 27 + 72);
    sender.sent[0].onResponse (true); // the script placed the group

    EXPECT_EQ (groupText(), R"({"accidentals": []})");
    EXPECT_TRUE (litButtons().empty());
    EXPECT_FALSE (window().getPreview().hasDrawing());
    const auto image = previewImage();
    const auto card = image.getBounds().reduced (3);
    EXPECT_EQ (quill::test::countPixels (image, card, isWhite), card.getWidth() * card.getHeight());
    EXPECT_TRUE (isDark (image.getPixelAt (80, 0)));
    EXPECT_TRUE (isDark (image.getPixelAt (0, 40)));
    EXPECT_FALSE (window().getApplyButton().isPressed());

    juce::StringArray shown;
    platform::DialogService::setInterceptorForTesting ([&] (const platform::DialogService::Request& r) {
        shown.add (r.message);
        return platform::DialogService::Answer::confirmed;
    });
    quill::test::clickGadgetButton (window().getApplyButton());
    platform::DialogService::setInterceptorForTesting (nullptr);
    EXPECT_EQ (sender.sent.size(), 1u);
    EXPECT_EQ (groupText(), R"({"accidentals": []})");
    EXPECT_EQ (shown, juce::StringArray { Istrelle::emptyGroupMessage });
}

// A change of the group from elsewhere (another window on the same tree, a state file) is shown.
TEST_F (IztGadgetTest, TheToolbarAndPreviewFollowTheTree)
{
    setGroup (R"({"accidentals": ["Minus", "UpThirteen"]})");
    EXPECT_EQ (litButtons(), (std::vector<Type> { Type::Minus, Type::UpThirteen }));
    EXPECT_TRUE (window().getPreview().hasDrawing());

    // A group read from a file before the window was built.
    product().createAndShowGadget();
    EXPECT_EQ (litButtons(), (std::vector<Type> { Type::Minus, Type::UpThirteen }));
    EXPECT_NEAR (window().getPreview().getDrawingBounds().getWidth(), (32.0f + 4.0f + 64.0f) / 2.0f, 0.02f);
    setGroup ("not json");
    EXPECT_TRUE (litButtons().empty());
    EXPECT_FALSE (window().getPreview().hasDrawing());
}

// Two columns of four 40-pixel boxes 48 apart, in the order of the types; the toolbar and
// "Apply" form one row centred in the client area, the preview centred above it.
TEST_F (IztGadgetTest, Layout)
{
    auto& w = window();
    EXPECT_EQ (w.getWidth(), 310);
    EXPECT_EQ (w.getHeight(), 560);
    for (int i = 0; i < AccidentalToolbar::buttonCount; ++i)
    {
        SCOPED_TRACE (i);
        EXPECT_EQ (w.getToolbar().getButton ((Type) i).getBounds(), juce::Rectangle<int> (48 * (i % 2), 48 * (i / 2), 40, 40));
    }
    const auto client = w.getBodyClientArea().toNearestInt();
    const auto toolbar = w.getToolbar().getBounds();
    const auto apply = w.getApplyButton().getBounds();
    EXPECT_EQ (toolbar.getTopLeft(), client.getTopLeft() + juce::Point<int> (55, 160));
    EXPECT_EQ (toolbar.getWidth(), 88);
    EXPECT_EQ (toolbar.getHeight(), 184);
    EXPECT_EQ (apply, juce::Rectangle<int> (toolbar.getRight() + 12, toolbar.getY(), 70, 40));
    EXPECT_EQ (toolbar.getX() - client.getX(), client.getRight() - apply.getRight());
    EXPECT_EQ (w.getPreview().getBounds(), juce::Rectangle<int> (client.getX() + 60, client.getY() + 60, 160, 80));
}

// Each icon is drawn white inside its square: the inner box (3 pixels in) times the icon's
// share, centred; the sharp and the flat fill nine tenths, the others half.
TEST_F (IztGadgetTest, IconsAreWhiteAndSizedByTheirShare)
{
    for (int i = 0; i < AccidentalToolbar::buttonCount; ++i)
    {
        const auto type = (Type) i;
        SCOPED_TRACE (Accidental (type).toString());
        auto& button = window().getToolbar().getButton (type);
        for (bool lit : { false, true })
        {
            button.setPressed (lit);
            const auto image = quill::test::paintComponent (button, juce::Colours::black);
            const auto side = 34.0f * Accidental (type).getIconSizeRatio();
            const auto square = juce::Rectangle<float> (side, side).withCentre ({ 20.0f, 20.0f }).getSmallestIntegerContainer();
            const auto white = quill::test::countPixels (image, square, isWhite);
            EXPECT_GT (white, (int) (side * side / 12.0f)) << lit;
            EXPECT_EQ (quill::test::countPixels (image, image.getBounds(), isWhite), white) << lit;
            EXPECT_EQ (quill::test::countPixels (image, square, isDark), 0) << lit;
        }
    }
}

// The accidental window with a mixed group, as the screen shows it.
TEST_F (IztGadgetTest, Screenshot)
{
    setGroup (R"({"accidentals": ["Plus", "Sharp", "DownSeven", "UpThirteen"]})");
    auto& w = window();
    w.repaint();
    const auto shot = quill::test::captureScreenWhen (w.getScreenBounds(), [&] (const juce::Image& i) {
        const auto p = w.getPreview().getBounds().getCentre();
        return i.isValid() && i.getPixelAt (p.x + 50, p.y).getBrightness() > 0.9f;
    });
    ASSERT_TRUE (shot.isValid());
    quill::test::saveArtifact (shot, "accidental-window");
    // The sharp's button is lit in the buttons' yellow, the flat's not.
    const auto sharp = w.getToolbar().getButton (Type::Sharp).getBounds() + w.getToolbar().getPosition();
    const auto flat = w.getToolbar().getButton (Type::Flat).getBounds() + w.getToolbar().getPosition();
    EXPECT_EQ (shot.getPixelAt (sharp.getX() + 2, sharp.getY() + 20).getRed() > 200, true);
    EXPECT_LT (shot.getPixelAt (flat.getX() + 2, flat.getY() + 20).getRed(), 160);
}
} // namespace izt_gadget_test
} // namespace
} // namespace izt
