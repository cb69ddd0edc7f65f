/*
 * Checks that a staff keeps all its state in one tree: plain properties such as colour, solo and
 * mute, and child lists for notes, curves, staff bars, wing nodes and metadata. Lookups that find
 * nothing leave the tree as it is, while the getOrCreate calls add what is missing and hand back
 * the same tree on later calls. The tests mostly write through the staff and then read the tree
 * directly, or the other way round, so stored names and texts are checked too.
 */
#include "products/nox/model/AudioStaffData.h"
#include "products/nox/model/Staff.h"
#include "products/nox/model/StaffBar.h"

#include <gtest/gtest.h>

namespace nox
{
namespace
{
namespace staff_test
{
namespace
{
class StaffTest : public ::testing::Test
{
protected:
    Staff staff { juce::ValueTree (Staff::STAFF) };

    // Notes and staff bars made by this staff are later expected to report this id as theirs.
    void SetUp() override { staff.tree.setProperty (Staff::id, 4, nullptr); }
};

TEST_F (StaffTest, ConstructorGivesADefaultColourOnlyWhenThereIsNone)
{
    // The fixture never sets a colour, so this one was written by the constructor. The text is
    // ARGB in hex: opaque yellow.
    EXPECT_EQ (staff.tree[Staff::color].toString(), "ffffff00");

    juce::ValueTree blue (Staff::STAFF);
    blue.setProperty (Staff::color, "ff0000ff", nullptr);
    EXPECT_EQ (Staff (blue).tree[Staff::color].toString(), "ff0000ff");

    // A staff tree without an id property reads as -1.
    EXPECT_EQ (Staff (juce::ValueTree (Staff::STAFF)).getId(), -1);
    EXPECT_EQ (staff.getId(), 4);
}

TEST_F (StaffTest, SoloAndMute)
{
    EXPECT_FALSE (staff.getSolo());
    staff.setSolo (true);
    EXPECT_TRUE (staff.getSolo());

    EXPECT_EQ (staff.getMute(), Staff::Mute::notMuted) << "no mute text";

    // The last row matters as well: after setMute, notMuted is stored as a text, whereas a new
    // staff has no mute property and reads the same.
    const struct
    {
        Staff::Mute mode;
        const char* text;
    } modes[] = {
        { Staff::Mute::muted, "muted" },
        { Staff::Mute::halfMuted, "halfMuted" },
        { Staff::Mute::notMuted, "notMuted" },
    };

    for (const auto& m : modes)
    {
        staff.setMute (m.mode);
        EXPECT_EQ (staff.tree[Staff::mute].toString(), m.text);
        EXPECT_EQ (staff.getMute(), m.mode);
    }

    // Mute texts have to match exactly, including case. Anything else, even an empty text, reads
    // as not muted.
    for (const auto* other : { "M", "Muted", "" })
    {
        staff.tree.setProperty (Staff::mute, other, nullptr);
        EXPECT_EQ (staff.getMute(), Staff::Mute::notMuted) << other;
    }
}

TEST_F (StaffTest, AddsWrittenAndPhantomNotes)
{
    // The arguments are bar, position, pitch, duration and type. A phantom note also stores bar,
    // position and duration as one text, without the pitch, and a written note has no such
    // property.
    const auto phantom = staff.addNote (3, 256, 60, 128, Note::Type::phantom);
    EXPECT_TRUE (phantom.isPhantom());
    EXPECT_EQ (phantom.tree[Note::phantomIdf].toString(), "3,256,128");
    EXPECT_EQ (phantom.getBarId(), 3);
    EXPECT_EQ (phantom.getPos(), 256);
    EXPECT_EQ (phantom.getPitch(), 60);
    EXPECT_EQ (phantom.getDur(), 128);
    EXPECT_EQ (phantom.getStaffId(), 4);

    const auto written = staff.addNote (1, 0, 62, 256, Note::Type::written);
    EXPECT_TRUE (written.isWritten());
    EXPECT_FALSE (written.tree.hasProperty (Note::phantomIdf));

    EXPECT_EQ (staff.getNoteListSt().getNumChildren(), 2);
    EXPECT_EQ (staff.getNoteListSt().getChild (1), written.tree) << "notes keep their order of adding";

    staff.removeNote (phantom);
    EXPECT_EQ (staff.getNoteListSt().getNumChildren(), 1);
    // Removing a note that has already left the list changes nothing.
    staff.removeNote (phantom);
    EXPECT_EQ (staff.getNoteListSt().getNumChildren(), 1);

    staff.removeAllNotes();
    EXPECT_EQ (staff.getNoteListSt().getNumChildren(), 0);
}

TEST_F (StaffTest, NoteListIsCreatedOnlyOnDemand)
{
    // Reading, clearing and removing on a staff without notes must not add an empty list as a side
    // effect. Only the getOrCreate call at the end does that.
    EXPECT_FALSE (staff.getNoteListSt().isValid());
    staff.removeAllNotes();
    staff.removeNote (Note (juce::ValueTree (Note::NOTE)));
    EXPECT_FALSE (staff.tree.getChildWithName (Staff::NOTELIST).isValid());
    EXPECT_TRUE (staff.getOrCreateNoteListSt().isValid());
}

TEST_F (StaffTest, CurvesByControllerNumber)
{
    auto modulation = staff.getOrCreateCurve (7);
    modulation.addNode (1, 0, 64, Node::Type::jump);
    modulation.addNode (2, 0, 100, Node::Type::ramp);
    // Asking again for controller 7 has to find the existing curve, or its two nodes would be
    // split off from later edits.
    EXPECT_EQ (staff.getOrCreateCurve (7).tree, modulation.tree);

    const auto bend = staff.getOrCreateCurve (Curve::pitchBendControlNum);
    EXPECT_NE (bend.tree, modulation.tree);
    EXPECT_EQ (staff.tree.getChildWithName (Staff::CURVELIST).getNumChildren(), 2);

    // Clearing empties the curves but keeps them: both stay in the list with their controller
    // numbers, so handles such as modulation remain usable.
    staff.clearCurves();
    EXPECT_EQ (modulation.getNumNodes(), 0);
    EXPECT_EQ (modulation.getControlNum(), 7);
    EXPECT_EQ (staff.tree.getChildWithName (Staff::CURVELIST).getNumChildren(), 2);
}

TEST_F (StaffTest, StaffBarsStayInBarOrder)
{
    // Created out of order on purpose: 5, 2, 9 has to be stored as 2, 5, 9. The other arguments
    // are the length and the global position, so bar 5 starts at 5 * 1024 = 5120.
    for (const auto bar : { 5, 2, 9 })
        staff.getOrCreateStaffBar (bar, 1024, bar * 1024);

    // Bar 5 already exists, so both values of 77 are ignored.
    const auto again = staff.getOrCreateStaffBar (5, 77, 77);
    const StaffBar five (again);
    EXPECT_EQ (static_cast<int> (five.tree[StaffBar::length]), 1024) << "an existing staff bar is returned as it was";
    EXPECT_EQ (five.getGlobalPos(), 5 * 1024);
    EXPECT_EQ (five.getStaffId(), 4);

    std::vector<int> order;

    for (const auto& child : staff.tree.getChildWithName (Staff::STAFFBARLIST))
        order.push_back (StaffBar (child).getBarId());

    EXPECT_EQ (order, (std::vector<int> { 2, 5, 9 }));

    // A second handle is needed because again is const. Both refer to the same tree, so the child
    // added here is also a child of again.
    auto staffBarTree = again;
    staffBarTree.appendChild (juce::ValueTree ("X"), nullptr);
    StaffBar (again).clear();
    EXPECT_EQ (again.getNumChildren(), 0);
}

TEST_F (StaffTest, WingNodesOnEachSide)
{
    EXPECT_FALSE (staff.getLeftWingNode (7).has_value());

    juce::ValueTree left (Node::NODE);
    left.setProperty (WingNode::dist, 30, nullptr);
    // Adding writes the control number into the node itself and keeps its other properties, so the
    // distance of 30 survives.
    staff.addLeftWingNode (7, left);

    const auto found = staff.getLeftWingNode (7);
    ASSERT_TRUE (found.has_value());
    EXPECT_EQ (found->tree, left);
    EXPECT_EQ (static_cast<int> (left[WingNode::controlNum]), 7);
    EXPECT_EQ (found->getDist(), 30);
    EXPECT_FALSE (staff.getRightWingNode (7).has_value()) << "sides are separate";

    // Negative control numbers are valid keys too.
    staff.addRightWingNode (-2, juce::ValueTree (Node::NODE));
    EXPECT_TRUE (staff.getRightWingNode (-2).has_value());

    // No left node has number 8, so this must leave the node for 7 alone.
    staff.removeLeftWingNode (8);
    EXPECT_TRUE (staff.getLeftWingNode (7).has_value());
    staff.removeLeftWingNode (7);
    EXPECT_FALSE (staff.getLeftWingNode (7).has_value());
    staff.removeRightWingNode (-2);
    EXPECT_FALSE (staff.getRightWingNode (-2).has_value());
}

TEST_F (StaffTest, MetadataChildren)
{
    // These have to run before the getOrCreate calls below, which add the children for good.
    EXPECT_FALSE (staff.findStaffMetaData().has_value());
    EXPECT_FALSE (staff.findAudioStaffData().has_value());

    const auto meta = staff.getOrCreateStaffMetaData();
    EXPECT_EQ (staff.findStaffMetaData(), meta);
    EXPECT_EQ (staff.getOrCreateStaffMetaData(), meta);

    const auto audio = staff.getOrCreateAudioStaffData();
    EXPECT_EQ (audio.getType(), AudioStaffData::AUDIO_STAFF_DATA);
    EXPECT_EQ (staff.findAudioStaffData(), audio);
}
} // namespace
} // namespace staff_test
} // namespace
} // namespace nox
