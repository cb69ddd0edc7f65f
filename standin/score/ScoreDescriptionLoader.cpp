/*
 * Turns a JSON description of a score into a ScoreModel, or into one error text that names the
 * source and, for a bad member, its JSON path. loadFile checks the file and decodes its bytes,
 * then hands the text to loadText, which parses it and runs a Reader on a fresh model. The Reader
 * throws a Refusal at the first fault and loadText catches it, so the caller's model is replaced
 * only after a complete read. Bars are read first because positions, lines and staves are checked
 * against them, and the selection after the staves it refers to.
 */
#include "standin/score/ScoreDescriptionLoader.h"

#include "standin/score/NoteSpelling.h"

#include "engine/utils/JsonText.h"

#include <algorithm>
#include <cstdlib>
#include <map>
#include <stdexcept>

namespace standin
{
namespace
{
// A refusal: the JSON path of the member and what is wrong with it.
struct Refusal : std::runtime_error
{
    // Path and problem are joined into one message, such as "bars: missing"; loadText puts the
    // name of the source in front of it.
    Refusal (const juce::String& p, const juce::String& problem)
        : std::runtime_error ((p + ": " + problem).toStdString()) {}
};

// Reads one description; every member is checked against the names its object allows.
class Reader
{
public:
    // Keeps a reference, so the model must outlive the reader.
    explicit Reader (ScoreModel& m) : model (m) {}

    // Resets the model and then fills it step by step. A Refusal thrown on the way leaves it half
    // filled, so pass a model that can be thrown away.
    void readScore (const juce::var& root)
    {
        // Names are checked before any value is read, so a misspelt optional member is refused
        // instead of silently leaving its default in place. A new member has to be added to this
        // list as well as read below.
        object (root, "", { "title", "fileName", "information", "tempo", "bars", "systemStaff", "staves",
                            "hitPoints", "selection", "playLine", "keySignature", "dynamicPart",
                            "subtitle", "composer", "arranger", "partName", "showMultiRests" });
        model = ScoreModel();
        model.title = text (root, "", "title");
        model.fileName = text (root, "", "fileName");
        model.otherInformation = text (root, "", "information");
        model.subtitle = text (root, "", "subtitle");
        model.composer = text (root, "", "composer");
        model.arranger = text (root, "", "arranger");
        model.partName = text (root, "", "partName");
        model.showMultiRests = flag (root, "", "showMultiRests");
        if (has (root, "tempo"))
            model.defaultBpm = positiveNumber (root, "", "tempo");
        model.dynamicPart = flag (root, "", "dynamicPart");
        if (has (root, "keySignature"))
        {
            const auto& key = root["keySignature"];
            object (key, "keySignature", { "sharps", "major" });
            model.initialSharps = integer (key, "keySignature", "sharps", true);
            if (model.initialSharps < -7 || model.initialSharps > 7)
                throw Refusal ("keySignature.sharps", "not from -7 to 7");
            // Major is the default: sharps of -3 alone give a major key, and it takes an explicit
            // false to change that.
            model.initialMajor = ! has (key, "major") || flag (key, "keySignature", "major");
        }

        readBars (root);
        // The system staff gets one empty entry for each score bar before any object is added to
        // it, so this has to stay between readBars and readSystemStaff.
        model.systemStaff.bars.assign (model.bars.size(), {});
        if (has (root, "systemStaff"))
            readSystemStaff (root["systemStaff"], "systemStaff");
        const auto& staves = array (root, "", "staves", false);
        // Staves are numbered from 1 in the order of the list, while the path in a refusal keeps
        // the JSON index: staves[0] is staff 1.
        for (int i = 0; i < staves.size(); ++i)
            readStaff (staves[i], "staves[" + juce::String (i) + "]", i + 1);
        const auto& hitPoints = array (root, "", "hitPoints", false);
        for (int i = 0; i < hitPoints.size(); ++i)
        {
            const auto p = "hitPoints[" + juce::String (i) + "]";
            object (hitPoints[i], p, { "time", "label" });
            const auto time = integer (hitPoints[i], p, "time", true);
            if (time < 0)
                throw Refusal (p + ".time", "a time before the start");
            model.hitPoints.push_back ({ time, text (hitPoints[i], p, "label") });
        }
        // The description may list hit points in any order. The stable sort puts them in order of
        // time and keeps those with equal times as they were listed.
        std::stable_sort (model.hitPoints.begin(), model.hitPoints.end(),
                          [] (const auto& a, const auto& b) { return a.timeMillis < b.timeMillis; });
        if (has (root, "selection"))
            readSelection (root["selection"], "selection");
        if (has (root, "playLine"))
        {
            const auto& line = root["playLine"];
            object (line, "playLine", { "bar", "pos" });
            // The bar comes before the position because its length is the limit the position is
            // checked against.
            model.playLineBar = barNumber (line, "playLine");
            model.playLinePosition = position (line, "playLine", "pos", model.playLineBar);
        }
        // Set last, so that a loaded model starts at revision 0 whatever the steps above did to
        // the counter.
        model.revision = 0;
    }

private:
    static bool has (const juce::var& o, const char* name) { return o.hasProperty (name); }

