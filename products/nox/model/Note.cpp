/*
 * Reads and edits one score note through its NOTE tree, keeping the written place and length apart
 * from how the note sounds. Sound properties shift or replace the written ones, and tuplet numbers
 * scale between sounding ticks and ticks on the timeline. A drag runs as beginPreview, then
 * updatePreview, then commitPreview: the dragged place travels as text in _previewInfo, and the
 * note's real properties change only at the commit. What a commit changes depends on whether the
 * note is written or phantom.
 */
#include "products/nox/model/Note.h"

#include "engine/utils/LeadingInt.h"

#include "products/nox/model/NotePreviewInfo.h"
#include "products/nox/model/Staff.h"

namespace nox
{
const juce::Identifier Note::NOTE ("NOTE");
const juce::Identifier Note::type ("type");
const juce::Identifier Note::barId ("barId");
const juce::Identifier Note::pos ("pos");
const juce::Identifier Note::dur ("dur");
const juce::Identifier Note::pitch ("pitch");
const juce::Identifier Note::vel ("vel");
const juce::Identifier Note::soundVel ("soundVel");
const juce::Identifier Note::useSoundVel ("useSoundVel");
const juce::Identifier Note::soundDur ("soundDur");
const juce::Identifier Note::useSoundDur ("useSoundDur");
const juce::Identifier Note::soundDelta ("soundDelta");
const juce::Identifier Note::useSoundDelta ("useSoundDelta");
const juce::Identifier Note::hasTuplet ("hasTuplet");
const juce::Identifier Note::tupletLeftNumber ("tupletLeftNumber");
const juce::Identifier Note::tupletRightNumber ("tupletRightNumber");
const juce::Identifier Note::potNum ("potNum");
const juce::Identifier Note::index ("index");
const juce::Identifier Note::phantomIdf ("phantomIdf");
const juce::Identifier Note::selected ("selected");
const juce::Identifier Note::deleteRequested ("deleteRequested");
const juce::Identifier Note::_previewMode ("_previewMode");
const juce::Identifier Note::_previewInfo ("_previewInfo");

Note::PhantomIdf::PhantomIdf (int bar, int position, int duration)
    : barId (bar), pos (position), dur (duration)
{
}

Note::PhantomIdf Note::PhantomIdf::fromString (juce::StringRef text)
{
    juce::StringArray pieces;
    pieces.addTokens (text, ",", "");
    // StringArray gives an empty string for an index past its end, so a text with fewer than three
    // pieces is not read out of bounds.
    return { LeadingInt::wrapped (pieces[0]), LeadingInt::wrapped (pieces[1]), LeadingInt::wrapped (pieces[2]) };
}

juce::String Note::PhantomIdf::toString() const
{
    return juce::String (barId) + "," + juce::String (pos) + "," + juce::String (dur);
}

Note::Note (juce::ValueTree t)
    : tree (std::move (t))
{
}

bool Note::isWritten() const
{
    return static_cast<int> (tree[type]) == static_cast<int> (Type::written);
}

bool Note::isPhantom() const
{
    return static_cast<int> (tree[type]) == static_cast<int> (Type::phantom);
}

void Note::setType (Type t)
{
    // Any type other than written or phantom is stored as 0.
    const auto value = (t == Type::written || t == Type::phantom) ? static_cast<int> (t) : 0;
    tree.setProperty (type, value, nullptr);
}

int Note::getBarId() const { return tree[barId]; }
int Note::getPos() const { return tree[pos]; }
int Note::getDur() const { return tree[dur]; }
int Note::getPitch() const { return tree[pitch]; }

int Note::getStaffId() const
{
    // The staff is two levels above the note. A note not placed that deep has no valid tree there
    // and reports staff 0.
    const auto staff = tree.getParent().getParent();

    if (! staff.isValid())
        return 0;

    return staff[Staff::id];
}

int Note::getCalcSoundPos() const
{
    return static_cast<int> (tree[pos]) + static_cast<int> (tree[soundDelta]);
}

int Note::getCalcSoundDur() const
{
    return static_cast<bool> (tree[useSoundDur]) ? static_cast<int> (tree[soundDur]) : static_cast<int> (tree[dur]);
}

bool Note::soundDiffersFromWritten() const
{
    if (static_cast<bool> (tree[useSoundDelta]) && tree.hasProperty (soundDelta) && static_cast<int> (tree[soundDelta]) != 0)
        return true;

    // Having the flag on is not enough: a soundDur equal to dur still counts as no difference.
    return static_cast<bool> (tree[useSoundDur]) && getCalcSoundDur() != static_cast<int> (tree[dur]);
}

void Note::resetWrittenSound()
{
    tree.setProperty (useSoundDur, false, nullptr);
    tree.setProperty (useSoundDelta, false, nullptr);
    // Clearing the flag alone would not move the note back, because getCalcSoundPos adds
    // soundDelta without reading useSoundDelta.
    tree.setProperty (soundDelta, 0, nullptr);
    tree.setProperty (soundDur, static_cast<int> (tree[dur]), nullptr);
}

void Note::setSoundDurAndUse (int ticks)
{
    tree.setProperty (useSoundDur, true, nullptr);
    tree.setProperty (soundDur, ticks, nullptr);
}

// Takes a start counted from the note's bar and stores its distance from the written position:
// with pos 256, a start of 240 stores -16. The written position stays.
void Note::setSoundDeltaAndUseFromPos (int startInBar)
{
    tree.setProperty (soundDelta, startInBar - static_cast<int> (tree[pos]), nullptr);
    tree.setProperty (useSoundDelta, true, nullptr);
}

namespace
{
int tupletNumber (const juce::ValueTree& tree, const juce::Identifier& key)
{
    // A missing number reads as 1, so a note with neither number has equal sides and no scale.
    return tree.getProperty (key, 1);
}
} // namespace

// Both numbers must be above 0 because each serves as a divisor in one of the two conversions
// below. Equal numbers would change nothing, so they count as no scale.
bool Note::hasTupletScale() const
{
    const auto left = tupletNumber (tree, tupletLeftNumber);
    const auto right = tupletNumber (tree, tupletRightNumber);
    return static_cast<bool> (tree[hasTuplet]) && left > 0 && right > 0 && left != right;
}

int Note::getVisualTicksForSound (int ticks) const
{
    if (! hasTupletScale())
        return ticks;

    const juce::int64 left = tupletNumber (tree, tupletLeftNumber);
    const juce::int64 right = tupletNumber (tree, tupletRightNumber);
    // Scales by right/left, and adding half the divisor rounds to the nearest tick. In a 3:2
    // tuplet, 128 ticks give (256 + 1) / 3 = 85. The 64-bit operands keep the product from
    // overflowing int.
    return static_cast<int> ((ticks * right + left / 2) / left);
}

int Note::getVisualSoundDurTicks() const
{
    return getVisualTicksForSound (getCalcSoundDur());
}

int Note::getVisualHeadDurTicks() const
{
    // Scales the written length, so a changed sounding length does not alter the head.
    return getVisualTicksForSound (tree[dur]);
}

// The reverse of getVisualTicksForSound, scaling by left/right. It also takes negative distances,
// as when something moves to the left.
int Note::soundTicksFromTimelineTicks (int ticks) const
{
    if (! hasTupletScale())
        return ticks;

    const juce::int64 left = tupletNumber (tree, tupletLeftNumber);
    const juce::int64 right = tupletNumber (tree, tupletRightNumber);
    // Division truncates toward zero, so the rounding term takes the sign of ticks. With 3:2, 85
    // gives (255 + 1) / 2 = 128, and -85 gives (-255 - 1) / 2 = -128.
    const juce::int64 half = ticks >= 0 ? 2 : -2;
    return static_cast<int> ((ticks * left + right / half) / right);
}

void Note::beginPreview()
{
    // A written note starts from where and how long it sounds, since that is what its commit
    // changes. Any other note starts from its stored place and length.
    const auto info = isWritten() ? NotePreviewInfo (tree[barId], getCalcSoundPos(), getCalcSoundDur())
                                  : NotePreviewInfo (tree[barId], tree[pos], tree[dur]);
    tree.setProperty (_previewInfo, info.toString(), nullptr);
    // Set after the info, so a tree listener that reacts to the mode already finds the starting
    // place.
    tree.setProperty (_previewMode, true, nullptr);
}

void Note::updatePreview (int bar, int position, int duration)
{
    // Leaves _previewMode alone, so without a beginPreview before it this text is never applied by
    // commitPreview.
    tree.setProperty (_previewInfo, NotePreviewInfo (bar, position, duration).toString(), nullptr);
}

void Note::commitPreview()
{
    // A second release, or a release on a note that was never previewed, would otherwise
    // apply a stale or empty preview.
    if (! static_cast<bool> (tree[_previewMode]))
        return;

    const auto info = NotePreviewInfo::fromString (tree[_previewInfo].toString());

    // An unreadable text changes nothing on the note, but the preview still ends below.
    if (! info.isUnreadable())
    {
        if (isWritten())
        {
            // The previewed bar is not used: the position counts from the note's own bar.
            setSoundDurAndUse (info.getDur());
            setSoundDeltaAndUseFromPos (info.getPos());
        }
        else if (isPhantom())
        {
            // A phantom note has its own place and length overwritten, bar included, so it can
            // move to another bar.
            tree.setProperty (barId, info.getBarId(), nullptr);
            tree.setProperty (pos, info.getPos(), nullptr);
            tree.setProperty (dur, info.getDur(), nullptr);
        }
    }

    // Outside the check above, so every commit that gets this far ends the preview and a repeated
    // one returns early. The last _previewInfo stays in the tree.
    tree.setProperty (_previewMode, false, nullptr);
}
} // namespace nox
