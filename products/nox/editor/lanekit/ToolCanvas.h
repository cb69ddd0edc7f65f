#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

namespace nox
{
// A component a tool works on and paints its transient hints onto (rubber bands, previews).
// The component base is virtual so that a lane that is also a canvas is one component.
class ToolCanvas : public virtual juce::Component
{
public:
    class HintsPainter
    {
    public:
        virtual void paintHints (ToolCanvas& canvas, juce::Graphics& g) = 0;

    protected:
        ~HintsPainter() = default;
    };

    ~ToolCanvas() override;

    // Replaces the painter; null removes it. The canvas does not own it.
    void setHintsPainter (HintsPainter* painter);
    HintsPainter* getHintsPainter() const { return hintsPainter; }

    // Lets the installed painter draw; nothing without one.
    void paintToolHints (juce::Graphics& g);

private:
    HintsPainter* hintsPainter = nullptr;
};
} // namespace nox
