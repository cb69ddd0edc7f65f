/*
 * Tests the editor for a fingering: a container that holds a column of hole components and an
 * insert button, bound to one SdqState. Simulated clicks on the container change the state's
 * fingering text, and the holes are laid out and painted from that state, so data runs from click
 * to tree to holes. Writes made straight to the tree must take the same last step. Positions are
 * checked in pixels, which hold for the size the fixture sets.
 */
#include "products/sdq/SdqDiagBuilderContainer.h"
#include "support/GestureDriver.h"
#include "support/Pixels.h"
#include "support/TestEnvironment.h"

#include <gtest/gtest.h>

namespace sdq
{
namespace
{
namespace sdq_diagram_builder_test
{
using quill::test::GestureDriver;

struct SdqDiagramBuilderTest : ::testing::Test
{
    // Declared before the container, which is built on it and has to be destroyed first.
    SdqState state;
    SdqDiagBuilderContainer container { state };

    // The pixel values in the tests below depend on this size.
    SdqDiagramBuilderTest() { container.setSize (180, 215); }

    SdqDiagramBuilder& builder() { return container.getBuilder(); }

    // The centre of hole i in the container.
    juce::Point<float> hole (int i)
    {
        // The hole's bounds are relative to the builder, so the builder's own position is added to
        // get a point the driver can click in the container. Hole 0 has its centre at (25, 40) in
        // the builder, which sits at (20, 5), giving (45, 45).
        return builder().getHoles()[(size_t) i]->getBoundsInParent().toFloat().getCentre() + builder().getPosition().toFloat();
    }

    juce::String fingering() const { return state.getTree()[SdqState::fingering].toString(); }

