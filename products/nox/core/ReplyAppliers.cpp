/*
 * Applies replies about hit points and the mark curve to the score, then asks for a fresh play
 * line position. A reply may arrive as JSON text or as an already parsed value; text that does not
 * parse and values of another shape are ignored. For a restored mark the curve is loaded before
 * the hit points, and a curve that fails to load ends the work there.
 */
#include "products/nox/core/ReplyAppliers.h"

#include "engine/utils/JsonText.h"
#include "products/nox/codecs/ScoreLoader.h"
#include "products/nox/codecs/TempoCurveLoader.h"
#include "products/nox/core/INoxara.h"

namespace nox::actions
{
namespace
{
const juce::Identifier hitPointListKey ("hitPointList");
const juce::Identifier markCurveKey ("markCurve");

// A text reply is parsed; false when it does not parse.
bool parseIfText (juce::var& reply)
{
    if (! reply.isString())
        return true;

    juce::var parsed;
    if (JsonText::parse (reply.toString(), parsed).failed())
        return false;

    reply = parsed;
    return true;
}

void applyHitPointList (const juce::var& hitPointList, INoxara& noxara)
{
    // The loader takes a root object, so the bare list is wrapped again; the var made below takes
    // over the reference-counted object.
    auto* root = new juce::DynamicObject();
    root->setProperty (hitPointListKey, hitPointList);

    score::io::ScoreLoader loader (noxara.getScore(), noxara.getTransport());
    if (loader.applyHitPointListRoot (juce::var (root)))
        noxara.requestPlaybackLinePositionUpdate();
}
} // namespace

void applyTempoActionHitPointsReply (juce::var reply, INoxara& noxara)
{
    if (! parseIfText (reply))
        return;

    const auto* object = reply.getDynamicObject();
    if (object == nullptr)
        return;

    const auto& hitPointList = object->getProperty (hitPointListKey);
    if (hitPointList.isArray())
        applyHitPointList (hitPointList, noxara);
}

void applyRestoreMarkReply (juce::var reply, INoxara& noxara)
{
    if (! parseIfText (reply))
        return;

    if (const auto* object = reply.getDynamicObject())
    {
        const auto& markCurve = object->getProperty (markCurveKey);
        if (markCurve.isArray() && ! score::io::TempoCurveLoader::loadRestoreMarkPoints (markCurve, noxara.getScore()))
            return;

        const auto& hitPointList = object->getProperty (hitPointListKey);
        // applyHitPointList() asks for the play line itself after a successful load, so the other
        // branch asks just when there is no list.
        if (hitPointList.isArray())
            applyHitPointList (hitPointList, noxara);
        else
            noxara.requestPlaybackLinePositionUpdate();
        return;
    }

    // A bare array is taken as the mark curve itself, without hit points.
    if (reply.isArray() && score::io::TempoCurveLoader::loadRestoreMarkPoints (reply, noxara.getScore()))
        noxara.requestPlaybackLinePositionUpdate();
}
} // namespace nox::actions
