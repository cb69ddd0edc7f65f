/*
 * Keeps the mode and the key type as text in the tree, so getters parse and setters format; the
 * setters pass no undo manager, so their writes are not recorded for undo.
 */
#include "products/dvxm/DvxState.h"

namespace dvxm
{
DvxState::TransposingMode DvxState::getTransposingMode() const
{
    return tree[transposingMode].toString() == "Interval" ? TransposingMode::Interval : TransposingMode::Key;
}

void DvxState::setTransposingMode (TransposingMode mode)
{
    tree.setProperty (transposingMode, modeToString (mode), nullptr);
}

dvx::Key::Type DvxState::getKnobKeyType() const
{
    return dvx::Key::typeFromString (tree[dvx::IDs::knobKeyType].toString());
}

void DvxState::setKnobKeyType (dvx::Key::Type keyType)
{
    tree.setProperty (dvx::IDs::knobKeyType, dvx::Key::typeToString (keyType), nullptr);
}
} // namespace dvxm
