// Test support compiles in batches with files that include Xlib, whose KeyPress macro would
// break the key listener's declaration below.
#ifdef KeyPress
  #undef KeyPress
#endif

#include "support/TracksAreaRig.h"

#include "products/nox/model/ScoreMetaData.h"

namespace quill::test
{
TracksAreaRig::TracksAreaRig()
    : editorState (noxara.getScore().getOrCreateScoreMetaData().getOrCreateKeyEditorState()),
      camera (editorState.getOrCreateCameraState()),
      snap (editorState.getOrCreateSnapSettings()),
      area (noxara, nox::LaneContext (noxara.getScore(), camera, snap), styles)
{
}

TracksAreaRig::~TracksAreaRig() = default;

void TracksAreaRig::layOut (int viewHeight, int topInset)
{
    area.updateTrackLayout (topInset, offset, viewHeight, scrollBar, offset);
}

nox::TrackLane* TracksAreaRig::lane (int staffId)
{
    return area.getLanesArea().getTrackLane (noxara.getScore().getStaff (staffId));
}
} // namespace quill::test
