/*
 * Lays out and paints a floating window from three stored values, headVisible, bodyWidth and
 * bodyHeight: their setters go through updateSize, and the size change makes JUCE call resized,
 * which places the children. Moving the window writes its place into the state and takes an open
 * drawer along. The drawer is a desktop window of its own, held in a view port that is rebuilt for
 * new content. Closing it is asynchronous: concealThen takes the view port off the desktop when
 * the slide ends and only then runs the follow-up.
 */
#include "engine/gadget/Gadget2.h"

#include "engine/gfx/FontTable.h"
#include "engine/gfx/Shapes.h"

Gadget2::Gadget2 (GadgetState gadgetState) : state (std::move (gadgetState))
{
    // Later children lie in front of earlier ones, so the close button goes in last; with a head
    // shown it overlaps the head.
    addAndMakeVisible (head);
    addAndMakeVisible (body);
    addAndMakeVisible (closeButton);
    // False leaves out events of nested children, so pressing a widget inside the head or body
    // does not drag the window.
    head.addMouseListener (this, false);
    body.addMouseListener (this, false);

    closeButton.onClick = [this] {
        if (onClose)
            onClose();
    };

    setBodyWidth (200);
    setBodyHeight (206);
    setHeadVisible (false);

    body.onPaint = [this] (juce::Graphics& g) { paintBodyOverlays (g); };
}

Gadget2::~Gadget2()
{
    drawerViewPort.reset();
    head.removeMouseListener (this);
    body.removeMouseListener (this);
}

void Gadget2::updateSize()
{
    // The margin is room for the shadow, and 70 or 20 is the strip above the body that resized
    // also uses: a 200 x 206 body gives 210 x 236 without a head and 210 x 286 with one.
    setSize (margin + bodyWidth, margin + bodyHeight + (headVisible ? 70 : 20));
}

void Gadget2::setBodyWidth (int width)
{
    bodyWidth = width;
    updateSize();
}

void Gadget2::setBodyHeight (int height)
{
    bodyHeight = height;
    updateSize();
}

void Gadget2::setHeadVisible (bool shouldBeVisible)
{
    headVisible = shouldBeVisible;
    head.setVisible (shouldBeVisible);
    updateSize();
}

void Gadget2::setGradient (juce::Colour start, juce::Colour end)
{
    gradientStart = start;
    gradientEnd = end;
}

void Gadget2::setHeadColor (std::optional<juce::Colour> colour)
{
    head.setColor (colour);
}

// The end points are plain coordinates, so a child paints the gradient from its own left edge: a
// 200-pixel body in a 210-pixel window stops about 95 percent of the way to the end colour.
juce::ColourGradient Gadget2::getGradient()
{
    return juce::ColourGradient (gradientStart, 0.0f, 0.0f, gradientEnd, (float) getWidth(), 0.0f, false);
}

// In window coordinates, unlike the body's own getClientArea: a 200 x 206 body at (0, 20) gives
// (10, 36, 180, 180). A body smaller than the insets gives a zero size, not a negative one.
juce::Rectangle<float> Gadget2::getBodyClientArea() const
{
    const auto b = body.getBounds();
    return { (float) b.getX() + 10.0f, (float) b.getY() + 16.0f, (float) juce::jmax (b.getWidth() - 20, 0),
             (float) juce::jmax (b.getHeight() - 26, 0) };
}

juce::Rectangle<float> Gadget2::getHeadClientArea() const
{
    const auto h = head.getBounds();
    return { (float) h.getX() + 5.0f, (float) h.getY() + 5.0f, (float) juce::jmax (h.getWidth() - 10, 0),
             (float) juce::jmax (h.getHeight() - 10, 0) };
}

namespace
{
// Without a display JUCE knows no monitor, and asking for one's area dereferences nothing.
bool hasMonitor()
{
    return juce::Desktop::getInstance().getDisplays().getPrimaryDisplay() != nullptr;
}
} // namespace

bool Gadget2::isMaximizedSize() const
{
    if (! hasMonitor())
        return false;

    const auto monitor = getParentMonitorArea();
    return std::abs (getWidth() - monitor.getWidth()) <= 2 && std::abs (getHeight() - monitor.getHeight()) <= 2;
}

void Gadget2::resized()
{
    const auto maximized = isMaximizedSize();
    const auto top = headVisible ? 70 : 20;
    // A maximized window gives the body all its room and no shadow margin; bodyWidth and
    // bodyHeight stay untouched, so the next updateSize goes back to them.
    const auto w = maximized ? getWidth() : bodyWidth;
    const auto h = maximized ? getHeight() - top : bodyHeight;

    if (headVisible)
        head.setBounds (7, 0, w - 14, 70);
    body.setBounds (0, top, w, h);
    closeButton.setBounds (body.getRight() - (headVisible ? 35 : 30), headVisible ? 15 : 0, 20, 20);

    afterResized();
}

void Gadget2::paint (juce::Graphics& g)
{
    // Shifted by 10, the shadow shows along the right and bottom edges. With a head, its shadow
    // ends at y 80, where the body's begins, so the translucent areas do not overlap and darken.
    g.setColour (juce::Colour (0xff333333).withAlpha (0.3f));
    if (headVisible)
        gfx::fillRoundedRect (g, head.getBounds().translated (10, 10).toFloat(), 10.0f, true, true, false, false);
    gfx::fillRoundedRect (g, body.getBounds().translated (10, 10).toFloat(), 10.0f, true, true, true, true);
    afterPaint (g);
}

