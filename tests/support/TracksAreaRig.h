#pragma once

#include "products/nox/model/KeyEditorState.h"
#include "products/nox/core/TrackStyleSvc.h"
#include "products/nox/editor/TrackLane.h"
#include "products/nox/editor/TracksArea.h"
#include "support/FakeNoxara.h"
#include "support/ScoreBuilder.h"

#include <juce_gui_basics/juce_gui_basics.h>

namespace quill::test
{
// A tracks area on the faked main tool, wired as the key editor body wires it: the lane
// context from the score's KEY_EDITOR_STATE (its camera and snap settings), real track styles,
// and the body's vertical scroll bar and stored offset. Build the score with `builder`, then
// size the area, sync and lay out.
//
//     TracksAreaRig rig;
//     rig.builder.bars (4, 4, 4).staff (1, "Violin");
//     rig.area.setSize (500, 1000);
//     rig.area.syncTracksFromScore();
//     rig.layOut (1000);
class TracksAreaRig
{
public:
    TracksAreaRig();
    ~TracksAreaRig();

    // As the body does: its stored offset in and back out, no tray.
    void layOut (int viewHeight, int topInset = 0);
    // The lane of the staff id; null when none shows it.
    nox::TrackLane* lane (int staffId);

    FakeNoxara noxara;
    ScoreBuilder builder { noxara.getScore() };
    nox::KeyEditorState editorState;
    nox::CameraState camera;
    nox::SnapSettings snap;
    nox::TrackStyleSvc styles;
    nox::TracksArea area;
    juce::ScrollBar scrollBar { true };
    int offset = 0;
};
} // namespace quill::test
