#pragma once

#include "products/nox/core/NoxTempoState.h"
#include "products/nox/editor/lanekit/LaneContext.h"
#include "products/nox/model/Curve2.h"
#include "products/nox/tempo/TempoCurveLoadingOverlay.h"
#include "products/nox/tempo/TempoHelmet.h"
#include "products/nox/tempo/TempoLane.h"
#include "products/nox/tempo/TempoTool.h"

#include <memory>

namespace nox
{
class INoxara;

// The key editor's tempo editor strip: the control strip on the left and the tempo lane with
// its tool on the right. While the tempo curve is being fetched, a loading overlay covers it
// all and takes every click.
//
// The members are destroyed in reverse order: the overlay, the tool (which takes its hints
// painter off the lane), the lane, the strip.
class TempoTray : public juce::Component
{
public:
    TempoTray (Curve2 curve, LaneContext context, INoxara& noxara, NoxTempoState& state);
    ~TempoTray() override;

    void paint (juce::Graphics& g) override;
    void resized() override;

    // Shows the overlay, made on first use, over the whole tray; hiding keeps it for later.
    void setCurveLoadingOverlayVisible (bool visible);

    TempoHelmet& getHelmet() { return helmet; }
    TempoLane& getLane() { return lane; }
    TempoTool& getTool() { return tool; }
    TempoCurveLoadingOverlay* getCurveLoadingOverlay() const { return overlay.get(); }

    static constexpr int helmetWidth = 100;

private:
    NoxTempoState& tempoState;
    TempoHelmet helmet;
    TempoLane lane;
    TempoTool tool;
    Curve2 curve;
    std::unique_ptr<TempoCurveLoadingOverlay> overlay;
};
} // namespace nox
