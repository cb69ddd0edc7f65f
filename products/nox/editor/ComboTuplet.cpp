/*
 * Fills the list from one static table, so ids and names cannot drift apart; a default-built
 * tuplet's text serves as the off value.
 */
#include "products/nox/editor/ComboTuplet.h"

namespace nox
{
ComboTuplet::ComboTuplet()
{
    for (const auto& tuplet : getTuplets())
        addItem (tuplet.toString(), tuplet.toDisplayName());

    setOffValueId (QuantizeValue::Tuplet().toString());
}

const std::vector<QuantizeValue::Tuplet>& ComboTuplet::getTuplets()
{
    static const std::vector<QuantizeValue::Tuplet> tuplets {
        { 1, 1 }, { 3, 2 }, { 5, 4 }, { 6, 4 }, { 7, 4 }, { 9, 8 },
    };
    return tuplets;
}
} // namespace nox
