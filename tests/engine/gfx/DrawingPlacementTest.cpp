#include "engine/gfx/DrawingPlacement.h"
#include "support/Pixels.h"

#include <gtest/gtest.h>

#include <cstring>

namespace
{
namespace drawing_placement_test
{
using quill::test::argbAt;
using quill::test::paintComponent;

std::unique_ptr<juce::Drawable> readDrawing (const char* svg)
{
    return juce::Drawable::createFromImageData (svg, std::strlen (svg));
}

// A red square in the lower left quarter of a 20 x 20 box, fitted to 40 x 40: it keeps its
// place in the box instead of being stretched over the whole area.
TEST (DrawingPlacementTest, TheViewBoxFitsTheAreaWithItsMargins)
{
    juce::Component parent;
    parent.setSize (60, 40);
    auto drawing = readDrawing (R"(<svg xmlns="http://www.w3.org/2000/svg" width="20" height="20" viewBox="0 0 20 20">
        <rect x="0" y="10" width="10" height="10" fill="#ff0000"/></svg>)");
    ASSERT_NE (drawing, nullptr);
    parent.addAndMakeVisible (*drawing);

    gfx::fitDrawingTo (*drawing, { 10.0f, 0.0f, 40.0f, 40.0f });
    const auto image = paintComponent (parent);
    EXPECT_EQ (argbAt (image, 20, 30), 0xffff0000u);
    EXPECT_EQ (argbAt (image, 40, 10), 0u) << "the box's empty upper right stays empty";
    EXPECT_EQ (argbAt (image, 5, 30), 0u) << "left of the area";

    // A wide box in a square area: centred, the proportions kept.
    auto wide = readDrawing (R"(<svg xmlns="http://www.w3.org/2000/svg" width="40" height="20" viewBox="0 0 40 20">
        <rect x="0" y="0" width="40" height="20" fill="#0000ff"/></svg>)");
    juce::Component square;
    square.setSize (40, 40);
    square.addAndMakeVisible (*wide);
    gfx::fitDrawingTo (*wide, { 0.0f, 0.0f, 40.0f, 40.0f });
    const auto squareImage = paintComponent (square);
    EXPECT_EQ (argbAt (squareImage, 20, 20), 0xff0000ffu);
    EXPECT_EQ (argbAt (squareImage, 20, 5), 0u);
    EXPECT_EQ (argbAt (squareImage, 20, 35), 0u);
}
} // namespace drawing_placement_test
} // namespace