    // Joins a path and a member name with a dot. At the top level the path is empty and the name
    // stands alone, so the result is "tempo" and not ".tempo".
    static juce::String member (const juce::String& p, const juce::String& name)
    {
        return p.isEmpty() ? name : p + "." + name;
    }

    // Refuses a value that is not an object or that has a member outside the allowed names. It
    // does not ask for missing members; that is left to the function that reads each one.
    static void object (const juce::var& value, const juce::String& p, std::initializer_list<const char*> allowed)
    {
        auto* o = value.getDynamicObject();
        if (o == nullptr || value.isArray())
            throw Refusal (p.isEmpty() ? "(top)" : p, "not an object");
        for (auto& property : o->getProperties())
        {
            const auto name = property.name.toString();
            if (std::none_of (allowed.begin(), allowed.end(), [&] (const char* a) { return name == a; }))
                throw Refusal (member (p, name), "unknown member");
        }
    }

    // Returns a reference into the parsed tree, valid as long as the tree is. When an optional
    // member is absent the reference is to one shared empty array, which is static for that
    // reason, so callers can loop without testing for presence.
    static const juce::Array<juce::var>& array (const juce::var& o, const juce::String& p, const char* name, bool required)
    {
        static const juce::Array<juce::var> none;
        if (! has (o, name))
        {
            if (required)
                throw Refusal (member (p, name), "missing");
            return none;
        }
        auto* a = o[name].getArray();
        if (a == nullptr)
            throw Refusal (member (p, name), "not an array");
        return *a;
    }

    // An absent member gives an empty text, the same as a member written as "". Callers with a
    // default of their own therefore ask has() first, and an explicit empty text replaces that
    // default.
    static juce::String text (const juce::var& o, const juce::String& p, const char* name)
    {
        if (! has (o, name))
            return {};
        if (! o[name].isString())
            throw Refusal (member (p, name), "not a text");
        return o[name].toString();
    }

    // The fallback serves only an absent optional member; a present value of the wrong type is
    // refused and never replaced by it.
    static int integer (const juce::var& o, const juce::String& p, const char* name, bool required, int fallback = 0)
    {
        if (! has (o, name))
        {
            if (required)
                throw Refusal (member (p, name), "missing");
            return fallback;
        }
        const auto& v = o[name];
        // The value is compared with itself cut down to int, so a number that does not fit is
        // refused: 4294967297 would become 1, which differs. A value held as a double fails the
        // type test even if its fraction is zero.
        if (! (v.isInt() || v.isInt64()) || (juce::int64) v != (int) (juce::int64) v)
            throw Refusal (member (p, name), "not a whole number");
        return (int) v;
    }

    // Has no fallback: an absent member reads as void and is refused as not being a number.
    // Callers test has() before they call it.
    static double positiveNumber (const juce::var& o, const juce::String& p, const char* name)
    {
        const auto& v = o[name];
        if (! (v.isInt() || v.isInt64() || v.isDouble()) || (double) v <= 0.0)
            throw Refusal (member (p, name), "not a number above 0");
        return (double) v;
    }

    // Absent means false. A flag that defaults to true has to test has() itself, as the "major"
    // members do.
    static bool flag (const juce::var& o, const juce::String& p, const char* name)
    {
        if (! has (o, name))
            return false;
        if (! o[name].isBool())
            throw Refusal (member (p, name), "not true or false");
        return (bool) o[name];
    }

    // Returns a number from 1 to the bar count, which makes bar - 1 a valid index into model.bars.
    // It can be used only after readBars has filled them.
    int barNumber (const juce::var& o, const juce::String& p, const char* name = "bar")
    {
        const auto bar = integer (o, p, name, true);
        if (bar < 1 || bar > model.getBarCount())
            throw Refusal (member (p, name), "bar " + juce::String (bar) + " is not in the score ("
                                                 + juce::String (model.getBarCount()) + " bars)");
        return bar;
    }

    // Returns ticks from the start of the bar, 0 when the member is absent. In a bar of 1024 ticks
    // 1023 is accepted and 1024 refused, as that is already the next bar's start. The bar number
    // must have passed barNumber, because it is used as an index here.
    int position (const juce::var& o, const juce::String& p, const char* name, int bar)
    {
        const auto pos = integer (o, p, name, false);
        const auto length = model.bars[(size_t) bar - 1].length;
        if (pos < 0 || pos >= length)
            throw Refusal (member (p, name), juce::String (pos) + " is not in bar " + juce::String (bar) + " ("
                                                 + juce::String (length) + " ticks)");
        return pos;
    }

