// The texts of the piano roll's three note requests, each against the format the score side
// splits.
#include "products/nox/core/actions/DataStr.h"
#include "products/nox/lanes/CommandNoteInsert.h"
#include "products/nox/lanes/NoteErase.h"
#include "products/nox/lanes/NoteSound.h"
#include "products/nox/model/SelectionSvc.h"
#include "support/ScoreBuilder.h"

#include <gtest/gtest.h>

#include <functional>

namespace nox::actions
{
namespace
{
namespace note_requests_test
{
// Two staves listed 2 then 1, so the selection's staff order is not the id order.
struct NotesRig
{
    NotesRig()
    {
        // Four 4/4 bars, so the bar ids 1 to 4 used by the cases exist.
        builder.bars (4, 4, 4);
        builder.staff (2, "Flute");
        builder.staff (1, "Oboe");
    }

    // A written note as the score numbered it: chord potNum of its bar, note index in the chord.
    Note written (int staffId, int barId, int potNum, int index)
    {
        // Position 0, pitch 60 and length 256 are the same for each written note. None of them
        // shows up in a W record, so notes are told apart by staff, bar, chord and index alone.
        auto note = builder.note (staffId, barId, 0, 60, 256);
        note.tree.setProperty (Note::potNum, potNum, nullptr);
        note.tree.setProperty (Note::index, index, nullptr);
        return note;
    }

    // A phantom note known to the score at 3,256 for 128 ticks, with velocity 90.
    Note phantom (int staffId)
    {
        // The builder's values double as the note's identity: cases that later overwrite bar,
        // position or length still expect 3,256,64,128 in the text.
        auto note = builder.phantomNote (staffId, 3, 256, 64, 128);
        note.tree.setProperty (Note::vel, 90, nullptr);
        return note;
    }

    // A NOTE with nothing but its type.
    Note bare (int staffId, Note::Type type)
    {
        // No staff id is stored on the note here, so the one in the expected texts has to come
        // from the staff it is appended to.
        Note note { juce::ValueTree (Note::NOTE) };
        note.setType (type);
        Staff (score.getOrCreateStaff (staffId)).appendNote (note);
        return note;
    }

    // Writes the properties directly instead of through setters, so a sound value can be present
    // while its use flag is absent. The tree is shared by reference, so other handles to the same
    // note see the change.
    static void set (Note& note, std::initializer_list<std::pair<const juce::Identifier*, juce::var>> values)
    {
        for (const auto& [key, value] : values)
            note.tree.setProperty (*key, value, nullptr);
    }

