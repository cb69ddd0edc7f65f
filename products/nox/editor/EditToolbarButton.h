#pragma once

#include "products/nox/model/KeyEditorActiveTool.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <functional>

namespace nox
{
// One tool button of the edit toolbar: a rounded face with the tool's icon, lit in the tool's
// colour while the tool is active and drawn pressed in by a pixel. It keeps no choice of its
// own: the toolbar sets `selected` from the key editor state.
class EditToolbarButton : public juce::Component
{
public:
    EditToolbarButton() = default;
    ~EditToolbarButton() override;

    void setToolId (KeyEditorActiveTool::Value id) { toolId = id; }
    KeyEditorActiveTool::Value getToolId() const { return toolId; }
    void setButtonImage (juce::Image image) { icon = std::move (image); }
    // The face colour while the tool is active.
    void setColor (juce::Colour colour) { selectedColour = colour; }

    // Any mouse button acts.
    void mouseDown (const juce::MouseEvent&) override;
    void paint (juce::Graphics& g) override;

    int selected = 0;
    std::function<void()> onClick;

private:
    KeyEditorActiveTool::Value toolId = KeyEditorActiveTool::pointer;
    juce::Image icon;
    juce::Colour selectedColour { 0xff666666 };
    juce::Colour unselectedColour { 0xff575756 };
    juce::Colour borderColour { 0xff1d1d1b };
    int cornerRadius = 3;
};
} // namespace nox
