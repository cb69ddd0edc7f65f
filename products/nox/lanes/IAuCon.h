#pragma once

namespace nox::au
{
// What the track lane holds of a staff's automation container.
class IAuCon
{
public:
    virtual ~IAuCon() = default;
};
} // namespace nox::au
