/*
 * Checks that the state keeps at most one chord, in a child of its tree that setChord replaces as
 * a whole.
 */
#include "products/tzq/State.h"

#include <gtest/gtest.h>

namespace tzq
{
namespace
{
namespace state_test
{
namespace
{
TEST (State, StoresAChordInItsChordChild)
{
    State state;
    // Asking for a chord that is not there gives an invalid tree and adds no child.
    EXPECT_FALSE (state.getChord().getTree().isValid());

    Chord first;
    first.getTree().setProperty (Chord::name, "C", nullptr);
    first.getTree().setProperty (Chord::pitchList, "60,64,67", nullptr);
    state.setChord (first);

    Chord second;
    second.getTree().setProperty (Chord::name, "Dm", nullptr);
    state.setChord (second);

    EXPECT_EQ (state.getTree().getNumChildren(), 1);
    const auto stored = state.getChord().getTree();
    EXPECT_EQ (stored.getType(), Chord::type);
    EXPECT_EQ (stored[Chord::name].toString(), "Dm");
    EXPECT_FALSE (stored.hasProperty (Chord::pitchList)) << "properties of the earlier chord must go";

    // A copy of the state shares the tree.
    State copy (state.getTree());
    // The change through the copy shows in the original, because both hold the same tree.
    copy.getChord().getTree().setProperty (Chord::name, "E", nullptr);
    EXPECT_EQ (state.getChord().getName(), "E");
}
} // namespace
} // namespace state_test
} // namespace
} // namespace tzq
