#pragma once

#include "products/nox/lanes/AuTab.h"
#include "products/nox/lanes/AuToolbarMsgSender.h"

#include <memory>
#include <vector>

namespace nox
{
class INoxara;
}

namespace nox::au
{
// The automation tab strip: one tab per configuration shown, side by side from the left. A
// press on a tab tells the strip's listeners which lane it stands for.
class AuToolbar : public juce::Component, public AuToolbarMsgSender
{
public:
    AuToolbar();

    // Replaces every tab with one per shown configuration of the main tool, in list order.
    void loadTabs (INoxara& noxara);
    void addTab (int laneId, juce::String label, juce::Colour colour);

    void resized() override;

    const std::vector<std::unique_ptr<AuTab>>& getTabs() const { return tabs; }

private:
    std::vector<std::unique_ptr<AuTab>> tabs;
    int tabWidth = 40;
    int tabGap = 5;
};
} // namespace nox::au
