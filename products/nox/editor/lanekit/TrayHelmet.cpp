/*
 * Either setter places its component at once through resized, which skips one that is null or
 * already deleted.
 */
#include "products/nox/editor/lanekit/TrayHelmet.h"

namespace nox
{
void TrayHelmet::setControl (juce::Component* c)
{
    control = c;

    if (c != nullptr)
        addAndMakeVisible (c);

    resized();
}

void TrayHelmet::setBottomBar (juce::Component* bar)
{
    bottomBar = bar;

    if (bar != nullptr)
        addAndMakeVisible (bar);

    resized();
}

void TrayHelmet::resized()
{
    if (auto* c = control.getComponent())
        c->setBounds (getWidth() - controlWidth, 0, controlWidth, getHeight());

    if (auto* bar = bottomBar.getComponent())
    {
        // The bar needs its height beforehand: 20 in a strip 200 high puts it at y 180.
        const auto h = bar->getHeight();
        bar->setBounds (0, getHeight() - h, getWidth(), h);
    }
}
} // namespace nox
