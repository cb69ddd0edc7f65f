/*
 * Draws one label of the ruler, answers where it lies, and owns the form window opened under it.
 * The place comes from the hit point through the lane's mapping, or from the drag position while
 * dragged; painting, bounds and form placement all read it through getViewX. Opening builds a
 * fresh form, and every way of ending one goes through dropForm.
 */
#include "products/nox/tempo/HitPointLabelElem.h"

#include "engine/gfx/DeleteLater.h"
#include "engine/gfx/FontTable.h"
#include "products/nox/editor/lanekit/ILane.h"
#include "products/nox/tempo/HitPointForm.h"

#include <cmath>

namespace nox
{
namespace
{
constexpr float hitPointLabelWidth = 100.0f;
constexpr float hitPointLabelHeight = 12.0f;
constexpr float hitPointLabelTop = 28.0f;
constexpr float hitPointOpenLabelTop = 25.0f;
// Counted from the ruler's top edge. The label body ends at 28 + 12 = 40, so the form starts 8 px
// below it.
constexpr int hitPointFormDrop = 48;
constexpr int hitPointDropShadowStyle = 256;

// Only the right corners are rounded; the square left edge stands exactly at x, the hit point's
// place.
juce::Path hitPointLabelBody (float x)
{
    juce::Path body;
    body.addRoundedRectangle (x, hitPointLabelTop, hitPointLabelWidth, hitPointLabelHeight, 3.0f, 3.0f,
                              false, true, false, true);
    return body;
}
} // namespace

HitPointLabelElem::HitPointLabelElem (ILane& lane, INoxara& nox, juce::Component& rulerComponent)
    : LaneElem (lane), noxara (nox), ruler (rulerComponent)
{
}

HitPointLabelElem::~HitPointLabelElem()
{
    dropForm();
}

bool HitPointLabelElem::isPending() const
{
    // Tests for the property itself, not for an id value. A label with no hit point at all is not
    // pending.
    return hitPoint && ! hitPoint->tree.hasProperty (HitPoint::id);
}

void HitPointLabelElem::setMouseStatus (MouseStatus status)
{
    if (status == mouseStatus)
        return;

    mouseStatus = status;
    ruler.repaint();
}

float HitPointLabelElem::getViewX() const
{
    // While dragged, the label follows the mouse and the hit point's own place is ignored; it
    // counts again as soon as the status changes.
    if (mouseStatus == MouseStatus::dragged)
        return dragViewX;

    if (! hitPoint)
        return 0.0f;

    const auto poser = hitPoint->getPoser();
    return getLane().poserToViewX (poser.getBarId(), poser.getPos());
}

juce::Rectangle<float> HitPointLabelElem::viewBounds() const
{
    return { getViewX(), isOpen() ? hitPointOpenLabelTop : hitPointLabelTop, hitPointLabelWidth, hitPointLabelHeight };
}

juce::String HitPointLabelElem::getDebugInfo() const
{
    juce::String info ("HitPointLabelElem");

    if (hitPoint)
        info << " id " << (isPending() ? juce::String ("pending") : juce::String (hitPoint->getId())) << " \""
             << hitPoint->getLabel() << "\"";

    return info << (isOpen() ? " open" : " closed");
}

void HitPointLabelElem::paint (juce::Graphics& g)
{
    const auto x = getViewX();

    if (isOpen())
    {
        g.setColour (juce::Colour (0xff443e0a));
        for (const auto dx : { 12.0f, 20.0f, 80.0f, 88.0f })
            g.fillEllipse (x + dx, 37.0f, 6.0f, 6.0f);

        // The highlights turn with the label's place, so a dragged label's wheels roll.
        const auto angle = x / 3.0f;
        // Each 2 px highlight circles its wheel's centre at radius 2. The first wheel spans x + 12
        // to x + 18, so its centre is x + 15 and the highlight's resting left edge x + 14. The
        // wheels have radius 3, hence x / 3: a 3 px drag turns them by one radian.
        const auto hx = x + 14.0f + 2.0f * std::cos (angle);
        const auto hy = 39.0f + 2.0f * std::sin (angle);
        g.setColour (juce::Colour (0x99ffffff));
        for (const auto dx : { 0.0f, 8.0f, 68.0f, 76.0f })
            g.fillEllipse (hx + dx, hy, 2.0f, 2.0f);
    }

    auto body = juce::Colour (backgroundColour);
    if (! isOpen() && mouseStatus == MouseStatus::hovered)
        body = body.withBrightness (0.6f);
    // Replaces the background's own alpha rather than multiplying it.
    if (! hitPoint)
        body = body.withAlpha (0.5f);

    const auto outline = hitPointLabelBody (x);
    g.setColour (body);
    g.fillPath (outline);

    if (hitPoint)
    {
        g.setColour (juce::Colour (textColour));
        gfx::setFont (g, gfx::fontStyle (0));
        g.drawText (hitPoint->getLabel(), juce::Rectangle<float> (x + 4.0f, 32.0f, 92.0f, 4.0f),
                    juce::Justification::centredLeft, true);
    }

    g.setColour (juce::Colour (borderColour));
    g.strokePath (outline, juce::PathStrokeType (1.0f));
}

void HitPointLabelElem::open()
{
    if (! hitPoint || isPending())
        return;

    openFlag = 1;
    showHitPointForm();
    ruler.repaint();
}

void HitPointLabelElem::close()
{
    openFlag = 0;
    dropForm();
    ruler.repaint();
}

// The callbacks are cleared first because the form outlives this call: they capture this label,
// which may be gone before the form is.
void HitPointLabelElem::dropForm()
{
    if (form == nullptr)
        return;

    form->onClose = nullptr;
    form->onClickOutside = nullptr;
    gfx::deleteLater (std::move (form));
}

void HitPointLabelElem::showHitPointForm()
{
    // Repeats the check in open() because this method can also be called directly.
    if (! hitPoint || isPending())
        return;

    dropForm();
    form = std::make_unique<HitPointForm> (hitPoint, noxara);
    form->setSize (form->formWidth, form->formHeight);
    form->addToDesktop (hitPointDropShadowStyle);
    form->setAlwaysOnTop (true);
    form->toFront (false);

    // The form is a desktop window, so its position is in screen coordinates. With the ruler at
    // (300, 100) and the label at view x 50, it goes to (350, 148).
    const auto screen = ruler.getScreenPosition();
    form->setTopLeftPosition (screen.x + static_cast<int> (getViewX()), screen.y + hitPointFormDrop);
    form->toFront (false);
    form->setVisible (true);

    form->onClose = [this] { close(); };
    // A press outside drops only the form and leaves openFlag set, so the label stays open; Cancel
    // closes both.
    form->onClickOutside = [this] { dropForm(); };
    // Comes last, since a component can take the keyboard focus only once it is showing.
    form->getTextField().grabKeyboardFocus();
}
} // namespace nox
