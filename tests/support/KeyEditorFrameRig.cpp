// Test support compiles in batches with files that include Xlib, whose KeyPress macro would
// break the key listener declarations below.
#ifdef KeyPress
  #undef KeyPress
#endif

#include "support/KeyEditorFrameRig.h"

#include "products/nox/editor/TrackLane.h"
#include "products/nox/editor/TrackLanesArea.h"
#include "products/nox/model/Note.h"
#include "products/nox/model/ScoreMetaData.h"
#include "products/nox/model/Staff.h"
#include "products/nox/model/StaffMetaData.h"
#include "support/ScoreBuilder.h"
#include "support/TestEnvironment.h"

#include <algorithm>

namespace quill::test
{
namespace
{
// The editor's fixed geometry: toolbar strip, ruler, scroll bars and the tray's small size.
constexpr int frameRigToolbarHeight = 30;
constexpr int frameRigTracksTop = 70;
constexpr int frameRigSideBar = 20;
constexpr int frameRigSmallTray = 200;
} // namespace

KeyEditorFrameRig::KeyEditorFrameRig (int width, int height)
    : editorState (noxara.getScore().getOrCreateScoreMetaData().getOrCreateKeyEditorState()),
      camera (editorState.getOrCreateCameraState()),
      snap (editorState.getOrCreateSnapSettings()),
      tempoState (noxara.getNoxState().getOrCreateTempoState()),
      window (width, height)
{
}

KeyEditorFrameRig::~KeyEditorFrameRig()
{
    // The parts go in the reverse order of their making, as in the editor.
    window.removeAllChildren();
    tray.reset();
    rollTool.reset();
    multiLane.reset();
    tracks.reset();
    controller.reset();
    toolbar.reset();
}

void KeyEditorFrameRig::fillDenseScore (int staves, int bars)
{
    ScoreBuilder builder (noxara.getScore());
    builder.bars (bars, 4, 4);
    for (int id = 1; id <= staves; ++id)
        builder.staff (id, "Staff " + juce::String (id));
    for (int id = 1; id <= staves; ++id)
        for (int bar = 1; bar <= bars; ++bar)
            for (int step = 0; step < 16; ++step)
                for (int voice = 0; voice < 4; ++voice)
                    builder.note (id, bar, step * 64, 60 + voice * 3 + (bar + step) % 5, 64);
    for (int i = 0; 4 + i * 8 <= bars; ++i)
        builder.hitPoint (i + 1, 4 + i * 8, 0, "H" + juce::String (i + 1));
    noxara.transport.setPlayLinePoser (nox::Poser (std::min (20, bars), 512));
}

void KeyEditorFrameRig::build (bool velocityLanes, bool tempoTray)
{
    auto& score = noxara.getScore();
    for (const auto& staffTree : score.getStaffList())
        nox::Staff (staffTree).getOrCreateStaffMetaData().setProperty (
            nox::StaffMetaData::showLane, velocityLanes ? "Velocity" : "None", nullptr);
    tempoState.tree.setProperty (nox::NoxTempoState::show, tempoTray ? "showTempo" : "", nullptr);
    tempoState.tree.setProperty (nox::NoxTempoState::togglePosition, "T", nullptr);

    const nox::LaneContext context (score, camera, snap);
    controller = std::make_unique<nox::viewport::EditorViewportController> (noxara.getTransport(), context, noxara);
    tracks = std::make_unique<nox::TracksArea> (noxara, context, styles);
    tracks->onLayoutNeeded = [this] { layOut(); };
    multiLane = std::make_unique<nox::RollMultiLaneSvc> (tracks->getLanesArea(), noxara);
    rollTool = std::make_unique<nox::roll::RollGridTool> (*multiLane, controller->getRuler(), editorState, noxara);
    tracks->getLanesArea().setRollGridTool (rollTool.get());
    tray = std::make_unique<nox::TempoTray> (score.getOrCreateTempoCurve(), context, noxara, tempoState);
    toolbar = std::make_unique<nox::MainToolbar> (editorState, noxara.getTransport(), noxara);

    window.addAndMakeVisible (*toolbar);
    window.addAndMakeVisible (*controller);
    controller->setAlwaysOnTop (true);
    controller->setInterceptsMouseClicks (false, true);
    controller->onViewportChanged = [this]
    {
        tracks->repaint();
        tray->repaint();
    };
    window.addAndMakeVisible (*tracks);
    window.addAndMakeVisible (verticalScrollBar);
    window.addChildComponent (*tray);
    tray->setVisible (tempoTray);

    tracks->syncTracksFromScore();
    layOut();
    tracks->centerAllRollPortsVertically();
    controller->updateHScrollBarLimits();
    // The rolls take their centred place through their scroll bars' asynchronous updates.
    pumpMessagesFor (20);
    window.discardPending();
}

void KeyEditorFrameRig::layOut()
{
    const auto w = window.getWidth(), h = window.getHeight();
    toolbar->setBounds (100, 0, w, frameRigToolbarHeight);
    controller->setBounds (100, frameRigToolbarHeight, w - 120, h - frameRigToolbarHeight);
    if (tray->isVisible())
        tray->setBounds (0, frameRigTracksTop, w - frameRigSideBar, frameRigSmallTray);
    tracks->setBounds (0, frameRigTracksTop, w - frameRigSideBar, h - 90);
    verticalScrollBar.setBounds (w - frameRigSideBar, frameRigTracksTop, frameRigSideBar, h - 90);
    const auto top = tray->isVisible() ? tray->getHeight() : 0;
    tracks->updateTrackLayout (top, verticalOffset, tracks->getLanesArea().getHeight(), verticalScrollBar, verticalOffset);
    tracks->resized();
}

int KeyEditorFrameRig::countVisibleNotes()
{
    auto& score = noxara.getScore();
    const auto zoom = static_cast<float> (camera.tree.getProperty (nox::CameraState::zoomX, 0.15625f));
    const auto scroll = static_cast<float> (camera.tree.getProperty (nox::CameraState::scrollX, 0.0f));
    const auto firstTick = scroll;
    const auto lastTick = scroll + static_cast<float> (controller->getWidth()) / zoom;
    const auto top = tracks->getY() + (tray->isVisible() ? tray->getHeight() : 0);
    const juce::Rectangle<int> view (0, top, window.getWidth(), tracks->getBottom() - top);
    int count = 0;

    for (const auto& staffTree : score.getStaffList())
    {
        auto* lane = tracks->getLanesArea().getTrackLane (staffTree);
        if (lane == nullptr || ! lane->isVisible()
            || window.getLocalArea (lane, lane->getLocalBounds()).getIntersection (view).isEmpty())
            continue;

        for (const auto& noteTree : nox::Staff (staffTree).getNoteListSt())
        {
            const nox::Note note (noteTree);
            const auto start = static_cast<float> (score.poserToTicks (note.getBarId(), note.getPos()));
            if (start < lastTick && start + static_cast<float> (note.getDur()) > firstTick)
                ++count;
        }
    }
    return count;
}
} // namespace quill::test
