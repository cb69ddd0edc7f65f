#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include <functional>

namespace quill::test
{
// An ARGB image of the size, filled with the background, painted by the function.
juce::Image paintToImage (int width, int height, const std::function<void (juce::Graphics&)>& paint,
                          juce::Colour background = juce::Colours::transparentBlack);

// The component and its children painted into an image of its size.
juce::Image paintComponent (juce::Component& component, juce::Colour background = juce::Colours::transparentBlack);

juce::uint32 argbAt (const juce::Image& image, int x, int y);

// How many pixels inside the area satisfy the predicate.
int countPixels (const juce::Image& image, juce::Rectangle<int> area,
                 const std::function<bool (juce::Colour)>& predicate);

// Pixels whose colour differs clearly from the given one (any channel by more than 40).
int countPixelsUnlike (const juce::Image& image, juce::Rectangle<int> area, juce::Colour colour);

// Pixels that differ at all between two images of one size (stored values compared).
int countDifferingPixels (const juce::Image& a, const juce::Image& b);

// Pixels inside the clip where a paint through that clip differs from the whole paint. The
// renderer rounds a shape cut by a clip a few levels differently in the columns along the cut,
// so there up to `edgeLevels` per channel is allowed; anything else counts (a shape left out,
// drawn twice or elsewhere differs by far more).
int countClippedPixelsUnlikeWhole (const juce::Image& clipped, const juce::Image& whole, juce::Rectangle<int> clip,
                                   int edgeLevels = 3);

// What the X display shows in the area (screen coordinates), as an RGB image; an empty
// image without a display.
juce::Image captureScreen (juce::Rectangle<int> area);

// Captures the area again, pumping messages in between, until the image satisfies `ready`
// or the time is up, and returns the last capture: a busy display may still be drawing
// when a test first looks.
juce::Image captureScreenWhen (juce::Rectangle<int> area, const std::function<bool (const juce::Image&)>& ready,
                               int timeoutMs = 5000);

// Captures the area until it has shown the same pixels three times in a row (or the time is
// up) and returns that capture: another process's window has stopped repainting.
juce::Image captureSettledScreen (juce::Rectangle<int> area, int timeoutMs = 10000);

// A mouse event at a position local to the component, as the framework would deliver it.
juce::MouseEvent makeMouseEvent (juce::Component& component, juce::Point<float> position,
                                 juce::ModifierKeys modifiers = juce::ModifierKeys::leftButtonModifier);

// Writes the image as <test binary folder>/artifacts/<name>.png and returns the file, so a
// person can look at what a test drew.
juce::File saveArtifact (const juce::Image& image, const juce::String& name);
} // namespace quill::test
