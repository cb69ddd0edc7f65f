/*
 * Works out which staves belong to each part from the model's staff list, afresh for each
 * iteration, and hands them to scripts as staff objects.
 */
#include "standin/score/SimulatedDynamicPart.h"

#include "standin/score/SimulatedStaff.h"

namespace standin
{
SimulatedDynamicPart::SimulatedDynamicPart (std::shared_ptr<ScoreModel> m, int i) : model (std::move (m)), index (i)
{
}

std::vector<std::vector<int>> SimulatedDynamicPart::staffNumbersOfParts (const ScoreModel& model)
{
    std::vector<std::vector<int>> parts (1);
    for (const auto& staff : model.staves)
    {
        parts.front().push_back (staff.number);
        // The size test opens a part for the first staff even if it is marked as sharing. Staves
        // 1, 2 (sharing) and 3 give {1, 2, 3}, {1, 2} and {3}.
        if (! staff.sharesInstrumentAbove || parts.size() == 1)
            parts.emplace_back();
        parts.back().push_back (staff.number);
    }
    return parts;
}

bool SimulatedDynamicPart::getProperty (CallContext&, const juce::String& name, ScriptValue& result)
{
    if (name == "IsScoreSubset")
        result = ScriptValue::boolean (false);
    else
        return false;
    return true;
}

std::vector<ScriptValue> SimulatedDynamicPart::getIterationValues (CallContext&, const juce::String& type)
{
    std::vector<ScriptValue> values;
    const auto parts = staffNumbersOfParts (*model);
    // An index past the last part gives an empty walk.
    if ((type.isEmpty() || type == "Stave" || type == "Staff") && index < (int) parts.size())
        for (auto number : parts[(size_t) index])
            values.push_back (ScriptValue::object (std::make_shared<SimulatedStaff> (model, number)));
    return values;
}
} // namespace standin
