#pragma once

#include "products/crv/ClipLibraryWidget.h"

namespace crv
{
// The content of the window's left drawer: the clip library on the drawer's background.
class ClipLibraryDrawer : public juce::Component
{
public:
    ClipLibraryDrawer (State state, ClipLibraryItemWidget::LoadCallback onLoad);

    void paint (juce::Graphics& g) override;
    void resized() override;

    ClipLibraryWidget& getLibrary() { return library; }

private:
    ClipLibraryWidget library;
};
} // namespace crv
