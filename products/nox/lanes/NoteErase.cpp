/*
 * Starts from empty text and joins the selected notes' records, so repeated calls do not pile up
 * and an empty selection leaves nothing.
 */
#include "products/nox/lanes/NoteErase.h"

#include "products/nox/core/actions/NoteRecord.h"
#include "products/nox/model/SelectionSvc.h"

namespace nox::actions
{
void NoteErase::rebuildFromSelection (const SelectionSvc& selection)
{
    dataStr.clear();

    for (const auto& note : selection.getSelectedNotes())
    {
        if (! dataStr.empty())
            dataStr += ';';

        appendNoteIdentityRecord (dataStr, note.tree);
    }
}
} // namespace nox::actions
