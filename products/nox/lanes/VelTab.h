#pragma once

#include "engine/gui/Tab.h"
#include "products/nox/lanes/KeyEditorHubMsgSender.h"

namespace nox::ve
{
// The key editor window's "Ve" tab: a press toggles it, and it asks the hub to show the
// velocity lanes when it becomes selected and to hide them otherwise.
class VelTab : public gui::Tab, public KeyEditorHubMsgSender
{
public:
    static constexpr juce::uint32 tabColour = 0xffad286f;

    VelTab();

    void mouseDown (const juce::MouseEvent& e) override;
    void stateChanged (gui::Tab::State newState) override;
    void paintTabContent (juce::Graphics& g, juce::Rectangle<float>& area) override;
};
} // namespace nox::ve