void Gadget2::paintOverChildren (juce::Graphics& g)
{
    paintOverlays (g);
}

void Gadget2::paintOverlayTitle (juce::Graphics& g, juce::String title)
{
    const auto font = gfx::getFont (gfx::FontStyle::style6).withPointHeight (17.0f);
    g.setFont (font);
    const auto width = font.getStringWidthFloat (title);
    // These are window coordinates, which suit paintOverlays; in paintBodyOverlays the context
    // starts at the body, and the title would land 20 or 70 pixels too low.
    const auto area = getBodyClientArea();
    g.drawText (title, juce::Rectangle<float> (area.getRight() - width, area.getY() + 10.0f, width, font.getHeight()),
                juce::Justification::centredRight, true);
}

void Gadget2::mouseDown (const juce::MouseEvent& e)
{
    dragger.startDraggingComponent (this, e);
    afterMouseDown (e);
}

void Gadget2::mouseDrag (const juce::MouseEvent& e)
{
    dragger.dragComponent (this, e, nullptr);
}

void Gadget2::moved()
{
    if (drawerViewPort != nullptr && drawerViewPort->isOnDesktop())
        drawerViewPort->setBounds (drawerViewPort->calcBoundsOnDesktop (body.getScreenBounds()));

    // The maximized position is not stored, so x and y keep the last normal place.
    if (isMaximizedSize())
        state.setProperty (GadgetState::maximized, true, nullptr);
    else
    {
        const auto position = getScreenPosition();
        state.setProperty (GadgetState::maximized, false, nullptr);
        state.setProperty (GadgetState::x, position.x, nullptr);
        state.setProperty (GadgetState::y, position.y, nullptr);
    }

    afterMoved();
}

void Gadget2::maximize()
{
    // Written here as well because moved runs only when the position changes, and without a
    // monitor the bounds are not touched at all.
    state.setProperty (GadgetState::maximized, true, nullptr);
    if (hasMonitor())
        setBounds (getParentMonitorArea());
}

void Gadget2::setDrawer (juce::Component* content, GadgetDrawer::Orientation side, int clientAreaSize)
{
    drawerViewPort.reset();
    if (content == nullptr)
        return;

    drawerViewPort = std::make_unique<GadgetDrawerViewPort> (*this);
    drawerViewPort->setDrawerContent (content);
    drawerViewPort->setDrawerOrientation (side);
    drawerViewPort->setDrawerClientAreaSize (clientAreaSize == -1 ? 200 : clientAreaSize);
}

void Gadget2::setHasDrawer (bool hasDrawer)
{
    drawerViewPort.reset();
    if (hasDrawer)
        drawerViewPort = std::make_unique<GadgetDrawerViewPort> (*this);
}

bool Gadget2::isDrawerOpen() const
{
    return drawerViewPort != nullptr && drawerViewPort->isOnDesktop();
}

juce::Component* Gadget2::getDrawerContent() const
{
    return drawerViewPort != nullptr ? drawerViewPort->getDrawerContent() : nullptr;
}

void Gadget2::toggleDrawer()
{
    if (drawerViewPort == nullptr)
        return;

    if (! drawerViewPort->isOnDesktop())
    {
        drawerViewPort->addToDesktop (juce::ComponentPeer::windowIsTemporary);
        drawerViewPort->setBounds (drawerViewPort->calcBoundsOnDesktop (body.getScreenBounds()));
        drawerViewPort->setVisible (true);
        drawerViewPort->setAlwaysOnTop (true);
        drawerViewPort->toFront (false);
        drawerViewPort->revealDrawer ([window = SafePointer<Gadget2> (this)] {
            if (window != nullptr)
                window->repaint();
        });
    }
    else
        concealThen ({});
}

void Gadget2::concealDrawer (std::function<void()> done)
{
    if (drawerViewPort == nullptr)
        return;
    concealThen (std::move (done));
}

void Gadget2::concealThen (std::function<void()> done)
{
    // The view port only calls back while it still exists, and it lives no longer than
    // this window, so the window is there too.
    drawerViewPort->concealDrawer ([port = drawerViewPort.get(), done = std::move (done)] {
        // This comes before done, which may replace the view port and leave port dangling;
        // isDrawerOpen is also false by the time done runs.
        port->removeFromDesktop();
        if (done)
            done();
    });
}

void Gadget2::toggleDrawerWith (juce::Component& content, GadgetDrawer::Orientation side, int clientAreaSize)
{
    if (! isDrawerOpen())
    {
        setDrawer (&content, side, clientAreaSize);
        toggleDrawer();
        return;
    }
    if (getDrawerContent() == &content)
    {
        concealDrawer ({});
        return;
    }
    // The follow-up runs from the old view port's timer and replaces that view port; nothing
    // of it runs after the swap (see concealThen).
    concealDrawer ([window = SafePointer<Gadget2> (this), content = &content, side, clientAreaSize] {
        if (window == nullptr)
            return;
        window->setDrawer (content, side, clientAreaSize);
        window->toggleDrawer();
    });
}
