/*
 * Collects the score's staff ids and the tempo-curve choice into one argument, which Redo inherits
 * unchanged. A score without a staff list gives an empty array.
 */
#include "products/nox/core/actions/Undo.h"

#include "products/nox/core/actions/StaffDataStrs.h"

namespace nox::actions
{
void Undo::buildAndSetArg (const Score& score, bool includeTempoCurve)
{
    juce::Array<juce::var> staffNums;
    for (const auto id : listStaffIds (score))
        staffNums.add (id);

    auto* object = new juce::DynamicObject();
    object->setProperty ("refreshStaffNumList", staffNums);
    object->setProperty ("includeTempoCurve", includeTempoCurve);
    setArg (juce::var (object));
}
} // namespace nox::actions
