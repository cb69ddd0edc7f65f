/*
 * Wraps the key editor's settings tree and makes sure a valid one holds usable values from
 * construction on. Snapping and the camera live in child trees that are created when first asked
 * for. Filling the defaults already creates the snap child, while the camera child waits for its
 * getter.
 */
#include "products/nox/model/KeyEditorState.h"

#include "products/nox/model/KeyEditorActiveTool.h"
#include "products/nox/model/QuantizeValue.h"
#include "products/nox/model/SnapSettings.h"

namespace nox
{
const juce::Identifier KeyEditorState::KEY_EDITOR_STATE ("KEY_EDITOR_STATE");
const juce::Identifier KeyEditorState::openNearMouse ("openNearMouse");
const juce::Identifier KeyEditorState::activeTool ("activeTool");
const juce::Identifier KeyEditorState::windowState ("windowState");
const juce::Identifier KeyEditorState::globalVerticalZoom ("globalVerticalZoom");

KeyEditorState::KeyEditorState (juce::ValueTree t)
    : tree (std::move (t))
{
    ensureDefaults();
}

void KeyEditorState::ensureDefaults()
{
    // An invalid tree can hold no properties or children, so there is nothing to fill.
    if (! tree.isValid())
        return;

    // Tests for presence, not for the value: a stored false is the user's choice and must survive
    // the next construction.
    if (! tree.hasProperty (openNearMouse))
        tree.setProperty (openNearMouse, true, nullptr);

    if (! tree.hasProperty (activeTool))
        tree.setProperty (activeTool, KeyEditorActiveTool (KeyEditorActiveTool::pointer).toString(), nullptr);

    auto snap = getOrCreateSnapSettings();

    if (! snap.hasProperty (SnapSettings::enabled))
        snap.setProperty (SnapSettings::enabled, false, nullptr);

    if (! snap.hasProperty (SnapSettings::quantizeValue))
        snap.setProperty (SnapSettings::quantizeValue, QuantizeValue (16, {}).toString(), nullptr);
}

juce::ValueTree KeyEditorState::getOrCreateSnapSettings()
{
    return tree.getOrCreateChildWithName (SnapSettings::SNAP_SETTINGS, nullptr);
}

CameraState KeyEditorState::getOrCreateCameraState()
{
    return CameraState (tree.getOrCreateChildWithName (CameraState::CAMERA_STATE, nullptr));
}

float KeyEditorState::getGlobalVerticalZoom() const
{
    const auto zoom = static_cast<float> (static_cast<double> (tree[globalVerticalZoom]));
    // A missing zoom reads as 0, which would flatten the view, so 0 stands for no zoom set.
    return zoom == 0.0f ? 1.0f : zoom;
}
} // namespace nox
