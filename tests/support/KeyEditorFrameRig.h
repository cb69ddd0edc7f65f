#pragma once

#include "products/nox/core/KeyEditorState.h"
#include "products/nox/core/NoxTempoState.h"
#include "products/nox/core/TrackStyleSvc.h"
#include "products/nox/editor/EditorViewportController.h"
#include "products/nox/editor/MainToolbar.h"
#include "products/nox/editor/RollMultiLaneSvc.h"
#include "products/nox/editor/TracksArea.h"
#include "products/nox/lanes/RollGridTool.h"
#include "products/nox/tempo/TempoTray.h"
#include "support/FakeNoxara.h"
#include "support/OffscreenWindow.h"

#include <memory>

namespace quill::test
{
// The key editor's working area put together from its real parts on the faked main tool, in a
// window that is on no display: the main toolbar, the tracks area with its rows, the viewport
// controller with the ruler, the play line and the hit points in front, and the tempo tray
// over the top rows, laid out as the editor lays them out. Fill the score first (loader or
// builder), then `build()`; change the camera through `controller`.
class KeyEditorFrameRig
{
public:
    KeyEditorFrameRig (int width, int height);
    ~KeyEditorFrameRig();

    // A dense score: `staves` staves of `bars` 4/4 bars, each bar a run of sixteenths in
    // four-note chords (64 notes a bar, pitches 60 to 73), a hit point every eight bars from
    // bar 4, the play line in bar 20.
    void fillDenseScore (int staves, int bars);

    // Writes the lane mode into every staff, builds the parts on the score as it is and lays
    // them out: the tray in its small size when shown.
    void build (bool velocityLanes, bool tempoTray);
    void layOut();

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

    std::unique_ptr<nox::MainToolbar> toolbar;
    std::unique_ptr<nox::viewport::EditorViewportController> controller;
    std::unique_ptr<nox::TracksArea> tracks;
    std::unique_ptr<nox::RollMultiLaneSvc> multiLane;
    std::unique_ptr<nox::roll::RollGridTool> rollTool;
    std::unique_ptr<nox::TempoTray> tray;
    juce::ScrollBar verticalScrollBar { true };
    int verticalOffset = 0;
};
} // namespace quill::test
