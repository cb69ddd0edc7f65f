#pragma once

#include "engine/ui/Combo.h"
#include "products/nox/model/QuantizeValue.h"

#include <vector>

namespace nox
{
// The snap grid's tuplet drop-down: no tuplet and five common tuplets. An item's id is the
// tuplet's text form ("3:2"), its text the tuplet's name ("Triplet").
class ComboTuplet : public ui::Combo
{
public:
    ComboTuplet();

    // The tuplets offered, in the order the list shows them; built once.
    static const std::vector<QuantizeValue::Tuplet>& getTuplets();
};
} // namespace nox
