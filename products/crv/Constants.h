/*
 * Holds the colours in one place as inline constants, so that files including this header share
 * the same objects and need no source file for them.
 */
#pragma once

#include <juce_graphics/juce_graphics.h>

namespace crv
{
// The MIDI clip tool's colours.
struct Constants
{
    // The values are written as alpha, red, green, blue, and all of them are opaque (ff). For
    // example, 0xff00dd37 is red 0, green 221 and blue 55.
    static inline const juce::Colour kMainColor { 0xff7c60bd };
    static inline const juce::Colour kMainColorDark { 0xff6144a6 };
    static inline const juce::Colour kOverlayColor { 0xfff5e6b8 };
    static inline const juce::Colour kDrawerBackground { 0xff413659 };
    static inline const juce::Colour kDrawerLabelColor { 0xffdcd0f5 };
    static inline const juce::Colour kColorExportChipContainerFill { 0xff07030f };
    static inline const juce::Colour kColorExportButton { 0xffb298e3 };
    static inline const juce::Colour kExportChipFill { 0xffffffff };
    static inline const juce::Colour kColorExportDraggerBorder { 0xff7ec4f0 };
    static inline const juce::Colour kChipContainerImportFill { 0xff00dd37 };
    static inline const juce::Colour kColorImportButton { 0xff32cc32 };
    static inline const juce::Colour kImportChipFill { 0xff76a172 };
    static inline const juce::Colour kColorImportDraggerBorder { 0xff0b1f09 };
    static inline const juce::Colour kDraggerNoteColor { 0xff000000 };
};
} // namespace crv
