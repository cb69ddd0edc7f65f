/*
 * Runs the tool's window through opening, applying, closing, quitting and reopening, with the
 * shared fixture doing the window work. The tests set the group through a short-lived State over
 * the product's tree, then look at what is sent or what a restarted product reads back.
 */
#include "products/izt/Istrelle.h"
#include "support/ProductFixture.h"

#include <gtest/gtest.h>

namespace izt
{
namespace
{
namespace istrelle_gui_test
{
struct IstrelleWindowTest : quill::test::ProductFixture<Istrelle>
{
    IstrelleWindowTest() : ProductFixture ("Istrelle") {}
};

TEST_F (IstrelleWindowTest, OpeningShowsTheWindowAndSendsNothing)
{
    openWindowExpectingNothingSent();

    // The window's apply sends the group being built.
    State (product().getState()).setActiveAccidentalGroup (AccidentalGroup::fromString (R"({"accidentals": ["Flat"]})"));
    // The group must hold an accidental by now, because applying an empty one sends nothing.
    expectApplySends ("applyAccidentalGroup");
}

TEST_F (IstrelleWindowTest, CloseWritesTheGroupAndItIsThereOnTheNextStart)
{
    auto& tool = product();
    tool.openInterface ("");
    State (tool.getState()).setActiveAccidentalGroup (AccidentalGroup::fromString (R"({"accidentals": ["UpThirteen", "Minus"]})"));

    closeWindowWithItsButton();

    // Shutting down first makes product() start the tool again, so the group has to come from what
    // was stored; the earlier reference is not used past this point.
    mgr.shutDownAllProducts();
    auto& next = product();
    EXPECT_EQ (State (next.getState()).getActiveAccidentalGroup().toString(), R"({"accidentals": ["UpThirteen", "Minus"]})");
}

TEST_F (IstrelleWindowTest, QuittingWithTheWindowOpenKeepsTheGroup)
{
    product().openInterface ("");
    State (product().getState()).setActiveAccidentalGroup (AccidentalGroup::fromString (R"({"accidentals": ["Minus"]})"));
    // The window is still open here, so the shutdown itself has to get the group written.
    mgr.shutDownAllProducts();
    EXPECT_TRUE (stateFile.existsAsFile());
    EXPECT_EQ (State (product().getState()).getActiveAccidentalGroup().toString(), R"({"accidentals": ["Minus"]})");
}

TEST_F (IstrelleWindowTest, ReopeningReplacesTheWindowOnTheSameTree)
{
    expectReopeningReplacesTheWindowOnTheSameTree();
}
} // namespace istrelle_gui_test
} // namespace
} // namespace izt