    // Without the member the object keeps the passes it was built with. With it only the listed
    // ones stay on: [1, 3] sets slots 0 and 2, and an empty array turns every pass off.
    void passes (const juce::var& o, const juce::String& p, ScoreModel::BarObject& object)
    {
        if (! has (o, "passes"))
            return;
        object.passes.fill (false);
        const auto& list = array (o, p, "passes", true);
        for (int i = 0; i < list.size(); ++i)
        {
            // A value that is not an int becomes 0, so the range test below refuses a wrong type
            // and a wrong number alike.
            const auto pass = list[i].isInt() ? (int) list[i] : 0;
            if (pass < 1 || pass > 8)
                throw Refusal (p + ".passes[" + juce::String (i) + "]", "not a pass from 1 to 8");
            object.passes[(size_t) pass - 1] = true;
        }
    }

    // Each bar inherits the meter and the running external number unless it gives its own. The
    // numbers start at 1, or at 0 when the first bar is a pickup; a bar with externalNumber 10
    // makes the next one 11 by default.
    void readBars (const juce::var& root)
    {
        const auto& list = array (root, "", "bars", true);
        if (list.isEmpty())
            throw Refusal ("bars", "a score has at least one bar");
        model.bars.clear();
        int numerator = 4, denominator = 4, external = 1;
        for (int i = 0; i < list.size(); ++i)
        {
            const auto p = "bars[" + juce::String (i) + "]";
            object (list[i], p, { "meter", "length", "externalNumber", "pickup", "breakType", "gapBefore" });
            if (has (list[i], "meter"))
            {
                const auto meter = text (list[i], p, "meter");
                const auto n = meter.upToFirstOccurrenceOf ("/", false, false);
                const auto d = meter.fromFirstOccurrenceOf ("/", false, false);
                // getIntValue would take the 4 out of "4x", so both parts must consist of digits
                // alone. At most three digits also keeps the numerator * 1024 below well inside
                // the range of int.
                const bool digits = n.isNotEmpty() && d.isNotEmpty() && n.containsOnly ("0123456789")
                                    && d.containsOnly ("0123456789") && n.length() < 4 && d.length() < 4;
                const auto num = n.getIntValue(), den = d.getIntValue();
                // The denominators left are 1, 2, 4 and so on up to 64. Each divides 1024 evenly,
                // so the length derived from the meter is exact.
                if (! digits || num < 1 || den < 1 || den > 64 || ! juce::isPowerOfTwo (den))
                    throw Refusal (p + ".meter", "\"" + meter + "\" is not a meter");
                numerator = num;
                denominator = den;
            }
            const bool pickup = flag (list[i], p, "pickup");
            if (pickup && i != 0)
                throw Refusal (p + ".pickup", "only the first bar can be a pickup");
            if (pickup)
                external = 0;
            ScoreModel::BarInfo bar;
            bar.numerator = numerator;
            bar.denominator = denominator;
            // A meter of 3/4 gives 3 * 1024 / 4 = 768 ticks. A pickup must state its length,
            // because the meter cannot tell how short the bar is.
            bar.length = integer (list[i], p, "length", pickup, numerator * 1024 / denominator);
            // The upper limit of 1048576 ticks leaves room for the longest meter accepted above:
            // 999/1 gives 1022976.
            if (bar.length < 1 || bar.length > 1 << 20)
                throw Refusal (p + ".length", "not a bar length");
            external = integer (list[i], p, "externalNumber", false, external);
            // The bar takes the current number, and the increment prepares the default for the bar
            // after it.
            bar.externalNumber = external++;
            bar.breakType = integer (list[i], p, "breakType", false, bar.breakType);
            if (bar.breakType < ScoreModel::kMiddleOfSystem || bar.breakType > ScoreModel::kSpecialPageBreak)
                throw Refusal (p + ".breakType", "not a break type (1 to 8)");
            // The presence of the member counts, not a difference in value: a bar that repeats the
            // meter in force is still marked as a change. The first bar is marked even without
            // one.
            bar.meterChange = i == 0 || has (list[i], "meter");
            bar.gapBefore = integer (list[i], p, "gapBefore", false);
            if (bar.gapBefore < 0)
                throw Refusal (p + ".gapBefore", "a negative gap");
            model.bars.push_back (bar);
        }
    }

