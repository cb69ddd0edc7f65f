/*
 * Turns a score's key editor state into JSON text and copies such JSON back into the score's tree.
 * encode works from the inside out: the camera and snap objects go into the editor object, which
 * goes beside the version in the outer object. load turns its value into an object and hands it to
 * loadFromObject, which checks the version and the editor object before it touches the score. Tool
 * and quantize names pass through their model types in both directions.
 */
#include "products/nox/codecs/ScoreMetaDataCodec.h"

#include "products/nox/codecs/MetaDataValues.h"
#include "products/nox/model/KeyEditorState.h"
#include "products/nox/model/KeyEditorActiveTool.h"
#include "products/nox/model/QuantizeValue.h"
#include "products/nox/model/SnapSettings.h"

namespace nox::score::io
{
namespace
{
const juce::Identifier schemaVersionKey ("schemaVersion");
const juce::Identifier keyEditorKey ("keyEditor");
const juce::Identifier openNearMouseKey ("openNearMouse");
const juce::Identifier windowStateKey ("windowState");
const juce::Identifier globalVerticalZoomKey ("globalVerticalZoom");
const juce::Identifier activeToolKey ("activeTool");
const juce::Identifier cameraKey ("camera");
const juce::Identifier zoomXKey ("zoomX");
const juce::Identifier scrollXKey ("scrollX");
const juce::Identifier snapKey ("snap");
const juce::Identifier enabledKey ("enabled");
const juce::Identifier quantizeValueKey ("quantizeValue");

// encode writes this number, while loadFromObject only asks for some non-null version, so an
// object with version 2 goes through the same reading code.
constexpr int schemaVersion = 1;

// A missing key and a key whose JSON value is null both count as absent, because JUCE parses null
// to a void var.
bool isNotNull (const juce::DynamicObject& object, const juce::Identifier& key)
{
    return object.hasProperty (key) && ! object.getProperty (key).isVoid();
}

// Numbers are always written as doubles, so that a value read back and written again keeps
// its text.
double numberOr (const juce::ValueTree& tree, const juce::Identifier& key, double fallback)
{
    return tree.hasProperty (key) ? static_cast<double> (tree[key]) : fallback;
}
} // namespace

juce::String ScoreMetaDataCodec::encode (Score score)
{
    // These calls create the nodes they don't find, so encoding can add to the tree it reads from.
    auto editorState = score.getOrCreateScoreMetaData().getOrCreateKeyEditorState();
    const auto camera = editorState.getOrCreateCameraState().tree;
    const auto snap = editorState.getOrCreateSnapSettings();
    const auto& editor = editorState.tree;

    auto cameraObject = std::make_unique<juce::DynamicObject>();
    cameraObject->setProperty (zoomXKey, numberOr (camera, CameraState::zoomX, CameraState::defaultZoomX));
    cameraObject->setProperty (scrollXKey, numberOr (camera, CameraState::scrollX, 0.0));

    auto snapObject = std::make_unique<juce::DynamicObject>();
    // An unset property counts as true here, so snapping is written as enabled until the tree says
    // otherwise.
    snapObject->setProperty (enabledKey, static_cast<bool> (snap.getProperty (SnapSettings::enabled, true)));
    // An unset value reaches fromString as empty text, and what is written is the text
    // QuantizeValue gives back, not the raw property.
    snapObject->setProperty (quantizeValueKey, QuantizeValue::fromString (snap[SnapSettings::quantizeValue].toString()).toString());

    auto editorObject = std::make_unique<juce::DynamicObject>();
    editorObject->setProperty (openNearMouseKey, static_cast<bool> (editor.getProperty (KeyEditorState::openNearMouse, true)));
    editorObject->setProperty (windowStateKey, editor[KeyEditorState::windowState].toString());
    editorObject->setProperty (globalVerticalZoomKey, numberOr (editor, KeyEditorState::globalVerticalZoom, 1.0));
    editorObject->setProperty (activeToolKey, KeyEditorActiveTool::fromString (editor[KeyEditorState::activeTool].toString()).toString());
    // release() passes the object to the reference-counted var and leaves cameraObject null, so
    // its members have to be set before this line. The same holds for the snap and editor objects
    // below.
    editorObject->setProperty (cameraKey, juce::var (cameraObject.release()));
    editorObject->setProperty (snapKey, juce::var (snapObject.release()));

    auto object = std::make_unique<juce::DynamicObject>();
    // DynamicObject keeps its members in the order they were set, so the order of these calls
    // decides the order in the text.
    object->setProperty (schemaVersionKey, schemaVersion);
    object->setProperty (keyEditorKey, juce::var (editorObject.release()));
    return MetaDataValues::toJson (juce::var (object.release()));
}

bool ScoreMetaDataCodec::load (const juce::var& value, Score& score)
{
    // holder stays in scope until loadFromObject returns, so an object that toObject keeps there
    // outlives the use of the raw pointer.
    juce::var holder;
    auto* object = MetaDataValues::toObject (value, holder);
    return object != nullptr && loadFromObject (*object, score);
}

bool ScoreMetaDataCodec::loadFromObject (juce::DynamicObject& object, Score& score)
{
    if (! isNotNull (object, schemaVersionKey))
        return false;

    // A missing key, text or a number gives a null pointer here. Both early returns come before
    // the getOrCreate calls, which is what leaves a rejected score unchanged.
    auto* editorObject = object.getProperty (keyEditorKey).getDynamicObject();

    if (editorObject == nullptr)
        return false;

    auto editorState = score.getOrCreateScoreMetaData().getOrCreateKeyEditorState();
    auto& editor = editorState.tree;

    // The nullptr undo manager, here and in the writes below, keeps loading out of the undo
    // history.
    if (isNotNull (*editorObject, openNearMouseKey))
        editor.setProperty (KeyEditorState::openNearMouse, MetaDataValues::readBool (editorObject->getProperty (openNearMouseKey)), nullptr);

    // Only the key's presence is tested here, so a JSON null is stored as empty text, whereas a
    // null number or boolean leaves the old value.
    if (editorObject->hasProperty (windowStateKey))
        editor.setProperty (KeyEditorState::windowState, editorObject->getProperty (windowStateKey).toString(), nullptr);

    if (isNotNull (*editorObject, globalVerticalZoomKey))
        editor.setProperty (KeyEditorState::globalVerticalZoom, MetaDataValues::readNumber (editorObject->getProperty (globalVerticalZoomKey)), nullptr);

    if (editorObject->hasProperty (activeToolKey))
        editor.setProperty (KeyEditorState::activeTool,
                            KeyEditorActiveTool::fromString (editorObject->getProperty (activeToolKey).toString()).toString(), nullptr);

    // Camera and snap are optional, and each member inside them is too: a camera of {"zoomX": 2}
    // sets the zoom and leaves scrollX as it was.
    if (auto* cameraObject = editorObject->getProperty (cameraKey).getDynamicObject())
    {
        auto camera = editorState.getOrCreateCameraState().tree;

        if (isNotNull (*cameraObject, zoomXKey))
            camera.setProperty (CameraState::zoomX, MetaDataValues::readNumber (cameraObject->getProperty (zoomXKey)), nullptr);

        if (isNotNull (*cameraObject, scrollXKey))
            camera.setProperty (CameraState::scrollX, MetaDataValues::readNumber (cameraObject->getProperty (scrollXKey)), nullptr);
    }

    if (auto* snapObject = editorObject->getProperty (snapKey).getDynamicObject())
    {
        auto snap = editorState.getOrCreateSnapSettings();

        if (isNotNull (*snapObject, enabledKey))
            snap.setProperty (SnapSettings::enabled, MetaDataValues::readBool (snapObject->getProperty (enabledKey)), nullptr);

        if (snapObject->hasProperty (quantizeValueKey))
            snap.setProperty (SnapSettings::quantizeValue,
                              QuantizeValue::fromString (snapObject->getProperty (quantizeValueKey).toString()).toString(), nullptr);
    }

    return true;
}
} // namespace nox::score::io
