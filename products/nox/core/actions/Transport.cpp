/*
 * Turns a transport command into its name and builds the request's argument around it. The
 * overload with a place builds the plain argument first and then extends it.
 */
#include "products/nox/core/actions/Transport.h"

namespace nox::actions
{
juce::String Transport::cmdToString (Cmd c)
{
    switch (c)
    {
        case Cmd::PlayStop: return "PlayStop";
        case Cmd::Rewind: return "Rewind";
        case Cmd::FastForward: return "FastForward";
        case Cmd::Play: return "Play";
        case Cmd::Stop: return "Stop";
        case Cmd::PlayFrom: return "PlayFrom";
    }

    return "Unknown";
}

void Transport::buildAndSetArg (Cmd c)
{
    cmd = c;
    auto* object = new juce::DynamicObject();
    object->setProperty ("transportAction", cmdToString (c));
    setArg (juce::var (object));
}

void Transport::buildAndSetArg (Cmd c, const Poser& poser)
{
    buildAndSetArg (c);
    // The argument refers to a reference-counted object, so the properties added here land in the
    // argument already set.
    auto* object = getArg().getDynamicObject();
    object->setProperty ("barId", poser.getBarId());
    object->setProperty ("pos", poser.getPos());
}
} // namespace nox::actions
