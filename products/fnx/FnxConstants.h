#pragma once

#include <juce_graphics/juce_graphics.h>

namespace fnx
{
// The option values the stem export tool writes into its options tree and sends to the
// score-side script as they are.
struct FnxConstants
{
    static constexpr const char* kDefault = "Default";

    static constexpr const char* kFormatDefault = "Default";
    static constexpr const char* kFormatWav = "Wav";
    static constexpr const char* kFormatAiff = "Aiff";
    static constexpr const char* kFormatMp3 = "Mp3";

    static constexpr const char* kBitDepth_16bit = "16bit";
    static constexpr const char* kBitDepth_24bit = "24bit";
    static constexpr const char* kBitDepth_32bit = "32bit";

    // A bit rate is one of these numbers directly followed by the suffix: "320kbps".
    static constexpr const char* kBitRateSuffix = "kbps";
    static constexpr int kBitRates[] { 320, 256, 224, 192, 160, 128, 112, 96, 80 };

    static constexpr const char* kSampleRate_441khz = "44.1khz";
    static constexpr const char* kSampleRate_48khz = "48khz";

    static constexpr const char* kScoreStateSection = "Fennimax";

    // The window's colours.
    static inline const juce::Colour kHeadColor { 0xff29a9e1 };
    static inline const juce::Colour kMainColor { 0xfffde15a };
    static inline const juce::Colour kGradientEndColor { 0xfff69220 };
    static inline const juce::Colour kOverlayColor { 0xff333333 };
};
} // namespace fnx
