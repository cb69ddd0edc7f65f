#pragma once

#include "products/nox/model/KeyEditorState.h"
#include "products/nox/editor/lanekit/LaneContext.h"

namespace nox
{
class TrackStyleSvc;

// What a key editor window is built on: the score, the key editor's state kept in the score's
// metadata, a lane context on that state's camera and snap settings, and the track styles.
// The main tool keeps one and hands each new window a copy; copies share the trees, so zoom,
// scroll and snapping belong to the score and survive the window.
class KeyEditorContext
{
public:
    // Creates the metadata, the key editor state (with its defaults), its camera and its snap
    // settings when they are missing.
    KeyEditorContext (Score score, TrackStyleSvc& trackStyles);

    Score score;
    KeyEditorState keyEditorState;
    LaneContext laneContext;
    TrackStyleSvc& trackStyles;
};
} // namespace nox
