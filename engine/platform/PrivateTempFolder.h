#pragma once

#include <juce_core/juce_core.h>

namespace platform
{
// Makes the folder owner-only when it is missing, and answers whether it is a real folder
// (not a link) owned by this user and closed to everybody else. Files placed there cannot be
// put in place or swapped by another local user.
bool makePrivateFolder (const juce::String& path);

// This user's own folder of the application inside the system's temporary folder (which
// TMPDIR moves), made owner-only; a default File when it cannot be had safely.
juce::File getPrivateTempFolder();
} // namespace platform
