#pragma once

#include "products/nox/model/KeyEditorState.h"
#include "products/nox/core/NoxTempoState.h"
#include "products/nox/core/TrackStyleSvc.h"
#include "products/nox/editor/EditorViewportController.h"
#include "products/nox/editor/KeyEditor.h"
#include "products/nox/editor/TracksArea.h"
#include "products/nox/tempo/TempoTray.h"
#include "support/FakeNoxara.h"
#include "support/OffscreenWindow.h"

#include <memory>

namespace quill::test
{
// The key editor's working area (the real body) on the faked main tool, filling a window that
// is on no display: toolbar, ruler, tracks, tempo tray, play line and hit points. Fill the
// score first (loader or builder), then `build()`; change the camera through `controller` or
// the body.
class KeyEditorFrameRig
{
public:
    KeyEditorFrameRig (int width, int height);
    ~KeyEditorFrameRig();

    // A dense score: `staves` staves of `bars` 4/4 bars, each bar a run of sixteenths in
    // four-note chords (64 notes a bar, pitches 60 to 73), a hit point every eight bars from
    // bar 4, the play line in bar 20.
    void fillDenseScore (int staves, int bars);

    // Writes the lane mode into every staff and the tray's switch (small size), builds the body
    // on the score as it is and adjusts it as the main tool does after a retrieval.
    void build (bool velocityLanes, bool tempoTray);

    // Notes whose tick range meets the ticks in view, on staves whose lane shows in the window
    // below the tray.
    int countVisibleNotes();

    FakeNoxara noxara;
    nox::KeyEditorState editorState;
    nox::CameraState camera;
    nox::SnapSettings snap;
    nox::NoxTempoState tempoState;
    nox::TrackStyleSvc styles;
    OffscreenWindow window;

    std::unique_ptr<nox::KeyEditor> editor;
    // The body's parts, set by `build()`.
    nox::viewport::EditorViewportController* controller = nullptr;
    nox::TracksArea* tracks = nullptr;
    nox::TempoTray* tray = nullptr;
};
} // namespace quill::test
