// What a track header pays per repaint: resolving a staff's style (factory row, overrides,
// initials) and drawing its icon from the painter's cache, against the first draw at a height,
// which decodes and resamples the image.
#include "products/nox/core/TrackStyleSvc.h"

#include <benchmark/benchmark.h>

#include <juce_gui_basics/juce_gui_basics.h>

namespace
{
std::vector<nox::Staff> makeOrchestra()
{
    const char* names[][2] = {
        { "instrument.wind.piccolo", "Piccolo" },        { "instrument.wind.flute", "Flute 1" },
        { "", "Oboe 1" },                                { "", "Cor Anglais" },
        { "instrument.wind.clarinet", "Clarinet in Bb 1" }, { "", "Bass Clarinet in Bb" },
        { "instrument.wind.bassoon", "Bassoon 1" },      { "", "Contrabassoon" },
        { "", "Horn in F 1" },                           { "", "Horn in F 3" },
        { "instrument.brass.trumpet", "Trumpet in C 1" }, { "", "Trombone 1" },
        { "", "Bass Trombone" },                         { "instrument.brass.tuba", "Tuba" },
        { "instrument.pitchedpercussion.timpani", "Timpani" }, { "", "Sus. Cymbal" },
        { "", "Snare Drum" },                            { "", "Glockenspiel" },
        { "", "Harp" },                                  { "instrument.keyboard.piano", "Piano" },
        { "", "Violin I" },                              { "", "Violin II" },
        { "instrument.strings.viola", "Viola" },         { "", "Violoncello" },
        { "", "Double Bass" },                           { "instrument.unlisted", "Theremin" },
    };
    std::vector<nox::Staff> staves;
    for (const auto& [type, name] : names)
    {
        nox::Staff staff (juce::ValueTree (nox::Staff::STAFF));
        staff.tree.setProperty (nox::Staff::instrumentType, type, nullptr);
        staff.tree.setProperty (nox::Staff::name, name, nullptr);
        staves.push_back (staff);
    }
    return staves;
}

void BM_ResolveOrchestraStyles (benchmark::State& state)
{
    const nox::TrackStyleSvc svc;
    const auto staves = makeOrchestra();
    for (auto _ : state)
        for (const auto& staff : staves)
            benchmark::DoNotOptimize (svc.resolve (staff));
    state.SetItemsProcessed (state.iterations() * static_cast<int64_t> (staves.size()));
}
BENCHMARK (BM_ResolveOrchestraStyles);

void BM_DrawCachedIcon (benchmark::State& state)
{
    // The image cache keeps its images on a timer, which wants the framework running; it is
    // made first so that it ends after every image.
    juce::ScopedJuceInitialiser_GUI juceRuntime;
    nox::TrackStyleSvc svc;
    juce::Image canvas (juce::Image::ARGB, 64, 64, true);
    juce::Graphics g (canvas);
    const auto size = static_cast<float> (state.range (0));
    for (auto _ : state)
        benchmark::DoNotOptimize (svc.drawIconWidthHeight (g, nox::TrackIconRegistry::IconId::violin, 0, 0, size));
}
BENCHMARK (BM_DrawCachedIcon)->Arg (24)->Arg (48);

void BM_DrawIconAtANewHeight (benchmark::State& state)
{
    juce::ScopedJuceInitialiser_GUI juceRuntime;
    juce::Image canvas (juce::Image::ARGB, 64, 64, true);
    juce::Graphics g (canvas);
    const auto size = static_cast<float> (state.range (0));
    for (auto _ : state)
    {
        nox::TrackStyleSvc svc; // an empty cache each time
        benchmark::DoNotOptimize (svc.drawIconWidthHeight (g, nox::TrackIconRegistry::IconId::violin, 0, 0, size));
    }
}
BENCHMARK (BM_DrawIconAtANewHeight)->Arg (24)->Arg (48);
} // namespace