    // Top edges in the builder's coordinates, read afresh on each call because a change of flute
    // type alters the number of holes.
    std::vector<int> tops()
    {
        std::vector<int> result;
        for (const auto& h : builder().getHoles())
            result.push_back (h->getY());
        return result;
    }
};

TEST_F (SdqDiagramBuilderTest, HolesSitWhereTheFluteTypePutsThem)
{
    ASSERT_EQ (builder().getBounds(), juce::Rectangle<int> (20, 5, 50, 205));
    EXPECT_EQ (container.getInsertButton().getBounds(), juce::Rectangle<int> (85, 20, 75, 175));
    // The holes stand 23 apart within a group and 33 apart between the third and the fourth, so
    // they read as three and three.
    EXPECT_EQ (tops(), (std::vector<int> { 30, 53, 76, 109, 132, 155 }));
    for (const auto& h : builder().getHoles())
        EXPECT_EQ (h->getBounds().withY (0), juce::Rectangle<int> (15, 0, 20, 20));

    // Five holes form groups of two and three, with the wider step of 36 from 63 to 99. The layout
    // must follow the state at once, without a resize.
    state.setFluteType (SdqFluteType::FiveHole);
    EXPECT_EQ (tops(), (std::vector<int> { 40, 63, 99, 122, 145 }));
    // An unknown type is treated as the six-hole flute rather than leaving the builder empty.
    state.getTree().setProperty (SdqState::fluteType, "anything", nullptr);
    EXPECT_EQ (tops().size(), 6u);
}

TEST_F (SdqDiagramBuilderTest, ClicksWriteTheFingeringAndTheHolesFollowIt)
{
    GestureDriver driver (container);
    driver.click (hole (2));
    EXPECT_EQ (fingering(), "001000");

    // Table of clicks on hole 0 from the state before: a plain click toggles, Shift half-covers,
    // Shift on a half hole writes nothing.
    const struct
    {
        const char* before;
        int keys;
        const char* after;
    } cases[] {
        { "000000", GestureDriver::none, "100000" },
        { "100000", GestureDriver::none, "000000" },
        { "H00000", GestureDriver::none, "000000" },
        { "000000", GestureDriver::shift, "H00000" },
        { "100000", GestureDriver::shift, "H00000" },
    };
    for (const auto& c : cases)
    {
        // Sets the starting text directly, so no row depends on the click before it.
        state.getTree().setProperty (SdqState::fingering, c.before, nullptr);
        driver.click (hole (0), c.keys);
        EXPECT_EQ (fingering(), c.after) << c.before << " keys " << c.keys;
    }

    int writes = 0;
    // Counts property changes on the tree, since comparing the text alone could not show whether
    // the click had changed something on the way.
    struct Counter : juce::ValueTree::Listener
    {
        int& count;
        explicit Counter (int& c) : count (c) {}
        void valueTreePropertyChanged (juce::ValueTree&, const juce::Identifier&) override { ++count; }
    } counter (writes);
    auto tree = state.getTree();
    // Set before the listener is added, so that this preparation is not counted.
    tree.setProperty (SdqState::fingering, "H00000", nullptr);
    // JUCE keeps listeners with the ValueTree object they were added to, so the same local handle
    // is used to add and to remove.
    tree.addListener (&counter);
    driver.click (hole (0), GestureDriver::shift);
    tree.removeListener (&counter);
    EXPECT_EQ (writes, 0);

    // Written by someone else: the holes show it at once.
    tree.setProperty (SdqState::fingering, "1H0100", nullptr);
    const SdqHolePosition expected[] { SdqHolePosition::Covered, SdqHolePosition::HalfCovered, SdqHolePosition::Open,
                                       SdqHolePosition::Covered, SdqHolePosition::Open, SdqHolePosition::Open };
    for (int i = 0; i < 6; ++i)
        EXPECT_EQ (builder().getHoles()[(size_t) i]->getPosition(), expected[i]) << i;
}

TEST_F (SdqDiagramBuilderTest, TheSixthHoleSurvivesAStayOnTheFiveHoleFlute)
{
    // The last character is the one at stake: the five-hole flute has no hole for it, yet the text
    // must keep it.
    state.getTree().setProperty (SdqState::fingering, "1H1111", nullptr);
    state.setFluteType (SdqFluteType::FiveHole);
    ASSERT_EQ (builder().getHoles().size(), 5u);
    EXPECT_EQ (builder().getHoles()[1]->getPosition(), SdqHolePosition::HalfCovered);

    GestureDriver driver (container);
    // The click turns the fifth character from 1 to 0 and leaves the sixth as it was, so 1H1111
    // becomes 1H1101.
    driver.click (hole (4));
    EXPECT_EQ (fingering(), "1H1101");
    state.setFluteType (SdqFluteType::SixHole);
    ASSERT_EQ (builder().getHoles().size(), 6u);
    EXPECT_EQ (builder().getHoles()[5]->getPosition(), SdqHolePosition::Covered);
    EXPECT_EQ (builder().getHoles()[4]->getPosition(), SdqHolePosition::Open);
}

TEST_F (SdqDiagramBuilderTest, HolesPaintOpenCoveredAndLeftHalf)
{
    // One hole for each look: hole 0 open, hole 1 covered, hole 2 half covered.
    state.getTree().setProperty (SdqState::fingering, "01H000", nullptr);
    // The ink, give or take the rounding of blending.
    const auto inked = [] (const juce::Image& image, int x, int y) {
        const auto c = image.getPixelAt (x, y);
        return std::abs (c.getRed() - 0x33) <= 2 && std::abs (c.getGreen() - 0x33) <= 2 && std::abs (c.getBlue() - 0x33) <= 2;
    };
    // Painted on white, so a pixel the hole leaves alone reads as exactly 0xffffffff.
    const auto paintHole = [&] (int i) { return quill::test::paintComponent (*builder().getHoles()[(size_t) i], juce::Colours::white); };

    // A hole is 20 by 20 pixels, so (10, 10) is its middle and (10, 1) lies on the ring at the
    // top.
    const auto open = paintHole (0), covered = paintHole (1), half = paintHole (2);
    // The ring is drawn in every state; the centre only when covered; the half hole fills
    // its left side and leaves the right one white.
    for (const auto* image : { &open, &covered, &half })
        EXPECT_TRUE (inked (*image, 10, 1));
    EXPECT_EQ (quill::test::argbAt (open, 10, 10), 0xffffffffu);
    EXPECT_TRUE (inked (covered, 10, 10));
    EXPECT_TRUE (inked (covered, 14, 10));
    EXPECT_TRUE (inked (half, 6, 10));
    EXPECT_EQ (quill::test::argbAt (half, 14, 10), 0xffffffffu);
    // Just right of the middle and still white, which pins the edge of the half fill more closely
    // than the pixel at 14.
    EXPECT_EQ (quill::test::argbAt (half, 12, 10), 0xffffffffu);
}

TEST_F (SdqDiagramBuilderTest, InsertCallsTheCallbackWhenSet)
{
    GestureDriver driver (container);
    const auto button = container.getInsertButton().getBounds().toFloat().getCentre();
    driver.click (button); // no callback yet: nothing happens
    int inserts = 0;
    container.onInsert = [&] { ++inserts; };
    driver.click (button);
    EXPECT_EQ (inserts, 1);

    // The coloured background tells the white that the outline paints from places left unpainted.
    // At x 45 the sample is on the builder's centre line, and at builder height 100 it falls
    // between the third hole, which ends at 96, and the fourth, which starts at 109.
    const auto picture = quill::test::paintComponent (container, juce::Colour (0xffd85521));
    quill::test::saveArtifact (picture, "sdq-diagram-builder");
    // The outline's white tube shows between the holes.
    EXPECT_EQ (quill::test::argbAt (picture, 45, 5 + 100), 0xffffffffu);
}
} // namespace sdq_diagram_builder_test
} // namespace
} // namespace sdq
