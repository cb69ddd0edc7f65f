#pragma once

namespace platform
{
// Whether there is a display to open windows on. Without one (a headless run) the framework
// would crash opening a window, so nothing is shown.
bool hasDisplay();
} // namespace platform
