/*
 * Turns a score model into indented JSON text and can save it to a file. The entry point builds
 * one tree from the root down, and each helper returns a finished branch as a juce::var, which
 * holds its object by reference count. Objects in a bar pass through one function that sorts them
 * by kind, while key changes are gathered in a separate walk over the same bars. Deleted objects
 * are skipped, indexes from 0 become bar numbers from 1, and many members are written only when
 * they differ from a plain case. The model is only read, and nothing is kept between calls.
 */
#include "standin/score/ScoreDescriptionWriter.h"

namespace standin
{
namespace
{
using DescObject = juce::DynamicObject;

// The description's plain text of a text with formatting codes kept as the loader stores it.
juce::String describedText (const juce::String& markup)
{
    // The stored text spells a backslash as two characters, and each pair becomes one here, so
    // four in a row come out as two.
    return markup.replace ("\\\\", "\\");
}

juce::var describePasses (const ScoreModel::BarObject& object)
{
    // Passes are numbered from 1, so flags of true, false, true become [1, 3].
    juce::Array<juce::var> passes;
    for (size_t i = 0; i < object.passes.size(); ++i)
        if (object.passes[i])
            passes.add ((int) i + 1);
    return passes;
}

// Callers leave the "passes" member out when this holds, so a missing member means that the object
// counts on every pass.
bool allPasses (const ScoreModel::BarObject& object)
{
    return std::all_of (object.passes.begin(), object.passes.end(), [] (bool p) { return p; });
}

// System staff texts come with their bar number, from 1. Texts in a staff's bar come with 0,
// because the bar object around them already carries the number. The same 0 picks the members: the
// tempo is written only for system texts, the offsets and the voice only for staff texts.
juce::var describeText (const ScoreModel::BarObject& t, int bar)
{
    // The raw pointer has no owner until the return wraps it in a juce::var, so nothing between
    // the two may leave the function.
    auto* o = new DescObject();
    if (bar > 0)
        o->setProperty ("bar", bar);
    o->setProperty ("pos", t.position);
    o->setProperty ("text", describedText (t.text));
    o->setProperty ("style", t.styleId);
    if (t.tempoBpm > 0.0 && bar > 0)
        o->setProperty ("bpm", t.tempoBpm);
    if (t.hidden)
        o->setProperty ("hidden", true);
    // The cast drops any fraction, so an offset of 2.7 is written as 2.
    if (bar == 0 && t.dy != 0.0)
        o->setProperty ("dy", (int) t.dy);
    if (bar == 0 && t.dx != 0.0)
        o->setProperty ("dx", (int) t.dx);
    if (bar == 0 && t.voice != 1)
        o->setProperty ("voice", t.voice);
    if (! allPasses (t))
        o->setProperty ("passes", describePasses (t));
    return juce::var (o);
}

// The style name, the target tempo and the passes are written for system lines only. A staff line
// is described by its position, duration and style alone.
juce::var describeLine (const ScoreModel::BarObject& line, int bar, bool system)
{
    auto* o = new DescObject();
    if (bar > 0)
        o->setProperty ("bar", bar);
    o->setProperty ("pos", line.position);
    o->setProperty ("duration", line.duration);
    o->setProperty ("style", line.styleId);
    if (system)
    {
        o->setProperty ("name", line.styleName);
        if (line.toBpm > 0.0)
            o->setProperty ("toBpm", line.toBpm);
        if (! allPasses (line))
            o->setProperty ("passes", describePasses (line));
    }
    return juce::var (o);
}

juce::var describeNoteRest (const ScoreModel::BarObject& nr)
{
    auto* o = new DescObject();
    o->setProperty ("pos", nr.position);
    o->setProperty ("duration", nr.duration);
    if (nr.voice != 1)
        o->setProperty ("voice", nr.voice);
    if (nr.crossStaff != 0)
        o->setProperty ("crossStaff", nr.crossStaff);
    juce::Array<juce::var> notes;
    for (const auto& note : nr.notes)
    {
        // Deleted notes stay in the model's list, so they have to be passed over here as deleted
        // objects are in a bar.
        if (note->deleted)
            continue;
        auto* n = new DescObject();
        n->setProperty ("pitch", note->pitch);
        n->setProperty ("diatonicPitch", note->diatonicPitch);
        if (note->tied)
            n->setProperty ("tied", true);
        // The flag decides, not the value: an original velocity, duration or delta is written only
        // when the note is set to use it, even if it is 0.
        if (note->useOriginalVelocity)
            n->setProperty ("liveVelocity", note->originalVelocity);
        if (note->useOriginalDuration)
            n->setProperty ("liveDuration", note->originalDuration);
        if (note->useOriginalDeltaSr)
            n->setProperty ("liveDelta", note->originalDeltaSr);
        notes.add (juce::var (n));
    }
    // A note-rest without this member is a rest. One whose notes are all deleted comes out the
    // same way.
    if (! notes.isEmpty())
        o->setProperty ("notes", notes);
    juce::Array<juce::var> tuplets;
    // The walk starts at the innermost tuplet and goes outwards through the parents. A note in a
    // 3:2 inside a 5:4 gives [[3, 2], [5, 4]], so the order of the pairs carries the nesting.
    for (auto t = nr.tuplet; t != nullptr; t = t->parent)
        tuplets.add (juce::Array<juce::var> { t->left, t->right });
    if (! tuplets.isEmpty())
        o->setProperty ("tuplets", tuplets);
    // Zero means no grace note and 1 an acciaccatura; whatever else is stored is written as an
    // appoggiatura.
    if (nr.grace != 0)
        o->setProperty ("grace", nr.grace == 1 ? "acciaccatura" : "appoggiatura");
    juce::Array<juce::var> articulations;
    // Each set bit becomes its index: a value of 5 has bits 0 and 2 set and gives [0, 2].
    for (int a = 0; a < 32; ++a)
        if ((nr.articulations >> a) & 1u)
            articulations.add (a);
    if (! articulations.isEmpty())
        o->setProperty ("articulations", articulations);
    if (nr.dx != 0.0)
        o->setProperty ("dx", (int) nr.dx);
    return juce::var (o);
}

juce::var describeChordSymbol (const ScoreModel::BarObject& chord)
{
    auto* o = new DescObject();
    o->setProperty ("pos", chord.position);
    o->setProperty ("text", chord.text);
    const auto& facts = chord.chord;
    // The table points at the model's optionals, so "not given" stays apart from 0: a root of 0 is
    // written, an unset one is left out.
    const std::pair<const char*, const std::optional<int>*> numbers[] { { "chromaticRoot", &facts.chromaticRoot },
                                                                        { "diatonicRoot", &facts.diatonicRoot },
                                                                        { "chromaticBass", &facts.chromaticBass },
                                                                        { "diatonicBass", &facts.diatonicBass } };
    for (const auto& [name, value] : numbers)
        if (value->has_value())
            o->setProperty (name, **value);
    // A list that is present but empty is still written, as an empty array, which keeps it apart
    // from one that was never given.
    if (facts.suffixes.has_value())
    {
        juce::Array<juce::var> suffixes;
        for (const auto& suffix : *facts.suffixes)
            suffixes.add (suffix);
        o->setProperty ("suffixes", suffixes);
    }
    if (facts.closePositionPitches.has_value())
    {
        juce::Array<juce::var> pitches;
        for (auto pitch : *facts.closePositionPitches)
            pitches.add (pitch);
        o->setProperty ("closePositionPitches", pitches);
    }
    return juce::var (o);
}

juce::var describeKey (const ScoreModel::BarObject& key, int bar)
{
    auto* o = new DescObject();
    o->setProperty ("bar", bar);
    o->setProperty ("pos", key.position);
    o->setProperty ("sharps", key.sharps);
    o->setProperty ("major", key.major);
    return juce::var (o);
}

// The key changes of a staff (of every staff on the system staff), in bar order.
juce::Array<juce::var> describeKeys (const ScoreModel::Staff& staff)
{
    juce::Array<juce::var> keys;
    for (size_t b = 0; b < staff.bars.size(); ++b)
        for (const auto& object : staff.bars[b].objects)
            if (! object->deleted && object->kind == ScoreModel::Kind::keySignature)
                keys.add (describeKey (*object, (int) b + 1));
    return keys;
}

// Returns a void value when the bar has nothing to describe, and describeStaff then leaves the bar
// out. Key signatures and graphics match no branch below, so a bar holding only those is left out
// too.
juce::var describeStaffBar (const ScoreModel::Bar& bar, int number)
{
    juce::Array<juce::var> noteRests, texts, lines, chordSymbols, symbols;
    bool barRest = false;
    for (const auto& object : bar.objects)
    {
        if (object->deleted)
            continue;
        if (object->kind == ScoreModel::Kind::noteRest)
            noteRests.add (describeNoteRest (*object));
        else if (object->kind == ScoreModel::Kind::text)
            texts.add (describeText (*object, 0));
        else if (object->kind == ScoreModel::Kind::line)
            lines.add (describeLine (*object, 0, false));
        else if (object->kind == ScoreModel::Kind::barRest)
            barRest = true;
        else if (object->kind == ScoreModel::Kind::chordSymbol)
            chordSymbols.add (describeChordSymbol (*object));
        else if (object->kind == ScoreModel::Kind::symbol)
        {
            auto* s = new DescObject();
            s->setProperty ("pos", object->position);
            s->setProperty ("index", object->symbolIndex);
            symbols.add (juce::var (s));
        }
    }
    // A bar rest on its own is enough to keep the bar, since without the entry it would look like
    // an empty bar.
    if (noteRests.isEmpty() && texts.isEmpty() && lines.isEmpty() && chordSymbols.isEmpty() && symbols.isEmpty() && ! barRest)
        return {};
    auto* o = new DescObject();
    o->setProperty ("bar", number);
    if (barRest)
        o->setProperty ("barRest", true);
    const std::pair<const char*, const juce::Array<juce::var>*> lists[] { { "noteRests", &noteRests }, { "texts", &texts },
                                                                           { "lines", &lines }, { "chordSymbols", &chordSymbols },
                                                                           { "symbols", &symbols } };
    for (const auto& [name, list] : lists)
        if (! list->isEmpty())
            o->setProperty (name, *list);
    return juce::var (o);
}

juce::var describeSelection (const ScoreModel& model)
{
    const auto& selection = model.selection;
    auto* o = new DescObject();
    // A passage that bars or staves removed since no longer cover is not described.
    const bool passageInScore = selection.firstBar >= 1 && selection.lastBar <= model.getBarCount()
                                && selection.topStaff >= 1 && selection.bottomStaff <= (int) model.staves.size();
    // The passage and the single note-rests are described independently. With neither, the result
    // is an empty object, not a void one.
    if (selection.isPassage && passageInScore)
    {
        auto* passage = new DescObject();
        passage->setProperty ("firstBar", selection.firstBar);
        passage->setProperty ("lastBar", selection.lastBar);
        passage->setProperty ("topStaff", selection.topStaff);
        passage->setProperty ("bottomStaff", selection.bottomStaff);
        passage->setProperty ("startPos", selection.startPosition);
        passage->setProperty ("endPos", selection.endPosition);
        o->setProperty ("passage", juce::var (passage));
    }
    juce::Array<juce::var> noteRests;
    // Only the numbered staves are searched, so nothing selected on the system staff is listed.
    for (const auto& staff : model.staves)
        for (size_t b = 0; b < staff.bars.size(); ++b)
            for (const auto& object : staff.bars[b].objects)
                if (! object->deleted && object->selected && object->kind == ScoreModel::Kind::noteRest)
                {
                    auto* nr = new DescObject();
                    nr->setProperty ("staff", staff.number);
                    nr->setProperty ("bar", (int) b + 1);
                    nr->setProperty ("pos", object->position);
                    noteRests.add (juce::var (nr));
                }
    if (! noteRests.isEmpty())
        o->setProperty ("noteRests", noteRests);
    return juce::var (o);
}

juce::var describeStaff (const ScoreModel::Staff& staff)
{
    auto* o = new DescObject();
    o->setProperty ("fullName", staff.fullName);
    o->setProperty ("shortName", staff.shortName);
    o->setProperty ("styleId", staff.styleId);
    o->setProperty ("clef", staff.clefStyleId);
    if (staff.sharesInstrumentAbove)
        o->setProperty ("sharesInstrumentAbove", true);
    if (staff.solo)
        o->setProperty ("solo", true);
    // Mode 0 is written as "M", 1 as "H" and any other as "N".
    o->setProperty ("mute", staff.muteMode == 0 ? "M" : staff.muteMode == 1 ? "H" : "N");
    // Only the name of the first sound set is kept.
    if (! staff.soundSets.empty())
        o->setProperty ("soundSet", staff.soundSets.front().name);
    juce::Array<juce::var> bars;
    for (size_t b = 0; b < staff.bars.size(); ++b)
    {
        auto bar = describeStaffBar (staff.bars[b], (int) b + 1);
        // Bars without content leave gaps in this list, so a reader must go by each entry's "bar"
        // number and not by its place.
        if (! bar.isVoid())
            bars.add (bar);
    }
    o->setProperty ("bars", bars);
    if (auto keys = describeKeys (staff); ! keys.isEmpty())
        o->setProperty ("keys", keys);
    return juce::var (o);
}
} // namespace

juce::String ScoreDescriptionWriter::toText (const ScoreModel& model)
{
    auto* root = new DescObject();
    root->setProperty ("title", model.title);
    root->setProperty ("subtitle", model.subtitle);
    root->setProperty ("composer", model.composer);
    root->setProperty ("arranger", model.arranger);
    root->setProperty ("partName", model.partName);
    root->setProperty ("fileName", model.fileName);
    root->setProperty ("information", model.otherInformation);
    root->setProperty ("tempo", model.defaultBpm);
    if (model.showMultiRests)
        root->setProperty ("showMultiRests", true);
    if (model.dynamicPart)
        root->setProperty ("dynamicPart", true);
    auto* key = new DescObject();
    key->setProperty ("sharps", model.initialSharps);
    key->setProperty ("major", model.initialMajor);
    root->setProperty ("keySignature", juce::var (key));

    juce::Array<juce::var> bars;
    for (size_t i = 0; i < model.bars.size(); ++i)
    {
        const auto& info = model.bars[i];
        auto* b = new DescObject();
        // A first bar numbered 0 is taken as a pickup; a later bar with that number is not.
        const bool pickup = i == 0 && info.externalNumber == 0;
        if (pickup)
            b->setProperty ("pickup", true);
        // External numbers count on from the bar before (from 1, or 0 after a pickup).
        const int counted = i == 0 ? 1 : model.bars[i - 1].externalNumber + 1;
        // For bars numbered 1, 2, 10, 11 only the third gets this member: 3 was expected there,
        // and the fourth follows on from 10.
        if (! pickup && info.externalNumber != counted)
            b->setProperty ("externalNumber", info.externalNumber);
        // The first bar always states its meter, and a later bar does so only where the meter
        // changes.
        if (i == 0 || info.meterChange)
            b->setProperty ("meter", juce::String (info.numerator) + "/" + juce::String (info.denominator));
        // A whole note is 1024 ticks, so 3/4 gives 3 * 1024 / 4 = 768, and a 3/4 bar of that
        // length needs no member. A pickup always states its length, even when it is full.
        if (info.length != info.numerator * 1024 / info.denominator || (i == 0 && info.externalNumber == 0))
            b->setProperty ("length", info.length);
        if (info.gapBefore != 0)
            b->setProperty ("gapBefore", info.gapBefore);
        if (info.breakType != ScoreModel::kDefaultBreak)
            b->setProperty ("breakType", info.breakType);
        bars.add (juce::var (b));
    }
    root->setProperty ("bars", bars);

    juce::Array<juce::var> systemTexts, systemLines;
    // The per-bar lists are flattened into one list of texts and one of lines, which is why each
    // entry is given its own bar number. Other kinds are not added here; key changes follow below.
    for (size_t b = 0; b < model.systemStaff.bars.size(); ++b)
        for (const auto& object : model.systemStaff.bars[b].objects)
        {
            if (object->deleted)
                continue;
            if (object->kind == ScoreModel::Kind::text)
                systemTexts.add (describeText (*object, (int) b + 1));
            else if (object->kind == ScoreModel::Kind::line)
                systemLines.add (describeLine (*object, (int) b + 1, true));
        }
    auto* system = new DescObject();
    system->setProperty ("texts", systemTexts);
    system->setProperty ("lines", systemLines);
    if (auto keys = describeKeys (model.systemStaff); ! keys.isEmpty())
        system->setProperty ("keys", keys);
    root->setProperty ("systemStaff", juce::var (system));

    juce::Array<juce::var> staves;
    // No staff number is written, so the order of this array is what identifies a staff.
    for (const auto& staff : model.staves)
        staves.add (describeStaff (staff));
    root->setProperty ("staves", staves);

    juce::Array<juce::var> hitPoints;
    for (const auto& point : model.hitPoints)
    {
        auto* h = new DescObject();
        h->setProperty ("time", point.timeMillis);
        h->setProperty ("label", point.label);
        hitPoints.add (juce::var (h));
    }
    if (! hitPoints.isEmpty())
        root->setProperty ("hitPoints", hitPoints);
    root->setProperty ("selection", describeSelection (model));
    // The bar is checked first because it is used as an index just after. A position at or past
    // the bar's end, such as 768 in a bar of 768 ticks, leaves the play line out.
    if (model.playLineBar >= 1 && model.playLineBar <= model.getBarCount()
        && model.playLinePosition < model.bars[(size_t) model.playLineBar - 1].length)
    {
        auto* playLine = new DescObject();
        playLine->setProperty ("bar", model.playLineBar);
        playLine->setProperty ("pos", model.playLinePosition);
        root->setProperty ("playLine", juce::var (playLine));
    }
    // The temporary var takes over the root and frees the whole tree once the text is made. The
    // text spans several lines and keeps at most six decimal places.
    return juce::JSON::toString (juce::var (root), false, 6);
}

bool ScoreDescriptionWriter::writeFile (const ScoreModel& model, const juce::File& file)
{
    // The two false arguments give UTF-8 without a byte order mark, and line ends are a plain
    // newline on every platform. JUCE writes a temporary file first and then swaps it in, so a
    // failed write returns false and leaves the old file.
    return file.replaceWithText (toText (model), false, false, "\n");
}
} // namespace standin
