/*
 * Supplies the support address as a fixed text.
 */
#include "engine/state/AppInfo.h"

juce::String AppInfo::getSupportEmail() const { return "support@quillmere.org"; }
