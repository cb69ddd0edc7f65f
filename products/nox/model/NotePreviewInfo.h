#pragma once

#include <juce_core/juce_core.h>

namespace nox
{
// Where a dragged note is shown while the drag lasts: bar id, ticks into the bar, length.
// Kept as multi-line JSON in the note's tree, read back only by fromString.
class NotePreviewInfo
{
public:
    // A duration below 1 becomes 1.
    NotePreviewInfo (int barId, int pos, int dur);

    // Text that is empty, not JSON or not an object gives (0, 0, 0): callers can tell an
    // unreadable preview from a real one by its zero duration. Otherwise missing members
    // read 0 and the duration is raised to 1.
    static NotePreviewInfo fromString (juce::StringRef text);
    juce::String toString() const;

    // True for a preview read back from text that held none.
    bool isUnreadable() const { return dur < 1; }

    int getBarId() const { return barId; }
    int getPos() const { return pos; }
    int getDur() const { return dur; }

private:
    NotePreviewInfo() = default;

    int barId = 0;
    int pos = 0;
    int dur = 0;
};
} // namespace nox