    // Objects of the system staff are added under staff number 0, which is why the numbers of
    // ordinary staves start at 1. Unlike the entries of a staff, each text and line here names its
    // own bar.
    void readSystemStaff (const juce::var& o, const juce::String& p)
    {
        object (o, p, { "texts", "lines", "keys" });
        readKeys (o, p, 0);
        const auto& texts = array (o, p, "texts", false);
        for (int i = 0; i < texts.size(); ++i)
        {
            const auto q = p + ".texts[" + juce::String (i) + "]";
            object (texts[i], q, { "bar", "pos", "text", "style", "bpm", "hidden", "passes" });
            ScoreModel::BarObject t;
            t.kind = ScoreModel::Kind::text;
            const auto bar = barNumber (texts[i], q);
            t.position = position (texts[i], q, "pos", bar);
            t.text = markup (text (texts[i], q, "text"));
            t.styleId = has (texts[i], "style") ? text (texts[i], q, "style") : juce::String ("text.system.tempo");
            if (has (texts[i], "bpm"))
                t.tempoBpm = positiveNumber (texts[i], q, "bpm");
            t.hidden = flag (texts[i], q, "hidden");
            passes (texts[i], q, t);
            model.addObject (0, bar, t);
        }
        const auto& lines = array (o, p, "lines", false);
        for (int i = 0; i < lines.size(); ++i)
        {
            const auto q = p + ".lines[" + juce::String (i) + "]";
            object (lines[i], q, { "bar", "pos", "duration", "style", "name", "toBpm", "passes" });
            // readLine also stores the checked bar number in the line, and addObject below takes
            // it from there.
            auto line = readLine (lines[i], q, "line.system.tempo.rit");
            if (has (lines[i], "toBpm"))
                line.toBpm = positiveNumber (lines[i], q, "toBpm");
            // Replaces the name set by readLine, which is the style id, so a system line without a
            // name is called "rit." whatever its style.
            line.styleName = has (lines[i], "name") ? text (lines[i], q, "name") : juce::String ("rit.");
            passes (lines[i], q, line);
            model.addObject (0, line.barNumber, line);
        }
    }

    // Reads the part that system and staff lines share. It needs a "bar" member in the object,
    // which readStaffBar supplies for its own lines. The style id also serves as the name unless
    // the caller sets another.
    ScoreModel::BarObject readLine (const juce::var& o, const juce::String& q, const char* defaultStyle)
    {
        ScoreModel::BarObject line;
        line.kind = ScoreModel::Kind::line;
        line.barNumber = barNumber (o, q);
        line.position = position (o, q, "pos", line.barNumber);
        line.duration = integer (o, q, "duration", true);
        if (line.duration < 0)
            throw Refusal (q + ".duration", "a negative duration");
        // A line may run across bar lines, so its end is compared with the ticks of the whole
        // score and not with the length of its bar. Ending exactly at the total is accepted.
        if (model.toGlobalTicks (line.barNumber, line.position) + line.duration > model.getTotalTicks())
            throw Refusal (q + ".duration", "the line runs past the end of the score");
        line.styleId = has (o, "style") ? text (o, q, "style") : juce::String (defaultStyle);
        line.styleName = line.styleId;
        return line;
    }

    // Description texts are plain: a backslash is written in the markup's escaped form.
    static juce::String markup (const juce::String& plain) { return plain.replace ("\\", "\\\\"); }

    // Must be called with the numbers in ascending order from 1, as readScore does. The staff is
    // appended to the model, and its bars and keys are then added under that number.
    void readStaff (const juce::var& o, const juce::String& p, int number)
    {
        object (o, p, { "fullName", "shortName", "styleId", "solo", "mute", "soundSet", "bars", "clef", "keys",
                     "sharesInstrumentAbove" });
        ScoreModel::Staff staff;
        staff.number = number;
        staff.fullName = text (o, p, "fullName");
        staff.shortName = text (o, p, "shortName");
        staff.styleId = has (o, "styleId") ? text (o, p, "styleId") : juce::String ("instrument.other.piano");
        staff.solo = flag (o, p, "solo");
        staff.sharesInstrumentAbove = flag (o, p, "sharesInstrumentAbove");
        if (staff.sharesInstrumentAbove && number == 1)
            throw Refusal (p + ".sharesInstrumentAbove", "the first staff has no instrument above");
        if (has (o, "clef"))
            staff.clefStyleId = text (o, p, "clef");
        if (has (o, "mute"))
        {
            const auto mute = text (o, p, "mute");
            if (mute != "M" && mute != "H" && mute != "N")
                throw Refusal (p + ".mute", "not M, H or N");
            // M is stored as 0, H as 1 and N as 2. Without the member the staff keeps the mode it
            // was built with.
            staff.muteMode = mute == "M" ? 0 : mute == "H" ? 1 : 2;
        }
        staff.soundSets.push_back ({ 1, 0, has (o, "soundSet") ? text (o, p, "soundSet") : juce::String ("Sibelius Player") });
        // Gives the staff one empty entry for each bar of the score, so the description needs to
        // list only the bars that have something in them, in any order.
        staff.bars.assign (model.bars.size(), {});
        // The model holds a copy from here on. Fields of the local staff have to be set before
        // this line, and objects go to the model's copy through addObject.
        model.staves.push_back (staff);

        const auto& bars = array (o, p, "bars", false);
        for (int i = 0; i < bars.size(); ++i)
            readStaffBar (bars[i], p + ".bars[" + juce::String (i) + "]", number);

        // Key changes of this staff alone, kept as its key signature objects.
        readKeys (o, p, number);
    }

