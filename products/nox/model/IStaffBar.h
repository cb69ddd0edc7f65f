#pragma once

namespace nox
{
// The record that a staff has content in a bar.
class IStaffBar
{
public:
    virtual int getBarId() const = 0;
    virtual int getStaffId() const = 0;
    virtual int getGlobalPos() const = 0;
    virtual ~IStaffBar() = default;
};
} // namespace nox
