/*
 * Plays both ends of an XDND drag from one window, with an event loop on its own thread. As a
 * target it answers positions, asks for the selection on a drop, stores the text that arrives and
 * then tells the source it has finished. As a source it takes the selection on a press, sends
 * enter, position and leave messages as the pointer moves, and drops on release if the target
 * agreed. Callers see progress through atomics, while the two URI texts are shared under a lock.
 */
#include "support/XdndPeer.h"

#include <X11/Xatom.h>
#include <X11/Xlib.h>

#include <poll.h>

namespace quill::test
{
// Once the thread has started, the loop is the user of this connection and of the drag state here.
// The destructor touches them again only after joining the thread, so these fields need no lock.
struct XdndPeer::Impl
{
    ::Display* display = nullptr;
    ::Window win = 0;
    Atom aware {}, enter {}, position {}, status {}, leave {}, drop {}, finished {}, selection {}, typeList {},
        actionCopy {}, uriList {}, dataProperty {};

    // While receiving.
    ::Window dropSource = 0;
    // While dragging.
    bool dragging = false, canDrop = false;
    ::Window target = 0;

    // The first data slot carries this peer's window in every message, which is how the other side
    // knows whom to answer; l1 to l4 fill the slots after it. The flush sends the message at once
    // instead of leaving it in Xlib's buffer.
    void sendClient (::Window to, Atom type, long l1, long l2, long l3, long l4)
    {
        XEvent e {};
        e.xclient.type = ClientMessage;
        e.xclient.display = display;
        e.xclient.window = to;
        e.xclient.message_type = type;
        e.xclient.format = 32;
        e.xclient.data.l[0] = (long) win;
        e.xclient.data.l[1] = l1;
        e.xclient.data.l[2] = l2;
        e.xclient.data.l[3] = l3;
        e.xclient.data.l[4] = l4;
        XSendEvent (display, to, False, NoEventMask, &e);
        XFlush (display);
    }

    // The XDND version a window takes, or -1 when it takes no drops.
    int versionOf (::Window w)
    {
        Atom type {};
        int format = 0;
        unsigned long count = 0, left = 0;
        unsigned char* data = nullptr;
        int version = -1;
        // Xlib hands back format 32 items as longs, even where a long has 64 bits, hence the read
        // through unsigned long. A missing property gives a count of 0 and leaves the version at
        // -1.
        if (XGetWindowProperty (display, w, aware, 0, 1, False, AnyPropertyType, &type, &format, &count, &left, &data) == Success
            && data != nullptr && format == 32 && count == 1)
            version = (int) *reinterpret_cast<unsigned long*> (data);
        if (data != nullptr)
            XFree (data);
        return version;
    }

    // The innermost drop-aware window under the pointer, searched from the root down.
    ::Window windowUnderPointer()
    {
        ::Window w = DefaultRootWindow (display);
        // Each round steps to the child that holds the pointer and returns the first one, from the
        // outside in, that carries XdndAware. A window manager's frame without the property is
        // thus passed through to the window inside it. The walk ends with 0 when there is no
        // further child.
        while (w != 0)
        {
            if (w != DefaultRootWindow (display) && versionOf (w) >= 0)
                return w;
            ::Window root = 0, child = 0;
            int rx, ry, wx, wy;
            unsigned int mask;
            if (! XQueryPointer (display, w, &root, &child, &rx, &ry, &wx, &wy, &mask))
                return 0;
            w = child;
        }
        return 0;
    }

