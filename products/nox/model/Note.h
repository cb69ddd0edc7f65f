#pragma once

#include <juce_data_structures/juce_data_structures.h>

namespace nox
{
// One note of a staff. A written note belongs to the score: only its playback (offset, length,
// velocity) is edited here. A phantom note exists only for playback and is moved and resized
// freely. A handle on a NOTE tree; copies share it.
//
// Lengths and offsets are kept in the note's own ticks; inside tuplets the timeline shows them
// scaled by right / left.
class Note
{
public:
    static const juce::Identifier NOTE;
    static const juce::Identifier type;
    static const juce::Identifier barId;
    static const juce::Identifier pos;
    static const juce::Identifier dur;
    static const juce::Identifier pitch;
    static const juce::Identifier vel;
    static const juce::Identifier soundVel;
    static const juce::Identifier useSoundVel;
    static const juce::Identifier soundDur;
    static const juce::Identifier useSoundDur;
    static const juce::Identifier soundDelta;
    static const juce::Identifier useSoundDelta;
    static const juce::Identifier hasTuplet;
    static const juce::Identifier tupletLeftNumber;
    static const juce::Identifier tupletRightNumber;
    static const juce::Identifier potNum;
    static const juce::Identifier index;
    static const juce::Identifier phantomIdf;
    static const juce::Identifier selected;
    static const juce::Identifier deleteRequested;
    static const juce::Identifier _previewMode;
    static const juce::Identifier _previewInfo;

    enum class Type
    {
        none = 0,
        written = 1,
        phantom = 2,
    };

    // A phantom note's identity in the score: the place and length it was loaded or created
    // with. Written "bar,pos,dur".
    class PhantomIdf
    {
    public:
        PhantomIdf (int barId, int pos, int dur);

        // Missing pieces read 0.
        static PhantomIdf fromString (juce::StringRef text);
        juce::String toString() const;

        int barId = 0;
        int pos = 0;
        int dur = 0;
    };

    explicit Note (juce::ValueTree tree);

    bool isWritten() const;
    bool isPhantom() const;
    void setType (Type type);

    int getBarId() const;
    int getPos() const;
    int getDur() const;
    int getPitch() const;

    // The id of the staff that holds the note; 0 outside a staff.
    int getStaffId() const;

    // Where and how long the note plays.
    int getCalcSoundPos() const;
    int getCalcSoundDur() const;
    // Whether playback timing (not velocity) differs from the written note.
    bool soundDiffersFromWritten() const;
    void resetWrittenSound();
    void setSoundDurAndUse (int ticks);
    // `startInBar` is the playback start in ticks into the note's own bar.
    void setSoundDeltaAndUseFromPos (int startInBar);

    // Tuplet scaling between the note's own ticks and the timeline's.
    bool hasTupletScale() const;
    int getVisualTicksForSound (int ticks) const;
    int getVisualSoundDurTicks() const;
    int getVisualHeadDurTicks() const;
    int soundTicksFromTimelineTicks (int ticks) const;

    // A drag: begin takes the note's current place and length, update moves the preview, commit
    // applies it (written notes: playback offset and length; phantom notes: place and length).
    // A commit without a running preview, or of a preview that cannot be read, changes nothing.
    void beginPreview();
    void updatePreview (int barId, int pos, int dur);
    void commitPreview();

    juce::ValueTree tree;
};
} // namespace nox
