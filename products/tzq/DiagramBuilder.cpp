/*
 * Draws the chord diagram and lets the user edit it with the mouse. The state tree holds the
 * fingering as text; a click parses it, changes it and writes it back, and the tree's listener
 * then rebuilds the picture. The picture is composed as SVG text, parsed into a drawable and
 * painted, with the hover marks laid over it. A typed chord name goes to the remote loader, and a
 * change in the state's CHORD child redraws the diagram. Drawing and hit tests share the same
 * geometry methods, so they must be changed together.
 */
#include "products/tzq/DiagramBuilder.h"

#include "engine/gfx/Shapes.h"
#include "products/tzq/Fingering.h"

#include <cmath>
#include <charconv>

namespace tzq
{
namespace
{
constexpr const char* diagramInk = "#111111";
constexpr const char* diagramFamilies = "Arial, Helvetica, sans-serif";

// The general format: at most six significant digits, no trailing zeros (300, 26.5, 8.32).
juce::String diagramSvgNumber (double value)
{
    // Not printf: its decimal separator follows the locale.
    char text[32];
    // Six significant digits take at most 13 characters, as in "-1.23457e-308", so the buffer
    // always suffices.
    const auto end = std::to_chars (text, text + sizeof (text), value, std::chars_format::general, 6).ptr;
    // to_chars writes no terminating zero; the length has to come from its end pointer.
    return juce::String (text, (size_t) (end - text));
}

juce::String diagramSvgWhole (double value)
{
    // The cast cuts toward zero: 87.5 is written as 87.
    return juce::String ((juce::int64) value);
}

juce::String diagramSvgAttribute (const char* name, const juce::String& value)
{
    // The value goes in unescaped, so pass only numbers and fixed texts without quotes or markup
    // characters.
    return juce::String (" ") + name + "=\"" + value + "\"";
}

// A name such as "A<b&c" would otherwise leave a text that no reader takes.
juce::String diagramSvgEscape (const juce::String& text)
{
    // The ampersand must go first, or the "&" of a fresh "&lt;" would be escaped again.
    return text.replace ("&", "&amp;").replace ("<", "&lt;").replace (">", "&gt;");
}

// Returns a separate object parsed from the text, so an edit counts only once its toString() is
// written back to the tree.
Fingering diagramFingering (const State& state)
{
    return Fingering::fromString (state.getTree()[State::fingering].toString());
}
} // namespace

DiagramBuilder::DiagramBuilder (State stateToShare, IChordRemoteLoader& loader)
    : state (std::move (stateToShare)), chordLoader (loader)
{
    nameEditor.setFontHeight (30.0f);
    addChildComponent (nameEditor);
    nameEditor.onCommit = [this] { commitNameEditor ({}); };

    syncFromState();
    scrollToFitFingering();
    // JUCE ties a listener to the ValueTree object it was added to, not to the shared data. The
    // member keeps that object alive, and the destructor must remove the listener from the same
    // one.
    listenedTree = state.getTree();
    listenedTree.addListener (this);
}

DiagramBuilder::~DiagramBuilder()
{
    listenedTree.removeListener (this);
}

int DiagramBuilder::getFirstVisibleFret() const
{
    // This is the number of frets scrolled out above the grid: at 0 the top row is fret 1, at 4 it
    // is fret 5.
    return (int) state.getTree().getProperty (State::firstVisibleFretLineIndex, 0);
}

int DiagramBuilder::stringX (int stringNumber) const
{
    // String lines, cells and marks all take their x from here, which keeps the picture and the
    // hit areas aligned.
    return gridLeft() + Fingering::stringNumberToIndex (stringNumber) * stringSpacing;
}

void DiagramBuilder::syncFromState()
{
    // The field is only following the tree here, so its own change listeners are not told.
    nameEditor.setText (state.getChord().getName(), juce::dontSendNotification);
    parseSvgIntoDrawable (buildSvg());
    repaint();
}

// Puts the lowest fretted position into the top row. A barre below all spots counts as the lowest,
// but without any spots the view goes to the first fret.
void DiagramBuilder::scrollToFitFingering()
{
    const auto fingering = diagramFingering (state);
    int first = 0;
    if (! fingering.getPlayingSpots().empty())
    {
        auto lowest = fingering.getPlayingSpots().front().fretNumber;
        for (const auto& spot : fingering.getPlayingSpots())
            lowest = std::min (lowest, spot.fretNumber);
        if (const auto barre = fingering.getBarreOp(); barre.has_value() && *barre < lowest)
            lowest = *barre;
        // A lowest fret of 5 gives 4, so fret 5 is on top; 1 and 2 give 0 and show the neck from
        // its start.
        first = lowest > 2 ? lowest - 1 : 0;
    }
    state.getTree().setProperty (State::firstVisibleFretLineIndex, first, nullptr);
}

// The cell is centred on the string and lies above its fret's line. With 4 frets scrolled out,
// fret 5 gets row 0, right at gridTop. Frets outside the view give cells outside the grid, so
// callers check the range first.
juce::Rectangle<float> DiagramBuilder::getSpotHitBounds (int stringNumber, int fret) const
{
    return { (float) (stringX (stringNumber) - stringSpacing / 2),
             (float) (gridTop() + (fret - getFirstVisibleFret() - 1) * fretSpacing), (float) stringSpacing,
             (float) fretSpacing };
}

juce::Rectangle<float> DiagramBuilder::getStringModeDrawBounds (int stringNumber) const
{
    // Centred on the string; the box of the original layout missed half a cell.
    const auto d = spotDiameterRatio * (float) fretSpacing;
    // The square sits in the middle of the row directly above the grid, so it does not move when
    // the frets scroll.
    return { (float) stringX (stringNumber) - d / 2.0f, (float) (gridTop() - fretSpacing) + ((float) fretSpacing - d) / 2.0f,
             d, d };
}

juce::Rectangle<float> DiagramBuilder::getMarkHitBounds (int stringNumber) const
{
    // Clicks get 2 units more on each side than the drawn mark fills; the hover highlight shows
    // this larger box.
    return getStringModeDrawBounds (stringNumber).expanded (2.0f);
}

juce::Rectangle<float> DiagramBuilder::getNameBounds() const
{
    const auto gw = (float) gridWidth();
    // Centres a box of three quarters of the grid's width in the component: for a width of 300 and
    // a grid of 200, x is 25 + 50 = 75 and the width 150.
    return { (gw - 0.75f * gw) / 2.0f + (float) (getWidth() - gridWidth()) / 2.0f, (float) topMargin, 0.75f * gw,
             (float) fretSpacing };
}

// Composes the whole picture from the tree and the current size, without changing either. Later
// elements cover earlier ones, so the barre, written last, lies over the dots.
juce::String DiagramBuilder::buildSvg() const
{
    const auto fingering = diagramFingering (state);
    const auto first = getFirstVisibleFret();
    const auto width = getWidth();
    const auto left = gridLeft();
    const auto top = gridTop();
    const auto gw = gridWidth();

    juce::String svg;
    // The viewBox spans the component, so the coordinates below are in the same units as the hit
    // boxes.
    svg << "<svg xmlns = \"http://www.w3.org/2000/svg\" viewBox = \"0 0 " << width << " " << getHeight() << "\">";

    svg << "<text" << diagramSvgAttribute ("x", diagramSvgNumber (width / 2.0)) << diagramSvgAttribute ("y", diagramSvgNumber (0.75 * fretSpacing + topMargin))
        << diagramSvgAttribute ("text-anchor", "middle") << diagramSvgAttribute ("dominant-baseline", "middle") << diagramSvgAttribute ("fill", diagramInk)
        << diagramSvgAttribute ("font-size", "30") << diagramSvgAttribute ("font-weight", "bold") << diagramSvgAttribute ("font-family", diagramFamilies)
        << ">" << diagramSvgEscape (state.getChord().getName()) << "</text>";

    // The strings run a quarter of a row past the last fret line.
    const auto stringBottom = top + numVisibleFrets * fretSpacing + 0.25 * fretSpacing;
    for (int s = 1; s <= numStrings; ++s)
        svg << "<line" << diagramSvgAttribute ("x1", diagramSvgWhole (stringX (s))) << diagramSvgAttribute ("x2", diagramSvgWhole (stringX (s)))
            << diagramSvgAttribute ("y1", diagramSvgWhole (top)) << diagramSvgAttribute ("y2", diagramSvgWhole (stringBottom))
            << diagramSvgAttribute ("stroke", diagramInk) << diagramSvgAttribute ("stroke-width", "1") << "/>";

    // The loop includes numVisibleFrets because the rows need a closing line: 5 rows take 6 lines.
    for (int r = 0; r <= numVisibleFrets; ++r)
        svg << "<line" << diagramSvgAttribute ("x1", diagramSvgWhole (left)) << diagramSvgAttribute ("y1", diagramSvgWhole (top + r * fretSpacing))
            << diagramSvgAttribute ("y2", diagramSvgWhole (top + r * fretSpacing)) << diagramSvgAttribute ("x2", diagramSvgWhole (left + gw))
            << diagramSvgAttribute ("stroke", diagramInk) << diagramSvgAttribute ("stroke-width", "1") << "/>";

    for (const auto& spot : fingering.getPlayingSpots())
    {
        // Spots scrolled out of view are skipped here but stay in the fingering. With first at 4
        // and 5 visible rows, frets 5 to 9 are drawn.
        if (spot.stringNumber < 1 || spot.stringNumber > numStrings || spot.fretNumber <= first
            || spot.fretNumber > first + numVisibleFrets)
            continue;
        const auto cell = getSpotHitBounds (spot.stringNumber, spot.fretNumber);
        svg << "<circle" << diagramSvgAttribute ("cx", diagramSvgNumber (cell.getCentreX())) << diagramSvgAttribute ("cy", diagramSvgNumber (cell.getCentreY()))
            << diagramSvgAttribute ("r", diagramSvgNumber (spotDiameterRatio * cell.getHeight() / 2.0)) << diagramSvgAttribute ("fill", diagramInk) << " />";
    }

    for (int s = 1; s <= numStrings; ++s)
    {
        const auto mode = fingering.getStringMode (s);
        // A string in this mode gets neither circle nor cross.
        if (mode == Fingering::none)
            continue;
        const auto box = getStringModeDrawBounds (s).toDouble();
        const auto m = std::min (box.getWidth(), box.getHeight());
        // The line is 8 percent of the box but never thinner than 1.5: a box of 25 gives 2, a box
        // of 10 gives 1.5 instead of 0.8.
        const auto sw = diagramSvgNumber (std::max (0.08 * m, 1.5));
        if (mode == Fingering::open)
        {
            svg << "<circle" << diagramSvgAttribute ("cx", diagramSvgNumber (box.getCentreX())) << diagramSvgAttribute ("cy", diagramSvgNumber (box.getCentreY()))
                << diagramSvgAttribute ("r", diagramSvgNumber (0.32 * m)) << diagramSvgAttribute ("fill", "none") << diagramSvgAttribute ("stroke", diagramInk)
                << diagramSvgAttribute ("stroke-width", sw) << " />";
        }
        else
        {
            // An inset of 18 percent on both sides leaves 64 percent of the box, the same as the
            // open circle's diameter of twice 0.32.
            const auto i = 0.18 * m;
            const auto cross = [&] (double x1, double y1, double x2, double y2) {
                svg << "<line" << diagramSvgAttribute ("x1", diagramSvgNumber (x1)) << diagramSvgAttribute ("y1", diagramSvgNumber (y1))
                    << diagramSvgAttribute ("x2", diagramSvgNumber (x2)) << diagramSvgAttribute ("y2", diagramSvgNumber (y2)) << diagramSvgAttribute ("stroke", diagramInk)
                    << diagramSvgAttribute ("stroke-width", sw) << diagramSvgAttribute ("stroke-linecap", "round") << " />";
            };
            cross (box.getX() + i, box.getY() + i, box.getRight() - i, box.getBottom() - i);
            cross (box.getX() + i, box.getBottom() - i, box.getRight() - i, box.getY() + i);
        }
    }

    // Names the top row's fret once the view is scrolled: first at 4 writes 5. Anchored at its
    // end, the number grows to the left, so two digits do not run into the grid.
    if (first > 0)
        svg << "<text" << diagramSvgAttribute ("x", diagramSvgWhole (left - 0.5 * stringSpacing))
            << diagramSvgAttribute ("y", diagramSvgWhole (top + 0.5 * fretSpacing)) << diagramSvgAttribute ("text-anchor", "end")
            << diagramSvgAttribute ("dominant-baseline", "middle") << diagramSvgAttribute ("fill", diagramInk) << diagramSvgAttribute ("font-size", "25")
            << diagramSvgAttribute ("font-family", diagramFamilies) << ">" << (first + 1) << "</text>";

    // The barre follows the same visible range as the spots.
    if (const auto barre = fingering.getBarreOp(); barre.has_value() && *barre > first && *barre <= first + numVisibleFrets)
    {
        const auto pad = stringSpacing / 4;
        // The bar is half a row high and centred in it: a row of 30 gives a height of 15, starting
        // 7.5 below the row's top.
        const auto half = fretSpacing / 2;
        svg << "<rect" << diagramSvgAttribute ("x", diagramSvgNumber (left - pad))
            << diagramSvgAttribute ("y", diagramSvgNumber (top + (*barre - first - 1) * fretSpacing + (fretSpacing - half) / 2.0))
            << diagramSvgAttribute ("width", diagramSvgNumber (gw + 2 * pad)) << diagramSvgAttribute ("height", diagramSvgNumber (half))
            << diagramSvgAttribute ("fill", diagramInk) << " />";
    }

    svg << "</svg>";
    return svg;
}

void DiagramBuilder::parseSvgIntoDrawable (const juce::String& svgText)
{
    // Cleared before parsing, so a text that fails leaves an empty diagram and not the previous
    // one.
    drawable.reset();
    if (svgText.isEmpty())
        return;
    juce::XmlDocument document (svgText);
    const auto xml = document.getDocumentElement();
    // The reader makes the best of a broken text; a text that is not whole XML draws nothing.
    if (xml != nullptr && document.getLastParseError().isEmpty())
        drawable = juce::Drawable::createFromSVG (*xml);
}

void DiagramBuilder::paint (juce::Graphics& g)
{
    const auto area = getLocalBounds().toFloat();
    g.setColour (juce::Colour (0xffffffff));
    gfx::fillRoundedRect (g, area, 3.0f, true, true, true, true);
    g.setColour (juce::Colour (0xff111111));
    gfx::drawRoundedRect (g, area, 3.0f, 1.0f, true, true, true, true);

    if (drawable != nullptr)
        drawable->draw (g, 1.0f);

    g.setColour (juce::Colour (0xff999999).withAlpha (0.5f));
    // The grid highlights are hidden while a mouse button is down; the name's highlight below does
    // not depend on that.
    if (! juce::ModifierKeys::currentModifiers.isAnyMouseButtonDown())
    {
        if (hoveredMark.has_value())
        {
            g.fillRect (getMarkHitBounds (*hoveredMark).toNearestInt());
        }
        else if (hoveredSpot.has_value())
        {
            const auto cell = getSpotHitBounds (hoveredSpot->stringNumber, hoveredSpot->fret);
            // The same diameter as a drawn dot, so the highlight previews where a click puts one.
            const auto diameter = spotDiameterRatio * cell.getHeight();
            g.fillEllipse (juce::Rectangle<float> (diameter, diameter).withCentre (cell.getCentre()));
        }
    }
    if (nameHovered)
        g.fillRect (getNameBounds());
}

void DiagramBuilder::resized()
{
    // Position and size of everything depend on the component's size, so both the field and the
    // picture are redone. syncFromState is not used because it would also replace the text in the
    // field.
    nameEditor.setBounds (getNameBounds().toNearestInt());
    parseSvgIntoDrawable (buildSvg());
    repaint();
}

std::optional<int> DiagramBuilder::findMarkAt (juce::Point<float> position) const
{
    // If the enlarged boxes of neighbouring strings overlap, the lower string number wins.
    for (int s = 1; s <= numStrings; ++s)
        if (getMarkHitBounds (s).contains (position))
            return s;
    return std::nullopt;
}

std::optional<DiagramBuilder::HoveredSpot> DiagramBuilder::findSpotAt (juce::Point<float> position) const
{
    // Only the visible rows are searched, and the result holds the real fret, not the row: with
    // first at 4, the top row answers 5.
    const auto first = getFirstVisibleFret();
    for (int s = 1; s <= numStrings; ++s)
        for (int fret = first + 1; fret <= first + numVisibleFrets; ++fret)
            if (getSpotHitBounds (s, fret).contains (position))
                return HoveredSpot { s, fret };
    return std::nullopt;
}

void DiagramBuilder::mouseMove (const juce::MouseEvent& e)
{
    const auto position = e.position;
    // Marks are asked before cells, in the same order as in mouseDown, and at most one of the two
    // highlights is set.
    if (const auto mark = findMarkAt (position))
    {
        hoveredMark = mark;
        hoveredSpot.reset();
    }
    else
    {
        hoveredMark.reset();
        hoveredSpot = findSpotAt (position.toInt().toFloat());
    }
    nameHovered = getNameBounds().contains (position);
    repaint();
}

void DiagramBuilder::mouseExit (const juce::MouseEvent&)
{
    // Without this the last highlight would stay painted after the pointer has left.
    hoveredMark.reset();
    hoveredSpot.reset();
    nameHovered = false;
    repaint();
}

void DiagramBuilder::mouseDown (const juce::MouseEvent& e)
{
    const auto position = e.position;
    // Giving the focus away sets off the field's onFocusLost, so a click elsewhere in the diagram
    // commits the typed name.
    if (! nameEditor.getBounds().toFloat().contains (position) && nameEditor.hasKeyboardFocus (true))
        nameEditor.giveAwayKeyboardFocus();

    if (const auto mark = findMarkAt (position))
    {
        auto fingering = diagramFingering (state);
        const auto mode = fingering.getStringMode (*mark);
        // Each click moves the string one step on: none, muted, open and back to none.
        fingering.setStringMode (*mark, mode == Fingering::none    ? Fingering::muted
                                        : mode == Fingering::muted ? Fingering::open
                                                                   : Fingering::none);
        // Nothing is redrawn here: the changed property calls valueTreePropertyChanged, which
        // rebuilds the picture.
        state.getTree().setProperty (State::fingering, fingering.toString(), nullptr);
        return;
    }

    // Unlike a click on a mark, this one goes on to the name test below, so toggling a spot
    // outside the name also hides the field.
    if (const auto spot = findSpotAt (position))
    {
        auto fingering = diagramFingering (state);
        fingering.togglePlayingSpot (spot->stringNumber, spot->fret);
        state.getTree().setProperty (State::fingering, fingering.toString(), nullptr);
    }

    if (getNameBounds().contains (position))
    {
        // A component takes the focus only while it is showing and enabled, so both come first.
        // Enabling is needed because a commit that starts a lookup leaves the field disabled.
        nameEditor.setVisible (true);
        nameEditor.setEnabled (true);
        nameEditor.grabKeyboardFocus();
    }
    else
    {
        nameEditor.setVisible (false);
    }
}

// Starts a lookup only for a name that differs from the stored one. onDone runs when the loader
// calls back, not on the two early returns.
void DiagramBuilder::commitNameEditor (std::function<void()> onDone)
{
    // Return disables the field, which moves the focus away and commits once more.
    if (! nameEditor.isEnabled())
        return;

    const auto text = nameEditor.getText();
    // Spaces at the ends do not count as a change: " Am7 " over a stored "Am7" just closes the
    // field.
    if (text.trim() == state.getChord().getName().trim())
    {
        nameEditor.setVisible (false);
        return;
    }

    // Disabled before the request goes out, so that a second commit returns at the check above
    // while the answer is pending.
    nameEditor.setEnabled (false);
    // The answer may come after the window, and this diagram with it, is gone.
    chordLoader.remoteLoadChord (text, [self = juce::Component::SafePointer<DiagramBuilder> (this),
                                        onDone = std::move (onDone)] {
        // The SafePointer turns null when the component is deleted; then neither the field nor
        // onDone is touched.
        if (self == nullptr)
            return;
        // The field is hidden but stays disabled until a click on the name enables it again.
        self->nameEditor.setVisible (false);
        if (onDone != nullptr)
            onDone();
    });
}

void DiagramBuilder::valueTreePropertyChanged (juce::ValueTree& tree, const juce::Identifier& property)
{
    // Changes in subtrees reach this listener too, so the source must be checked. From the state
    // itself only the fingering and the scroll position matter; from a CHORD tree directly under
    // it, any property does.
    const auto isOwnTree = tree == state.getTree();
    if ((isOwnTree && (property == State::fingering || property == State::firstVisibleFretLineIndex))
        || (tree.hasType (Chord::type) && tree.getParent() == state.getTree()))
        syncFromState();
}
} // namespace tzq
