// Test support compiles in batches with files that include Xlib, whose KeyPress macro would
// break the key listener declarations below.
#ifdef KeyPress
  #undef KeyPress
#endif

#include "support/KeyEditorFrameRig.h"

#include "products/nox/editor/TrackLane.h"
#include "products/nox/editor/KeyEditorContext.h"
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

// The members are initialised in the order of their declaration, which matters here: the states
// come out of the fake tool, and the camera and snap settings out of the editor state.
KeyEditorFrameRig::KeyEditorFrameRig (int width, int height)
    : editorState (noxara.getScore().getOrCreateScoreMetaData().getOrCreateKeyEditorState()),
      camera (editorState.getOrCreateCameraState()),
      snap (editorState.getOrCreateSnapSettings()),
      tempoState (noxara.getNoxState().getOrCreateTempoState()),
      window (width, height)
{
}

// Takes the editor off the window and destroys it while the fake tool, the states and the styles
// it was built on are still alive.
KeyEditorFrameRig::~KeyEditorFrameRig()
{
    window.removeAllChildren();
    editor.reset();
}

void KeyEditorFrameRig::fillDenseScore (int staves, int bars)
{
    ScoreBuilder builder (noxara.getScore());
    builder.bars (bars, 4, 4);
    for (int id = 1; id <= staves; ++id)
        builder.staff (id, "Staff " + juce::String (id));
    // Sixteen steps of 64 fill a 4/4 bar of 1024, and each note lasts until the next step. In bar
    // 1, step 2, the shift is (1 + 2) % 5 = 3, so the chord is 63, 66, 69, 72.
    for (int id = 1; id <= staves; ++id)
        for (int bar = 1; bar <= bars; ++bar)
            for (int step = 0; step < 16; ++step)
                for (int voice = 0; voice < 4; ++voice)
                    builder.note (id, bar, step * 64, 60 + voice * 3 + (bar + step) % 5, 64);
    // With 20 bars this sets H1, H2 and H3 in bars 4, 12 and 20; with fewer than four bars it sets
    // none.
    for (int i = 0; 4 + i * 8 <= bars; ++i)
        builder.hitPoint (i + 1, 4 + i * 8, 0, "H" + juce::String (i + 1));
    // A score shorter than 20 bars gets the play line in its last bar, halfway through.
    noxara.transport.setPlayLinePoser (nox::Poser (std::min (20, bars), 512));
}

// The lane and tray settings go into the model before the editor is made, so it is built on them.
void KeyEditorFrameRig::build (bool velocityLanes, bool tempoTray)
{
    auto& score = noxara.getScore();
    for (const auto& staffTree : score.getStaffList())
        nox::Staff (staffTree).getOrCreateStaffMetaData().setProperty (
            nox::StaffMetaData::showLane, velocityLanes ? "Velocity" : "None", nullptr);
    tempoState.tree.setProperty (nox::NoxTempoState::show, tempoTray ? "showTempo" : "", nullptr);
    tempoState.tree.setProperty (nox::NoxTempoState::togglePosition, "T", nullptr);

    editor = std::make_unique<nox::KeyEditor> (nox::KeyEditorContext (score, styles), noxara.getTransport(), noxara);
    // These point into the editor and are valid only as long as it lives. They are null before
    // this, so countVisibleNotes() must follow build().
    controller = &editor->getViewportController();
    tracks = &editor->getTracksArea();
    tray = &editor->getTempoTray();
    editor->setBounds (window.getLocalBounds());
    window.addAndMakeVisible (*editor);
    editor->restoreUiState();
    editor->centerContentVertically();
    // The rolls take their centred place through their scroll bars' asynchronous updates.
    pumpMessagesFor (20);
    window.discardPending();
}

// Counts from the model and the layout, not from what was painted: the camera gives the range of
// ticks, the lanes say which staves are in view.
int KeyEditorFrameRig::countVisibleNotes()
{
    auto& score = noxara.getScore();
    const auto zoom = static_cast<float> (camera.tree.getProperty (nox::CameraState::zoomX, 0.15625f));
    const auto scroll = static_cast<float> (camera.tree.getProperty (nox::CameraState::scrollX, 0.0f));
    const auto firstTick = scroll;
    // The zoom is in pixels per tick, so the width divided by it gives ticks: 1000 pixels at
    // 0.15625 show 6400 ticks.
    const auto lastTick = scroll + static_cast<float> (controller->getWidth()) / zoom;
    const auto tracksArea = window.getLocalArea (tracks, tracks->getLocalBounds());
    // A visible tray covers the top of the tracks area, so the view starts below it.
    const auto top = tracksArea.getY() + (tray->isVisible() ? tray->getHeight() : 0);
    const juce::Rectangle<int> view (0, top, window.getWidth(), tracksArea.getBottom() - top);
    int count = 0;

    for (const auto& staffTree : score.getStaffList())
    {
        auto* lane = tracks->getLanesArea().getTrackLane (staffTree);
        // One visible strip of a lane is enough: its notes then count by their ticks alone,
        // whatever their pitch.
        if (lane == nullptr || ! lane->isVisible()
            || window.getLocalArea (lane, lane->getLocalBounds()).getIntersection (view).isEmpty())
            continue;

        for (const auto& noteTree : nox::Staff (staffTree).getNoteListSt())
        {
            const nox::Note note (noteTree);
            const auto start = static_cast<float> (score.poserToTicks (note.getBarId(), note.getPos()));
            // Both comparisons are strict. With the first tick at 1000, a note from 936 lasting 64
            // ends right there and is not counted.
            if (start < lastTick && start + static_cast<float> (note.getDur()) > firstTick)
                ++count;
        }
    }
    return count;
}
} // namespace quill::test