    // Key changes of one staff alone, or of every staff when they are the system staff's.
    void readKeys (const juce::var& o, const juce::String& p, int number)
    {
        const auto& keys = array (o, p, "keys", false);
        for (int i = 0; i < keys.size(); ++i)
        {
            const auto q = p + ".keys[" + juce::String (i) + "]";
            object (keys[i], q, { "bar", "pos", "sharps", "major" });
            ScoreModel::BarObject key;
            key.kind = ScoreModel::Kind::keySignature;
            // Number 0 is the system staff, so its keys are the ones not limited to a single
            // staff.
            key.oneStaffOnly = number != 0;
            const auto bar = barNumber (keys[i], q);
            key.position = position (keys[i], q, "pos", bar);
            key.sharps = integer (keys[i], q, "sharps", true);
            if (key.sharps < -7 || key.sharps > 7)
                throw Refusal (q + ".sharps", "not from -7 to 7");
            key.major = ! has (keys[i], "major") || flag (keys[i], q, "major");
            model.addObject (number, bar, key);
        }
    }

    // The host's own numbers for the chord, taken as given (the stand-in derives no harmony).
    static void readChordFacts (const juce::var& o, const juce::String& p, ScoreModel::ChordFacts& facts)
    {
        // Pairs each JSON name with the field it fills. The loop writes to a field only if its
        // member is present, so a number that was not given stays distinct from a given 0.
        const std::pair<const char*, std::optional<int>*> numbers[] { { "chromaticRoot", &facts.chromaticRoot },
                                                                      { "diatonicRoot", &facts.diatonicRoot },
                                                                      { "chromaticBass", &facts.chromaticBass },
                                                                      { "diatonicBass", &facts.diatonicBass } };
        for (const auto& [name, value] : numbers)
            if (has (o, name))
                *value = integer (o, p, name, true);

        if (has (o, "suffixes"))
        {
            juce::StringArray suffixes;
            const auto& list = array (o, p, "suffixes", true);
            for (int i = 0; i < list.size(); ++i)
            {
                if (! list[i].isString())
                    throw Refusal (p + ".suffixes[" + juce::String (i) + "]", "not a text");
                suffixes.add (list[i].toString());
            }
            facts.suffixes = suffixes;
        }
        if (has (o, "closePositionPitches"))
        {
            std::vector<int> pitches;
            const auto& list = array (o, p, "closePositionPitches", true);
            for (int i = 0; i < list.size(); ++i)
            {
                const auto& v = list[i];
                // The range is tested on the 64-bit value, before the cast to int below. Otherwise
                // 4294967356 would be cut down to 60 and pass as a pitch.
                if (! (v.isInt() || v.isInt64()) || (juce::int64) v < 0 || (juce::int64) v > 127)
                    throw Refusal (p + ".closePositionPitches[" + juce::String (i) + "]", "not a MIDI pitch");
                pitches.push_back ((int) v);
            }
            facts.closePositionPitches = pitches;
        }
    }

    // A note-rest's "grace" ("acciaccatura" or "appoggiatura"), "articulations" (the host's
    // articulation numbers, 0 to 31) and "dx" (its horizontal offset in 1/32 spaces).
    static void readGraceAndArticulations (const juce::var& o, const juce::String& p, ScoreModel::BarObject& nr)
    {
        // An absent grace and one written as "" both arrive here as an empty text. The has() test
        // in the last branch tells them apart: the first is an ordinary note-rest, the second is
        // refused.
        const auto grace = text (o, p, "grace");
        if (grace == "acciaccatura")
            nr.grace = 1;
        else if (grace == "appoggiatura")
            nr.grace = 2;
        else if (grace.isNotEmpty() || has (o, "grace"))
            throw Refusal (member (p, "grace"), "neither acciaccatura nor appoggiatura");
        const auto& articulations = array (o, p, "articulations", false);
        for (int i = 0; i < articulations.size(); ++i)
        {
            const auto& a = articulations[i];
            if (! a.isInt() || (int) a < 0 || (int) a > 31)
                throw Refusal (member (p, "articulations") + "[" + juce::String (i) + "]", "not an articulation number from 0 to 31");
            // Number n sets bit n, so [0, 3] adds 1 and 8, and a number listed twice sets the same
            // bit again. The check up to 31 keeps the shift within the 32 bits, and the unsigned
            // type makes bit 31 usable.
            nr.articulations |= std::uint32_t (1) << (int) a;
        }
        nr.dx = integer (o, p, "dx", false);
    }

