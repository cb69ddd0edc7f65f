#pragma once

#include "products/nox/model/Note.h"
#include "products/nox/model/Score.h"
#include "products/nox/model/Staff.h"

#include <vector>

namespace nox
{
// Reads and changes which notes are selected across all staves. The selection lives in each
// note's own `selected` flag, so the piano rolls repaint through their tree listeners.
class SelectionSvc
{
public:
    explicit SelectionSvc (Score& score);

    // Staff by staff in staff-list order, and within a staff in note order.
    std::vector<Note> getSelectedNotes() const;

    void clearAll();
    // Writes only the notes that are selected, so unselected notes see no change.
    void clearTrack (const Staff& staff);
    // Nothing for a handle without a tree.
    void setSelected (const Note& note, bool isSelected);
    void selectOnly (const Note& note);

private:
    Score& score;
};
} // namespace nox
