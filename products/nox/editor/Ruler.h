#pragma once

#include "products/nox/editor/lanekit/Lane.h"
#include "products/nox/editor/PlayFromBtnElem.h"
#include "products/nox/editor/RulerMsg.h"
#include "products/nox/editor/lanekit/ToolCanvas.h"
#include "products/nox/tempo/HitPointLabelsContainer.h"

#include <memory>

namespace nox
{
class INoxara;
class Tool;
class Transport;
} // namespace nox

namespace nox::ruler
{
class RulerTool;

// The 40-px strip above the key editor's tracks, on the tracks' lane context so it scrolls and
// zooms with them: bar lines and numbers in the upper stripe; the active region (the ranger)
// with its beat ticks and staff names, the play-from button and one label per hit point in the
// lower stripe. Its tool turns the mouse into transport commands, zoom requests (sent to the
// listeners as RulerMsg), play-line moves and hit-point edits.
class Ruler : public Lane, public ToolCanvas, public RulerMsgSender, public HitPointLabelsContainer
{
public:
    static constexpr int height = 40;
    static constexpr juce::uint32 backgroundColour = 0xff222222;
    static constexpr juce::uint32 rangerColour = 0xffc7d6f2;

    Ruler (Transport& transport, LaneContext context, INoxara& noxara);
    ~Ruler() override;

    void beforePaint (juce::Graphics& g) override;

    void mouseDown (const juce::MouseEvent& e) override;
    void mouseDrag (const juce::MouseEvent& e) override;
    void mouseUp (const juce::MouseEvent& e) override;
    void mouseMove (const juce::MouseEvent& e) override;
    void mouseEnter (const juce::MouseEvent& e) override;
    void mouseExit (const juce::MouseEvent& e) override;
    void modifierKeysChanged (const juce::ModifierKeys& modifiers) override;
    void resized() override {}

    // The active region's rectangle in the lower stripe.
    juce::Rectangle<float> getRangerViewBounds() const;

    Transport& getTransport() const { return transport; }
    PlayFromBtnElem& getPlayFromBtn() { return playFromBtn; }
    RulerTool& getTool() const { return *ownedTool; }

private:
    void drawRanger (juce::Graphics& g);

    Transport& transport;
    INoxara& noxara;
    PlayFromBtnElem playFromBtn;
    std::unique_ptr<RulerTool> ownedTool;
    Tool* pressTool = nullptr;
    RulerTool* hoverTool = nullptr;
};
} // namespace nox::ruler
