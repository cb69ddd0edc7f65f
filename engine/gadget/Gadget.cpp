#include "engine/gadget/Gadget.h"

#include "engine/gfx/Shapes.h"
#include "engine/platform/DisplayPresence.h"
#include "engine/utils/VarInt.h"

Gadget::Gadget()
{
    addAndMakeVisible (closeButton);
    closeButton.onClick = [this] {
        if (onClose)
            onClose();
    };
}

Gadget::~Gadget()
{
    // The derived window usually owns its body and head as members, which are gone by now;
    // one that outlives the window must not keep pointing at it.
    if (body != nullptr)
    {
        body->removeComponentListener (this);
        body->removeMouseListener (this);
    }
    if (head != nullptr)
        head->removeMouseListener (this);
    for (auto& component : draggers)
        if (component != nullptr)
            component->removeMouseListener (this);
}

juce::ColourGradient Gadget::getGradient()
{
    return juce::ColourGradient (getColour(), 0.0f, 0.0f, getGradientEndColour(), (float) getWidth(), 0.0f, false);
}

void Gadget::close()
{
    if (onClose)
        onClose();
}

void Gadget::setBody (GadgetBody* newBody)
{
    body = newBody;
    if (newBody == nullptr)
        return;
    addAndMakeVisible (newBody, 0);
    newBody->addComponentListener (this);
    newBody->addMouseListener (this, false);
    resized();
}

void Gadget::setHead (GadgetHead* newHead)
{
    head = newHead;
    if (newHead == nullptr)
        return;
    addAndMakeVisible (newHead, 0);
    newHead->addMouseListener (this, false);
    resized();
}

void Gadget::showAt (const juce::ValueTree& state)
{
    // Headless, a tool keeps its window object and runs its requests, but places and shows
    // nothing: the desktop calls need a display.
    if (! platform::hasDisplay())
        return;

    const auto width = getViewWidth();
    const auto height = getViewHeight();
    if (state.hasProperty ("x") && state.hasProperty ("y"))
        setBounds (VarInt::read (state["x"]), VarInt::read (state["y"]), width, height);
    else
        centreWithSize (width, height);
    addToDesktop (0);
    setAlwaysOnTop (true);
    setVisible (true);
}

void Gadget::addDragger (juce::Component* component)
{
    if (component == nullptr)
        return;
    component->addMouseListener (this, false);
    draggers.add (component);
}

void Gadget::componentMovedOrResized (juce::Component&, bool, bool wasResized)
{
    if (wasResized)
        resized();
}

void Gadget::resized()
{
    const auto hh = getHeadHeight();
    const auto bh = getBodyHeight();
    const auto bw = getBodyWidth();

    // Laying out the body resizes it, which calls back here; the second pass changes nothing.
    if (body != nullptr)
        body->setBounds (0, hh + 30, bw, bh);
    if (head != nullptr)
        head->setBounds (7, 30, bw - 14, hh);
    if (head != nullptr)
        closeButton.setBounds (bw - 35, 35, 20, 20);
    else
        closeButton.setBounds (bw - 25, hh + 14, 20, 20);
}

void Gadget::paint (juce::Graphics& g)
{
    const auto hh = (float) getHeadHeight();
    const auto bh = (float) getBodyHeight();
    const auto bw = (float) getBodyWidth();

    g.setColour (juce::Colour (0xff333333).withAlpha (0.3f));
    gfx::fillRoundedRect (g, { 20.0f, 40.0f, bw - 20.0f, hh }, 10.0f, true, true, false, false);
    gfx::fillRoundedRect (g, { 10.0f, hh + 40.0f, bw, bh }, 10.0f, true, true, true, true);
}

void Gadget::mouseDown (const juce::MouseEvent& e)
{
    dragger.startDraggingComponent (this, e);
}

void Gadget::mouseDrag (const juce::MouseEvent& e)
{
    dragger.dragComponent (this, e, nullptr);
}
