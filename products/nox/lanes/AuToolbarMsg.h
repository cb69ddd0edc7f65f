#pragma once

#include "engine/gui/Message.h"

namespace nox::au
{
// From the automation tab strip to its listeners.
class AuToolbarMsg : public gui::Message
{
public:
    enum Type : int
    {
        tabClicked = 1,
    };

    AuToolbarMsg (int type, int laneId) : type (type), laneId (laneId) {}

    int type;
    int laneId;
};
} // namespace nox::au
