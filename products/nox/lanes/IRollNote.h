#pragma once

namespace nox::roll
{
// A drawn note of a piano roll, as kept by those that do not need its type.
class IRollNote
{
public:
    virtual ~IRollNote() = default;
};
} // namespace nox::roll
