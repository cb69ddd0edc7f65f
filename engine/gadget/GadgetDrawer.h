#pragma once

#include "engine/gadget/IGadget.h"

#include <juce_gui_basics/juce_gui_basics.h>

// A side panel of a tool window that carries a component of the tool. A rail of `margin`
// pixels runs along its outer side, away from the window.
class GadgetDrawer : public juce::Component
{
public:
    enum class Orientation
    {
        left = 0,  // opens to the left of the body
        right = 1, // opens to the right of the body
    };

    explicit GadgetDrawer (IGadget& gadget);
    ~GadgetDrawer() override;

    void mouseDown (const juce::MouseEvent&) override {} // presses on the drawer are ignored
    void paint (juce::Graphics& g) override;
    void resized() override;
    virtual void afterPaint (juce::Graphics&) {}

    // Takes the previous content out (without deleting it) and shows the new one; not owned.
    void setContent (juce::Component* content);
    juce::Component* getContent() const { return content; }

    void setOrientation (Orientation newOrientation);
    Orientation getOrientation() const { return orientation; }

    void setClientAreaSize (int size);
    int getClientAreaSize() const { return clientAreaSize; }

    // The drawer's full width: the rail and the content area.
    int calcDrawerSize() const { return margin + clientAreaSize; }

    // Where the content goes, and the rail, in the drawer's coordinates.
    juce::Rectangle<int> getContentArea() const;
    juce::Rectangle<int> getRailArea() const;

    const int margin = 10;

private:
    IGadget& gadget;
    juce::Component* content = nullptr;
    Orientation orientation = Orientation::left;
    int clientAreaSize = 200;
};
