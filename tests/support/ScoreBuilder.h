#pragma once

#include "products/nox/model/Bar.h"
#include "products/nox/model/Curve.h"
#include "products/nox/model/HitPoint.h"
#include "products/nox/model/Note.h"
#include "products/nox/model/Score.h"
#include "products/nox/model/Staff.h"
#include "products/nox/model/StaffMetaData.h"
#include "products/nox/model/StaffType.h"

#include <initializer_list>
#include <optional>

namespace quill::test
{
// Writes small scores through the model's handles, as a test reads best: bars appended one
// after another (ids from 1, each starting where the one before ends), staves with ids, notes,
// curves and hit points.
//
//     ScoreBuilder b (score);
//     b.bars (2, 4, 4).bar (3, 4).barWithoutLength (4, 4);
//     auto violin = b.staff (1, "Violin");
//     b.note (1, 1, 0, 60, 256);
class ScoreBuilder
{
public:
    explicit ScoreBuilder (nox::Score& score);

    // Appends a bar of the meter, its length the meter's (numerator × 1024 ÷ denominator).
    ScoreBuilder& bar (int numerator, int denominator);
    ScoreBuilder& bars (int count, int numerator, int denominator);
    // A bar whose length differs from its meter's, or a bar without a meter (no meter given).
    ScoreBuilder& barOfLength (int lengthTicks, std::optional<std::pair<int, int>> meter = std::nullopt);
    // A bar without a `length` property; the next bar still starts a meter's length later.
    ScoreBuilder& barWithoutLength (int numerator, int denominator);
    // The last bar appended.
    nox::Bar lastBar() const;
    // Ticks from the start of the score to the end of the last bar appended.
    int endTicks() const { return nextGlobalPos; }

    // A staff with its id, name and type, at the end of the staff list.
    nox::Staff staff (int id, const juce::String& name, nox::StaffType::Value type = nox::StaffType::midi);
    nox::StaffMetaData metaData (int staffId);

    nox::Note note (int staffId, int barId, int pos, int pitch, int dur);
    nox::Note phantomNote (int staffId, int barId, int pos, int pitch, int dur);

    struct NodeSpec
    {
        int barId, pos, value;
        nox::Node::Type type = nox::Node::Type::ramp;
    };
    nox::Curve curve (int staffId, int controlNum, std::initializer_list<NodeSpec> nodes);
    // The nearest nodes outside the loaded part, `dist` ticks from its edge.
    void leftWing (int staffId, int controlNum, NodeSpec node, int dist);
    void rightWing (int staffId, int controlNum, NodeSpec node, int dist);

    nox::HitPoint hitPoint (int id, int barId, int pos, const juce::String& label, int timeMillis = 0);

private:
    nox::Bar appendBar (std::optional<int> length, std::optional<std::pair<int, int>> meter, int advance);
    juce::ValueTree wingNode (int controlNum, NodeSpec node, int dist) const;

    nox::Score& score;
    int nextId = 1;
    int nextGlobalPos = 0;
};
} // namespace quill::test
