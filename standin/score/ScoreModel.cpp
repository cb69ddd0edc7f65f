/*
 * Keeps a score as parallel lists, one entry per bar in the bar list, the system staff and each
 * staff, and edits them together so that an index means the same bar everywhere. Staff and bar
 * numbers count from 1 and are also stored in the objects, so edits that shift staves or bars
 * rewrite them. Changes go through aboutToChange before the first write, which runs a waiting undo
 * hook while the content is still old and raises the revision. That revision also tells the tempo
 * lookups when to rebuild their cached map, which converts between global ticks and milliseconds.
 */
#include "standin/score/ScoreModel.h"

#include <algorithm>
#include <cmath>
#include <map>

namespace standin
{
// A new score has one bar and no staves. The system staff gets its matching bar here, and code
// such as fromGlobalTicks relies on there being at least one.
ScoreModel::ScoreModel()
{
    bars.push_back ({});
    systemStaff.bars.resize (1);
}

namespace
{
// Objects that shared a tuplet must share its copy too, so the map remembers the copy made for
// each original. Parents are copied the same way, which keeps nested tuplets joined.
std::shared_ptr<ScoreModel::Tuplet> copyTuplet (const std::shared_ptr<ScoreModel::Tuplet>& tuplet,
                                                std::map<const ScoreModel::Tuplet*, std::shared_ptr<ScoreModel::Tuplet>>& copies)
{
    if (tuplet == nullptr)
        return {};
    // This reference stays valid while the recursion adds parents, because std::map does not move
    // its elements.
    auto& copy = copies[tuplet.get()];
    if (copy == nullptr)
    {
        copy = std::make_shared<ScoreModel::Tuplet> (*tuplet);
        copy->parent = copyTuplet (tuplet->parent, copies);
    }
    return copy;
}

// The staff comes in as a member-wise copy whose pointers still lead to the source's objects; each
// is replaced in place by its own copy.
void copyStaff (ScoreModel::Staff& staff, std::map<const ScoreModel::Tuplet*, std::shared_ptr<ScoreModel::Tuplet>>& tuplets)
{
    for (auto& bar : staff.bars)
    {
        // Loops running over the source's bar do not run over the copy.
        bar.walkers = 0;
        for (auto& object : bar.objects)
        {
            object = std::make_shared<ScoreModel::BarObject> (*object);
            object->tuplet = copyTuplet (object->tuplet, tuplets);
            for (auto& note : object->notes)
            {
                note = std::make_shared<ScoreModel::Note> (*note);
                // The copied note still points to the old object, so its plain parent pointer has
                // to be set again.
                note->parent = object.get();
            }
        }
    }
}
} // namespace

ScoreModel ScoreModel::copyContent() const
{
    ScoreModel copy (*this);
    // One map serves all staves, so a tuplet is copied once however many objects refer to it.
    std::map<const Tuplet*, std::shared_ptr<Tuplet>> tuplets;
    copyStaff (copy.systemStaff, tuplets);
    for (auto& staff : copy.staves)
        copyStaff (staff, tuplets);
    // No revision counted up from 0 equals -1, so the copy builds its own tempo map at the first
    // lookup.
    copy.tempoRevision = -1;
    // The hook belongs to the source; a change to the copy must not set it off.
    copy.beforeFirstChange = nullptr;
    return copy;
}

// The number is clamped, so with three staves 9 appends as staff 4, while 2 turns the old staves 2
// and 3 into 3 and 4. The returned reference holds only until the staff list changes again.
ScoreModel::Staff& ScoreModel::insertStaff (int staffNumber)
{
    aboutToChange();
    staffNumber = std::clamp (staffNumber, 1, (int) staves.size() + 1);
    for (auto& staff : staves)
        if (staff.number >= staffNumber)
        {
            ++staff.number;
            for (auto& bar : staff.bars)
                for (auto& object : bar.objects)
                    object->staffNumber = staff.number;
        }
    for (auto& s : selection.staves)
        if (s >= staffNumber)
            ++s;
    // A staff inserted inside the passage widens its range without joining it: staves 2 and 3 with
    // an insertion at 3 become range 2 to 4 with staves 2 and 4 listed.
    if (selection.isPassage)
    {
        selection.topStaff += selection.topStaff >= staffNumber ? 1 : 0;
        selection.bottomStaff += selection.bottomStaff >= staffNumber ? 1 : 0;
    }

    Staff staff;
    staff.number = staffNumber;
    staff.bars.resize (bars.size());
    return *staves.insert (staves.begin() + (staffNumber - 1), std::move (staff));
}

// A number out of range returns before aboutToChange, so it counts as no change.
void ScoreModel::removeStaff (int staffNumber)
{
    if (staffNumber < 1 || staffNumber > (int) staves.size())
        return;
    aboutToChange();
    // Others may still hold these objects through shared pointers; the flag tells them that the
    // object has left the score.
    for (auto& bar : staves[(size_t) staffNumber - 1].bars)
        for (auto& object : bar.objects)
            object->deleted = true;
    staves.erase (staves.begin() + (staffNumber - 1));
    for (auto& staff : staves)
        if (staff.number > staffNumber)
        {
            --staff.number;
            for (auto& bar : staff.bars)
                for (auto& object : bar.objects)
                    object->staffNumber = staff.number;
        }
    // Removing staff 3 from a selection of 2, 3 and 5 leaves 2 and 4, from which the range is then
    // taken afresh.
    std::vector<int> kept;
    for (auto s : selection.staves)
        if (s != staffNumber)
            kept.push_back (s > staffNumber ? s - 1 : s);
    selection.staves = kept;
    if (kept.empty())
        selection = {};
    else
    {
        selection.topStaff = *std::min_element (kept.begin(), kept.end());
        selection.bottomStaff = *std::max_element (kept.begin(), kept.end());
    }
}

namespace
{
// A first bar with external number 0 is a pickup and keeps it, giving 0, 1, 2; otherwise the
// numbers run 1, 2, 3. The objects' barNumber is the place in the list counted from 1, pickup or
// not.
void renumberScoreBars (ScoreModel& model)
{
    const bool pickup = ! model.bars.empty() && model.bars.front().externalNumber == 0;
    for (size_t i = 0; i < model.bars.size(); ++i)
        model.bars[i].externalNumber = (int) i + (pickup ? 0 : 1);
    auto renumber = [] (ScoreModel::Staff& staff) {
        for (size_t b = 0; b < staff.bars.size(); ++b)
            for (auto& object : staff.bars[b].objects)
                object->barNumber = (int) b + 1;
    };
    renumber (model.systemStaff);
    for (auto& staff : model.staves)
        renumber (staff);
}
} // namespace

void ScoreModel::insertBars (int count, int beforeBar, int length)
{
    if (count < 1 || length < 1)
        return;
    aboutToChange();
    const auto at = (size_t) std::clamp (beforeBar, 1, getBarCount() + 1) - 1;
    BarInfo info;
    info.length = length;
    // New bars take the meter of the bar before them, or of the old first bar when inserted at the
    // start. The values are read before the insertion, which may invalidate this reference.
    const auto& meterFrom = at > 0 ? bars[at - 1] : (bars.empty() ? info : bars[at]);
    info.numerator = meterFrom.numerator;
    info.denominator = meterFrom.denominator;
    bars.insert (bars.begin() + (std::ptrdiff_t) at, (size_t) count, info);
    systemStaff.bars.insert (systemStaff.bars.begin() + (std::ptrdiff_t) at, (size_t) count, Bar());
    for (auto& staff : staves)
        staff.bars.insert (staff.bars.begin() + (std::ptrdiff_t) at, (size_t) count, Bar());
    renumberScoreBars (*this);
}

// The range is clipped to the score first: of four bars, 3 to 9 removes 3 and 4, but 0 to 9 would
// remove all and so does nothing.
void ScoreModel::removeBars (int firstBar, int lastBar)
{
    firstBar = std::max (firstBar, 1);
    lastBar = std::min (lastBar, getBarCount());
    if (lastBar < firstBar || lastBar - firstBar + 1 >= getBarCount())
        return;
    aboutToChange();
    // The end of an erase is exclusive: bars 2 to 3 are indexes 1 and 2, so the end is index 3,
    // which equals lastBar.
    auto drop = [firstBar, lastBar] (auto& list) {
        list.erase (list.begin() + (firstBar - 1), list.begin() + lastBar);
    };
    auto dropStaff = [&] (Staff& staff) {
        for (int b = firstBar; b <= lastBar; ++b)
            for (auto& object : staff.bars[(size_t) b - 1].objects)
                object->deleted = true;
        drop (staff.bars);
    };
    drop (bars);
    dropStaff (systemStaff);
    for (auto& staff : staves)
        dropStaff (staff);
    selection = {};
    renumberScoreBars (*this);
}

// Only the meter is written; bar lengths stay as they are. With time signatures at bars 1 and 5,
// setting bar 3 changes bars 3 and 4.
void ScoreModel::setMeterFrom (int barNumber, int numerator, int denominator)
{
    if (barNumber < 1 || barNumber > getBarCount())
        return;
    aboutToChange();
    bars[(size_t) barNumber - 1].meterChange = true;
    for (auto b = (size_t) barNumber - 1; b < bars.size(); ++b)
    {
        // The starting bar has just been flagged itself, so only later flags end the run.
        if (b > (size_t) barNumber - 1 && bars[b].meterChange)
            break;
        bars[b].numerator = numerator;
        bars[b].denominator = denominator;
    }
}

// Walks up to the staff that does not share the instrument above, then down over those that do.
// With flags false, true, false, staves 1 and 2 give 2 and staff 3 gives 1.
int ScoreModel::countInstrumentStaves (int staffNumber) const
{
    if (staffNumber < 1 || staffNumber > (int) staves.size())
        return 0;
    auto first = (size_t) staffNumber - 1;
    while (first > 0 && staves[first].sharesInstrumentAbove)
        --first;
    auto last = first;
    while (last + 1 < staves.size() && staves[last + 1].sharesInstrumentAbove)
        ++last;
    return (int) (last - first) + 1;
}

// The notes are new, but the tuplet is still shared with the original. Staff and bar numbers
// remain the old ones until addObject sets them.
std::shared_ptr<ScoreModel::BarObject> ScoreModel::copyNoteRest (const BarObject& noteRest)
{
    auto copy = std::make_shared<BarObject> (noteRest);
    copy->selected = false;
    copy->deleted = false;
    for (auto& note : copy->notes)
    {
        note = std::make_shared<Note> (*note);
        note->parent = copy.get();
    }
    return copy;
}

// The pointer leads into the staff list, so inserting or removing a staff may invalidate it.
ScoreModel::Staff* ScoreModel::findStaff (int staffNumber)
{
    if (staffNumber == 0)
        return &systemStaff;
    for (auto& staff : staves)
        if (staff.number == staffNumber)
            return &staff;
    return nullptr;
}

ScoreModel::Bar* ScoreModel::findBar (int staffNumber, int barNumber)
{
    auto* staff = findStaff (staffNumber);
    if (staff == nullptr || barNumber < 1 || barNumber > (int) staff->bars.size())
        return nullptr;
    return &staff->bars[(size_t) barNumber - 1];
}

// With bars of 1024 ticks, bar 3 position 256 is 2304. A bar number past the end counts every bar
// once, which getTotalTicks uses.
std::int64_t ScoreModel::toGlobalTicks (int barNumber, int position) const
{
    std::int64_t ticks = 0;
    for (int b = 1; b < barNumber && b <= getBarCount(); ++b)
        ticks += bars[(size_t) b - 1].length;
    return ticks + position;
}

std::int64_t ScoreModel::getTotalTicks() const
{
    return toGlobalTicks (getBarCount() + 1, 0);
}

// A tick on a bar line belongs to the bar it starts: with bars of 1024 ticks, 1024 is bar 2
// position 0. Negative ticks give bar 1 position 0.
std::pair<int, int> ScoreModel::fromGlobalTicks (std::int64_t ticks) const
{
    for (int b = 1; b <= getBarCount(); ++b)
    {
        const auto length = bars[(size_t) b - 1].length;
        if (ticks < length)
            return { b, (int) std::max<std::int64_t> (0, ticks) };
        ticks -= length;
    }
    return { getBarCount(), bars.back().length };
}

std::shared_ptr<ScoreModel::BarObject> ScoreModel::addObject (int staffNumber, int barNumber, BarObject object)
{
    auto* bar = findBar (staffNumber, barNumber);
    if (bar == nullptr)
        return {};
    aboutToChange();
    object.staffNumber = staffNumber;
    object.barNumber = barNumber;
    auto added = std::make_shared<BarObject> (std::move (object));
    for (auto& note : added->notes)
        note->parent = added.get();
    // upper_bound finds the first object with a greater position, so objects at equal positions
    // stay in the order they were added.
    auto where = std::upper_bound (bar->objects.begin(), bar->objects.end(), added->position,
                                   [] (int position, const std::shared_ptr<BarObject>& o) { return position < o->position; });
    bar->objects.insert (where, added);
    return added;
}

void ScoreModel::aboutToChange()
{
    if (beforeFirstChange != nullptr)
    {
        // The hook is taken out before it runs, so a change made inside it cannot start it again.
        // It is cleared explicitly because a moved-from std::function has no defined content.
        auto hook = std::move (beforeFirstChange);
        beforeFirstChange = nullptr;
        hook();
    }
    ++revision;
}

juce::String ScoreModel::plainText (const juce::String& formatted)
{
    juce::String plain;
    auto p = formatted.getCharPointer();
    while (! p.isEmpty())
    {
        auto c = p.getAndAdvance();
        if (c != '\\')
        {
            plain += juce::String::charToString (c);
            continue;
        }
        if (*p == '\\')
        {
            plain += "\\";
            ++p;
            continue;
        }
        // A formatting code runs to the next backslash.
        while (! p.isEmpty() && p.getAndAdvance() != '\\') {}
    }
    return plain;
}

// The number must follow directly: "Allegro q=96.5" gives 96.5, while "q= 96" and "q=fast" give 0.
double ScoreModel::metronomeBpm (const juce::String& plain)
{
    const auto at = plain.indexOf ("q=");
    if (at < 0)
        return 0.0;
    const auto number = plain.substring (at + 2).initialSectionContainingOnly ("0123456789.");
    return number.isEmpty() ? 0.0 : std::max (0.0, number.getDoubleValue());
}

void ScoreModel::buildTempoMap() const
{
    // The cache depends on the revision alone, so a write to a tempo field without aboutToChange
    // is not noticed here.
    if (tempoRevision == revision && ! tempoSegments.empty())
        return;
    tempoRevision = revision;

    // Tempo events in score order: a text sets a tempo, a line ramps to its target.
    struct Event
    {
        std::int64_t ticks;
        double bpm;
        std::int64_t rampTicks;
    };
    std::vector<Event> events;
    // Bars are visited in order and their objects are kept by position, so the events need no
    // sorting.
    for (int b = 1; b <= (int) systemStaff.bars.size(); ++b)
        for (auto& object : systemStaff.bars[(size_t) b - 1].objects)
        {
            if (object->deleted)
                continue;
            const auto at = toGlobalTicks (b, object->position);
            if (object->kind == Kind::text && object->tempoBpm > 0.0)
                events.push_back ({ at, object->tempoBpm, 0 });
            else if (object->kind == Kind::line && object->toBpm > 0.0 && object->duration > 0)
                events.push_back ({ at, object->toBpm, object->duration });
        }

    tempoSegments.clear();
    // The segment at tick 0 gives each lookup from 0 on a segment to fall in.
    tempoSegments.push_back ({ 0, defaultBpm, 0.0 });
    auto addSegment = [this] (std::int64_t ticks, double bpm)
    {
        auto& last = tempoSegments.back();
        // Start ticks must rise strictly, so an event at the last segment's start replaces its
        // tempo; a text at tick 0 thus overrides the default.
        if (ticks <= last.startTicks)
        {
            last.bpm = bpm;
            return;
        }
        // A quarter note has 256 ticks: at 120 bpm, 1024 ticks last 1024 * 60000 / (256 * 120) =
        // 2000 ms.
        const auto millis = last.startMillis + (double) (ticks - last.startTicks) * 60000.0 / (256.0 * last.bpm);
        tempoSegments.push_back ({ ticks, bpm, millis });
    };
    for (auto& event : events)
    {
        if (event.rampTicks == 0)
        {
            addSegment (event.ticks, event.bpm);
            continue;
        }
        const auto from = tempoSegments.back().bpm;
        // A ramp of 128 ticks from 120 to 60 has four steps: 105, 90, 75 and 60, at 32, 64, 96 and
        // 128 ticks after its start. One shorter than 32 ticks still gets one step.
        const auto steps = std::max<std::int64_t> (1, event.rampTicks / 32);
        for (std::int64_t s = 1; s <= steps; ++s)
            addSegment (event.ticks + s * 32, from + (event.bpm - from) * (double) s / (double) steps);
    }
}

// Finds the last segment starting at or before the tick, so a tempo already holds on its own first
// tick. Ticks must not be negative, as no segment precedes 0.
double ScoreModel::getTempoAt (std::int64_t ticks) const
{
    buildTempoMap();
    auto it = std::upper_bound (tempoSegments.begin(), tempoSegments.end(), ticks,
                                [] (std::int64_t t, const TempoSegment& s) { return t < s.startTicks; });
    return std::prev (it)->bpm;
}

// With 120 bpm from 0 and 60 from tick 1024, tick 1280 is 2000 + 1000 = 3000 ms. The last segment
// runs on past the end of the score.
double ScoreModel::getTimeMillisAt (std::int64_t ticks) const
{
    buildTempoMap();
    auto it = std::upper_bound (tempoSegments.begin(), tempoSegments.end(), ticks,
                                [] (std::int64_t t, const TempoSegment& s) { return t < s.startTicks; });
    const auto& segment = *std::prev (it);
    return segment.startMillis + (double) (ticks - segment.startTicks) * 60000.0 / (256.0 * segment.bpm);
}

// The inverse of getTimeMillisAt, searching by start time: in that same map 2500 ms is 1024 + 128
// = tick 1152.
std::int64_t ScoreModel::getTicksAtTime (double millis) const
{
    buildTempoMap();
    auto it = std::upper_bound (tempoSegments.begin(), tempoSegments.end(), millis,
                                [] (double m, const TempoSegment& s) { return m < s.startMillis; });
    const auto& segment = *std::prev (it);
    // A tick's own time must read back as that tick: the round trip through milliseconds may
    // land a hair below it, which plain flooring would turn into the tick before.
    return segment.startTicks + (std::int64_t) std::floor ((millis - segment.startMillis) * 256.0 * segment.bpm / 60000.0 + 1e-6);
}
} // namespace standin
