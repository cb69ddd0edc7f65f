#include "standin/host/StandinHost.h"
#include "standin/score/ScoreDesk.h"
#include "standin/score/SimulatedScore.h"
#include "standin/score/SimulatedSelection.h"
#include "support/TestEnvironment.h"
#include "support/ToolScriptHost.h"

#include <gtest/gtest.h>

#include <stdexcept>

namespace
{
namespace istrelle_script_test
{
using standin::ScoreModel;
using Object = std::shared_ptr<ScoreModel::BarObject>;
using Texts = std::vector<std::string>;

// Staff 1 on NotePerformer: E4 (bottom line), F sharp 4 (a space), B4 (middle line) and, in
// voice 2, a grace note at 768; bar 2 one D5 filling the last bar, with an older tuning command
// at its start. Staff 2 on another sound: B4. Both bars of both staves selected.
constexpr const char* iztDescription = R"({"bars": [{"meter": "4/4"}, {}], "staves": [
    {"fullName": "Flute", "soundSet": "NotePerformer", "bars": [
        {"bar": 1, "noteRests": [{"pos": 0, "duration": 256, "notes": [{"pitch": 64}]},
                                 {"pos": 256, "duration": 256, "notes": [{"pitch": 66, "diatonicPitch": 38}]},
                                 {"pos": 512, "duration": 256, "notes": [{"pitch": 71}]},
                                 {"pos": 768, "duration": 128, "voice": 2, "grace": "acciaccatura", "notes": [{"pitch": 72}]}]},
        {"bar": 2, "noteRests": [{"pos": 0, "duration": 1024, "notes": [{"pitch": 74}]}],
                   "texts": [{"pos": 0, "text": "~C102,70"}]}]},
    {"fullName": "Violin", "bars": [{"bar": 1, "noteRests": [{"pos": 0, "duration": 1024, "notes": [{"pitch": 71}]}]}]}],
    "selection": {"passage": {"firstBar": 1, "lastBar": 2, "topStaff": 1, "bottomStaff": 2, "startPos": 0, "endPos": 1024}}})";

const juce::String spaceSvg = R"(<svg xmlns="http://www.w3.org/2000/svg" id="space" viewBox="0 0 32 32"/>)";
const juce::String lineSvg = R"(<svg xmlns="http://www.w3.org/2000/svg" id="line" viewBox="0 0 32 32"/>)";

struct IstrelleScriptTest : ::testing::Test
{
    IstrelleScriptTest()
    {
        host = quill::test::loadToolScripts ({ "IZT" });
        juce::String error;
        score = host->openScoreText (iztDescription, error);
        if (score == nullptr)
            throw std::runtime_error (error.toStdString());
    }

    ScoreModel& model() { return score->getModel(); }

    static juce::var sprite (const juce::String& svg, double centerY)
    {
        auto* o = new juce::DynamicObject();
        o->setProperty ("svgContent", svg);
        o->setProperty ("centerYSpc", centerY);
        o->setProperty ("heightSpc", 32.0);
        o->setProperty ("widthSpc", 70.0);
        return juce::var (o);
    }

    // Sprites as for one plus sign (32 tall, centre 16 below the top, 32 over a line), 70 wide.
    standin::CallOutcome apply (int offset = -215)
    {
        auto* arg = new juce::DynamicObject();
        arg->setProperty ("svgSpriteSpaceBased", sprite (spaceSvg, 16.0));
        arg->setProperty ("svgSpriteLineBased", sprite (lineSvg, 32.0));
        arg->setProperty ("accidentalOffsetMilli", offset);
        auto outcome = host->call ("NOX_Istrelle", "applyAccidentalGroup", { juce::var (arg) });
        EXPECT_TRUE (outcome.succeeded()) << outcome.error.toString();
        return outcome;
    }

    std::vector<Object> graphics (int staff, int bar)
    {
        std::vector<Object> found;
        for (auto& o : model().findBar (staff, bar)->objects)
            if (o->kind == ScoreModel::Kind::graphic)
                found.push_back (o);
        return found;
    }

    // "position:plain text" of the tuning commands of a bar.
    Texts commands (int staff, int bar)
    {
        Texts found;
        for (auto& o : model().findBar (staff, bar)->objects)
            if (o->kind == ScoreModel::Kind::text)
                found.push_back ((juce::String (o->position) + ":" + ScoreModel::plainText (o->text)).toStdString());
        return found;
    }

    Object addGraphic (int staff, int bar, int position, const juce::String& text)
    {
        ScoreModel::BarObject graphic;
        graphic.kind = ScoreModel::Kind::graphic;
        graphic.position = position;
        graphic.text = text;
        return model().addObject (staff, bar, graphic);
    }

