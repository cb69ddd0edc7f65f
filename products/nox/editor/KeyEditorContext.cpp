/*
 * Derives what a key editor window works on from the score.
 */
#include "products/nox/editor/KeyEditorContext.h"

namespace nox
{
namespace
{
KeyEditorState keyEditorStateOf (Score& score)
{
    return score.getOrCreateScoreMetaData().getOrCreateKeyEditorState();
}
} // namespace

// Each of the first three members is built from those before it, so their declaration order
// matters.
KeyEditorContext::KeyEditorContext (Score s, TrackStyleSvc& styles)
    : score (std::move (s)),
      keyEditorState (keyEditorStateOf (score)),
      laneContext (score, keyEditorState.getOrCreateCameraState(), SnapSettings (keyEditorState.getOrCreateSnapSettings())),
      trackStyles (styles)
{
}
} // namespace nox
