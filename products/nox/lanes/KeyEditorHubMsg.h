#pragma once

namespace nox
{
// What the velocity tab asks of the key editor hub. Only show and hide are ever sent; the
// command-note kinds are known to the hub but sent by nothing.
struct KeyEditorHubMsg
{
    static constexpr int showVelocityLanes = 0;
    static constexpr int hideVelocityLanes = 1;
    static constexpr int commandNoteModeOn = 2;
    static constexpr int commandNoteModeOff = 3;

    int kind = showVelocityLanes;
};
} // namespace nox