    // Adds the contents of one bar to a staff that is already in the model. Objects go in by kind,
    // in the order of the blocks below, whatever order the members have in the JSON.
    void readStaffBar (const juce::var& o, const juce::String& p, int staffNumber)
    {
        object (o, p, { "bar", "noteRests", "texts", "lines", "chordSymbols", "barRest", "symbols" });
        const auto bar = barNumber (o, p);
        if (flag (o, p, "barRest"))
        {
            ScoreModel::BarObject barRest;
            barRest.kind = ScoreModel::Kind::barRest;
            model.addObject (staffNumber, bar, barRest);
        }
        const auto length = model.bars[(size_t) bar - 1].length;

        // The end is exclusive, so a note-rest from 0 to 256 and another starting at 256 in the
        // same voice do not overlap.
        std::map<int, std::vector<std::pair<int, int>>> voices; // voice -> (start, end)
        const auto& noteRests = array (o, p, "noteRests", false);
        for (int i = 0; i < noteRests.size(); ++i)
        {
            const auto q = p + ".noteRests[" + juce::String (i) + "]";
            object (noteRests[i], q, { "pos", "duration", "voice", "notes", "tuplets", "crossStaff", "grace", "articulations", "dx" });
            ScoreModel::BarObject nr;
            nr.kind = ScoreModel::Kind::noteRest;
            nr.position = position (noteRests[i], q, "pos", bar);
            nr.duration = integer (noteRests[i], q, "duration", true);
            // A note-rest has to end within its bar. With 1024 ticks, a duration of 256 at
            // position 768 just fits and 257 is refused. Grace notes are held to the same limit.
            if (nr.duration < 1 || nr.position + nr.duration > length)
                throw Refusal (q + ".duration", juce::String (nr.duration) + " does not fit in bar " + juce::String (bar));
            nr.voice = integer (noteRests[i], q, "voice", false, 1);
            nr.crossStaff = integer (noteRests[i], q, "crossStaff", false);
            if (nr.voice < 1 || nr.voice > 4)
                throw Refusal (q + ".voice", "not a voice from 1 to 4");
            // Has to come before the overlap test, which depends on nr.grace.
            readGraceAndArticulations (noteRests[i], q, nr);
            // A grace note takes no time of its bar: it shares its place with the note it leads to.
            for (auto& [start, end] : nr.grace != 0 ? std::vector<std::pair<int, int>>() : voices[nr.voice])
                if (nr.position < end && start < nr.position + nr.duration)
                    throw Refusal (q, "overlaps another note-rest of voice " + juce::String (nr.voice));
            // Grace notes are not recorded either, so a main note listed after its grace note at
            // the same position is not refused.
            if (nr.grace == 0)
                voices[nr.voice].push_back ({ nr.position, nr.position + nr.duration });

            // The list may be absent or empty, which leaves a note-rest without notes, that is, a
            // rest.
            const auto& notes = array (noteRests[i], q, "notes", false);
            for (int n = 0; n < notes.size(); ++n)
            {
                const auto r = q + ".notes[" + juce::String (n) + "]";
                object (notes[n], r, { "pitch", "liveVelocity", "liveDuration", "liveDelta", "diatonicPitch", "tied" });
                auto note = std::make_shared<ScoreModel::Note>();
                note->pitch = integer (notes[n], r, "pitch", true);
                if (note->pitch < 0 || note->pitch > 127)
                    throw Refusal (r + ".pitch", "not a MIDI pitch");
                // Without a spelling of its own the note takes the one diatonicWithSharps finds
                // for its pitch, so the pitch must have passed its range check first.
                note->diatonicPitch = integer (notes[n], r, "diatonicPitch", false, NoteSpelling::diatonicWithSharps (note->pitch));
                // The written pitch may lie at most two semitones from its natural. Pitch 62 can
                // be a D, a C with a double sharp (60) or an E with a double flat (64), but not an
                // F (65), which is 3 away.
                if (std::abs (note->pitch - NoteSpelling::naturalPitch (note->diatonicPitch)) > 2)
                    throw Refusal (r + ".diatonicPitch", "does not spell the pitch with at most two accidentals");
                note->tied = flag (notes[n], r, "tied");
                // The presence of the member switches the value on, here and in the two pairs
                // below. A given 0 therefore counts as a value and is not mistaken for "not
                // given".
                note->useOriginalVelocity = has (notes[n], "liveVelocity");
                note->originalVelocity = integer (notes[n], r, "liveVelocity", false);
                note->useOriginalDuration = has (notes[n], "liveDuration");
                note->originalDuration = integer (notes[n], r, "liveDuration", false);
                note->useOriginalDeltaSr = has (notes[n], "liveDelta");
                note->originalDeltaSr = integer (notes[n], r, "liveDelta", false);
                nr.notes.push_back (note);
            }
            // Tuplets are listed from the innermost outwards.
            const auto& tuplets = array (noteRests[i], q, "tuplets", false);
            // While the chain is built, inner stays on the first tuplet and outer moves to the
            // latest one, which becomes the parent of the one before. [[3, 2], [5, 4]] gives a 3:2
            // tuplet whose parent is 5:4; an empty list leaves both null and the note-rest without
            // a tuplet.
            std::shared_ptr<ScoreModel::Tuplet> inner, outer;
            for (int t = 0; t < tuplets.size(); ++t)
            {
                const auto r = q + ".tuplets[" + juce::String (t) + "]";
                auto* pair = tuplets[t].getArray();
                if (pair == nullptr || pair->size() != 2 || ! (*pair)[0].isInt() || ! (*pair)[1].isInt()
                    || (int) (*pair)[0] < 1 || (int) (*pair)[1] < 1)
                    throw Refusal (r, "not a pair of numbers above 0 such as [3, 2]");
                // Tuplets are created anew for each note-rest, so neighbours that list the same
                // pair do not share an object here.
                auto tuplet = std::make_shared<ScoreModel::Tuplet>();
                tuplet->left = (*pair)[0];
                tuplet->right = (*pair)[1];
                if (outer == nullptr)
                    inner = tuplet;
                else
                    outer->parent = tuplet;
                outer = tuplet;
            }
            nr.tuplet = inner;
            model.addObject (staffNumber, bar, nr);
        }

        const auto& symbols = array (o, p, "symbols", false);
        for (int i = 0; i < symbols.size(); ++i)
        {
            const auto q = p + ".symbols[" + juce::String (i) + "]";
            object (symbols[i], q, { "pos", "index" });
            ScoreModel::BarObject symbol;
            symbol.kind = ScoreModel::Kind::symbol;
            symbol.position = position (symbols[i], q, "pos", bar);
            symbol.symbolIndex = integer (symbols[i], q, "index", true);
            model.addObject (staffNumber, bar, symbol);
        }

        const auto& texts = array (o, p, "texts", false);
        for (int i = 0; i < texts.size(); ++i)
        {
            const auto q = p + ".texts[" + juce::String (i) + "]";
            // Staff texts allow a voice and offsets but no "bpm", which belongs to the texts of
            // the system staff. The bar comes from the enclosing entry, so "bar" is refused here.
            object (texts[i], q, { "pos", "text", "style", "hidden", "dy", "passes", "voice", "dx" });
            ScoreModel::BarObject t;
            t.kind = ScoreModel::Kind::text;
            t.position = position (texts[i], q, "pos", bar);
            t.text = markup (text (texts[i], q, "text"));
            t.styleId = has (texts[i], "style") ? text (texts[i], q, "style") : juce::String ("text.staff.technique");
            t.hidden = flag (texts[i], q, "hidden");
            t.dy = integer (texts[i], q, "dy", false);
            t.dx = integer (texts[i], q, "dx", false);
            t.voice = integer (texts[i], q, "voice", false, 1);
            if (t.voice < 1 || t.voice > 4)
                throw Refusal (q + ".voice", "not a voice from 1 to 4");
            passes (texts[i], q, t);
            model.addObject (staffNumber, bar, t);
        }

        const auto& lines = array (o, p, "lines", false);
        for (int i = 0; i < lines.size(); ++i)
        {
            const auto q = p + ".lines[" + juce::String (i) + "]";
            object (lines[i], q, { "pos", "duration", "style" });
            // A juce::var shares its object when copied, so setting the bar on a plain copy would
            // write into the parsed description. The clone has an object of its own.
            auto withBar = lines[i].clone();
            // The check above has made sure that this is an object without a "bar" member, so the
            // pointer is not null and nothing written in the description is overwritten.
            withBar.getDynamicObject()->setProperty ("bar", bar);
            auto line = readLine (withBar, q, "line.staff.hairpin.crescendo");
            model.addObject (staffNumber, bar, line);
        }

        const auto& chords = array (o, p, "chordSymbols", false);
        for (int i = 0; i < chords.size(); ++i)
        {
            const auto q = p + ".chordSymbols[" + juce::String (i) + "]";
            object (chords[i], q, { "pos", "text", "chromaticRoot", "diatonicRoot", "chromaticBass", "diatonicBass",
                                    "suffixes", "closePositionPitches" });
            ScoreModel::BarObject chord;
            chord.kind = ScoreModel::Kind::chordSymbol;
            chord.position = position (chords[i], q, "pos", bar);
            // Stored as written, without the escaping of backslashes that markup gives to texts.
            chord.text = text (chords[i], q, "text");
            readChordFacts (chords[i], q, chord.chord);
            model.addObject (staffNumber, bar, chord);
        }
    }

