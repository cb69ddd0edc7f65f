#pragma once

#include "products/nox/model/KeyEditorState.h"
#include "products/nox/core/TrackStyleSvc.h"
#include "products/nox/lanes/PianoRollLane.h"
#include "products/nox/lanes/RollGrid.h"
#include "products/nox/lanes/RollNote.h"
#include "products/nox/lanes/RollPort.h"
#include "support/FakeNoxara.h"
#include "support/ScoreBuilder.h"

#include <memory>

namespace quill::test
{
// One staff's piano roll on a score of 4/4 bars, wired as the key editor wires it: the lane
// context from the score's KEY_EDITOR_STATE (its camera and snap settings), the main tool
// faked, real track styles. The roll is built by `open`, so a test can fill the score first;
// notes added later reach the roll through its tree listeners.
//
//     PianoRollRig rig;
//     auto note = rig.phantom (1, 640, 60, 256);
//     rig.open (400, 200);   // a grid 400 × 200 beside a 20-px scroll bar
class PianoRollRig
{
public:
    static constexpr int staffId = 1;

    explicit PianoRollRig (int bars = 4);
    ~PianoRollRig();

    // Builds the roll with the tool (may be null) and gives its grid the size.
    nox::PianoRollLane& open (int gridWidth, int gridHeight, nox::Tool* tool = nullptr);
    // The grid's size; the lane is 20 px wider for the scroll bar.
    void setGridSize (int gridWidth, int gridHeight);

    nox::Note written (int barId, int pos, int pitch, int dur);
    nox::Note phantom (int barId, int pos, int pitch, int dur);

    nox::roll::RollPort& port() { return lane->getRollPort(); }
    nox::roll::RollGrid& grid() { return port().getGrid(); }
    // The roll note that shows the note; null when none does.
    nox::roll::RollNote* rollNoteOf (const nox::Note& note);

    void setVerticalZoom (double zoom);

    FakeNoxara noxara;
    ScoreBuilder builder { noxara.getScore() };
    nox::Staff staff;
    nox::KeyEditorState editorState;
    nox::CameraState camera;
    nox::SnapSettings snap;
    nox::TrackStyleSvc trackStyles;
    std::unique_ptr<nox::PianoRollLane> lane;
};
} // namespace quill::test
