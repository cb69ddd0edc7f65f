/*
 * Builds the diagram as SVG text by joining fragments, each made by its own method in upright
 * coordinates. buildDiagram wraps them in one group that makes the quarter turn, so the other
 * methods never deal with the rotation. They share the margins and spacings held as public fields,
 * and a changed field moves the grid, marks, spots and names together. Fragments are painted in
 * the order they are appended, so later ones cover earlier ones.
 */
#include "products/mrq/MrqSvgBuilder.h"

#include "engine/gfx/Numbers.h"
#include "products/mrq/MrqChordNameDrawer.h"

namespace mrq
{
namespace
{
constexpr int decimals = 2;

// Names are outlined at fixed heights, whatever the grid's spacing.
constexpr float chordNameHeight = 20.0f;
constexpr float bassNoteHeight = 15.0f;

juce::String num (double value)
{
    return gfx::toFixed (value, decimals);
}
} // namespace

// With the default fields the grid is 3 * 20 = 60 wide and 10 * 20 = 200 high, and the canvas with
// its margins is 100 by 240.
float MrqSvgBuilder::gridWidth() const { return (float) (kNumStrings - 1) * kStringSep; }
float MrqSvgBuilder::gridHeight() const { return (float) kNumFrets * kFretSep; }
float MrqSvgBuilder::canvasWidth() const { return gridWidth() + kGridMarginLeft + kGridMarginRight; }
float MrqSvgBuilder::canvasHeight() const { return gridHeight() + kGridMarginTop + kGridMarginBottom; }

float MrqSvgBuilder::columnX (int stringNumber) const
{
    return kGridMarginLeft + (float) MrqFingering::stringNumberToIndex (stringNumber) * kStringSep;
}

juce::String MrqSvgBuilder::buildDiagram (const MrqFingering& fingering, MrqDiagramSize) const
{
    const auto w = canvasWidth();
    const auto h = canvasHeight();
    const auto centre = h / 2.0f;

    // Width and height are swapped because the page holds the turned diagram: 240 wide and 100
    // high by default.
    juce::String svg;
    svg << "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"" << num (h) << "\" height=\"" << num (w)
        << "\" viewBox=\"0 0 " << num (h) << " " << num (w) << "\">\n";
    svg << "<defs><style>.a{fill:none;stroke:#000;stroke-width:" << num (kBaseStrokeWidth * 0.5f)
        << ";}</style></defs>\n";
    // Turning about (h/2, h/2) sends a point (x, y) to (h - y, x). With h = 240 the upright 100 by
    // 240 canvas lands exactly on the 240 by 100 view box, with no further shift. Turning about
    // the canvas's own centre would push it partly outside.
    svg << "<g transform=\"rotate(90, " << num (centre) << ", " << num (centre) << ")\">\n";
    svg << "<rect x=\"0\" y=\"0\" width=\"" << num (w) << "\" height=\"" << num (h)
        << "\" fill=\"none\" stroke=\"none\"/>\n";
    svg << getChordNameXml (fingering.getChordName());
    if (const auto bass = fingering.getBassNote())
        svg << getBassNoteXml (*bass);
    // The grid goes before the spots, so that the circles cover the lines they sit on.
    svg << getGridXml (2.0f) << "\n";
    svg << getStringModesXml (fingering);
    svg << getSpotsXml (fingering.getSpots());
    svg << "</g></svg>";
    return svg;
}

juce::String MrqSvgBuilder::outlineGroup (const juce::Path& path, float x, float y) const
{
    return "<g transform=\"translate(" + num (x) + "," + num (y) + ")\"><path d=\"" + pathToSvg (path, decimals)
         + "\" fill=\"black\" stroke=\"none\"/></g>";
}

juce::String MrqSvgBuilder::getChordNameXml (const juce::String& chordName) const
{
    const auto path = MrqChordNameDrawer::buildPath (chordName, chordNameHeight);
    // Centres the name over the grid by its outline's width: 40 wide starts at 30 + (60 - 40) / 2
    // = 40. A name wider than the grid sticks out equally on both sides, so 80 wide starts at 20.
    const auto x = kGridMarginLeft + (gridWidth() - path.getBounds().getWidth()) * 0.5f;
    const auto y = kGridMarginTop - 0.8f * kFretSep;
    return outlineGroup (path, x, y);
}

juce::String MrqSvgBuilder::getBassNoteXml (const MrqFingering::BassNote& bassNote) const
{
    const auto path = MrqChordNameDrawer::buildPath (bassNote.text, bassNoteHeight);
    const auto bounds = path.getBounds();
    // The note's right end stays 12 left of the grid whatever its width, as the width is
    // subtracted: 10 wide starts at 30 - 12 - 10 = 8. Half the height is added to bring the
    // outline level with its fret line.
    const auto x = kGridMarginLeft - 0.6f * kFretSep - bounds.getWidth();
    const auto y = kGridMarginTop + (float) bassNote.fretNumber * kFretSep + 0.5f * bounds.getHeight();
    return outlineGroup (path, x, y);
}

juce::String MrqSvgBuilder::getGridXml (float sizeRatio) const
{
    const auto top = kGridMarginTop;
    const auto left = kGridMarginLeft;
    const auto bottom = top + gridHeight();
    const auto right = left + gridWidth();

    juce::String xml;
    for (int i = 0; i < kNumStrings; ++i)
    {
        // String lines carry no stroke of their own and rely on class a from the style element
        // that buildDiagram writes.
        const auto x = left + (float) i * kStringSep;
        xml << "\n\t<line class=\"a\" x1=\"" << num (x) << "\" y1=\"" << num (top) << "\" x2=\"" << num (x)
            << "\" y2=\"" << num (bottom) << "\"/>";
    }

    xml << getNutXml (sizeRatio);

    // Fret lines 2 and 7 are drawn heavier, as landmarks for the hand.
    for (int i = 1; i <= kNumFrets; ++i)
    {
        const auto y = top + (float) i * kFretSep;
        auto width = kBaseStrokeWidth / sizeRatio;
        if (i == 2 || i == 7)
            width *= 3.0f;
        xml << "\n\t<line stroke='black' stroke-width='" << num (width) << "' class=\"a\" x1=\"" << num (left)
            << "\" y1=\"" << num (y) << "\" x2=\"" << num (right) << "\" y2=\"" << num (y) << "\"/>";
    }
    return xml;
}

juce::String MrqSvgBuilder::getNutXml (float) const
{
    const auto width = 0.25f * kFretSep;
    const auto overhang = 0.1f * kFretSep;
    // The line is 5 thick and centred at 27.5, so its lower edge meets the grid's top at 30. It
    // runs from 28 to 92, 2 past the outer strings on each side.
    const auto y = kGridMarginTop - 0.5f * width;
    const auto x1 = kGridMarginLeft - overhang;
    const auto x2 = x1 + gridWidth() + 2.0f * overhang;
    return "\n\t<line stroke='#9C9C9C' stroke-width='" + num (width) + "' x1=\"" + num (x1) + "\" y1=\"" + num (y)
         + "\" x2=\"" + num (x2) + "\" y2=\"" + num (y) + "\"/>";
}

juce::String MrqSvgBuilder::getStringModesXml (const MrqFingering& fingering) const
{
    const auto fontSize = kFretSep * kFontSizeFretSepRatio_stringMode;
    // By default 30 - 6 - 0.72 = 23.28, which puts the letter's position above the nut.
    const auto y = kGridMarginTop - kStringModeHeaderHeight / 2.0f - 0.1f * fontSize;

    juce::String xml;
    for (int stringNumber = 1; stringNumber <= kNumStrings; ++stringNumber)
    {
        const auto mode = fingering.getStringMode (stringNumber);
        if (mode == MrqFingering::NoMark)
            continue;

        xml << "<text x='" << num (columnX (stringNumber)) << "' y='" << num (y)
            << "' font-weight='bold' font-size='" << num (fontSize)
            << "' fill='#000' text-anchor='middle' dominant-baseline='middle'>"
            << (mode == MrqFingering::Open ? "O" : "X") << "</text>";
    }
    return xml;
}

juce::String MrqSvgBuilder::getSpotsXml (const std::vector<MrqFingering::Spot>& spots) const
{
    const auto radius = 0.4f * kFretSep;

    juce::String xml;
    for (const auto& spot : spots)
    {
        const auto cx = columnX (spot.stringNumber);
        // A spot sits on its fret line, not between two: fret 3 gives 30 + 3 * 20 = 90. The radius
        // of 8 leaves 4 free between spots on neighbouring frets.
        const auto cy = kGridMarginTop + (float) spot.fretNumber * kFretSep;
        // The circle names no fill and so gets SVG's default black, which the white number
        // appended after it needs as its background.
        xml << "\n\t<circle cx='" << num (cx) << "' cy='" << num (cy) << "' r='" << num (radius) << "'/>";
        if (spot.fingerNumber.has_value())
            xml << getNumberXml (*spot.fingerNumber, cx, cy);
    }
    return xml;
}

juce::String MrqSvgBuilder::getNumberXml (int number, float cx, float cy) const
{
    const auto fontSize = kFretSep * kFontSizeFretSepRatio_finger;
    const auto ty = cy + 0.35f * fontSize;
    return "<text x='" + num (cx) + "' y='" + num (ty) + "' font-weight='bold' font-size='" + num (fontSize)
         + "' fill='white' text-anchor='middle' dominant-baseline='middle'>" + juce::String (number) + "</text>";
}

juce::String MrqSvgBuilder::pathToSvg (const juce::Path& path, int places)
{
    const auto n = [places] (float value) { return gfx::toFixed (value, places); };

    // A stream grows its buffer by a share of its size; appending to a string would copy the
    // whole text on every append, which for a long outline grows with its square.
    juce::MemoryOutputStream data;
    // Each element becomes one command with absolute coordinates, its end point last, after any
    // control points. A move to (0, 0), a line to (10, 5) and a close give "M 0.00 0.00 L 10.00
    // 5.00 Z" with two places. An empty path gives empty text.
    for (juce::Path::Iterator it (path); it.next();)
    {
        switch (it.elementType)
        {
            case juce::Path::Iterator::startNewSubPath:
                data << "M " << n (it.x1) << " " << n (it.y1) << " ";
                break;
            case juce::Path::Iterator::lineTo:
                data << "L " << n (it.x1) << " " << n (it.y1) << " ";
                break;
            case juce::Path::Iterator::quadraticTo:
                data << "Q " << n (it.x1) << " " << n (it.y1) << ", " << n (it.x2) << " " << n (it.y2) << " ";
                break;
            case juce::Path::Iterator::cubicTo:
                data << "C " << n (it.x1) << " " << n (it.y1) << ", " << n (it.x2) << " " << n (it.y2) << ", "
                     << n (it.x3) << " " << n (it.y3) << " ";
                break;
            case juce::Path::Iterator::closePath:
                data << "Z ";
                break;
        }
    }
    // Each command ends in a space, so the last one leaves one to trim.
    return data.toString().trim();
}
} // namespace mrq