    // Takes a passage, single note-rests or both. A passage is kept as ranges in the model's
    // selection, while single note-rests are marked on the objects themselves, so the staves must
    // have been read completely.
    void readSelection (const juce::var& o, const juce::String& p)
    {
        object (o, p, { "passage", "noteRests" });
        auto& selection = model.selection;
        if (has (o, "passage"))
        {
            const auto q = p + ".passage";
            const auto& passage = o["passage"];
            object (passage, q, { "firstBar", "lastBar", "topStaff", "bottomStaff", "startPos", "endPos" });
            selection.isPassage = true;
            selection.firstBar = barNumber (passage, q, "firstBar");
            selection.lastBar = barNumber (passage, q, "lastBar");
            selection.topStaff = staffNumber (passage, q, "topStaff");
            selection.bottomStaff = staffNumber (passage, q, "bottomStaff");
            // Equal numbers are accepted, so a passage can be a single bar of a single staff.
            if (selection.lastBar < selection.firstBar || selection.bottomStaff < selection.topStaff)
                throw Refusal (q, "the passage ends before it starts");
            selection.startPosition = integer (passage, q, "startPos", false);
            // Without endPos the passage runs to the end of its last bar: 768 if that bar has 768
            // ticks.
            selection.endPosition = integer (passage, q, "endPos", false, model.bars[(size_t) selection.lastBar - 1].length);
            // Both ends are included: topStaff 2 and bottomStaff 4 list 2, 3 and 4.
            for (int s = selection.topStaff; s <= selection.bottomStaff; ++s)
                selection.staves.push_back (s);
        }
        const auto& noteRests = array (o, p, "noteRests", false);
        for (int i = 0; i < noteRests.size(); ++i)
        {
            const auto q = p + ".noteRests[" + juce::String (i) + "]";
            object (noteRests[i], q, { "staff", "bar", "pos" });
            const auto staff = staffNumber (noteRests[i], q, "staff");
            const auto bar = barNumber (noteRests[i], q);
            const auto pos = position (noteRests[i], q, "pos", bar);
            // The search neither looks at the voice nor stops at the first match. Note-rests of
            // several voices at one position are marked together, and so is a grace note placed
            // there.
            bool found = false;
            // The result of findBar is used without a null test, relying on staffNumber and
            // barNumber having checked both numbers above.
            for (auto& object : model.findBar (staff, bar)->objects)
                if (object->kind == ScoreModel::Kind::noteRest && object->position == pos)
                    found = object->selected = true;
            if (! found)
                throw Refusal (q, "no note-rest there");
        }
    }

