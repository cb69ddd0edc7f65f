/*
 * Paints a clip's notes as bars on an image, after gathering them from one of two payload forms. A
 * clip with a filled bar list is read through the bar table that the MIDI export also uses;
 * without one, its staves are read as flat note lists. Both paths feed the same span list and end
 * time, and drawing waits until pitch range and time scale are known. The bar path counts in file
 * ticks and the flat one in score ticks, which does no harm, as only a note's share of the total
 * length reaches the image.
 */
#include "products/crv/CrvMidiClipPreviewRenderer.h"

#include "products/crv/Constants.h"
#include "products/crv/JsonObject.h"
#include "products/crv/MidiFileExport.h"
#include "products/crv/VarToInt.h"

#include <algorithm>
#include <vector>

namespace crv
{
namespace
{
namespace clip_preview
{
const juce::Identifier staffList { "staffList" };
const juce::Identifier barList { "barList" };
const juce::Identifier staffBarList { "staffBarList" };
const juce::Identifier noteList { "noteList" };
const juce::Identifier relativeTicks { "relativeTicks" };
const juce::Identifier pitch { "pitch" };
const juce::Identifier duration { "duration" };

struct NoteSpan
{
    double start;
    double end;
    int pitch;
};
} // namespace clip_preview
} // namespace

void forEachNoteInFlatImportStaffList (const juce::var& staffList, const ClipNoteVisitor& visit)
{
    const auto* staves = staffList.getArray();
    if (staves == nullptr || ! visit)
        return;

    for (const auto& staff : *staves)
    {
        if (! isJsonObject (staff))
            continue;
        const auto* notes = staff[clip_preview::noteList].getArray();
        if (notes == nullptr)
            continue;
        for (const auto& note : *notes)
        {
            if (! isJsonObject (note))
                continue;
            const auto pitch = varToInt (note[clip_preview::pitch]);
            if (pitch < 0 || pitch > 127)
                continue;
            const double start = varToInt (note[clip_preview::relativeTicks]);
            // The start is a double, so adding a large duration to a large start cannot overflow
            // an int.
            visit (start, start + std::max (varToInt (note[clip_preview::duration]), 1), pitch);
        }
    }
}

void CrvMidiClipPreviewRenderer::renderToImage (const juce::var& clip, juce::Image& image, juce::Colour background)
{
    if (! image.isValid() || image.getWidth() < 1 || image.getHeight() < 1)
        return;

    const auto width = (float) image.getWidth();
    const auto height = (double) image.getHeight();
    juce::Graphics g (image);
    g.setColour (background);
    g.fillRect (image.getBounds());

    std::vector<clip_preview::NoteSpan> spans;
    double total = 0.0;
    const auto addSpan = [&spans, &total] (double start, double end, int pitch) {
        spans.push_back ({ start, end, pitch });
        total = std::max (total, end);
    };

    if (isJsonObject (clip) && clip[clip_preview::staffList].isArray())
    {
        const auto& staves = clip[clip_preview::staffList];
        const auto* bars = clip[clip_preview::barList].getArray();
        if (bars != nullptr && ! bars->isEmpty())
        {
            ScorePayloadBarTable table;
            ScorePayloadBarIndex index;
            double length = 0.0;
            // When no element of the bar list is an object the table fails, no span is gathered
            // and the image keeps just its background.
            if (buildScorePayloadBarTable (clip[clip_preview::barList], table, index, length).wasOk())
            {
                // Starting from the bars' full length keeps empty bars at the end as blank space;
                // a note running past the last bar still widens it.
                total = length;
                for (const auto& staff : *staves.getArray())
                    if (isJsonObject (staff))
                        forEachNoteInStaffBarList (staff[clip_preview::staffBarList], table, index, addSpan);
            }
        }
        else
            forEachNoteInFlatImportStaffList (staves, addSpan);
    }

    if (spans.empty())
        return;

    int low = 127, high = 0;
    for (const auto& span : spans)
    {
        low = std::min (low, span.pitch);
        high = std::max (high, span.pitch);
    }
    if (high - low <= 6)
    {
        // Spreads the missing rows around the notes to reach eight: a lone pitch 60 gives d = 7,
        // low 57 and high 64.
        const auto d = 7 - (high - low);
        low -= d / 2;
        high += d - d / 2;
    }
    // Slides a range that left 0..127 back inside: pitch 127 alone gives 124..131, which becomes
    // 120..127.
    if (low < 0)
    {
        high = std::min (high - low, 127);
        low = 0;
    }
    else if (high > 127)
    {
        low = std::max (low - (high - 127), 0);
        high = 127;
    }

    const auto rows = std::max (high - low, 0) + 1;
    const auto rowHeight = height / rows;
    const auto length = std::max (total, 1.0);

    g.setColour (Constants::kDraggerNoteColor);
    for (const auto& span : spans)
    {
        auto x0 = (float) (span.start / length) * width;
        auto x1 = (float) (span.end / length) * width;
        // However short the note, it stays visible as a bar at least one pixel wide.
        if (! (x1 >= x0 + 1.0f))
            x1 = x0 + 1.0f;
        x0 = juce::jlimit (0.0f, width, x0);
        x1 = juce::jlimit (0.0f, width, x1);
        // Row 0 is the highest pitch: with the range 57..64 on an image 40 pixels high, pitch 60
        // is drawn from y = 20, 5 pixels high.
        g.fillRect (juce::Rectangle<float> (x0, (float) ((high - span.pitch) * rowHeight), x1 - x0, (float) rowHeight));
    }
}
} // namespace crv
