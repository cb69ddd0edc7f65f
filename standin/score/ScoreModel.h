#pragma once

#include <juce_core/juce_core.h>

#include <array>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

namespace standin
{
// The content of one simulated score, without any script object: bars with their meters,
// the system staff's tempo texts and lines, the staves with their bar objects, hit points,
// the selection and the play line. The script objects of the score read and change it;
// the description loader fills it; undo keeps copies of it.
class ScoreModel
{
public:
    // The host's break types, what a bar's BreakType says may follow the bar. A bar nobody
    // gave one has the default: the layout decides.
    static constexpr int kMiddleOfSystem = 1, kEndOfSystem = 2, kMiddleOfPage = 3, kEndOfPage = 4,
                         kNotEndOfSystem = 5, kEndOfSystemOrPage = 6, kDefaultBreak = 7, kSpecialPageBreak = 8;

    struct Tuplet
    {
        int left = 3, right = 2;
        std::shared_ptr<Tuplet> parent;
    };

    struct BarObject;

    struct Note
    {
        int pitch = 60;
        int diatonicPitch = 35;                  // the spelling: C4 is 35, a step is 1
        bool tied = false;                       // tied to the next note of this pitch
        int colorRed = 0;                        // the red component of the note's colour
        int originalVelocity = 0, originalDuration = 0, originalDeltaSr = 0;
        bool useOriginalVelocity = false, useOriginalDuration = false, useOriginalDeltaSr = false;
        BarObject* parent = nullptr;
        bool deleted = false;
        int accidentalStyle = 0;                 // how the accidental is shown (2: cautionary)
        int noteStyle = 0;
        bool hidden = false;
    };

    // What the host reports of a chord symbol, as the description gives it: the stand-in
    // works out no harmony. A fact the description leaves out cannot be read.
    struct ChordFacts
    {
        std::optional<int> chromaticRoot, diatonicRoot, chromaticBass, diatonicBass;
        std::optional<juce::StringArray> suffixes;
        std::optional<std::vector<int>> closePositionPitches;
    };

    enum class Kind { noteRest, text, line, chordSymbol, graphic, barRest, keySignature, symbol };

    struct BarObject
    {
        Kind kind = Kind::text;
        int position = 0;
        int voice = 1;
        int duration = 0;                        // note-rests and lines
        std::vector<std::shared_ptr<Note>> notes; // note-rests; empty for a rest
        std::shared_ptr<Tuplet> tuplet;          // innermost tuplet around a note-rest
        juce::String text;                       // texts with formatting codes; chord symbols;
                                                 // graphics: the file's text as read at the import
        juce::String styleId;                    // texts and lines
        juce::String styleName;                  // lines: the style's name as the user sees it
        double dx = 0.0, dy = 0.0;               // dx: graphics only
        bool hidden = false;
        juce::String magneticLayout;
        std::array<bool, 8> passes { true, true, true, true, true, true, true, true };
        double tempoBpm = 0.0;                   // tempo texts: the tempo from here (0: none)
        double toBpm = 0.0;                      // tempo lines: the tempo reached at the end (0: none)
        bool below = false;                      // graphics: drawn below the staff
        double scale = 1.0;                      // graphics: the size ratio given at the import
        int rotation = 0;                        // graphics: degrees clockwise the rotate commands turned it
        bool shownInParts = false;               // graphics: ShowInParts was called
        int sharps = 0;                          // key signatures: sharps (flats negative)
        bool major = true;                       // key signatures
        bool oneStaffOnly = false;               // key signatures: on its staff only
        bool selected = false;
        bool deleted = false;
        int staffNumber = 0, barNumber = 0;      // where the object lives
        ChordFacts chord;                        // chord symbols
        int beam = 0;                            // note-rests: beam value as set by a script
        juce::String beamCommand;                // note-rests: "end_beam" or "start_sub_beam" run on it
        int crossStaff = 0;                      // note-rests: 1 shown on the staff above, 2 below
        bool flipped = false;                    // note-rests and lines: "flip" turned it over
        double rhDx = 0.0, rhDy = 0.0;           // lines: the right-hand end's offsets
        int symbolIndex = 0;                     // symbols: the host's symbol number
        int color = 0;                           // the colour as a script wrote it (0: black)
        int colorAlpha = 255;                    // the colour's opacity, 0 to 255
        int drawOrder = 0;                       // the drawing layer, 0 (the type's own) to 32
        int grace = 0;                           // note-rests: 1 an acciaccatura, 2 an appoggiatura
        std::uint32_t articulations = 0;         // note-rests: bit n set when articulation n is on
        int shownIn = 0;                         // 0: everywhere, 1: the full score only, 2: the parts only
    };

    struct Bar
    {
        std::vector<std::shared_ptr<BarObject>> objects; // in position order
        int walkers = 0;                                 // for each loops running over the bar
    };

    struct SoundSetChange
    {
        int bar = 1, position = 0;
        juce::String name;
    };

    struct Staff
    {
        juce::String clefStyleId { "clef.treble" };
        juce::StringArray spaceResets; // ResetSpaceAroundStaff calls: above, below, from bar, to bar
        int number = 0;
        juce::String fullName, shortName, styleId;
        bool solo = false;
        int muteMode = 2;
        std::vector<SoundSetChange> soundSets;
        std::vector<Bar> bars; // one per bar of the score
        bool sharesInstrumentAbove = false; // a further staff of the instrument above
    };

