/*
 * Joins the parts that are known, leaving out an empty method and a line of 0.
 */
#include "standin/plugin-language/ScriptError.h"

namespace standin
{
juce::String ScriptError::toString() const
{
    juce::String where = plugin;
    if (method.isNotEmpty())
        where << "." << method;
    if (line > 0)
        where << ", line " << line;
    return where + ": " + message;
}
} // namespace standin
