/*
 * Checks the NOX_Drumlish script's Run and Apply methods on a sample score: opening the tool,
 * transposing by key or interval, inserting signatures and playback. arg builds the argument,
 * apply and its short wrappers send it, and music, passagePitches and signatures read the score
 * back for comparison. The script keeps state between calls, so the order of calls within a test
 * matters: a key transposition is measured from remembered music, an interval from the notes as
 * they now stand.
 */
#include "engine/state/EngineInstall.h"
#include "engine/state/KitPaths.h"
#include "engine/product/ProductMgr.h"
#include "engine/product/ProductRegistry.h"
#include "standin/host/StandinHost.h"
#include "standin/score/SimulatedSelection.h"
#include "support/FakeActionSender.h"
#include "support/TestEnvironment.h"

#include <gtest/gtest.h>

namespace
{
namespace drumlish_script_test
{
using standin::ScoreModel;
using Object = std::shared_ptr<ScoreModel::BarObject>;

// The key modulation script and the engine installed as setup mode does, and the stand-in
// with the four-staff serenade in A major open: bars 1 and 2 of every staff selected.
struct DrumlishScriptTest : ::testing::Test
{
    DrumlishScriptTest()
    {
        quill::test::FakeActionSender sender;
        ProductRegistry registry;
        ProductMgr products (sender, registry);
        // Both installs write into the kit root that the host is given below, so they have to
        // precede loadPlugins. The sender and registry serve the install alone and may go out of
        // scope with the constructor.
        products.installPlgFilesForProducts ({ "DVX" });
        engine::installEnginePlgFileBeside (KitPaths::getKitRoot().getChildFile ("App/Noxara.app"));
        host = std::make_unique<standin::StandinHost> (standin::StandinHost::Options { KitPaths::getKitRoot(), 20240800, false });
        // A plugin problem is recorded as a failure without stopping, so one run reports the whole
        // list.
        for (const auto& p : host->loadPlugins())
            ADD_FAILURE() << p.toString();
        reopen();
    }

    // The sample afresh, as the active score.
    void reopen()
    {
        juce::String error;
        const auto sample = juce::File (QUILL_SOURCE_DIR).getChildFile ("standin/samples/serenade-in-a.json");
        EXPECT_TRUE (host->openScoreFile (sample, error)) << error;
    }

    // Looks up the active score on every call, because reopen puts another one in its place. Do
    // not keep the returned reference across a reopen.
    ScoreModel& model() { return host->getDesk().getActive()->getModel(); }

    // The meaning of a and b depends on mode: key name and key type for "K", interval degree and
    // interval type for "I". The fields of the other mode are sent as empty strings, and numbers
    // travel as text too.
    static juce::var arg (const juce::String& subAction, const juce::String& mode, const juce::String& a,
                          const juce::String& b)
    {
        auto* object = new juce::DynamicObject();
        // The var shares ownership of the reference-counted object, so the raw pointer stays valid
        // while the properties are set.
        juce::var result (object);
        object->setProperty ("subAction", subAction);
        object->setProperty ("trWrittenSig", "0");
        object->setProperty ("autoPlay", "0");
        object->setProperty ("mode", mode);
        object->setProperty ("destKeyName", mode == "K" ? a : "");
        object->setProperty ("destKeyType", mode == "K" ? b : "");
        object->setProperty ("itvType", mode == "I" ? b : "");
        object->setProperty ("itvDegree", mode == "I" ? a : "");
        return result;
    }

    // Checks that the script ran without error; whether it did anything shows in the returned
    // reply and in the score.
    juce::var apply (const juce::var& argument)
    {
        auto outcome = host->call ("NOX_Drumlish", "Apply", { argument });
        EXPECT_TRUE (outcome.succeeded()) << outcome.error.toString();
        return outcome.result;
    }
    // Covers major keys; a minor destination has to go through arg directly.
    juce::var toKey (const juce::String& name) { return apply (arg ("TransposeMusic", "K", name, "Major")); }
    juce::var byInterval (const juce::String& degree, const juce::String& type)
    {
        return apply (arg ("TransposeMusic", "I", degree, type));
    }
    juce::var signByInterval (const juce::String& degree, const juce::String& type)
    {
        return apply (arg ("InsertSignature", "I", degree, type));
    }

    // Every note of a staff's bars, "bar:pos:pitch", and "bar:pos:rest" for rests.
    juce::StringArray music (int staff)
    {
        // A chord gives one entry per note at the same position, for example "1:256:76" followed
        // by its other pitches. Bars count from 1.
        juce::StringArray found;
        for (int bar = 1; bar <= model().getBarCount(); ++bar)
            for (auto& o : model().findBar (staff, bar)->objects)
                if (o->kind == ScoreModel::Kind::noteRest)
                {
                    if (o->notes.empty())
                        found.add (juce::String (bar) + ":" + juce::String (o->position) + ":rest");
                    for (auto& n : o->notes)
                        found.add (juce::String (bar) + ":" + juce::String (o->position) + ":" + juce::String (n->pitch));
                }
        return found;
    }

