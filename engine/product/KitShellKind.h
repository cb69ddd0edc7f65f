#pragma once

// The kind of shell that hosts the kernel.
enum class KitShellKind
{
    standalone = 0, // the application: crash handler installed, host-alive timer running
    plugin = 1      // a plug-in shell: neither
};
