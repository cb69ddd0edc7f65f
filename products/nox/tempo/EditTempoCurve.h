#pragma once

#include "engine/comm/web-socket/WebSocketAction.h"
#include "products/nox/core/NoxTempoState.h"
#include "products/nox/model/Curve2.h"
#include "products/nox/model/Score.h"
#include "products/nox/tempo/TempoMarkIndex.h"

#include <optional>
#include <vector>

class IProductActionSender;

namespace nox
{
class INoxara;
}

namespace nox::actions
{
// One drawing gesture over the tempo curve, and the request that sends it. Every sample of
// the gesture changes the local curve at once: the place is snapped, a drawn node is added or
// updated, in chomp mode holder nodes bring the tempo back after the drawn cell, the nodes the
// mouse jumped over are removed, and the tempo marks the path crosses become drawn nodes and
// are muted. The commit sends the changed stretch; the score side rewrites its hidden tempo
// texts and mutes the marks.
//
// A sample costs a few searches by halving in the curve plus the points it changes; the marks
// are looked up in their own index, never by walking the curve.
class EditTempoCurve : public WebSocketAction
{
public:
    struct MarkMuting
    {
        CurvePoint mark;
        // 0: the mark is to be muted; anything else: it is to play.
        int mode = 0;
    };

    EditTempoCurve (Score& score, INoxara& noxara);

    juce::String getMethodName() const override { return "editTempoCurve"; }

    // Forgets the previous gesture (its points stay in the curve) and opens the request.
    void begin();
    bool isOpen() const { return state == 1; }

    // One sample of the gesture; a place outside the score's bars changes nothing.
    void insertOrUpdateNode (int barId, int pos, float value);

    void addOrUpdateChompHolders (Poser& from, Poser& to);
    // The playing marks whose span meets the range, in the curve's order.
    std::vector<CurvePoint> findMarksPollutedByRange (const Poser& from, const Poser& to);
    void manualizeMark (CurvePoint mark);
    void muteMark (CurvePoint mark);

    // Sends the request when it is open, closes it, and asks for a play-line update half a
    // second later.
    void commit (IProductActionSender& sender);
    juce::var buildWebSocketArg();

    const Poser& getCoreFrom() const { return coreFrom; }
    const Poser& getCoreTo() const { return coreTo; }
    const std::vector<MarkMuting>& getMarkMutings() const { return markMutings; }

private:
    int snapStep();
    ReachShape nodeReachShape() const;
    bool isChompMode() const;
    // The real place of a position that may lie outside int range; none outside the score.
    std::optional<Poser> realPoser (int barId, juce::int64 pos) const;
    void widenCoreRange (const Poser& place);
    // Takes the holder out of the curve, if any, and puts a new one in at the place.
    void replaceHolder (std::optional<CurvePoint>& holder, const Poser& place, float value);
    // A new drawn node, in no curve yet.
    static CurvePoint makeNode (const Poser& place, float value, ReachShape shape);

    Score& score;
    Curve2 curve;
    INoxara& noxara;
    int state = 0;
    Poser coreFrom, coreTo;
    std::vector<MarkMuting> markMutings;
    std::optional<CurvePoint> lastSample, leftHolder, rightHolder;
    NoxTempoState tempoState;
    TempoMarkIndex marks;
};
} // namespace nox::actions
