/*
 * Checks how a chord takes in a host's JSON reply and what it leaves alone. The tests start from a
 * chord whose tree is already filled, load one parsed reply into it and read the tree back, so a
 * property the reply lacks shows up as its earlier value rather than as nothing. A last test reads
 * the stored pitch text back as numbers, also for a chord that was never filled.
 */
#include "products/tzq/Chord.h"

#include <gtest/gtest.h>

namespace tzq
{
namespace
{
namespace tzq_chord_test
{
namespace
{
// A chord tree as an earlier reply left it.
Chord makeEarlierChord()
{
    Chord chord;
    // A juce::ValueTree is a handle to shared data, so what is set through this copy is also seen
    // by the chord that is returned.
    auto tree = chord.getTree();
    tree.setProperty (Chord::name, "Bbmaj7", nullptr);
    tree.setProperty (Chord::suffixList, "maj7", nullptr);
    tree.setProperty (Chord::pitchList, "58,62,65,69", nullptr);
    tree.setProperty (Chord::barId, 3, nullptr);
    return chord;
}

TEST (Chord, LoadsTheHostsReply)
{
    // A missing key and an empty array are different cases: without suffixList the old "maj7"
    // stays, while an empty one has the suffix worked out from the name. An empty pitchList clears
    // the pitches instead of keeping them.
    const struct
    {
        const char* what;
        const char* reply;
        juce::String name, suffixList, pitchList;
    } cases[] = {
        { "suffix tokens mapped to their written form",
          R"({"success":true,"chordNameAsPlainText":"Cm7b5","suffixList":["min7","b5"],"pitchList":["60","63","66","70"]})",
          "Cm7b5", "m7,b5", "60,63,66,70" },
        { "empty suffix list: the name's tail is read",
          R"({"chordNameAsPlainText":"F#m7b5","suffixList":[]})", "F#m7b5", "m7,b5", "58,62,65,69" },
        { "a name that does not start with a note letter is read whole",
          R"({"chordNameAsPlainText":"Hm7","suffixList":[]})", "Hm7", "m7", "58,62,65,69" },
        { "flats and sharps after the root are dropped",
          R"({"chordNameAsPlainText":"Ebb7","suffixList":[]})", "Ebb7", "7", "58,62,65,69" },
        { "no name in the reply: the tree's name gives the tail",
          R"({"suffixList":[]})", "Bbmaj7", "maj7", "58,62,65,69" },
        { "plain-text name blank: the other name is used, trimmed",
          R"({"chordNameAsPlainText":"  ","name":" Cm ","suffixList":[]})", "Cm", "min", "58,62,65,69" },
        { "no suffix list: kept", R"({"chordNameAsPlainText":"G7"})", "G7", "maj7", "58,62,65,69" },
        { "a text that is no token", R"({"suffixList":["xyz"]})", "Bbmaj7", "", "58,62,65,69" },
        { "pitch list that is not an array: kept", R"({"pitchList":"60,64"})", "Bbmaj7", "maj7", "58,62,65,69" },
        { "numbers in the pitch list", R"({"pitchList":[40, 47.0, "52"]})", "Bbmaj7", "maj7", "40,47,52" },
        { "empty pitch list", R"({"pitchList":[]})", "Bbmaj7", "maj7", "" },
        { "not an object", R"("x")", "Bbmaj7", "maj7", "58,62,65,69" },
        { "an array", R"([1,2])", "Bbmaj7", "maj7", "58,62,65,69" },
    };

    for (const auto& c : cases)
    {
        // Each case gets its own filled chord, so nothing loaded by one reply reaches the next.
        auto chord = makeEarlierChord();
        chord.loadFromSibeliusChordInfo (juce::JSON::parse (c.reply));
        const auto tree = chord.getTree();
        EXPECT_EQ (tree[Chord::name].toString(), c.name) << c.what;
        EXPECT_EQ (tree[Chord::suffixList].toString(), c.suffixList) << c.what;
        EXPECT_EQ (tree[Chord::pitchList].toString(), c.pitchList) << c.what;
    }
}

TEST (Chord, CopiesRootBassAndPlaceOnlyWhenPresent)
{
    auto chord = makeEarlierChord();
    chord.loadFromSibeliusChordInfo (juce::JSON::parse (
        R"({"chromaticRoot":2,"diatonicRoot":1,"chromaticBass":9,"diatonicBass":5,"pos":256})"));

    const auto tree = chord.getTree();
    EXPECT_EQ ((int) tree[Chord::chromaticRoot], 2);
    EXPECT_EQ ((int) tree[Chord::diatonicRoot], 1);
    EXPECT_EQ ((int) tree[Chord::chromaticBass], 9);
    EXPECT_EQ ((int) tree[Chord::diatonicBass], 5);
    EXPECT_EQ ((int) tree[Chord::pos], 256);
    // The reply has no barId, so the 3 set earlier must survive.
    EXPECT_EQ ((int) tree[Chord::barId], 3);
    EXPECT_FALSE (tree.hasProperty ("success"));
    EXPECT_FALSE (tree.hasProperty ("requestedName"));
}

TEST (Chord, GivesThePitchesOfItsList)
{
    auto chord = makeEarlierChord();
    chord.loadFromSibeliusChordInfo (juce::JSON::parse (R"({"pitchList":["60","64","67"]})"));
    EXPECT_EQ (chord.getMidiPitches(), (std::vector<int> { 60, 64, 67 }));

    // A chord nobody filled and one around an invalid tree both give an empty list.
    EXPECT_TRUE (Chord().getMidiPitches().empty());
    EXPECT_TRUE (Chord (juce::ValueTree()).getMidiPitches().empty());
}
} // namespace
} // namespace tzq_chord_test
} // namespace
} // namespace tzq