    struct BarInfo
    {
        int length = 1024;
        int externalNumber = 1;
        int numerator = 4, denominator = 4; // the meter in force
        int breakType = kDefaultBreak;      // the break after the bar (the host's BreakType values)
        int gapBefore = 0;                  // space before the bar, in spaces
        bool meterChange = false;           // a time signature object stands at its start
        bool doubleBarline = false;         // a special double bar line ends the bar
        double timeSignatureDx = 0.0;       // the time signature's horizontal offset, as a script wrote it
    };

    struct HitPoint
    {
        int timeMillis = 0;
        juce::String label;
        std::int64_t serial = 0; // tells the point apart while scripts move it (0: not yet given)
    };

    // What a passage copy holds: note-rests, each its ticks from the passage's start.
    struct ClipboardItem
    {
        std::int64_t offset = 0;
        std::shared_ptr<BarObject> noteRest;
        int staffOffset = 0; // staves below the first staff of the copy
    };

    struct Selection
    {
        bool isPassage = false;
        int firstBar = 0, lastBar = 0, topStaff = 0, bottomStaff = 0, startPosition = 0, endPosition = 0;
        std::vector<int> staves; // the staves of a passage, in the order they were added
        bool isSystemPassage = false; // whole bars of every staff
    };

    ScoreModel();

    // A deep copy, as undo keeps it (objects and notes are new; nothing is shared).
    ScoreModel copyContent() const;

    juce::String title, fileName, otherInformation;
    std::vector<BarInfo> bars;
    Staff systemStaff;
    std::vector<Staff> staves;
    std::vector<HitPoint> hitPoints;
    std::int64_t lastHitPointSerial = 0;
    Selection selection;
    // What StoreCurrentSelection kept: the selection and the objects selected one by one.
    Selection storedSelection;
    std::vector<std::shared_ptr<BarObject>> storedSelectedObjects;
    double spacesBetweenStaves = 7.0;
    int playLineBar = 1, playLinePosition = 0;
    double defaultBpm = 120.0;
    int initialSharps = 0;     // the key before any key signature object
    bool initialMajor = true;
    bool dynamicPart = false;  // the score is a dynamic part
    int currentPart = 0;       // the dynamic part shown: 0 the full score, n the part of the nth instrument
    bool closed = false;
    std::vector<ClipboardItem> clipboard;
    // The host's one clipboard, shared by the scores open on a desk (Copy in one score, Paste
    // in another); null for a score on no desk.
    std::shared_ptr<std::vector<ClipboardItem>> hostClipboard;
    juce::String subtitle, composer, arranger, partName;
    bool showMultiRests = false;

    int getBarCount() const { return (int) bars.size(); }
    Staff* findStaff (int staffNumber);
    Bar* findBar (int staffNumber, int barNumber);

    // Ticks from the start of the score to (bar, position); the position may run past the bar.
    std::int64_t toGlobalTicks (int barNumber, int position) const;
    std::int64_t getTotalTicks() const;
    // The bar and position of a global tick (the last bar's end for ticks past the end).
    std::pair<int, int> fromGlobalTicks (std::int64_t ticks) const;

    // The tempo map: tempo texts set a tempo from their place; a tempo line with a target
    // tempo moves towards it in 32-tick steps over its duration.
    double getTempoAt (std::int64_t ticks) const;
    double getTimeMillisAt (std::int64_t ticks) const;
    std::int64_t getTicksAtTime (double millis) const;

    // Adds an object to a bar of a staff (0: the system staff), after those at or before
    // its position.
    std::shared_ptr<BarObject> addObject (int staffNumber, int barNumber, BarObject object);

    // Inserts an empty staff before the staff of that number (after the last for one past it)
    // and renumbers the staves after it, with their objects and the selection.
    Staff& insertStaff (int staffNumber);

    // Removes the staff of that number with its objects and renumbers the staves after it;
    // the selection loses it.
    void removeStaff (int staffNumber);
    // Inserts empty bars of that length before a bar (after the last for one past it) in every
    // staff; bars are numbered 1, 2, ... again and objects after them move along.
    void insertBars (int count, int beforeBar, int length);
    // Removes bars first to last with their objects from every staff; at least one bar stays.
    void removeBars (int firstBar, int lastBar);
    // Sets the meter from this bar on, up to the next bar with a time signature.
    void setMeterFrom (int barNumber, int numerator, int denominator);
    // The number of staves of the instrument the staff belongs to (0 for no such staff).
    int countInstrumentStaves (int staffNumber) const;

    // A deep copy of a note-rest with its notes, for another place.
    static std::shared_ptr<BarObject> copyNoteRest (const BarObject& noteRest);

    // Plain text of a text with formatting codes: "\x...\" codes dropped, "\\" one backslash.
    static juce::String plainText (const juce::String& formatted);
    // The tempo a metronome mark in a plain text sets: the number after "q=" (0: none).
    static double metronomeBpm (const juce::String& plain);

    // Called before every change of the content: counts the change and, on the first change
    // since the hook was set, runs (and drops) `beforeFirstChange`, which undo uses to keep
    // the content as it was.
    void aboutToChange();
    std::function<void()> beforeFirstChange;
    std::int64_t revision = 0;

private:
    struct TempoSegment
    {
        std::int64_t startTicks;
        double bpm;
        double startMillis;
    };
    mutable std::vector<TempoSegment> tempoSegments;
    mutable std::int64_t tempoRevision = -1;
    void buildTempoMap() const;
};
} // namespace standin
