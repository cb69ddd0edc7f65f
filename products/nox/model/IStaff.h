#pragma once

namespace nox
{
// What a staff is to those that only need to know which one it is.
class IStaff
{
public:
    virtual int getId() const = 0;
    virtual ~IStaff() = default;
};
} // namespace nox
