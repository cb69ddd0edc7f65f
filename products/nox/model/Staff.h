#pragma once

#include "products/nox/model/Curve.h"
#include "products/nox/model/IStaff.h"
#include "products/nox/model/Note.h"
#include "products/nox/model/WingNode.h"

#include <juce_data_structures/juce_data_structures.h>

#include <optional>

namespace nox
{
// One staff of the score: its names, solo and mute, notes, automation curves, wing nodes,
// staff bars and metadata. A handle on a STAFF tree; copies share it.
class Staff : public IStaff
{
public:
    static const juce::Identifier STAFF;
    static const juce::Identifier id;
    static const juce::Identifier name;
    static const juce::Identifier shortName;
    static const juce::Identifier instrumentType;
    static const juce::Identifier solo;
    static const juce::Identifier mute;
    static const juce::Identifier staffType;
    static const juce::Identifier color;
    static const juce::Identifier pianoRollScrollY;

    static const juce::Identifier NOTELIST;
    static const juce::Identifier STAFFBARLIST;
    static const juce::Identifier CURVELIST;
    static const juce::Identifier LEFTWINGNODELIST;
    static const juce::Identifier RIGHTWINGNODELIST;

    enum class Mute
    {
        muted = 0,
        halfMuted = 1,
        notMuted = 2,
    };

    // Orders STAFFBAR trees by barId, ascending.
    struct StaffBarListSorter
    {
        int compareElements (const juce::ValueTree& a, const juce::ValueTree& b) const;
    };

    // Gives a staff without a colour the default one (yellow).
    explicit Staff (const juce::ValueTree& tree);

    // -1 when missing.
    int getId() const override;

    bool getSolo() const;
    void setSolo (bool soloed);
    // Anything but "muted" or "halfMuted" is not muted.
    Mute getMute() const;
    void setMute (Mute mode);

    juce::ValueTree getNoteListSt() const;
    juce::ValueTree getOrCreateNoteListSt();
    Note addNote (int barId, int pos, int pitch, int dur, Note::Type type);
    // The note that addNote adds, made without adding it, so that a loader can fill it before
    // it joins the score (listeners then hear of it once, complete).
    static Note createNote (int barId, int pos, int pitch, int dur, Note::Type type);
    void appendNote (const Note& note);
    void removeNote (const Note& note);
    void removeAllNotes();

    Curve getOrCreateCurve (int controlNum);
    // Removes every node; the curves and their controller numbers stay.
    void clearCurves();

    // Staff bars stay in bar order; an existing one keeps the length and start it was made with.
    juce::ValueTree getOrCreateStaffBar (int barId, int length, int globalPos);

    // One wing node per controller and side; an existing one is not replaced.
    void addLeftWingNode (int controlNum, juce::ValueTree node);
    void addRightWingNode (int controlNum, juce::ValueTree node);
    void removeLeftWingNode (int controlNum);
    void removeRightWingNode (int controlNum);
    std::optional<WingNode> getLeftWingNode (int controlNum) const;
    std::optional<WingNode> getRightWingNode (int controlNum) const;

    juce::ValueTree getOrCreateStaffMetaData();
    std::optional<juce::ValueTree> findStaffMetaData() const;
    juce::ValueTree getOrCreateAudioStaffData();
    std::optional<juce::ValueTree> findAudioStaffData() const;

    juce::ValueTree tree;
};
} // namespace nox
