#pragma once

#include "products/mrq/MrqDiagramSize.h"
#include "products/mrq/MrqFingering.h"

#include <juce_graphics/juce_graphics.h>

namespace mrq
{
// The SVG text of a cello chord diagram: the fingerboard grid with its grey nut, open and
// muted marks above the nut, the spots with their finger numbers, the chord name above and
// the bass note left of the grid. Names are glyph outlines, not text, so the score shows
// them the same whatever fonts the host has.
//
// The document holds the upright diagram (nut at the top, C string left) turned a quarter
// turn clockwise; the score-side script turns the graphic back. Every number has two
// decimals with a point, whatever the locale.
class MrqSvgBuilder
{
public:
    float kBaseStrokeWidth = 2.0f;
    float kMinStrokeWidth = 1.0f;  // not drawn with
    float kMaxStrokeWidth = 2.0f;  // not drawn with
    int kNumFrets = 10;
    int kNumStrings = 4;
    float kStringSep = 20.0f;
    float kFretSep = 20.0f;
    float kGridMarginLeft = 30.0f;
    float kGridMarginTop = 30.0f;
    float kGridMarginRight = 10.0f;
    float kGridMarginBottom = 10.0f;
    float kStringModeHeaderHeight = 12.0f;
    float kFontSizeFretSepRatio_finger = 0.6f;
    float kFontSizeFretSepRatio_stringMode = 0.36f;
    float kFontSizeFretSepRatio_chordName = 0.85f; // not drawn with: names have a fixed height
    float kFontSizeFretSepRatio_bassNote = 0.6f;   // not drawn with: names have a fixed height

    // The whole document; the size does not change it.
    juce::String buildDiagram (const MrqFingering& fingering, MrqDiagramSize size) const;

    juce::String getChordNameXml (const juce::String& chordName) const;
    juce::String getBassNoteXml (const MrqFingering::BassNote& bassNote) const;
    juce::String getGridXml (float sizeRatio) const;
    juce::String getNutXml (float sizeRatio) const;
    juce::String getStringModesXml (const MrqFingering& fingering) const;
    juce::String getSpotsXml (const std::vector<MrqFingering::Spot>& spots) const;
    juce::String getNumberXml (int number, float cx, float cy) const;

    // SVG path data ("M x y L x y Q ... C ... Z") with that many decimals, trimmed.
    static juce::String pathToSvg (const juce::Path& path, int decimals);

private:
    float gridWidth() const;
    float gridHeight() const;
    float canvasWidth() const;
    float canvasHeight() const;
    float columnX (int stringNumber) const;
    juce::String outlineGroup (const juce::Path& path, float x, float y) const;
};
} // namespace mrq
