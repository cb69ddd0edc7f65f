/*
 * Holds one replaceable pointer to a painter and calls it on request; the painter must outlive its
 * installation.
 */
#include "products/nox/editor/lanekit/ToolCanvas.h"

namespace nox
{
ToolCanvas::~ToolCanvas() = default;

void ToolCanvas::setHintsPainter (HintsPainter* painter)
{
    hintsPainter = painter;
}

void ToolCanvas::paintToolHints (juce::Graphics& g)
{
    if (hintsPainter != nullptr)
        hintsPainter->paintHints (*this, g);
}
} // namespace nox
