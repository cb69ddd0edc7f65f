/*
 * Checks a curve whose nodes are the children of one tree, kept in order of bar and then position,
 * together with the node and poser types it uses. Lookups halve the node list and so depend on
 * that order, which addNode and insertNode keep and a direct append to the tree can break. Most
 * tests fill a curve, reduce the results to pairs of bar and position, and compare them with a
 * table. One test checks the index lookups against a plain count over all nodes. The last tests
 * cover single nodes, their debug text, and the comparison of posers that carry a value.
 */
#include "products/nox/model/Curve.h"
#include "products/nox/model/NodePoser.h"
#include "products/nox/model/WingNode.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <initializer_list>
#include <utility>

namespace nox
{
namespace
{
namespace curve_test
{
namespace
{
using Place = std::pair<int, int>;

// Clearing sets a flag but leaves bar and position readable, and several lookups below still go by
// that raw place.
Poser clearPoser (int bar, int pos)
{
    Poser p (bar, pos);
    p.clear();
    return p;
}

// Reads the raw child properties in tree order, without the curve's own lookups, so a wrong search
// cannot hide a wrong order.
std::vector<Place> placesOf (const Curve& curve)
{
    std::vector<Place> places;

    for (const auto& child : curve.tree)
        places.emplace_back (static_cast<int> (child[Node::barId]), static_cast<int> (child[Node::pos]));

    return places;
}

// Keeps the order in which a range search returned the nodes, so that order is compared too.
std::vector<Place> placesOf (const std::vector<Node>& nodes)
{
    std::vector<Place> places;

    for (const auto& node : nodes)
        places.emplace_back (node.getPoser().getBarId(), node.getPoser().getPos());

    return places;
}

// Carries "nothing found" through as an empty optional, which lets a table state a missing node
// and a place in the same column.
std::optional<Place> placeOf (const std::optional<Node>& node)
{
    if (! node.has_value())
        return std::nullopt;

    return Place { node->getPoser().getBarId(), node->getPoser().getPos() };
}

class CurveTest : public ::testing::Test
{
protected:
    Curve curve { juce::ValueTree (Curve::CURVE) };