    std::vector<juce::StringArray> allMusic()
    {
        return { music (1), music (2), music (3), music (4) };
    }

    // The pitches of staff 1 bar 1 to 2 and staff 2's first chord.
    std::vector<int> passagePitches()
    {
        // Reads staves 1 to 3 in bars 1 and 2, in a fixed order, so two snapshots can be compared
        // element by element. Staff 4 is left out because it is percussion and does not move with
        // the rest; rests add nothing.
        std::vector<int> pitches;
        for (int staff : { 1, 2, 3 })
            for (int bar : { 1, 2 })
                for (auto& o : model().findBar (staff, bar)->objects)
                    for (auto& n : o->notes)
                        pitches.push_back (n->pitch);
        return pitches;
    }

    // The key signatures of the system staff's first bar, "sharps major".
    juce::StringArray signatures()
    {
        // Staff 0 is the system staff. Flats count as negative sharps, so B flat major reads "-2
        // major".
        juce::StringArray found;
        for (auto& o : model().findBar (0, 1)->objects)
            if (o->kind == ScoreModel::Kind::keySignature)
                found.add (juce::String (o->sharps) + (o->major ? " major" : " minor"));
        return found;
    }

    // Takes the pitches by value, so the caller's snapshot stays unchanged and can be shifted
    // again.
    static std::vector<int> shifted (std::vector<int> pitches, int by)
    {
        for (auto& p : pitches)
            p += by;
        return pitches;
    }

