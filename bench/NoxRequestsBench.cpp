// The main tool's gesture requests at the sizes a long score reaches: the velocity payload of a
// stroke over thousands of notes, the edit payload of a curve of 10,000 nodes, and the erase
// zone widened at every point the eraser sweeps.
#include "products/nox/core/actions/EditCurve.h"
#include "products/nox/core/actions/EraseCurve.h"
#include "products/nox/core/actions/NoteVel.h"

#include <benchmark/benchmark.h>

namespace
{
// Staves are generated in memory with notes or curve nodes at regular places, and each benchmark
// feeds them to a request object from the editor's actions. Staves are built before the timed
// loop, so the figures cover the request's work alone. Payload benchmarks also prepare their
// request beforehand, while the stroke and the eraser collect their state inside the loop. Places
// are converted with one fixed bar length, so a node's tick and the range given to a request
// always agree.
constexpr int ticksPerBar = 1024;
constexpr int nodeSpacing = 32;

nox::Staff makeStaffWithNotes (int count)
{
    nox::Staff staff { juce::ValueTree (nox::Staff::STAFF) };
    staff.tree.setProperty (nox::Staff::id, 3, nullptr);

    for (int i = 0; i < count; ++i)
    {
        // Every fourth note is a phantom. For i = 11 the note is a phantom in bar 2 at tick 384
        // with pitch 51, vel 75 and soundVel 41. Phantoms fall on odd i, so none of them has
        // useSoundVel set.
        const auto type = i % 4 == 3 ? nox::Note::Type::phantom : nox::Note::Type::written;
        auto note = staff.addNote (1 + i / 8, (i % 8) * 128, 40 + i % 40, 128, type);
        note.tree.setProperty (nox::Note::potNum, i % 8, nullptr);
        note.tree.setProperty (nox::Note::index, i % 3, nullptr);
        note.tree.setProperty (nox::Note::vel, 64 + i % 60, nullptr);
        note.tree.setProperty (nox::Note::soundVel, 30 + i % 90, nullptr);
        note.tree.setProperty (nox::Note::useSoundVel, i % 2 == 0, nullptr);
    }

    return staff;
}

nox::Staff makeStaffWithCurve (int controller, int nodes)
{
    nox::Staff staff { juce::ValueTree (nox::Staff::STAFF) };
    staff.tree.setProperty (nox::Staff::id, 2, nullptr);
    auto curve = staff.getOrCreateCurve (controller);

    for (int i = 0; i < nodes; ++i)
    {
        // 32 nodes fit in a bar. Node 100 lies at tick 3200, which is bar 4, tick 128, with value
        // 100 and type ramp.
        const auto ticks = i * nodeSpacing;
        curve.addNode (1 + ticks / ticksPerBar, ticks % ticksPerBar, i % 128,
                       i % 3 == 0 ? nox::Node::Type::jump : nox::Node::Type::ramp);
    }

    return staff;
}

// Turns a tick count from the start of the score into a bar counted from 1 and a tick within it
// counted from 0: 1023 gives bar 1, tick 1023, and 1024 gives bar 2, tick 0. Ticks must not be
// negative, since division rounds toward zero.
nox::Poser placeOfTicks (int ticks)
{
    return { 1 + ticks / ticksPerBar, ticks % ticksPerBar };
}

void NoteVelBuildVelocityPayload (benchmark::State& state)
{
    const auto count = static_cast<int> (state.range (0));
    auto staff = makeStaffWithNotes (count);
    // Filled once and then reused, so gathering the note states is not part of the time.
    nox::actions::NoteVel request;
    for (const auto& note : staff.getNoteListSt())
        request.addAffectedNoteState (note);

    for (auto _ : state)
        benchmark::DoNotOptimize (request.buildVelocityPayload());

    state.SetItemsProcessed (state.iterations() * count);
    state.SetComplexityN (count);
}

// A stroke touches each note several times as the mouse moves back and forth.
void NoteVelStrokeTouchingEachNoteThreeTimes (benchmark::State& state)
{
    const auto count = static_cast<int> (state.range (0));
    auto staff = makeStaffWithNotes (count);
    const auto list = staff.getNoteListSt();

    for (auto _ : state)
    {
        // A new request for each iteration makes every stroke start with no notes recorded; a
        // shared one would carry the previous stroke's notes along.
        nox::actions::NoteVel request;
        for (int pass = 0; pass < 3; ++pass)
            for (const auto& note : list)
                request.addAffectedNoteState (note);
        benchmark::DoNotOptimize (request.getAffectedNotes().size());
    }

    // Items are touches, three per note, while the complexity below is fitted against the number
    // of notes.
    state.SetItemsProcessed (state.iterations() * count * 3);
    state.SetComplexityN (count);
}

// The whole curve in range: every node written, grouped by bar.
void EditCurvePayloadWholeCurve (benchmark::State& state)
{
    const auto nodes = static_cast<int> (state.range (0));
    auto staff = makeStaffWithCurve (7, nodes);
    // The controller has to be the one the curve was created with.
    nox::actions::EditCurve request (staff, 7);
    request.expandAffectedRange (placeOfTicks (0));
    // The range ends on the last node itself: with 1,000 nodes that is tick 31968, or bar 32, tick
    // 224.
    request.expandAffectedRange (placeOfTicks ((nodes - 1) * nodeSpacing));

    for (auto _ : state)
        benchmark::DoNotOptimize (request.buildCurveEditPayload());

    state.SetItemsProcessed (state.iterations() * nodes);
    state.SetComplexityN (nodes);
}

// A short drawn stretch (two bars) in the middle of a long curve.
void EditCurvePayloadShortRange (benchmark::State& state)
{
    const auto nodes = static_cast<int> (state.range (0));
    auto staff = makeStaffWithCurve (7, nodes);
    nox::actions::EditCurve request (staff, 7);
    // With 1,000 nodes the middle is tick 16000, so the range runs from bar 16, tick 640 to bar
    // 18, tick 640 and spans 65 nodes, both ends included. It stays that long at every size, so a
    // time that grows with the curve points to work done outside the range.
    const auto middle = nodes / 2 * nodeSpacing;
    request.expandAffectedRange (placeOfTicks (middle));
    request.expandAffectedRange (placeOfTicks (middle + 2 * ticksPerBar));

    for (auto _ : state)
        benchmark::DoNotOptimize (request.buildCurveEditPayload());

    state.SetComplexityN (nodes);
}

// An eraser swept over the whole curve, one point every 8 ticks; reported per swept point.
void EraseCurveExpandZonePerSweptPoint (benchmark::State& state)
{
    const auto nodes = static_cast<int> (state.range (0));
    auto staff = makeStaffWithCurve (7, nodes);
    nox::actions::EraseCurve request (staff);
    request.controller = 7;
    // Four points per node spacing, so 1,000 nodes take 4,000 points.
    const auto points = nodes * nodeSpacing / 8;

    for (auto _ : state)
    {
        // Without this, later iterations would begin with the zone already at full width and never
        // widen it.
        request.clearEraseZone();
        for (int i = 0; i < points; ++i)
            request.expandEraseZone (placeOfTicks (i * 8));
        benchmark::DoNotOptimize (request.lastNode.getValue());
    }

    // The item rate counts swept points, but the reported time is that of a whole sweep.
    state.SetItemsProcessed (state.iterations() * points);
    state.SetComplexityN (nodes);
}
} // namespace

BENCHMARK (NoteVelBuildVelocityPayload)->Arg (1000)->Arg (10000)->Unit (benchmark::kMicrosecond)->Complexity (benchmark::oN);
BENCHMARK (NoteVelStrokeTouchingEachNoteThreeTimes)->Arg (1000)->Arg (10000)->Unit (benchmark::kMicrosecond)->Complexity (benchmark::oN);
BENCHMARK (EditCurvePayloadWholeCurve)->Arg (1000)->Arg (10000)->Unit (benchmark::kMicrosecond)->Complexity (benchmark::oN);
BENCHMARK (EditCurvePayloadShortRange)->Arg (1000)->Arg (10000)->Unit (benchmark::kMicrosecond);
BENCHMARK (EraseCurveExpandZonePerSweptPoint)->Arg (1000)->Arg (10000)->Unit (benchmark::kMillisecond);