    // Counts the staves read so far, so it can be used only after they are all in the model. The
    // system staff's 0 is refused.
    int staffNumber (const juce::var& o, const juce::String& p, const char* name)
    {
        const auto staff = integer (o, p, name, true);
        if (staff < 1 || staff > (int) model.staves.size())
            throw Refusal (member (p, name), "staff " + juce::String (staff) + " is not in the score");
        return staff;
    }

    ScoreModel& model;
};
} // namespace

// Returns false with the reason in error, leaving the caller's model as it was. On success error
// is not touched, so the return value is what tells the outcome.
bool ScoreDescriptionLoader::loadFile (const juce::File& file, ScoreModel& model, juce::String& error)
{
    if (! file.existsAsFile())
    {
        error = file.getFullPathName() + ": no such file";
        return false;
    }
    // The size is tested before the bytes are loaded, so a huge file is refused without being
    // brought into memory. A file of exactly the limit is accepted.
    if (file.getSize() > maxFileBytes)
    {
        error = file.getFileName() + ": larger than " + juce::String (maxFileBytes / (1024 * 1024)) + " MB";
        return false;
    }
    juce::MemoryBlock bytes;
    if (! file.loadFileAsData (bytes))
    {
        error = file.getFullPathName() + ": cannot be read";
        return false;
    }
    // A byte-order mark is skipped; the rest must be UTF-8.
    const auto* data = static_cast<const char*> (bytes.getData());
    auto size = bytes.getSize();
    // The size is tested first because the mark is three bytes long and the comparison reads that
    // many.
    if (size >= 3 && juce::CharPointer_UTF8::isByteOrderMark (data))
    {
        data += 3;
        size -= 3;
    }
    const auto text = JsonText::textFromBytes (data, size);
    // An empty text from a non-empty input means that the bytes could not be decoded. An empty
    // file, or one with just a byte-order mark, passes here and is left to the parser in loadText.
    if (text.isEmpty() && size > 0)
    {
        error = file.getFileName() + ": not UTF-8 text";
        return false;
    }
    return loadText (text, file.getFileName(), model, error);
}

// Can be called directly for a text that does not come from a file. The name is used only to label
// errors, as in "demo.json: bars: missing".
bool ScoreDescriptionLoader::loadText (const juce::String& json, const juce::String& name, ScoreModel& model, juce::String& error)
{
    juce::var root;
    // Descriptions are hand-written and small: the reader's nesting limit and its care with long
    // numbers keep a broken one from ending the program.
    const auto parsed = JsonText::parse (json, root);
    if (parsed.failed())
    {
        error = name + ": not JSON: " + parsed.getErrorMessage();
        return false;
    }
    ScoreModel loaded;
    try
    {
        // Only a Refusal is turned into an error text. Other exceptions, such as std::bad_alloc,
        // go on to the caller, whose model is still unchanged at this point.
        Reader (loaded).readScore (root);
    }
    catch (const Refusal& refusal)
    {
        error = name + ": " + juce::String (refusal.what());
        return false;
    }
    model = std::move (loaded);
    return true;
}
} // namespace standin
