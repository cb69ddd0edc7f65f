/*
 * Draws the lever and its spring, and keeps the lever in step with the tempo state. A press or
 * drag writes the position shared by lever and knob, then onChange passes it to the state. The
 * picture follows on the way back, when the state tree reports togglePosition and the knob rereads
 * it. A change made elsewhere in the state therefore moves the lever by the same path.
 */
#include "products/nox/tempo/ToggleSizeKnob.h"

#include "engine/gfx/DrawingPlacement.h"
#include "engine/gfx/Shapes.h"

#include <EngineImages.h>

namespace nox
{
namespace
{
namespace toggle_size_knob_pictures
{
// Gives null when the data can't be read as a drawing, hence the null checks wherever pictures are
// used. Loaded pictures ignore the mouse, so presses reach the Lever beneath them.
std::unique_ptr<juce::Drawable> load (const void* data, std::size_t size)
{
    auto picture = juce::Drawable::createFromImageData (data, size);
    if (picture != nullptr)
        picture->setInterceptsMouseClicks (false, false);
    return picture;
}
} // namespace toggle_size_knob_pictures
} // namespace

ToggleSizeKnob::Lever::Lever (TogglePosition& p)
    : topPicture (toggle_size_knob_pictures::load (EngineImages::sizerTop_svg, EngineImages::sizerTop_svgSize)),
      middlePicture (toggle_size_knob_pictures::load (EngineImages::sizerMid_svg, EngineImages::sizerMid_svgSize)),
      bottomPicture (toggle_size_knob_pictures::load (EngineImages::sizerBot_svg, EngineImages::sizerBot_svgSize)),
      position (p)
{
    // addChildComponent leaves the pictures hidden, so none shows until updateImg picks one.
    for (auto* picture : { topPicture.get(), middlePicture.get(), bottomPicture.get() })
        if (picture != nullptr)
            addChildComponent (*picture);
}

ToggleSizeKnob::Lever::~Lever() = default;

void ToggleSizeKnob::Lever::updateImg()
{
    const auto shown = static_cast<int> (position);

    if (shown < 1 || shown > 3)
        return;

    // The position's number is one more than the array index: 2 shows pictures[1], the middle one,
    // and hides the others.
    juce::Drawable* pictures[] = { topPicture.get(), middlePicture.get(), bottomPicture.get() };
    for (int i = 0; i < 3; ++i)
        if (pictures[i] != nullptr)
            pictures[i]->setVisible (i + 1 == shown);
}

// Reads the answer from the pictures' visibility and not from position, so a picture that failed
// to load gives 0.
int ToggleSizeKnob::Lever::getShownPicture() const
{
    const juce::Drawable* pictures[] = { topPicture.get(), middlePicture.get(), bottomPicture.get() };
    for (int i = 0; i < 3; ++i)
        if (pictures[i] != nullptr && pictures[i]->isVisible())
            return i + 1;

    return 0;
}

void ToggleSizeKnob::Lever::pickAt (int y)
{
    const auto h = getHeight();
    // At a height of 75 the limits are 25 and 50: y 24 is top, 25 to 49 middle, 50 and up bottom.
    // A drag that leaves the lever still picks top or bottom. The position is stored first because
    // the handler reads it.
    position = y < h / 3 ? TogglePosition::top : y < 2 * h / 3 ? TogglePosition::middle : TogglePosition::bottom;

    if (onChange)
        onChange();
}

void ToggleSizeKnob::Lever::mouseDown (const juce::MouseEvent& e)
{
    pickAt (e.y);
}

void ToggleSizeKnob::Lever::mouseDrag (const juce::MouseEvent& e)
{
    pickAt (e.y);
}

void ToggleSizeKnob::Lever::resized()
{
    // Hidden pictures are fitted too, so updateImg can switch between them without a new layout.
    for (auto* picture : { topPicture.get(), middlePicture.get(), bottomPicture.get() })
        if (picture != nullptr)
            gfx::fitDrawingTo (*picture, getLocalBounds().toFloat());
}

ToggleSizeKnob::ToggleSizeKnob (NoxTempoState& state)
    : tempoState (state), lever (position), stateTree (state.tree)
{
    // The stored position must be read before updateImg, which sees it through the lever's
    // reference.
    position = tempoState.getToggleSizePosition();
    lever.updateImg();
    addAndMakeVisible (lever);
    lever.onChange = [this] { tempoState.setToggleSizePosition (position); };
    stateTree.addListener (this);
}

ToggleSizeKnob::~ToggleSizeKnob()
{
    stateTree.removeListener (this);
}

void ToggleSizeKnob::resized()
{
    lever.setBounds ((getWidth() - leverWidth) / 2, 0, leverWidth, leverHeight);
}

void ToggleSizeKnob::paint (juce::Graphics& g)
{
    const auto w = getWidth(), h = getHeight();

    // Two zig-zags of twelve segments each, starting on opposite sides, so that they cross.
    const auto x0 = static_cast<float> ((w - springWidth) / 2);
    const auto x1 = x0 + static_cast<float> (springWidth);
    // With a height of 165 the spring spans 165 - 40 - 5 = 120, so each segment drops 10 and the
    // last point, at 160, meets the top of the plate. The lever is a child, painted afterwards,
    // and covers the spring's upper end.
    const auto step = static_cast<float> (h - springTop - basePlateHeight) / 12.0f;
    juce::Path spring;
    for (const auto startsLeft : { true, false })
    {
        auto left = startsLeft;
        spring.startNewSubPath (left ? x0 : x1, static_cast<float> (springTop));
        for (int i = 1; i <= 12; ++i)
        {
            left = ! left;
            spring.lineTo (left ? x0 : x1, static_cast<float> (springTop) + step * static_cast<float> (i));
        }
    }
    g.setColour (springColour);
    g.strokePath (spring, juce::PathStrokeType (1.0f));

    const auto plate = juce::Rectangle<float> (static_cast<float> ((w - basePlateWidth) / 2), static_cast<float> (h - basePlateHeight),
                                               static_cast<float> (basePlateWidth), static_cast<float> (basePlateHeight));
    g.setColour (juce::Colour (0xffcccccc));
    gfx::fillRoundedRect (g, plate, 2.0f, true, true, true, true);
    g.setColour (juce::Colour (0xff666666));
    gfx::drawRoundedRect (g, plate, 2.0f, 1.0f, true, true, true, true);
}

void ToggleSizeKnob::valueTreePropertyChanged (juce::ValueTree& tree, const juce::Identifier& key)
{
    // Listeners also hear changes in subtrees, so both the tree and the key must match.
    if (tree != stateTree || key != NoxTempoState::togglePosition)
        return;

    position = tempoState.getToggleSizePosition();
    lever.updateImg();
    repaint();
}
} // namespace nox