    void sendPosition (int rootX, int rootY, Time time)
    {
        // Both root coordinates share one slot, x in the high 16 bits and y in the low 16: 300,
        // 200 becomes 19660800 + 200 = 19661000.
        sendClient (target, position, 0, (rootX << 16) | (rootY & 0xffff), (long) time, (long) actionCopy);
    }
};

XdndPeer::XdndPeer (juce::Rectangle<int> area) : bounds (area), impl (std::make_unique<Impl>())
{
    auto& x = *impl;
    x.display = XOpenDisplay (nullptr);
    // Without a display no thread starts, isRunning() stays false and the window id stays 0.
    if (x.display == nullptr)
        return;

    const auto atom = [&x] (const char* name) { return XInternAtom (x.display, name, False); };
    x.aware = atom ("XdndAware");
    x.enter = atom ("XdndEnter");
    x.position = atom ("XdndPosition");
    x.status = atom ("XdndStatus");
    x.leave = atom ("XdndLeave");
    x.drop = atom ("XdndDrop");
    x.finished = atom ("XdndFinished");
    x.selection = atom ("XdndSelection");
    x.typeList = atom ("XdndTypeList");
    x.actionCopy = atom ("XdndActionCopy");
    x.uriList = atom ("text/uri-list");
    x.dataProperty = atom ("PEER_DROP_DATA");

    XSetWindowAttributes attributes {};
    attributes.background_pixel = 0x3060a0;
    // The window manager leaves such a window alone, so it gets no frame and stays at the
    // requested position.
    attributes.override_redirect = True;
    attributes.event_mask = ButtonPressMask | ButtonReleaseMask | ButtonMotionMask | PropertyChangeMask;
    x.win = XCreateWindow (x.display, DefaultRootWindow (x.display), area.getX(), area.getY(), (unsigned) area.getWidth(),
                           (unsigned) area.getHeight(), 0, CopyFromParent, InputOutput, CopyFromParent,
                           CWBackPixel | CWOverrideRedirect | CWEventMask, &attributes);
    // Xlib expects format 32 property data as an array of longs, so a 32-bit integer would not do
    // here.
    const unsigned long version = 5;
    XChangeProperty (x.display, x.win, x.aware, XA_ATOM, 32, PropModeReplace, reinterpret_cast<const unsigned char*> (&version), 1);
    XStoreName (x.display, x.win, "XDND peer");
    XMapRaised (x.display, x.win);
    // The server has handled the creation and mapping by the time the window id is published to
    // callers.
    XSync (x.display, False);
    window = x.win;
    running = true;
    thread = std::thread ([this] { run(); });
}

XdndPeer::~XdndPeer()
{
    // The loop checks this flag between events and waits at most 20 ms at a time, so the join is
    // short. It has to come before the display is closed, which the loop still uses.
    stopping = true;
    if (thread.joinable())
        thread.join();
    if (impl->display != nullptr)
    {
        if (impl->win != 0)
            XDestroyWindow (impl->display, impl->win);
        XCloseDisplay (impl->display);
    }
}

juce::StringArray XdndPeer::getReceivedUriLists() const
{
    const juce::ScopedLock sl (lock);
    return received;
}

void XdndPeer::offerOnPress (const juce::String& uriList)
{
    const juce::ScopedLock sl (lock);
    offered = uriList;
}

void XdndPeer::run()
{
    auto& x = *impl;
    pollfd fd { ConnectionNumber (x.display), POLLIN, 0 };
    while (! stopping)
    {
        // Events may already sit in Xlib's queue, where poll on the socket would not see them, so
        // the queue is checked first. The poll's timeout lets the loop notice stopping when
        // nothing arrives.
        if (XPending (x.display) == 0)
        {
            ::poll (&fd, 1, 20);
            continue;
        }
        XEvent e {};
        XNextEvent (x.display, &e);

        if (e.type == ClientMessage)
        {
            const auto& m = e.xclient;
            const auto from = (::Window) m.data.l[0];
            if (m.message_type == x.enter)
                x.dropSource = from;
            else if (m.message_type == x.position)
            {
                x.dropSource = from;
                // The value 3 sets bit 0, the drop is accepted, and bit 1, positions are wanted
                // even inside the rectangle; the rectangle itself is left empty.
                x.sendClient (from, x.status, 1 | 2, 0, 0, (long) x.actionCopy);
                dragOver = true;
            }
            else if (m.message_type == x.drop)
            {
                dragOver = false;
                x.dropSource = from;
                const auto time = m.data.l[2] != 0 ? (Time) m.data.l[2] : CurrentTime;
                // This only asks for the data. The text comes later as a SelectionNotify event,
                // once the source has written it to dataProperty on this window.
                XConvertSelection (x.display, x.selection, x.uriList, x.dataProperty, x.win, time);
                XFlush (x.display);
            }
            else if (m.message_type == x.leave)
            {
                x.dropSource = 0;
                dragOver = false;
            }
            else if (m.message_type == x.status && x.dragging)
            {
                x.canDrop = (m.data.l[1] & 1) != 0;
                targetAccepts = x.canDrop;
            }
            else if (m.message_type == x.finished)
            {
                // The target is kept after a drop until this answer comes, whereas a release
                // without a drop clears it at once.
                ++finishedDrags;
                x.target = 0;
            }
        }
        else if (e.type == SelectionNotify && e.xselection.property != None)
        {
            Atom type {};
            int format = 0;
            unsigned long count = 0, left = 0;
            unsigned char* data = nullptr;
            // The length counts 32-bit units, so up to 4 MiB is read. Passing True deletes the
            // property once it has been read to its end, leaving it clear for the next drop.
            if (XGetWindowProperty (x.display, x.win, x.dataProperty, 0, 1 << 20, True, AnyPropertyType, &type, &format, &count,
                                    &left, &data)
                    == Success
                && data != nullptr)
            {
                const juce::ScopedLock sl (lock);
                received.add (juce::String::fromUTF8 (reinterpret_cast<const char*> (data), (int) count));
            }
            if (data != nullptr)
                XFree (data);
            // Sent after the read, since the source may discard its data once it hears this.
            if (x.dropSource != 0)
                x.sendClient (x.dropSource, x.finished, 1, (long) x.actionCopy, 0, 0);
            x.dropSource = 0;
        }
        else if (e.type == SelectionRequest)
        {
            const auto& r = e.xselectionrequest;
            XEvent reply {};
            reply.xselection.type = SelectionNotify;
            reply.xselection.requestor = r.requestor;
            reply.xselection.selection = r.selection;
            reply.xselection.target = r.target;
            reply.xselection.time = r.time;
            // None tells the requestor that the conversion was refused; it stays so for any target
            // other than the URI list.
            reply.xselection.property = None;
            if (r.target == x.uriList)
            {
                juce::String text;
                {
                    // The text is copied out so that the lock is not held during the X calls.
                    const juce::ScopedLock sl (lock);
                    text = offered;
                }
                XChangeProperty (x.display, r.requestor, r.property, r.target, 8, PropModeReplace,
                                 reinterpret_cast<const unsigned char*> (text.toRawUTF8()), (int) text.getNumBytesAsUTF8());
                reply.xselection.property = r.property;
            }
            XSendEvent (x.display, r.requestor, False, NoEventMask, &reply);
            XFlush (x.display);
        }
        else if (e.type == ButtonPress)
        {
            bool offering = false;
            {
                const juce::ScopedLock sl (lock);
                offering = offered.isNotEmpty();
            }
            if (! offering)
                continue;
            // With the grab, motion and release events keep coming to this window while the
            // pointer is over other programs.
            XGrabPointer (x.display, x.win, False, ButtonMotionMask | ButtonReleaseMask, GrabModeAsync, GrabModeAsync, None,
                          None, CurrentTime);
            XSetSelectionOwner (x.display, x.selection, x.win, CurrentTime);
            XChangeProperty (x.display, x.win, x.typeList, XA_ATOM, 32, PropModeReplace,
                             reinterpret_cast<const unsigned char*> (&x.uriList), 1);
            x.dragging = true;
            x.canDrop = false;
            x.target = 0;
            targetAccepts = false;
            dragging = true;
        }
        else if (e.type == MotionNotify && x.dragging)
        {
            const auto under = x.windowUnderPointer();
            if (under != x.target)
            {
                if (x.target != 0)
                    x.sendClient (x.target, x.leave, 0, 0, 0, 0);
                // The peer's own window counts as no target, so moving within it sends no
                // messages.
                x.target = under == x.win ? 0 : under;
                x.canDrop = false;
                targetAccepts = false;
                if (x.target != 0)
                {
                    // The lower of the two versions is used and goes in the top byte: 5 << 24 is
                    // 83886080. Bit 0 stays clear, which says that the types fit in the message
                    // itself, here just the URI list.
                    const auto version = std::min (5, x.versionOf (x.target));
                    x.sendClient (x.target, x.enter, (long) version << 24, (long) x.uriList, 0, 0);
                }
            }
            if (x.target != 0)
                x.sendPosition (e.xmotion.x_root, e.xmotion.y_root, e.xmotion.time);
        }
        else if (e.type == ButtonRelease && x.dragging)
        {
            XUngrabPointer (x.display, CurrentTime);
            x.dragging = false;
            dragging = false;
            targetAccepts = false;
            // The drop depends on the target's last status; one that refused or has not answered
            // yet gets a leave instead.
            if (x.target != 0 && x.canDrop)
                x.sendClient (x.target, x.drop, 0, (long) e.xbutton.time, 0, 0);
            else if (x.target != 0)
            {
                x.sendClient (x.target, x.leave, 0, 0, 0, 0);
                x.target = 0;
            }
            XFlush (x.display);
        }
    }
    running = false;
}

bool XdndPeer::anotherWindowIsDragging() const
{
    // A connection of its own keeps this call, made from the caller's thread, off the one the
    // event loop is using.
    auto* display = XOpenDisplay (nullptr);
    if (display == nullptr)
        return false;
    const auto owner = XGetSelectionOwner (display, XInternAtom (display, "XdndSelection", False));
    XCloseDisplay (display);
    return owner != None && owner != (::Window) window.load();
}
} // namespace quill::test