    std::unique_ptr<standin::StandinHost> host;
};

// The key goes only with a passage (without one the tool opens with an empty payload, so that
// its window can say what to select: seen on the real window in DvxWindowRoadTest).
TEST_F (DrumlishScriptTest, RunOpensTheToolWithTheKeyOfAPassageOnly)
{
    const auto outbox = KitPaths::getTempDirectory().getChildFile ("hostOutbox.txt");
    auto outcome = host->call ("NOX_Drumlish", "Run");
    ASSERT_TRUE (outcome.succeeded()) << outcome.error.toString();
    // Matched as plain text, down to the comma before the closing brace.
    EXPECT_TRUE (outbox.loadFileAsString().contains ("DVX.USER_TRIGGER|{\"srcKeyName\":\"A major\",\"srcKeyIsMajor\":1,}"))
        << outbox.loadFileAsString();

    // Without this, the key written by the first Run would still be in the file and the check
    // below would fail.
    outbox.deleteFile();
    standin::SimulatedSelection::clear (model());
    outcome = host->call ("NOX_Drumlish", "Run");
    ASSERT_TRUE (outcome.succeeded()) << outcome.error.toString();
    EXPECT_EQ ((int) outcome.result, 0);
    EXPECT_FALSE (outbox.loadFileAsString().contains ("srcKeyName")) << outbox.loadFileAsString();
    // Nor does Apply touch anything without a passage.
    const auto before = allMusic();
    EXPECT_FALSE ((bool) toKey ("Bb"));
    EXPECT_EQ (allMusic(), before);
}

TEST_F (DrumlishScriptTest, KeyModeMeasuresFromTheRememberedMusicAndSkipsPercussionAndRests)
{
    const auto original = passagePitches();
    const auto drums = music (4);
    const auto flute = music (1);

    auto reply = toKey ("Bb");
    EXPECT_EQ (reply["srcKeyName"].toString(), "A major");
    EXPECT_TRUE ((bool) reply["srcKeyIsMajor"]);
    // A to B flat is 1 semitone, and the repeat below must not make it 2. C sharp then gives 4 and
    // G gives 10, each counted from the original pitches and not from the previous result.
    EXPECT_EQ (passagePitches(), shifted (original, 1));
    toKey ("Bb");
    EXPECT_EQ (passagePitches(), shifted (original, 1)) << "twice is once";
    toKey ("C#");
    EXPECT_EQ (passagePitches(), shifted (original, 4));
    toKey ("G");
    EXPECT_EQ (passagePitches(), shifted (original, 10)) << "always upward: A to G is a minor seventh up";

    EXPECT_EQ (music (4), drums) << "the snare drum is percussion";
    EXPECT_TRUE (music (1).contains ("1:768:rest"));
    // Bars 3 and 4 lie outside the passage.
    EXPECT_EQ (music (1)[music (1).size() - 1], flute[flute.size() - 1]);
}

TEST_F (DrumlishScriptTest, IntervalModeMovesTheMusicAsItIsNow)
{
    const auto original = passagePitches();
    struct Case { const char* degree; const char* type; int semitones; };
    // The degree counts letter steps, so 4 is a fifth, and a minus sign goes down. Type 5 gives
    // the perfect or major size, and type 3 the diminished one: a seventh of 9 semitones.
    const Case cases[] {
        { "4", "5", 7 },   // a fifth up
        { "4", "5", 7 },   // and again: from where it is now
        { "-1", "5", -2 }, // a major second down
        { "6", "3", 9 },   // a diminished seventh
        { "0", "5", 0 },   // a unison changes nothing
        { "", "", 0 },     // nor does no interval
    };
    int total = 0;
    for (const auto& c : cases)
    {
        byInterval (c.degree, c.type);
        // The expected offset is a running sum, 7, 14, 12, 21 and then unchanged, because each
        // interval starts from the current notes.
        total += c.semitones;
        EXPECT_EQ (passagePitches(), shifted (original, total)) << c.degree << " " << c.type;
    }
}

TEST_F (DrumlishScriptTest, SignatureByIntervalNamesAKeyTheHostHas)
{
    struct Case { int sourceSharps; const char* degree; const char* type; const char* key; int sharps; };
    // D sharp major would need nine sharps and G sharp major eight, more than the seven a
    // signature can hold, so the flat key of the same pitch is expected: E flat with 3 flats, A
    // flat with 4.
    const Case cases[] {
        { 3, "2", "5", "C# major", 7 },  // A up a major third: the letter wraps past B
        { 5, "2", "5", "Eb major", -3 }, // B up a major third is D#, which has no signature
        { 3, "2", "3", "Cb major", -7 }, // A up a diminished third
        { 3, "4", "5", "E major", 4 },
        { 3, "-1", "4", "Ab major", -4 }, // A down a minor second is G#, which has none either
    };
    for (const auto& c : cases)
    {
        // Each case needs a score without the signature inserted by the one before, which would
        // otherwise change the source key.
        reopen();
        model().initialSharps = c.sourceSharps;
        const auto before = passagePitches();
        auto reply = signByInterval (c.degree, c.type);
        // After a signature the reply names the new key, whereas a transposition replies with the
        // key it started from.
        EXPECT_EQ (reply["srcKeyName"].toString(), c.key);
        EXPECT_EQ (signatures(), juce::StringArray (juce::String (c.sharps) + " major")) << c.key;
        EXPECT_EQ (passagePitches(), before) << "a signature moves no note";
    }
}

TEST_F (DrumlishScriptTest, TransposeAfterSetSignatureStartsFromTheNewKey)
{
    const auto original = passagePitches();
    auto reply = apply (arg ("InsertSignature", "K", "Bb", "Major"));
    EXPECT_EQ (reply["srcKeyName"].toString(), "Bb major");
    EXPECT_EQ (signatures(), juce::StringArray ("-2 major"));
    toKey ("C");
    // The notes have not moved yet, but the signature made B flat the source, so C is 2 semitones
    // up; from A it would have been 3.
    EXPECT_EQ (passagePitches(), shifted (original, 2)) << "B flat to C";

    apply (arg ("InsertSignature", "K", "F#", "Minor"));
    // One entry is expected, so the new signature takes the place of the B flat one and does not
    // join it.
    EXPECT_EQ (signatures(), juce::StringArray ("3 minor"));
}

TEST_F (DrumlishScriptTest, AnEmptyKeyNameSaysSoAndMovesNothing)
{
    const auto before = allMusic();
    auto reply = apply (arg ("TransposeMusic", "K", "", "Major"));
    // The reply still carries the source key, although the message box reports the missing
    // destination.
    EXPECT_EQ (reply["srcKeyName"].toString(), "A major");
    EXPECT_EQ (allMusic(), before);
    EXPECT_EQ (host->getRecords().messageBoxes, juce::StringArray ("Error: destKey not found"));
}

TEST_F (DrumlishScriptTest, DeletedChordsAreSkipped)
{
    // This first call makes the script remember the passage, including the chord that is removed
    // next.
    toKey ("B");
    auto& bar = model().findBar (1, 1)->objects;
    // Holding the shared pointer keeps the chord alive after the erase. It is flagged as deleted
    // and taken out of the bar, so the script has to skip it when going through its remembered
    // music.
    auto first = bar.front();
    first->deleted = true;
    bar.erase (bar.begin());
    toKey ("C");
    // The first entry is now the chord at 256. Its E5 is pitch 76, and A to C adds 3, giving 79.
    EXPECT_EQ (music (1)[0], "1:256:79") << "E5 moved from A major to C major";
}

TEST_F (DrumlishScriptTest, PlayStartsAtThePassageAndStops)
{
    // Puts the play line away from the passage, so that its move to bar 1 can be seen.
    model().playLineBar = 3;
    apply (arg ("Play", "K", "A", "Major"));
    EXPECT_TRUE (host->getDesk().isPlaying());
    EXPECT_EQ (model().playLineBar, 1);
    // The same request again stops playback: Play works as a toggle.
    apply (arg ("Play", "K", "A", "Major"));
    EXPECT_FALSE (host->getDesk().isPlaying());
}
} // namespace drumlish_script_test
} // namespace
