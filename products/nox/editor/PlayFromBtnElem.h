#pragma once

#include "products/nox/editor/lanekit/LaneElem.h"
#include "products/nox/model/Poser.h"
#include "products/nox/model/Transport.h"

#include <juce_data_structures/juce_data_structures.h>

namespace nox
{
class Lane;
}

namespace nox::ruler
{
// The small green tab in the ruler's lower stripe at the place playback starts from: a press
// plays from there, or stops while the host plays. While the mouse moves over the lower stripe
// it shows an outline (the preview) where a click would move the play line.
class PlayFromBtnElem final : public LaneElem, private juce::ValueTree::Listener
{
public:
    static constexpr juce::uint32 tabColour = 0xff006633;
    static constexpr juce::uint32 playDiscColour = 0xff95c11f;
    static constexpr juce::uint32 stopDiscColour = 0xffe30613;

    // Reads the transport's play status and play-from place and follows them. `ruler` is the
    // lane the button lies in; it is repainted when the button changes.
    PlayFromBtnElem (Lane& ruler, Transport& transport);
    ~PlayFromBtnElem();

    void paint (juce::Graphics& g) override;
    // (view x of the play-from place, 21, 18, 18); a place that is missing or whose bar is gone
    // sits at the start of the score.
    juce::Rectangle<float> viewBounds() const override;
    juce::String getDebugInfo() const override;

    void showPreview (const Poser& poser);
    void hidePreview();

    bool isPreviewVisible() const { return previewVisible; }
    const Poser& getPreviewPoser() const { return previewPoser; }
    bool showsPlaying() const { return playing != 0; }
    const Poser& getPlayFromPoser() const { return playFromPoser; }

private:
    void valueTreePropertyChanged (juce::ValueTree& tree, const juce::Identifier& property) override;

    Lane& ruler;
    // A handle of its own, so that the listener leaves the tree with the button.
    Transport transport;
    Poser previewPoser;
    bool previewVisible = false;
    int playing = 0;
    Poser playFromPoser;
};
} // namespace nox::ruler
