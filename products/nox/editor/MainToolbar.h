#pragma once

#include "products/nox/editor/EditToolbar.h"
#include "products/nox/editor/TransportBar.h"

namespace nox
{
class INoxara;
class Transport;

// The strip across the top of the key editor: the edit toolbar (tools and snapping) on the
// left and the transport bar beside it.
class MainToolbar : public juce::Component
{
public:
    MainToolbar (KeyEditorState& keyEditorState, Transport& transport, INoxara& noxara);

    EditToolbar& getEditToolbar() { return editToolbar; }
    TransportBar& getTransportBar() { return transportBar; }

    void paint (juce::Graphics& g) override;
    void resized() override;

    static constexpr juce::uint32 backgroundColour = 0xff444444;

private:
    [[maybe_unused]] INoxara& noxara;
    EditToolbar editToolbar;
    TransportBar transportBar;
};
} // namespace nox
