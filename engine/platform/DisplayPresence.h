#pragma once

namespace platform
{
// Whether there is a display to open windows on. Without one (a headless run) the framework
// would crash opening a window, so nothing is shown.
bool hasDisplay();

// To be called before the framework starts. With no display named, the framework opens
// display :0 all the same, reaching whatever server runs there: another user's, or another
// program's that may end while this process uses it, and then the X library ends this
// process at once with status 1, skipping everything it does at quit. The name left in the
// empty one's place opens nothing, and hasDisplay() reads it as no display.
void keepOffUnnamedDisplay();
} // namespace platform
