/*
 * Builds the tempo tray, joins the lane to its tool in both directions, and lays out the strip,
 * the lane and the loading overlay.
 */
#include "products/nox/tempo/TempoTray.h"

namespace nox
{
// Members are built in the order they are declared, so the lane copies c before curve moves from
// it, and the tool gets a finished lane.
TempoTray::TempoTray (Curve2 c, LaneContext context, INoxara& noxara, NoxTempoState& state)
    : tempoState (state),
      helmet (state),
      lane (c, state, std::move (context)),
      tool (lane, noxara),
      curve (std::move (c))
{
    addAndMakeVisible (helmet);
    addAndMakeVisible (lane);
    lane.setTool (&tool);
    tool.connectToCanvas (lane);
    tool.setActiveTool (TempoToolMode::draw);
}

TempoTray::~TempoTray()
{
    // The tool goes before the lane; the lane must not hand it anything in between.
    lane.setTool (nullptr);
}

void TempoTray::paint (juce::Graphics&)
{
}

void TempoTray::resized()
{
    helmet.setBounds (0, 0, helmetWidth, getHeight());
    lane.setBounds (helmetWidth, 0, getWidth() - helmetWidth, getHeight());

    // A hidden overlay can be skipped, because setCurveLoadingOverlayVisible sets its bounds again
    // whenever it is shown.
    if (overlay != nullptr && overlay->isVisible())
    {
        overlay->setBounds (getLocalBounds());
        overlay->toFront (false);
    }
}

void TempoTray::setCurveLoadingOverlayVisible (bool visible)
{
    if (! visible)
    {
        if (overlay != nullptr)
            overlay->setVisible (false);
        return;
    }

    if (overlay == nullptr)
    {
        overlay = std::make_unique<TempoCurveLoadingOverlay>();
        addAndMakeVisible (*overlay);
    }

    overlay->setBounds (getLocalBounds());
    overlay->setVisible (true);
    overlay->toFront (false);
}
} // namespace nox