    // Uses addNode and not addOrUpdateNode, so a place listed twice gives two nodes. Value and
    // type are the same throughout because the tests that use it look at places.
    void addAll (std::initializer_list<Place> places)
    {
        for (const auto& [bar, pos] : places)
            curve.addNode (bar, pos, 64, Node::Type::jump);
    }
};

// Covers arrival in the middle, at the end and at the front. Bar counts before position, so 3,900
// comes before 4,0, and a second node at the same place is kept beside the first.
TEST_F (CurveTest, AddKeepsNodesInPlaceOrderWhateverTheArrivalOrder)
{
    const struct
    {
        const char* name;
        std::vector<Place> arrival;
        std::vector<Place> expected;
    } cases[] = {
        { "between neighbours", { { 2, 0 }, { 4, 0 }, { 3, 0 } }, { { 2, 0 }, { 3, 0 }, { 4, 0 } } },
        { "drawing order", { { 1, 0 }, { 1, 32 }, { 1, 64 } }, { { 1, 0 }, { 1, 32 }, { 1, 64 } } },
        { "reverse order", { { 3, 5 }, { 3, 4 }, { 1, 900 } }, { { 1, 900 }, { 3, 4 }, { 3, 5 } } },
        { "bar before position", { { 4, 0 }, { 3, 900 } }, { { 3, 900 }, { 4, 0 } } },
        { "same place twice", { { 2, 0 }, { 1, 0 }, { 2, 0 } }, { { 1, 0 }, { 2, 0 }, { 2, 0 } } },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        Curve fresh { juce::ValueTree (Curve::CURVE) };

        for (const auto& [bar, pos] : c.arrival)
            fresh.addNode (bar, pos, 1, Node::Type::ramp);

        EXPECT_EQ (placesOf (fresh), c.expected);
    }
}

// An undo brings a removed node back as the tree it was: it goes back to its place, not to
// the end.
TEST_F (CurveTest, ANodeBroughtBackGoesToItsPlace)
{
    Curve fresh { juce::ValueTree (Curve::CURVE) };
    for (const int bar : { 1, 2, 3 })
        fresh.addNode (bar, 0, bar, Node::Type::ramp);

    // This handle keeps the node's tree alive after its removal, so the very same tree can be
    // inserted again.
    const auto removed = fresh.getNodeAtPoser (Poser (2, 0));
    ASSERT_TRUE (removed.has_value());
    fresh.removeNode (*removed);
    fresh.insertNode (removed->tree);

    EXPECT_EQ (placesOf (fresh), (std::vector<Place> { { 1, 0 }, { 2, 0 }, { 3, 0 } }));
    // The lookup must return the tree that was removed, not a copy of it.
    EXPECT_EQ (fresh.getNextNodeToPoserExcl (Poser (1, 0))->tree, removed->tree);
}

// Lookups halve the node list, so a node put into the tree behind the curve's back would make
// them answer wrongly: debug builds stop at the first lookup instead.
TEST_F (CurveTest, ANodeOutOfOrderStopsADebugBuild)
{
    // In this style the death test runs the test program anew for its child process instead of
    // carrying on from a fork, which is the sturdier choice when other threads may exist.
    GTEST_FLAG_SET (death_test_style, "threadsafe");
    Curve fresh { juce::ValueTree (Curve::CURVE) };
    fresh.addNode (3, 0, 1, Node::Type::ramp);
    // Appending straight to the tree puts bar 1 behind bar 3; addNode would have placed it in
    // front.
    fresh.tree.appendChild (juce::ValueTree (Node::NODE).setProperty (Node::barId, 1, nullptr), nullptr);

    // In a release build this macro just runs the statement and expects no death, so the test
    // passes there as well.
    EXPECT_DEBUG_DEATH (fresh.getNextNodeToPoserIncl (Poser (2, 0)), "out of order");
}

// Pins the stored form as well as the getters: a ramp is kept as the number 2, which anything
// reading the tree directly relies on.
TEST_F (CurveTest, AddWritesEveryProperty)
{
    const auto node = curve.addNode (3, 128, 100, Node::Type::ramp);
    EXPECT_EQ (node.tree.getType(), Node::NODE);
    EXPECT_EQ (static_cast<int> (node.tree[Node::barId]), 3);
    EXPECT_EQ (static_cast<int> (node.tree[Node::pos]), 128);
    EXPECT_EQ (node.getValue(), 100);
    EXPECT_EQ (static_cast<int> (node.tree[Node::nodeType]), 2);
    EXPECT_EQ (node.getType(), Node::Type::ramp);
}

// Only an exact match of bar and position counts as the same place: 2,0 is updated where it
// stands, while 2,1, one tick later, becomes a fourth node.
TEST_F (CurveTest, AddOrUpdateReplacesTheNodeAtThatPlace)
{
    addAll ({ { 1, 0 }, { 2, 0 }, { 3, 0 } });

    const auto updated = curve.addOrUpdateNode (2, 0, 10, Node::Type::ramp);
    EXPECT_EQ (curve.getNumNodes(), 3);
    EXPECT_EQ (updated.tree, curve.tree.getChild (1)) << "the existing node is returned";
    EXPECT_EQ (updated.getValue(), 10);
    EXPECT_EQ (updated.getType(), Node::Type::ramp);

    curve.addOrUpdateNode (2, 1, 20, Node::Type::jump);
    EXPECT_EQ (curve.getNumNodes(), 4);
    EXPECT_EQ (placesOf (curve), (std::vector<Place> { { 1, 0 }, { 2, 0 }, { 2, 1 }, { 3, 0 } }));
}

// The inclusive and exclusive walks differ only when the poser lies on a node: from 2,0 the next
// node is 2,0 or 3,0. From 2,500 both give 3,0. Past either end the result is empty; the walks do
// not wrap round.
TEST_F (CurveTest, WalksByPlace)
{
    addAll ({ { 2, 0 }, { 3, 0 }, { 4, 0 } });

    const struct
    {
        Poser poser;
        std::optional<Place> nextIncl, nextExcl, previousIncl, atPoser;
    } cases[] = {
        { { 1, 0 }, Place { 2, 0 }, Place { 2, 0 }, std::nullopt, std::nullopt },
        { { 2, 0 }, Place { 2, 0 }, Place { 3, 0 }, Place { 2, 0 }, Place { 2, 0 } },
        { { 2, 500 }, Place { 3, 0 }, Place { 3, 0 }, Place { 2, 0 }, std::nullopt },
        { { 4, 0 }, Place { 4, 0 }, std::nullopt, Place { 4, 0 }, Place { 4, 0 } },
        { { 5, 0 }, std::nullopt, std::nullopt, Place { 4, 0 }, std::nullopt },
        // The walks read a clear poser's raw place; only equality looks at the flag.
        { clearPoser (3, 0), Place { 3, 0 }, Place { 4, 0 }, Place { 3, 0 }, std::nullopt },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.poser.toString() + (c.poser.isClear() ? " (clear)" : ""));
        EXPECT_EQ (placeOf (curve.getNextNodeToPoserIncl (c.poser)), c.nextIncl);
        EXPECT_EQ (placeOf (curve.getNextNodeToPoserExcl (c.poser)), c.nextExcl);
        EXPECT_EQ (placeOf (curve.getPreviousNodeToPoserIncl (c.poser)), c.previousIncl);
        EXPECT_EQ (placeOf (curve.getNodeAtPoser (c.poser)), c.atPoser);
    }
}

// The first and last lookups and the two range searches share one table, so their answers for the
// same bounds can be compared. Reversed bounds give nothing. The clear rows are not symmetric:
// with a clear end bound only the last lookup still finds its node, and with a clear start bound
// only the last lookup fails.
TEST_F (CurveTest, BoundedLookupsAndRanges)
{
    addAll ({ { 1, 0 }, { 2, 0 }, { 3, 0 }, { 4, 0 }, { 5, 0 } });

    const struct
    {
        const char* name;
        Poser from, to;
        std::optional<Place> firstIncl, firstExcl, lastIncl;
        std::vector<Place> incl, excl;
    } cases[] = {
        { "both ends on nodes", { 2, 0 }, { 4, 0 }, Place { 2, 0 }, Place { 3, 0 }, Place { 4, 0 },
          { { 2, 0 }, { 3, 0 }, { 4, 0 } }, { { 3, 0 } } },
        { "ends between nodes", { 1, 10 }, { 3, 10 }, Place { 2, 0 }, Place { 2, 0 }, Place { 3, 0 },
          { { 2, 0 }, { 3, 0 } }, { { 2, 0 }, { 3, 0 } } },
        { "one node, from equals to", { 3, 0 }, { 3, 0 }, Place { 3, 0 }, std::nullopt, Place { 3, 0 },
          { { 3, 0 } }, {} },
        { "adjacent nodes", { 2, 0 }, { 3, 0 }, Place { 2, 0 }, std::nullopt, Place { 3, 0 },
          { { 2, 0 }, { 3, 0 } }, {} },
        { "no node inside", { 2, 10 }, { 2, 20 }, std::nullopt, std::nullopt, std::nullopt, {}, {} },
        { "past the end", { 6, 0 }, { 9, 0 }, std::nullopt, std::nullopt, std::nullopt, {}, {} },
        { "reversed bounds", { 4, 0 }, { 2, 0 }, std::nullopt, std::nullopt, std::nullopt, {}, {} },
        { "clear to", { 2, 0 }, clearPoser (4, 0), std::nullopt, std::nullopt, Place { 4, 0 }, {}, {} },
        { "clear from", clearPoser (2, 0), { 4, 0 }, Place { 2, 0 }, Place { 3, 0 }, std::nullopt,
          { { 2, 0 }, { 3, 0 }, { 4, 0 } }, { { 3, 0 } } },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        EXPECT_EQ (placeOf (curve.getFirstNodeIncl (c.from, c.to)), c.firstIncl);
        EXPECT_EQ (placeOf (curve.getFirstNodeExcl (c.from, c.to)), c.firstExcl);
        EXPECT_EQ (placeOf (curve.getLastNodeIncl (c.from, c.to)), c.lastIncl);
        EXPECT_EQ (placesOf (curve.findNodesIncl (c.from, c.to)), c.incl);
        EXPECT_EQ (placesOf (curve.findNodesExcl (c.from, c.to)), c.excl);

        // Removing the exclusive range takes exactly those nodes and keeps the rest in order.
        Curve copy (curve.tree.createCopy());
        // The removal works on a deep copy, so the five nodes are still there for the next row.
        // The expected rest is the full list less the row's exclusive places, which works by place
        // because no two nodes here share one.
        auto kept = placesOf (curve);
        kept.erase (std::remove_if (kept.begin(), kept.end(), [&] (const Place& p)
                                    { return std::find (c.excl.begin(), c.excl.end(), p) != c.excl.end(); }),
                    kept.end());
        // The return value is the number of nodes removed, 0 for an empty range.
        EXPECT_EQ (copy.removeNodesExcl (c.from, c.to), static_cast<int> (c.excl.size()));
        EXPECT_EQ (placesOf (copy), kept);
    }
}

// In an ordered list, the number of nodes before a place is the index of the first node at or
// after it, and the number not after it is the index of the first node beyond it. For 2,512 the
// counts are 3 and 6, which enclose the three nodes standing there.
TEST_F (CurveTest, IndexLookupsAgreeWithAPlainWalk)
{
    // Several nodes at one place, places at bar edges, a gap of bars.
    addAll ({ { 1, 0 }, { 2, 0 }, { 2, 0 }, { 2, 512 }, { 2, 512 }, { 2, 512 }, { 4, 100 } });
    const auto count = curve.getNumNodes();

    // Bars 0 and 5 lie outside the nodes, and the positions sit on, just before and just after the
    // edges at 0 and 512. For bar 5 both indices equal the node count, one past the last node.
    for (int bar = 0; bar <= 5; ++bar)
        for (const int pos : { -1, 0, 1, 100, 511, 512, 513 })
        {
            SCOPED_TRACE (juce::String (bar) + ":" + juce::String (pos));
            const Poser poser (bar, pos);
            int before = 0, notAfter = 0;
            for (const auto& child : curve.tree)
            {
                const auto order = Poser::compare (child[Node::barId], child[Node::pos], bar, pos);
                before += order < 0 ? 1 : 0;
                notAfter += order <= 0 ? 1 : 0;
            }
            EXPECT_EQ (curve.indexOfFirstNodeAtOrAfter (poser), before);
            EXPECT_EQ (curve.indexOfFirstNodeAfter (poser), notAfter);
            EXPECT_EQ (curve.indexOfFirstNodeAfter (clearPoser (bar, pos)), notAfter) << "a clear poser's raw place";
        }

    // Index 3 is the first of the three nodes at 2,512. The indices -1 and 7 lie just outside the
    // list and give an empty result.
    EXPECT_EQ (placeOf (curve.getNodeAt (3)), (Place { 2, 512 }));
    EXPECT_FALSE (curve.getNodeAt (-1).has_value());
    EXPECT_FALSE (curve.getNodeAt (count).has_value());
}

// The bounds are in order and wide apart, so the empty answers come from the curve having no nodes
// and not from the range.
TEST_F (CurveTest, EmptyCurveFindsNothing)
{
    const Poser from (1, 0), to (9, 0);
    EXPECT_FALSE (curve.getNextNodeToPoserIncl (from).has_value());
    EXPECT_FALSE (curve.getNextNodeToPoserExcl (from).has_value());
    EXPECT_FALSE (curve.getPreviousNodeToPoserIncl (to).has_value());
    EXPECT_FALSE (curve.getNodeAtPoser (from).has_value());
    EXPECT_FALSE (curve.getFirstNodeIncl (from, to).has_value());
    EXPECT_FALSE (curve.getFirstNodeExcl (from, to).has_value());
    EXPECT_FALSE (curve.getLastNodeIncl (from, to).has_value());
    EXPECT_TRUE (curve.findNodesIncl (from, to).empty());
    EXPECT_TRUE (curve.findNodesExcl (from, to).empty());
}

// Neighbours are reached from the node itself, and the outer nodes have none on their outer side.
TEST_F (CurveTest, RemoveAndSiblings)
{
    addAll ({ { 1, 0 }, { 2, 0 }, { 3, 0 } });
    auto middle = *curve.getNodeAtPoser ({ 2, 0 });

    EXPECT_EQ (placeOf (middle.getNextNode()), (Place { 3, 0 }));
    EXPECT_EQ (placeOf (middle.getPreviousNode()), (Place { 1, 0 }));
    EXPECT_FALSE (curve.getNodeAtPoser ({ 3, 0 })->getNextNode().has_value());
    EXPECT_FALSE (curve.getNodeAtPoser ({ 1, 0 })->getPreviousNode().has_value());

    curve.removeNode (middle);
    EXPECT_EQ (placesOf (curve), (std::vector<Place> { { 1, 0 }, { 3, 0 } }));

    // The node is already out of the curve here, and the next line passes one that was never in
    // it.
    curve.removeNode (middle);
    curve.removeNode (Node (juce::ValueTree (Node::NODE)));
    EXPECT_EQ (curve.getNumNodes(), 2) << "removing a node that is not there changes nothing";
}

// A node without properties reads as place 0,0 and type none, yet does not count as clear;
// clearing is marked by the value -1. A stored type number outside the table, such as 9, also
// reads as none.
TEST (NodeTest, ClearStateTypeAndPoser)
{
    Node node { juce::ValueTree (Node::NODE) };
    EXPECT_FALSE (node.isClear()) << "no value is not a cleared value";
    EXPECT_EQ (node.getPoser(), Poser (0, 0));
    EXPECT_FALSE (node.getPoser().isClear());
    EXPECT_EQ (node.getType(), Node::Type::none);

    node.clear();
    EXPECT_TRUE (node.isClear());
    EXPECT_EQ (node.getValue(), -1);

    node.setType (Node::Type::jump);
    EXPECT_EQ (static_cast<int> (node.tree[Node::nodeType]), 1);

    node.tree.setProperty (Node::nodeType, 9, nullptr);
    EXPECT_EQ (node.getType(), Node::Type::none);
}

// Checks the beginning and the end of the text and leaves the float value between them open. The
// type letter is J for the number 1 and R for 0.
TEST (NodeTest, DebugTexts)
{
    juce::ValueTree tree (Node::NODE);
    tree.setProperty (Node::barId, 3, nullptr);
    tree.setProperty (Node::pos, 64, nullptr);
    tree.setProperty (Node::val, 100, nullptr);
    tree.setProperty (Node::nodeType, 1, nullptr);
    tree.setProperty (Node::label, "hi", nullptr);
    tree.setProperty (WingNode::dist, 12, nullptr);

    const auto text = Node (tree).debug();
    EXPECT_TRUE (text.startsWith ("[barId: 3, pos:64, intVal:100, floatVal:")) << text;
    EXPECT_TRUE (text.endsWith (", type:J, label: hi]")) << text;

    tree.setProperty (Node::nodeType, 0, nullptr);
    EXPECT_TRUE (Node (tree).debug().contains ("type:R"));

    const WingNode wing (tree);
    // Calling through the base reference shows that debug is chosen by the object's real type: the
    // distance is put in front of the node's own text.
    const Node& asNode = wing;
    EXPECT_TRUE (asNode.debug().startsWith ("[dist: 12].[barId: 3")) << asNode.debug();
}

TEST (NodePoserTest, TextAndOrdering)
{
    EXPECT_EQ (NodePoser (4, 512, -1).toString(), "4,512,-1");
    EXPECT_EQ (NodePoser (4, 512, 64).toString(), "4,512,64");

    NodePoser cleared (4, 512, 64);
    cleared.clear();
    EXPECT_EQ (cleared.toString(), "");

    // Bar decides before position, so 3,900 is less than 4,0 although 900 is the larger position.
    const NodePoser a (3, 900, 0), b (4, 0, 0);
    EXPECT_TRUE (a < b);
    EXPECT_TRUE (b > a);
    EXPECT_FALSE (a > b);
    EXPECT_FALSE (NodePoser (3, 1, 5) < NodePoser (3, 1, 9)) << "the value does not order";

    // By raw place 4,512 would be greater than 3,900; the clear flag makes the comparison false.
    EXPECT_FALSE (cleared > a) << "a clear operand never compares greater";
    EXPECT_FALSE (a > cleared);
    EXPECT_FALSE (cleared < b);
}
} // namespace
} // namespace curve_test
} // namespace
} // namespace nox
