/*
 * Assembles a piano roll around a faked main tool and a score made by the builder. The constructor
 * prepares the staff and editor settings, but the lane exists only after open, which the sizing
 * and roll note lookups depend on.
 */
#include "support/PianoRollRig.h"

namespace quill::test
{
// The staff is added after the bars in one builder chain, and the camera and snap settings come
// from the editor state initialised before them.
PianoRollRig::PianoRollRig (int bars)
    : staff (builder.bars (bars, 4, 4).staff (staffId, "Violin")),
      editorState (noxara.getScore().getOrCreateScoreMetaData().getOrCreateKeyEditorState()),
      camera (editorState.getOrCreateCameraState()),
      snap (editorState.getOrCreateSnapSettings())
{
}

PianoRollRig::~PianoRollRig() = default;

nox::PianoRollLane& PianoRollRig::open (int gridWidth, int gridHeight, nox::Tool* tool)
{
    lane = std::make_unique<nox::PianoRollLane> (staff, noxara, nox::LaneContext (noxara.getScore(), camera, snap), tool,
                                                 trackStyles);
    setGridSize (gridWidth, gridHeight);
    return *lane;
}

void PianoRollRig::setGridSize (int gridWidth, int gridHeight)
{
    lane->setSize (gridWidth + nox::roll::RollPort::scrollBarWidth, gridHeight);
}

nox::Note PianoRollRig::written (int barId, int pos, int pitch, int dur)
{
    return builder.note (staffId, barId, pos, pitch, dur);
}

nox::Note PianoRollRig::phantom (int barId, int pos, int pitch, int dur)
{
    return builder.phantomNote (staffId, barId, pos, pitch, dur);
}

nox::roll::RollNote* PianoRollRig::rollNoteOf (const nox::Note& note)
{
    // Notes are matched by their tree, not by pitch or position, so two notes with equal values
    // stay distinct.
    for (auto& rollNote : grid().getRollNotes())
        if (rollNote->getNote().tree == note.tree)
            return rollNote.get();

    return nullptr;
}

void PianoRollRig::setVerticalZoom (double zoom)
{
    // The null argument means no undo manager, so the zoom change is not undoable.
    editorState.tree.setProperty (nox::KeyEditorState::globalVerticalZoom, zoom, nullptr);
}
} // namespace quill::test
