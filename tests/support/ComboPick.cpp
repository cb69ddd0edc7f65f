/*
 * Opens a combo's list and calls the mouse handlers of the first row whose item has the wanted id.
 * A combo that shows no menu counts as not found.
 */
#include "support/ComboPick.h"

#include "support/Pixels.h"

namespace quill::test
{
bool pickInList (ui::Combo& combo, const juce::String& id)
{
    combo.showPopUpMenu();
    auto* menu = combo.getPopUpMenu();
    for (int i = 0; menu != nullptr && i < menu->getNumRows(); ++i)
        if (menu->getRow (i).getItem().id == id)
        {
            auto& row = menu->getRow (i);
            row.mouseDown (makeMouseEvent (row, { 5, 5 }));
            row.mouseUp (makeMouseEvent (row, { 5, 5 }));
            // Leaves at once, so neither row nor menu is used after the pick.
            return true;
        }
    return false;
}
} // namespace quill::test
