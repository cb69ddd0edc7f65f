/*
 * Draws a score onto PDF pages with cairo. write() asks PageLayout which systems share a page,
 * then goes down the page handing each system to pdfSystem, which places staves, bar lines and
 * note heads with the help of pdfText and pdfNoteY. The layout decides only the grouping; the
 * positions are worked out here in points, with y growing downwards. cairo keeps its errors in the
 * surface, so success is judged after the surface has been finished.
 */
#include "standin/score/ScorePdfWriter.h"

#include "standin/score/PageLayout.h"

#include <cairo-pdf.h>
#include <cairo.h>

#include <memory>

namespace standin
{
namespace
{
constexpr double pdfPageWidth = 595.0, pdfPageHeight = 842.0, pdfMargin = 56.0;
constexpr double pdfLineGap = 5.0;          // between staff lines
constexpr double pdfStaffHeight = 4 * pdfLineGap;
constexpr double pdfStaffDistance = 48.0;   // from one staff's top line to the next
constexpr double pdfSystemGap = 36.0;

// x is the left edge, the centre or the right edge of the text for a negative, zero or positive
// align; y is the baseline. With an advance of 100, text centred at 297.5 starts at 247.5.
void pdfText (cairo_t* cr, const juce::String& text, double x, double y, double size, bool bold, int align)
{
    cairo_select_font_face (cr, "DejaVu Sans", CAIRO_FONT_SLANT_NORMAL, bold ? CAIRO_FONT_WEIGHT_BOLD : CAIRO_FONT_WEIGHT_NORMAL);
    cairo_set_font_size (cr, size);
    cairo_text_extents_t extents;
    const auto utf8 = text.toStdString();
    cairo_text_extents (cr, utf8.c_str(), &extents);
    const auto left = align < 0 ? x : align == 0 ? x - extents.x_advance / 2.0 : x - extents.x_advance;
    cairo_move_to (cr, left, y);
    cairo_show_text (cr, utf8.c_str());
}

// A note's height on a five-line staff: the middle line is B4 (treble) or D3 (bass).
double pdfNoteY (const ScoreModel::Staff& staff, const ScoreModel::Note& note, double top)
{
    // diatonicPitch counts letter names, seven to the octave, so neighbouring steps lie half a
    // line gap, 2.5 points, apart. On a treble staff D5 is 43, two above the middle, and lands at
    // top + 5, the second line. A clef whose style id lacks "bass" is read as treble.
    const int middle = staff.clefStyleId.contains ("bass") ? 29 : 41;
    const auto y = top + 2 * pdfLineGap - (note.diatonicPitch - middle) * pdfLineGap / 2.0;
    // Heads stay within four line gaps of the staff: treble notes above 53 are all drawn at top -
    // 20.
    return juce::jlimit (top - 4 * pdfLineGap, top + pdfStaffHeight + 4 * pdfLineGap, y);
}

void pdfSystem (cairo_t* cr, const ScoreModel& model, const LaidOutSystem& system, double top)
{
    const double left = pdfMargin + 40.0, right = pdfPageWidth - pdfMargin;
    std::int64_t ticks = 0;
    for (int b = system.firstBar; b <= system.lastBar; ++b)
        ticks += model.bars[(size_t) b - 1].length;
    // Time is spread evenly over the width: with two bars of 1024 ticks the second starts halfway,
    // at 317.5. The lower limit of 1 keeps a system without length from dividing by zero.
    const auto xOf = [&] (std::int64_t t) { return left + (right - left) * (double) t / (double) std::max<std::int64_t> (ticks, 1); };

    cairo_set_line_width (cr, 0.6);
    for (size_t s = 0; s < model.staves.size(); ++s)
    {
        const auto& staff = model.staves[s];
        const auto staffTop = top + (double) s * pdfStaffDistance;
        pdfText (cr, staff.shortName.isNotEmpty() ? staff.shortName : staff.fullName, pdfMargin, staffTop + 2 * pdfLineGap + 3, 8, false, -1);
        for (int line = 0; line < 5; ++line)
        {
            cairo_move_to (cr, left, staffTop + line * pdfLineGap);
            cairo_line_to (cr, right, staffTop + line * pdfLineGap);
        }
        std::int64_t at = 0;
        for (int b = system.firstBar; b <= system.lastBar; ++b)
        {
            cairo_move_to (cr, xOf (at), staffTop);
            cairo_line_to (cr, xOf (at), staffTop + pdfStaffHeight);
            at += model.bars[(size_t) b - 1].length;
        }
        // The loop draws the left edge of each bar, so the closing bar line is added here. One
        // stroke then draws the staff's whole path and clears it.
        cairo_move_to (cr, right, staffTop);
        cairo_line_to (cr, right, staffTop + pdfStaffHeight);
        cairo_stroke (cr);

        // Each head is a path of its own: an arc joins the path's current point with a line,
        // which filled with the lines would make a wedge from the head to the last bar line.
        at = 0;
        for (int b = system.firstBar; b <= system.lastBar; ++b)
        {
            for (const auto& object : staff.bars[(size_t) b - 1].objects)
                if (object->kind == ScoreModel::Kind::noteRest && ! object->deleted)
                    for (const auto& note : object->notes)
                    {
                        if (note->deleted)
                            continue;
                        const auto x = xOf (at + object->position) + 6.0;
                        cairo_new_path (cr);
                        // The scale turns the circle into an ellipse 6.5 wide and 5 high.
                        // Restoring before the fill undoes the scale but keeps the path, which is
                        // no part of cairo's saved state.
                        cairo_save (cr);
                        cairo_translate (cr, x, pdfNoteY (staff, *note, staffTop));
                        cairo_scale (cr, 1.3, 1.0);
                        cairo_arc (cr, 0, 0, pdfLineGap / 2.0, 0, 2 * juce::MathConstants<double>::pi);
                        cairo_restore (cr);
                        cairo_fill (cr);
                    }
            at += model.bars[(size_t) b - 1].length;
        }
    }
    pdfText (cr, juce::String (model.bars[(size_t) system.firstBar - 1].externalNumber), left, top - 6, 7, false, -1);
}
} // namespace

bool ScorePdfWriter::write (const SimulatedScore& score, const juce::File& file)
{
    const auto& model = *score.getModelPointer();
    const auto pages = PageLayout::compute (score);
    // Declared before the context so that it is destroyed after it. cairo hands back an error
    // surface rather than null, so the status tells whether creation worked.
    std::unique_ptr<cairo_surface_t, decltype (&cairo_surface_destroy)> surface (
        cairo_pdf_surface_create (file.getFullPathName().toRawUTF8(), pdfPageWidth, pdfPageHeight), cairo_surface_destroy);
    if (cairo_surface_status (surface.get()) != CAIRO_STATUS_SUCCESS)
        return false;
    cairo_pdf_surface_set_metadata (surface.get(), CAIRO_PDF_METADATA_TITLE, model.title.toRawUTF8());
    std::unique_ptr<cairo_t, decltype (&cairo_destroy)> context (cairo_create (surface.get()), cairo_destroy);
    auto* cr = context.get();
    const auto systemHeight = (double) model.staves.size() * pdfStaffDistance + pdfSystemGap;
    for (size_t p = 0; p < std::max<size_t> (pages.size(), 1); ++p)
    {
        cairo_set_source_rgb (cr, 0, 0, 0);
        double top = pdfMargin;
        if (p == 0)
        {
            pdfText (cr, model.title, pdfPageWidth / 2, top + 20, 22, true, 0);
            if (model.subtitle.isNotEmpty())
                pdfText (cr, model.subtitle, pdfPageWidth / 2, top + 40, 12, false, 0);
            pdfText (cr, model.partName, pdfMargin, top + 60, 12, true, -1);
            pdfText (cr, model.composer, pdfPageWidth - pdfMargin, top + 52, 10, false, 1);
            pdfText (cr, model.arranger, pdfPageWidth - pdfMargin, top + 66, 10, false, 1);
            top += 90;
        }
        else
        {
            pdfText (cr, model.title + (model.partName.isNotEmpty() ? " - " + model.partName : juce::String()),
                     pdfPageWidth / 2, top, 9, false, 0);
            top += 24;
        }
        if (p < pages.size())
            for (const auto& system : pages[p].systems)
            {
                pdfSystem (cr, model, system, top + 12);
                top += systemHeight;
            }
        pdfText (cr, juce::String ((int) p + 1), pdfPageWidth / 2, pdfPageHeight - pdfMargin / 2, 9, false, 0);
        cairo_show_page (cr);
    }
    // Finishing writes out the rest of the file, so a write error may show only in the status read
    // after it.
    context.reset();
    cairo_surface_finish (surface.get());
    return cairo_surface_status (surface.get()) == CAIRO_STATUS_SUCCESS && file.existsAsFile();
}
} // namespace standin
