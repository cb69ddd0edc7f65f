/*
 * Fills a score through its model handles, without an undo manager wherever it sets properties
 * itself. The bar methods come together in appendBar, which gives out the next id and start tick
 * and moves both counters on, so the order of calls decides where a bar lies. Staff content is
 * addressed by staff id and bar id, and the staff is fetched or created on the way.
 */
#include "support/ScoreBuilder.h"

#include "products/nox/model/HitPointList.h"
#include "products/nox/model/Node.h"
#include "products/nox/model/WingNode.h"

#include <algorithm>

namespace quill::test
{
ScoreBuilder::ScoreBuilder (nox::Score& s)
    : score (s)
{
    // Continues after bars the score already has: one with id 5, start 4096 and length 1024 makes
    // the next id 6 and the next start 5120. A negative length counts as 0, so it can't pull the
    // start back.
    for (const auto& existing : score.getBarList())
    {
        const nox::Bar b (existing);
        nextId = std::max (nextId, b.getId() + 1);
        nextGlobalPos = std::max (nextGlobalPos, b.getGlobalPos() + std::max (b.getLength(), 0));
    }
}

ScoreBuilder& ScoreBuilder::bar (int numerator, int denominator)
{
    // A whole note is 1024 ticks, so 4/4 gives 1024 and both 3/4 and 6/8 give 768. The division is
    // in integers and drops a remainder.
    const auto length = numerator * 1024 / denominator;
    appendBar (length, std::make_pair (numerator, denominator), length);
    return *this;
}

ScoreBuilder& ScoreBuilder::bars (int count, int numerator, int denominator)
{
    for (int i = 0; i < count; ++i)
        bar (numerator, denominator);

    return *this;
}

ScoreBuilder& ScoreBuilder::barOfLength (int lengthTicks, std::optional<std::pair<int, int>> meter)
{
    // The meter is only stored; the given length alone decides where the next bar starts.
    appendBar (lengthTicks, meter, lengthTicks);
    return *this;
}

ScoreBuilder& ScoreBuilder::barWithoutLength (int numerator, int denominator)
{
    appendBar (std::nullopt, std::make_pair (numerator, denominator), numerator * 1024 / denominator);
    return *this;
}

nox::Bar ScoreBuilder::appendBar (std::optional<int> length, std::optional<std::pair<int, int>> meter, int advance)
{
    nox::Bar b (score.getOrCreateBar (nextId++));

    if (meter.has_value())
        b.setMeter (meter->first, meter->second);

    if (length.has_value())
        b.tree.setProperty (nox::Bar::length, *length, nullptr);

    // The start is written before the counter moves. After 4/4 and 3/4 the bars start at 0 and
    // 1024, and endTicks gives 1792.
    b.tree.setProperty (nox::Bar::globalPos, nextGlobalPos, nullptr);
    nextGlobalPos += advance;
    return b;
}

nox::Bar ScoreBuilder::lastBar() const
{
    auto list = score.getBarList();
    // With no bars the index is -1, for which getChild returns an invalid tree.
    return nox::Bar (list.getChild (list.getNumChildren() - 1));
}

nox::Staff ScoreBuilder::staff (int id, const juce::String& name, nox::StaffType::Value type)
{
    nox::Staff s (score.getOrCreateStaff (id));
    s.tree.setProperty (nox::Staff::name, name, nullptr);
    s.tree.setProperty (nox::Staff::staffType, nox::StaffType (type).toString(), nullptr);
    return s;
}

nox::StaffMetaData ScoreBuilder::metaData (int staffId)
{
    return nox::StaffMetaData (nox::Staff (score.getOrCreateStaff (staffId)).getOrCreateStaffMetaData());
}

nox::Note ScoreBuilder::note (int staffId, int barId, int pos, int pitch, int dur)
{
    return nox::Staff (score.getOrCreateStaff (staffId)).addNote (barId, pos, pitch, dur, nox::Note::Type::written);
}

nox::Note ScoreBuilder::phantomNote (int staffId, int barId, int pos, int pitch, int dur)
{
    return nox::Staff (score.getOrCreateStaff (staffId)).addNote (barId, pos, pitch, dur, nox::Note::Type::phantom);
}

nox::Curve ScoreBuilder::curve (int staffId, int controlNum, std::initializer_list<NodeSpec> nodes)
{
    auto c = nox::Staff (score.getOrCreateStaff (staffId)).getOrCreateCurve (controlNum);

    for (const auto& n : nodes)
        c.addNode (n.barId, n.pos, n.value, n.type);

    return c;
}

// Builds a node that belongs to no parent yet; leftWing and rightWing hand it to the staff. It
// carries its controller number and distance beside the usual node properties.
juce::ValueTree ScoreBuilder::wingNode (int controlNum, NodeSpec node, int dist) const
{
    juce::ValueTree tree (nox::Node::NODE);
    tree.setProperty (nox::Node::barId, node.barId, nullptr);
    tree.setProperty (nox::Node::pos, node.pos, nullptr);
    tree.setProperty (nox::Node::val, node.value, nullptr);
    // ValueTree copies share their data, so the type set through this temporary handle lands in
    // `tree`.
    nox::Node (tree).setType (node.type);
    tree.setProperty (nox::WingNode::dist, dist, nullptr);
    tree.setProperty (nox::WingNode::controlNum, controlNum, nullptr);
    return tree;
}

void ScoreBuilder::leftWing (int staffId, int controlNum, NodeSpec node, int dist)
{
    nox::Staff (score.getOrCreateStaff (staffId)).addLeftWingNode (controlNum, wingNode (controlNum, node, dist));
}

void ScoreBuilder::rightWing (int staffId, int controlNum, NodeSpec node, int dist)
{
    nox::Staff (score.getOrCreateStaff (staffId)).addRightWingNode (controlNum, wingNode (controlNum, node, dist));
}

nox::HitPoint ScoreBuilder::hitPoint (int id, int barId, int pos, const juce::String& label, int timeMillis)
{
    nox::HitPoint h { juce::ValueTree (nox::HitPoint::HITPOINT) };
    h.tree.setProperty (nox::HitPoint::id, id, nullptr);
    h.tree.setProperty (nox::HitPoint::barId, barId, nullptr);
    h.tree.setProperty (nox::HitPoint::pos, pos, nullptr);
    h.tree.setProperty (nox::HitPoint::label, label, nullptr);
    h.tree.setProperty (nox::HitPoint::timeMillis, timeMillis, nullptr);
    // Added once its properties are set, so the list is not handed a half-filled hit point.
    score.getOrCreateHitPointList().addHitPoint (h);
    return h;
}
} // namespace quill::test
