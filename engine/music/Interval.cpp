/*
 * Computes with spelled intervals by splitting each into a staff number and a quality. A table
 * supplies the major or perfect size of the number, and the quality shifts it by at most two
 * semitones; fromPitchDistance runs the same sum backwards to find the quality. Whether the number
 * is perfect-based decides which shifts apply, so fitting, sizing and naming for the host all ask
 * Degree. Sizes are worked out without sign in 64 bits, and direction is applied last.
 */
#include "engine/music/Interval.h"

#include "engine/utils/LeadingInt.h"

#include <array>
#include <cstdint>
#include <limits>

namespace music
{
namespace
{
// Sizes of the major and perfect simple intervals, unison first.
constexpr std::array<int, 7> majorOrPerfectSize { 0, 2, 4, 5, 7, 9, 11 };

// Widened, so that no interval number can overflow on the way.
std::int64_t magnitude (int number)
{
    return number < 0 ? -(std::int64_t) number : (std::int64_t) number;
}

// The major or perfect size of a number, in semitones, for |number| >= 1.
std::int64_t baseSize (std::int64_t absNumber)
{
    const auto steps = absNumber - 1;
    // Whole octaves add 12 each and the rest picks the simple size: a ninth has 8 steps, so 12 * 1
    // + 2 = 14.
    return 12 * (steps / 7) + majorOrPerfectSize[(size_t) (steps % 7)];
}

int saturate (std::int64_t value)
{
    if (value > std::numeric_limits<int>::max()) return std::numeric_limits<int>::max();
    if (value < std::numeric_limits<int>::min()) return std::numeric_limits<int>::min();
    return (int) value;
}

const char* typeText (Interval::Type type)
{
    switch (type)
    {
        case Interval::Type::Per: return "Per";
        case Interval::Type::Maj: return "Maj";
        case Interval::Type::Min: return "Min";
        case Interval::Type::Dim: return "Dim";
        case Interval::Type::Aug: return "Aug";
        case Interval::Type::Undefined:
        default: return "Und";
    }
}
} // namespace

// A unison moves nowhere in either direction: 1 and -1 both give 0.
int Interval::Degree::getZeroBased() const
{
    if (number > 0) return number - 1;
    if (number < 0) return number + 1;
    return 0;
}

bool Interval::Degree::isPerfectBased() const
{
    if (number == 0)
        return false;

    // Folds compounds into 1 to 7: an eleventh gives 10 % 7 + 1 = 4, so it counts as a fourth.
    const auto simple = (magnitude (number) - 1) % 7 + 1;
    return simple == 1 || simple == 4 || simple == 5;
}

Interval Interval::fromString (const juce::String& text)
{
    const bool descending = text.containsChar ('-');
    const auto body = descending ? text.removeCharacters ("-") : text;
    const auto typeName = body.substring (0, 3);

    auto parsedType = Type::Undefined;
    for (auto t : { Type::Per, Type::Maj, Type::Min, Type::Dim, Type::Aug })
        if (typeName == typeText (t))
            parsedType = t;

    const int absNumber = LeadingInt::wrapped (body.substring (3));

    Interval interval;
    // Widened before negating, because the lowest int has no positive counterpart. The number must
    // be set before setTypeSafe, which reads it to fit the type.
    interval.number = descending ? saturate (-(std::int64_t) absNumber) : absNumber;
    interval.setTypeSafe (parsedType);
    return interval;
}

Interval Interval::fromPitchDistance (const Pitch& a, const Pitch& b)
{
    const int diff = b.getDiatonicNumber() - a.getDiatonicNumber();
    // Numbers count both ends, so equal staff positions give 1, never 0. C4 to E4 is 37 - 35 = 2,
    // hence a third.
    const int number = diff == 0 ? 1 : (diff > 0 ? diff + 1 : diff - 1);

    const auto semis = magnitude (b.getMidiNumber() - a.getMidiNumber());
    // How far the real distance lies from the table size. C4 to Eb4 has 3 semitones against 4 for
    // a third, so x is -1 and the type Min; a value no branch matches stays Undefined.
    const auto x = semis - baseSize (magnitude (number));

    auto type = Type::Undefined;

    if (Degree (number).isPerfectBased())
    {
        if (x == -1) type = Type::Dim;
        else if (x == 0) type = Type::Per;
        else if (x == 1) type = Type::Aug;
    }
    else
    {
        if (x == -2) type = Type::Dim;
        else if (x == -1) type = Type::Min;
        else if (x == 0) type = Type::Maj;
        else if (x == 1) type = Type::Aug;
    }

    return { number, type };
}

void Interval::setTypeSafe (Type newType)
{
    if (Degree (number).isPerfectBased())
    {
        if (newType == Type::Maj || newType == Type::Min)
            newType = Type::Per;
    }
    else if (newType == Type::Per)
    {
        newType = Type::Maj;
    }

    type = newType;
}

int Interval::getSemitones() const
{
    // Must come before baseSize, which would index the table with a negative remainder for 0.
    if (number == 0)
        return 0;

    int adjustment = 0;

    if (Degree (number).isPerfectBased())
    {
        if (type == Type::Dim) adjustment = -1;
        else if (type == Type::Aug) adjustment = 1;
    }
    else
    {
        if (type == Type::Min) adjustment = -1;
        else if (type == Type::Dim) adjustment = -2;
        else if (type == Type::Aug) adjustment = 1;
    }

    // The quality shifts the unsigned size before the sign is applied, so a descending Min3 is -(4
    // - 1) = -3.
    const auto size = baseSize (magnitude (number)) + adjustment;
    return saturate (number < 0 ? -size : size);
}

juce::String Interval::toString() const
{
    return juce::String (number < 0 ? "-" : "") + typeText (type) + juce::String (magnitude (number));
}

juce::String Interval::getTypeInHostFormat() const
{
    switch (type)
    {
        case Type::Per:
        case Type::Maj: return "5";
        case Type::Min: return "4";
        // The host reads "4" as minor on seconds, thirds, sixths and sevenths, so a
        // diminished one of those goes one lower.
        case Type::Dim: return getDegree().isPerfectBased() ? "4" : "3";
        case Type::Aug: return "6";
        case Type::Undefined:
        default: return "-1";
    }
}
} // namespace music
