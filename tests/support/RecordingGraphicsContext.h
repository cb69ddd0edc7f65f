#pragma once

#include <juce_graphics/juce_graphics.h>

#include <vector>

namespace quill::test
{
// A graphics context that passes everything on to another one and keeps a record of the
// rectangles filled with a plain colour, in the other context's pixels and cut to its clip, so
// that a frame's fills can be replayed on their own (a baseline of what filling those pixels
// costs). Everything else that draws (paths, lines, images, text, gradients) is only counted.
//
//     juce::Image image (juce::Image::ARGB, 800, 600, true);
//     juce::LowLevelGraphicsSoftwareRenderer renderer (image);
//     RecordingGraphicsContext recorder (renderer);
//     juce::Graphics g (recorder);
//     component.paintEntireComponent (g, true);
//     recorder.getFills();
class RecordingGraphicsContext : public juce::LowLevelGraphicsContext
{
public:
    struct Fill
    {
        juce::Rectangle<float> area;
        juce::Colour colour;
    };

    struct OtherDrawing
    {
        int paths = 0, lines = 0, images = 0, glyphs = 0, nonPlainFills = 0;
        int total() const { return paths + lines + images + glyphs + nonPlainFills; }
    };

    // A glyph drawn: its character (found again among the printable ones of its font; 0 when
    // none matches) and where its ink lies, in the other context's pixels.
    struct Glyph
    {
        juce::juce_wchar character = 0;
        juce::Rectangle<float> ink;
    };

    explicit RecordingGraphicsContext (juce::LowLevelGraphicsContext& target);

    const std::vector<Fill>& getFills() const { return fills; }
    const std::vector<Glyph>& getGlyphs() const { return glyphs; }
    // The characters of the glyphs drawn, in order.
    juce::String getGlyphText() const;
    const OtherDrawing& getOtherDrawing() const { return other; }
    // Fills every recorded rectangle in its colour.
    void replay (juce::Graphics& g) const;

    bool isVectorDevice() const override;
    void setOrigin (juce::Point<int> origin) override;
    void addTransform (const juce::AffineTransform& transform) override;
    float getPhysicalPixelScaleFactor() override;
    bool clipToRectangle (const juce::Rectangle<int>& r) override;
    bool clipToRectangleList (const juce::RectangleList<int>& list) override;
    void excludeClipRectangle (const juce::Rectangle<int>& r) override;
    void clipToPath (const juce::Path& path, const juce::AffineTransform& transform) override;
    void clipToImageAlpha (const juce::Image& image, const juce::AffineTransform& transform) override;
    bool clipRegionIntersects (const juce::Rectangle<int>& r) override;
    juce::Rectangle<int> getClipBounds() const override;
    bool isClipEmpty() const override;
    void saveState() override;
    void restoreState() override;
    void beginTransparencyLayer (float opacity) override;
    void endTransparencyLayer() override;
    void setFill (const juce::FillType& fill) override;
    void setOpacity (float opacity) override;
    void setInterpolationQuality (juce::Graphics::ResamplingQuality quality) override;
    void fillRect (const juce::Rectangle<int>& r, bool replaceExistingContents) override;
    void fillRect (const juce::Rectangle<float>& r) override;
    void fillRectList (const juce::RectangleList<float>& list) override;
    void fillPath (const juce::Path& path, const juce::AffineTransform& transform) override;
    void drawImage (const juce::Image& image, const juce::AffineTransform& transform) override;
    void drawLine (const juce::Line<float>& line) override;
    void setFont (const juce::Font& font) override;
    const juce::Font& getFont() override;
    void drawGlyph (int glyphNumber, const juce::AffineTransform& transform) override;

private:
    struct State
    {
        juce::AffineTransform transform;
        juce::FillType fill;
        float opacity = 1.0f;
    };

    void record (juce::Rectangle<float> area);

    juce::LowLevelGraphicsContext& target;
    std::vector<Glyph> glyphs;
    State state;
    std::vector<State> saved;
    std::vector<Fill> fills;
    OtherDrawing other;
};
} // namespace quill::test
