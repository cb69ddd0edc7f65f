#pragma once

#include <juce_graphics/juce_graphics.h>

#include <functional>

namespace crv
{
// Visits the notes of an import clip's "staffList" with (start, end, pitch) in score ticks;
// a note lasts at least one tick and pitches outside 0..127 are skipped.
using ClipNoteVisitor = std::function<void (double start, double end, int pitch)>;
void forEachNoteInFlatImportStaffList (const juce::var& staffList, const ClipNoteVisitor& visit);

// Draws a clip as a small piano roll: one bar per note, time left to right over the clip's
// length, high pitches at the top over at least eight rows.
class CrvMidiClipPreviewRenderer
{
public:
    // A score payload (export clip) or an import payload (import clip), over the whole image,
    // on the given background.
    static void renderToImage (const juce::var& clip, juce::Image& image, juce::Colour background);
};
} // namespace crv
