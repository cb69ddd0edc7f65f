#pragma once

#include <juce_core/juce_core.h>

namespace gui
{
// A message of the untyped observer links: listeners tell messages apart by their text.
// Derived messages add fields of their own. Never deleted through this class.
class Message
{
public:
    Message() = default;
    explicit Message (juce::String text) : text (std::move (text)) {}

    Message (const Message&) = default;
    Message& operator= (const Message&) = default;
    ~Message() = default; // not virtual: never deleted through this class

    virtual juce::String getString() const { return text; }

private:
    juce::String text;
};
} // namespace gui
