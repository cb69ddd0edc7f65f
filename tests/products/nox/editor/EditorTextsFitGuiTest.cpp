// Texts of the key editor and its preferences that meet narrow boxes: what each draws, glyph
// by glyph, and where the ink lies.
#include "products/nox/editor/TempoDisplay.h"
#include "products/nox/editor/TrackHeader.h"
#include "products/nox/editor/TrackPropsPanel.h"
#include "products/nox/lanes/AuTabPanel.h"
#include "products/nox/model/Staff.h"
#include "support/FakeNoxara.h"
#include "support/RecordingGraphicsContext.h"
#include "support/ScoreBuilder.h"
#include "support/TrackRowRig.h"

#include <gtest/gtest.h>

namespace nox
{
namespace
{
namespace editor_texts_fit_gui_test
{
using Glyphs = std::vector<quill::test::RecordingGraphicsContext::Glyph>;

// The glyphs the component draws itself (and, when asked, its children).
Glyphs paintGlyphs (juce::Component& component, bool withChildren = false)
{
    // Drawing needs a renderer with a target, so a cleared image of the component's size stands
    // behind the recorder; it is thrown away and only the recorded glyphs matter.
    // paintEntireComponent() paints the component first and its children after it, an order the
    // track name test relies on.
    juce::Image image (juce::Image::ARGB, component.getWidth(), component.getHeight(), true);
    juce::LowLevelGraphicsSoftwareRenderer renderer (image);
    quill::test::RecordingGraphicsContext recorder (renderer);
    juce::Graphics g (recorder);
    if (withChildren)
        component.paintEntireComponent (g, true);
    else
        component.paint (g);
    return recorder.getGlyphs();
}

// A space draws no glyph: it is missing here.
juce::String textOf (const Glyphs& glyphs, size_t from = 0, size_t to = SIZE_MAX)
{
    juce::String text;
    for (size_t i = from; i < std::min (to, glyphs.size()); ++i)
        text << juce::String::charToString (glyphs[i].character);
    return text;
}

juce::Rectangle<float> inkOf (const Glyphs& glyphs, size_t from, size_t to)
{
    juce::Rectangle<float> ink;
    // The range is half open and clamped to the glyphs there are. An empty start is replaced by
    // the first ink instead of joined with it, so the origin does not stretch the result.
    for (size_t i = from; i < std::min (to, glyphs.size()); ++i)
        ink = ink.isEmpty() ? glyphs[i].ink : ink.getUnion (glyphs[i].ink);
    return ink;
}

TEST (EditorTextsFitGuiTest, ATempoOfThreeFiguresShowsWholeInItsBox)
{
    quill::test::FakeNoxara noxara;
    quill::test::ScoreBuilder (noxara.getScore()).bars (2, 4, 4);
    noxara.getScore().getOrCreateTempoCurve().setStartLevel (112.0f);
    TempoDisplay display (noxara.transport, noxara.getScore());
    display.setSize (display.getDeclaredWidth(), 26);

    // A shortened text would lose glyphs and differ from getShownText(). The box runs from x 19.5
    // to 50.5 over the full height, so it is mainly the width that is tested.
    const auto glyphs = paintGlyphs (display);
    EXPECT_EQ (textOf (glyphs), display.getShownText());
    EXPECT_TRUE (juce::Rectangle<float> (19.5f, 0.0f, 31.0f, 26.0f).contains (inkOf (glyphs, 0, glyphs.size())))
        << inkOf (glyphs, 0, glyphs.size()).toString();
}

// A name longer than its header is drawn twice, by the header's face and over it by the name
// label: both end in the same ellipsis at the same place, inside the label.
TEST (EditorTextsFitGuiTest, ALongTrackNameEndsInOneEllipsisInsideItsLabel)
{
    struct Case
    {
        const char* what;
        int staff;
        const char* name;
    };
    const Case cases[] = {
        { "a piano roll's header", 1, "Violoncello" },
        { "an audio staff's header", 3, "Field recording, second take" },
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.what);
        quill::test::TrackRowRig rig;
        // Set before the header is made, so the header is built with the long name.
        rig.staff (c.staff).tree.setProperty (Staff::name, c.name, nullptr);
        auto header = rig.header (c.staff);
        juce::Component& label = c.staff == 3 ? header->getAudioLaneHeader().getNameLabel() : header->getNameLabel();
        // The label's bounds are relative to its parent; adding the parent's position puts them in
        // the header's coordinates, in which the glyphs are compared.
        const auto labelBox = label.getBounds() + label.getParentComponent()->getPosition();

        // The name's row only: the buttons and the keyboard below and beside it draw too.
        Glyphs glyphs;
        for (const auto& glyph : paintGlyphs (*header, true))
            if (glyph.ink.getCentreY() < 28.0f && glyph.ink.getCentreX() < (float) labelBox.getRight())
                glyphs.push_back (glyph);
        // The header's glyphs come first and the label's copy after them, so an equal split gives
        // the two drawings; an odd count means they differ.
        ASSERT_EQ (glyphs.size() % 2, 0u) << textOf (glyphs);
        const auto half = glyphs.size() / 2;
        const auto shown = textOf (glyphs, 0, half);
        EXPECT_EQ (textOf (glyphs, half), shown);
        EXPECT_TRUE (shown.endsWith ("...")) << shown;
        // Three characters are dropped for the dots. Spaces leave no glyphs, so the name is
        // compared without them: the second one as Fieldrecording,secondtake.
        EXPECT_TRUE (juce::String (c.name).removeCharacters (" ").startsWith (shown.dropLastCharacters (3))) << shown;
        for (size_t i = 0; i < half; ++i)
            EXPECT_EQ (glyphs[i].ink, glyphs[half + i].ink) << i;
        EXPECT_TRUE (labelBox.toFloat().contains (inkOf (glyphs, 0, glyphs.size())))
            << inkOf (glyphs, 0, glyphs.size()).toString() << " in " << labelBox.toString();
    }
}

TEST (EditorTextsFitGuiTest, TheShortNameCaptionShowsWholeInTheNarrowPanel)
{
    quill::test::TrackRowRig rig;
    auto header = rig.header (1);
    auto& panel = header->getPanel();
    // The expected box below, x 10 to 50 and y 30 to 50, is meant for a panel of this width, so
    // another width stops the test here.
    ASSERT_EQ (panel.getWidth(), 60);

    const auto glyphs = paintGlyphs (panel);
    EXPECT_EQ (textOf (glyphs), "ShortName:") << "every glyph but the space's";
    EXPECT_TRUE (juce::Rectangle<float> (10.0f, 30.0f, 40.0f, 20.0f).contains (inkOf (glyphs, 0, glyphs.size())))
        << inkOf (glyphs, 0, glyphs.size()).toString();
}

TEST (EditorTextsFitGuiTest, ARowNumberOfTwoFiguresKeepsClearOfTheControllerCaption)
{
    // The index counts from 0, so these are rows 10, 11 and 12.
    for (const int index : { 9, 10, 11 })
    {
        SCOPED_TRACE (index + 1);
        quill::test::FakeNoxara noxara;
        au::pref::AuTabPanel row (index, noxara);
        row.setSize (560, 20);

        const auto glyphs = paintGlyphs (row);
        ASSERT_TRUE (textOf (glyphs).startsWith (juce::String (index + 1) + "CC#")) << textOf (glyphs);
        // For row 10 the glyphs are 1, 0, C, C and #: the first two are the number and the next
        // three the caption. The text check above guarantees that split.
        const auto number = inkOf (glyphs, 0, 2), caption = inkOf (glyphs, 2, 5);
        EXPECT_GE (caption.getX() - number.getRight(), 3.0f) << number.toString() << " / " << caption.toString();
        EXPECT_LE (caption.getRight(), 106.0f) << "the caption ends left of the box it names";
    }
}
} // namespace editor_texts_fit_gui_test
} // namespace
} // namespace nox
