/*
 * Translates between controller numbers, their short ids and the labels shown for them, and spells
 * pitches as note names. A number turned into an id and read back gives the same number: pitch
 * bend travels as "B", the others as decimal text. The labels serve only the map of controllers,
 * and parsing an id does not consult them.
 */
#include "engine/utils/Midi.h"

#include "engine/utils/LeadingInt.h"


namespace utils::midi
{
namespace
{
struct LabelledControl
{
    int num;
    const char* label;
};

// Labels as the automation lanes have always shown them, spellings included.
constexpr LabelledControl labelledControls[] {
    { 0, "BankSel MSB" }, { 1, "Modulation" }, { 2, "Breath" }, { 4, "Foot" }, { 5, "Portamento" },
    { 6, "DataEnt MSB" }, { 7, "Volume" }, { 8, "Balance" }, { 10, "Pan" }, { 11, "Expression" },
    { 16, "Gen Purp 1" }, { 17, "Gen Purp 2" }, { 18, "Gen Purp 3" }, { 19, "Gen Purp 4" },
    { 32, "BankSel LSB" }, { 33, "Modulation LSB" }, { 34, "Breath LSB" }, { 36, "Foot LSB" },
    { 37, "Porta LSB" }, { 38, "Data Ent LSB" }, { 39, "Volume LSB" }, { 40, "Balance LSB" },
    { 42, "Pan LSB" }, { 43, "Exp LSB" }, { 64, "Sustain" }, { 65, "Porta On/Off" }, { 66, "Sostenuto" },
    { 67, "Soft Pedal" }, { 68, "Legato FS" }, { 69, "Hold 2" }, { 70, "Sound Var" },
    { 71, "Timber/Harmonic" }, { 72, "Release Time" }, { 73, "Attack Time" }, { 74, "Bightness" },
    { 80, "Gen Purp 5" }, { 81, "Gen Purp 6" }, { 82, "Gen Purp 7" }, { 83, "Gen Purp 8" },
    { 84, "Porta Ctrl" }, { 91, "ExtEff 1 Depth" }, { 92, "ExtEff 2 Depth" }, { 93, "ExtEff 3 Depth" },
    { 94, "ExtEff 4 Depth" }, { 95, "ExtEff 5 Depth" }, { 96, "Data Incr" }, { 97, "Data Decr" },
    { 98, "NRPN LSB" }, { 99, "NRPN MSB" }, { 100, "RPN LSB" }, { 101, "RPN MSB" },
    { 120, "AllSndOff" }, { 121, "ResetAllCtrl" }, { 122, "Local Ctrl" }, { 123, "AllNoteOff" },
    { 124, "Omni Mode Off" }, { 125, "Omni Mode On" }, { 126, "Mono Mode On" }, { 127, "Poly Mode On" },
};

constexpr const char* noteNames[] { "C", "C#", "D", "D#", "E", "F",
                                   "F#", "G", "G#", "A", "A#", "B" };
} // namespace

std::map<int, juce::String> getMidiControlNums()
{
    std::map<int, juce::String> nums;
    nums[pitchBendControlNum] = "B (Pitch Bend)";

    for (int n = 0; n <= 127; ++n)
        nums[n] = juce::String (n);

    // Runs after the plain numbers are in, since it overwrites them: 7 becomes "7 (Volume)", while
    // 3, which has no entry in the table, stays "3".
    for (const auto& c : labelledControls)
        nums[c.num] = juce::String (c.num) + " (" + c.label + ")";

    return nums;
}

int controlIdToNum (const juce::String& id)
{
    // The match is exact and case-sensitive: "b" or the full label "B (Pitch Bend)" falls through
    // to the integer reading and gives 0, the bank select controller.
    if (id == "B")
        return pitchBendControlNum;

    return LeadingInt::wrapped (id);
}

juce::String controlNumToId (std::int8_t num)
{
    if (num == pitchBendControlNum)
        return "B";

    return juce::String ((int) num);
}

juce::String pitchToNoteName (std::int8_t pitch)
{
    const int n = pitch;
    // Division rounded down, as C++ division rounds toward zero. For -1 it gives -((11 + 1) / 12)
    // = -1, so the pitch class is -1 + 12 = 11, "B". A plain n / 12 would give 0 and index the
    // name table at -1.
    const int octaveFromC0 = n >= 0 ? n / 12 : -((11 - n) / 12);
    const int pitchClass = n - 12 * octaveFromC0;

    return juce::String (noteNames[pitchClass]) + juce::String (octaveFromC0 - 1);
}
} // namespace utils::midi
