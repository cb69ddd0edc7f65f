#pragma once

#include <juce_graphics/juce_graphics.h>

#include <atomic>
#include <memory>
#include <thread>

namespace quill::test
{
// Another program's window on the X display for drag and drop between programs (the XDND
// protocol), run on its own thread with its own display connection. As a target it accepts
// every drop and records the raw "text/uri-list" text it got; as a source it drags a URI list
// from its window when the user presses the mouse in it, following the pointer to whatever
// drop-aware window is under it and dropping there on release.
class XdndPeer
{
public:
    // A plain top-level window at the screen position.
    explicit XdndPeer (juce::Rectangle<int> bounds);
    ~XdndPeer();

    bool isRunning() const { return running; }
    unsigned long getWindowId() const { return window; }
    juce::Rectangle<int> getBounds() const { return bounds; }

    // The URI lists dropped on the window so far, as received.
    juce::StringArray getReceivedUriLists() const;

    // From now on a press in the window starts a drag of this text ("text/uri-list").
    void offerOnPress (const juce::String& uriList);
    // How many of its drags the receiver finished (accepted and read).
    int getFinishedDrags() const { return finishedDrags; }

    // As a target: another program's drag is over the window (it has sent a position and
    // neither left nor dropped yet).
    bool isUnderADrag() const { return dragOver; }
    // As a source: a press started this window's drag, and the window under the pointer
    // has said it takes the drop.
    bool isDragging() const { return dragging; }
    bool isOverAnAcceptingTarget() const { return targetAccepts; }

    // Whether a window other than this one owns the drag-and-drop selection, as a program
    // does once it has started a drag.
    bool anotherWindowIsDragging() const;

private:
    struct Impl;
    void run();

    juce::Rectangle<int> bounds;
    std::unique_ptr<Impl> impl;
    std::atomic<unsigned long> window { 0 };
    std::atomic<bool> running { false }, stopping { false };
    std::atomic<int> finishedDrags { 0 };
    std::atomic<bool> dragOver { false }, dragging { false }, targetAccepts { false };
    mutable juce::CriticalSection lock;
    juce::StringArray received;
    juce::String offered;
    std::thread thread;
};
} // namespace quill::test