    // Declared first because the builder and the selection are constructed from it, and members
    // are initialised in declaration order.
    Score score { juce::ValueTree (Score::SCORE) };
    quill::test::ScoreBuilder builder { score };
    SelectionSvc selection { score };
};

// "method dataStr" of one request.
juce::String sent (const WebSocketAction& request, const juce::String& dataStr)
{
    // The space is added even for an empty text, hence expected strings such as "noteSound " with
    // a trailing blank.
    return request.getMethodName() + " " + dataStr;
}

// With an empty list the loop never runs, so the check compares an empty string with the text of a
// fresh request.
juce::String soundOf (std::initializer_list<Note> notes)
{
    NoteSound request;
    juce::String text;
    for (auto note : notes)
        text = request.addNote (note);
    EXPECT_EQ (text, request.getDataStr()) << "addNote gives the whole text so far";
    return sent (request, request.getDataStr());
}

juce::String eraseOf (const SelectionSvc& selection)
{
    NoteErase request;
    request.rebuildFromSelection (selection);
    return sent (request, request.getDataStr());
}
} // namespace note_requests_test
} // namespace

using namespace note_requests_test;

TEST (NoteRequestsTest, DataStrings)
{
    struct Case
    {
        const char* what;
        std::function<juce::String (NotesRig&)> build;
        const char* expected;
    };
    const Case cases[] = {
        { "insert: a new phantom note", [] (NotesRig& r) {
              // Field order is staff, bar, position, pitch, velocity, length: velocity 90 comes
              // before length 128.
              return sent (CommandNoteInsert(), CommandNoteInsert::buildPayloadFromNote (r.phantom (2)));
          }, "commandNoteInsert 2,3,256,64,90,128" },
        { "insert: missing keys are 0", [] (NotesRig& r) {
              return sent (CommandNoteInsert(), CommandNoteInsert::buildPayloadFromNote (r.bare (1, Note::Type::phantom)));
          }, "commandNoteInsert 1,0,0,0,0,0" },

        { "sound: a used offset of 0 is sent as 0, an unused length as F", [] (NotesRig& r) {
              auto n = r.written (2, 3, 4, 1);
              // The use flag decides, not the value: the flagged offset 0 is sent as 0, while
              // length 300 without its flag becomes F.
              NotesRig::set (n, { { &Note::useSoundDelta, true }, { &Note::soundDelta, 0 }, { &Note::soundDur, 300 } });
              return soundOf ({ n });
          }, "noteSound W,2,3,4,1,,0,F" },
        { "sound: both unused, whatever their values", [] (NotesRig& r) {
              auto n = r.written (2, 3, 4, 1);
              NotesRig::set (n, { { &Note::soundDelta, 40 }, { &Note::soundDur, 300 } });
              return soundOf ({ n });
          }, "noteSound W,2,3,4,1,,F,F" },
        { "sound: both used, a negative offset", [] (NotesRig& r) {
              auto n = r.written (2, 3, 4, 1);
              NotesRig::set (n, { { &Note::useSoundDelta, true }, { &Note::soundDelta, -32 },
                                  { &Note::useSoundDur, true }, { &Note::soundDur, 300 } });
              return soundOf ({ n });
          }, "noteSound W,2,3,4,1,,-32,300" },
        { "sound: used but missing values, and no potNum or index", [] (NotesRig& r) {
              // The bar is missing as well, so three zeros follow staff 1; the set flags turn the
              // absent sound values into 0 rather than F.
              auto n = r.bare (1, Note::Type::written);
              NotesRig::set (n, { { &Note::useSoundDelta, true }, { &Note::useSoundDur, true } });
              return soundOf ({ n });
          }, "noteSound W,1,0,0,0,,0,0" },
        { "sound: a moved and resized phantom note, its old values from phantomIdf", [] (NotesRig& r) {
              auto n = r.phantom (2);
              // A C record holds staff, old bar, position, pitch and length, then the new bar,
              // position and length: 3,256,64,128 followed by 4,0,512. Pitch is not repeated.
              NotesRig::set (n, { { &Note::barId, 4 }, { &Note::pos, 0 }, { &Note::dur, 512 } });
              return soundOf ({ n });
          }, "noteSound C,2,3,256,64,128,4,0,512" },
        { "sound: two records, no leading separator", [] (NotesRig& r) {
              // The unmoved phantom note still sends its new values, which here equal the old
              // ones: 3,256,128.
              return soundOf ({ r.written (1, 2, 1, 0), r.phantom (2) });
          }, "noteSound W,1,2,1,0,,F,F;C,2,3,256,64,128,3,256,128" },
        { "sound: no record", [] (NotesRig&) { return soundOf ({}); }, "noteSound " },

        { "erase: a written record ends with a comma", [] (NotesRig& r) {
              // Here the type letter comes third, after staff and bar, whereas a noteSound record
              // starts with it.
              r.selection.setSelected (r.written (1, 2, 3, 1), true);
              return eraseOf (r.selection);
          }, "noteErase 1,2,W,3,1," },
        { "erase: a moved phantom note goes by its identity", [] (NotesRig& r) {
              auto n = r.phantom (1);
              // Only the identity is sent; the new position 768 and length 64 appear nowhere in
              // the text.
              NotesRig::set (n, { { &Note::pos, 768 }, { &Note::dur, 64 } });
              r.selection.setSelected (n, true);
              return eraseOf (r.selection);
          }, "noteErase 1,3,C,256,64,128" },
        { "erase: the selection's order, staff list first, then note list; unselected notes left out", [] (NotesRig& r) {
              const auto oboe = r.written (1, 1, 1, 0);
              // Never selected, though it shares bar, chord and index with the oboe note, so a
              // mix-up of staves would show.
              r.written (2, 1, 1, 0);
              const auto flutePhantom = r.phantom (2);
              const auto fluteLast = r.written (2, 4, 2, 1);
              // Selected in an order that matches neither the staff list nor the note list, so a
              // text built in selecting order would fail.
              for (const auto& n : { fluteLast, oboe, flutePhantom })
                  r.selection.setSelected (n, true);
              return eraseOf (r.selection);
          }, "noteErase 2,3,C,256,64,128;2,4,W,2,1,;1,1,W,1,0," },
        { "erase: missing keys are 0", [] (NotesRig& r) {
              r.selection.setSelected (r.bare (2, Note::Type::written), true);
              return eraseOf (r.selection);
          }, "noteErase 2,0,W,0,0," },
        { "erase: nothing selected", [] (NotesRig& r) {
              // The score does hold a note, so the empty text comes from the selection and not
              // from an empty staff.
              r.written (1, 1, 1, 0);
              return eraseOf (r.selection);
          }, "noteErase " },
    };
    for (const auto& c : cases)
    {
        // The trace also labels a failure of the check inside soundOf, which runs while the case
        // builds its text.
        SCOPED_TRACE (c.what);
        // A fresh rig for each case keeps notes and selections from leaking into the next one.
        NotesRig rig;
        EXPECT_EQ (c.build (rig), c.expected);
    }
}

TEST (NoteRequestsTest, ARebuildReplacesTheTextAndTheArgumentCarriesIt)
{
    NotesRig rig;
    const auto first = rig.written (1, 1, 1, 0);
    rig.selection.setSelected (first, true);
    NoteErase request;
    request.rebuildFromSelection (rig.selection);
    rig.selection.setSelected (first, false);
    rig.selection.setSelected (rig.phantom (2), true);
    // Same request as before: if the rebuild appended, the text would still begin with the first
    // note's record, 1,1,W,1,0, and a separator.
    request.rebuildFromSelection (rig.selection);
    EXPECT_EQ (request.getDataStr(), "2,3,C,256,64,128");

    setArgWithDataStr (request, request.getDataStr());
    // Passing true puts the JSON on one line, which makes an exact text comparison possible.
    EXPECT_EQ (juce::JSON::toString (request.getArg(), true), R"({"dataStr": "2,3,C,256,64,128"})");
}
} // namespace nox::actions