    std::unique_ptr<standin::StandinHost> host;
    std::shared_ptr<standin::SimulatedScore> score;
};

// Each note gets the sprite for its place on the staff, left of it, its centre line on the
// note; the grace note gets nothing.
TEST_F (IstrelleScriptTest, NotesGetTheSpriteForALineOrASpace)
{
    const auto outcome = apply();
    EXPECT_TRUE (outcome.value.isBoolean() && outcome.value.getBoolean());

    const struct
    {
        int staff, bar, position;
        const juce::String& svg;
        double dy;
    } cases[] {
        { 1, 1, 0, lineSvg, -64 + 32 },   // E4, the bottom line
        { 1, 1, 256, spaceSvg, -48 + 16 }, // F sharp 4, the bottom space
        { 1, 1, 512, lineSvg, 0 + 32 },    // B4, the middle line
        { 1, 2, 0, lineSvg, 32 + 32 },     // D5, the fourth line
        { 2, 1, 0, lineSvg, 0 + 32 },
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE (juce::String (c.staff) + "/" + juce::String (c.bar) + "/" + juce::String (c.position));
        const auto placed = graphics (c.staff, c.bar);
        const auto at = std::find_if (placed.begin(), placed.end(), [&] (auto& g) { return g->position == c.position; });
        ASSERT_NE (at, placed.end());
        EXPECT_EQ ((*at)->text, c.svg);
        EXPECT_EQ ((*at)->dx, -(70 + 16));
        EXPECT_EQ ((*at)->dy, c.dy);
        EXPECT_DOUBLE_EQ ((*at)->scale, 32.0 / 128.0);
        EXPECT_EQ ((*at)->magneticLayout, "SuppressDodge");
    }
    EXPECT_EQ (graphics (1, 1).size(), 3u);

    const auto folder = host->getUserFolder().getChildFile ("Plugins/Noxara/App/temp/Istrelle");
    EXPECT_EQ (folder.getChildFile ("temp_accidental_space.svg").loadFileAsString(), spaceSvg);
    EXPECT_EQ (folder.getChildFile ("temp_accidental_line.svg").loadFileAsString(), lineSvg);
    // Room for 70 units: three widenings (the loop runs while its count is below 70 / 32).
    const auto& executed = host->getDesk().commands;
    EXPECT_EQ (std::count (executed.begin(), executed.end(), "reset_note_spacing"), 5);
    EXPECT_EQ (std::count (executed.begin(), executed.end(), "increase_spacing_a_lot"), 5 * 3);
    EXPECT_TRUE (score->redrawWrites.getLast());
}

// Applying again replaces this tool's sprites; a diagram of another tool at a note stays.
TEST_F (IstrelleScriptTest, ReapplyingReplacesOnlyThisToolsSprites)
{
    const auto diagram = addGraphic (1, 1, 0, R"(<svg id="diagram"/>)");
    apply();
    apply();
    EXPECT_EQ (graphics (1, 1).size(), 4u);
    EXPECT_FALSE (diagram->deleted);
    EXPECT_EQ (diagram->dx, 0.0);
    int sprites = 0;
    for (auto& g : graphics (1, 1))
        sprites += g->dx < 0 ? 1 : 0;
    EXPECT_EQ (sprites, 3);
}

// Tuning on NotePerformer: natural notes only, retuned from equal temperament to their just
// place plus the offset, reset where they end; a note ending the score gets none, though an
// older command at its start goes; other sounds get none.
TEST_F (IstrelleScriptTest, NaturalNotesOnNotePerformerAreRetuned)
{
    apply();
    // E4: (3863 - 4000 - 215) / 10 = -35.2 cents; B4: (10883 - 11000 - 215) / 10 = -33.2.
    EXPECT_EQ (commands (1, 1), (Texts { "0:~C102,29", "256:~C102,0", "512:~C102,31", "768:~C102,0" }));
    EXPECT_TRUE (commands (1, 2).empty());
    EXPECT_TRUE (commands (2, 1).empty());

    apply (0);
    EXPECT_EQ (commands (1, 1), (Texts { "0:~C102,50", "256:~C102,0", "512:~C102,52", "768:~C102,0" }));
}

TEST_F (IstrelleScriptTest, NothingSelectedChangesNothing)
{
    standin::SimulatedSelection::clear (model());
    const auto outcome = apply();
    EXPECT_TRUE (outcome.value.isBoolean() && ! outcome.value.getBoolean());
    EXPECT_TRUE (graphics (1, 1).empty());
    EXPECT_EQ (commands (1, 2), Texts { "0:~C102,70" });
}
} // namespace istrelle_script_test
} // namespace
