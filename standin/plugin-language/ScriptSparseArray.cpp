/*
 * Implements the script array as an ordered map of the stored elements plus a separate length, so
 * holes cost no memory. Script access comes in through the property, method and subscript
 * functions, which check their input and then work through get, set, push and setLength. Those
 * helpers check nothing themselves. They keep stored indices within 0 to length - 1, and getAll
 * relies on that when it expands the map into a full vector.
 */
#include "standin/plugin-language/ScriptSparseArray.h"

#include "standin/plugin-language/CallContext.h"
#include "standin/plugin-language/Operators.h"
#include "standin/plugin-language/ScriptHost.h"

namespace standin
{
namespace
{
// An array larger than this is a runaway script, not a score.
constexpr std::int64_t maxLength = 10000000;
} // namespace

// A hole and an index past the end both read as null, and reading never creates an entry.
ScriptValue ScriptSparseArray::get (std::int64_t index) const
{
    auto found = elements.find (index);
    return found == elements.end() ? ScriptValue() : found->second;
}

// Writing past the end grows the length: setting index 7 in an array of length 3 makes it 8 and
// leaves 3 to 6 as holes. A stored null still counts as an entry, unlike a hole.
void ScriptSparseArray::set (std::int64_t index, const ScriptValue& value)
{
    elements[index] = value;
    length = std::max (length, index + 1);
}

void ScriptSparseArray::push (const ScriptValue& value)
{
    set (length, value);
}

std::vector<ScriptValue> ScriptSparseArray::getAll() const
{
    // Every slot starts as null, so only the stored elements need copying. The unchecked write is
    // in range because no stored index reaches length.
    std::vector<ScriptValue> result ((size_t) length);
    for (auto& [index, value] : elements)
        result[(size_t) index] = value;
    return result;
}

void ScriptSparseArray::setLength (std::int64_t newLength)
{
    // Entries at or beyond the new length must go, or getAll would write outside its vector.
    // Growing erases nothing and only adds holes at the end.
    elements.erase (elements.lower_bound (newLength), elements.end());
    length = newLength;
}

// Shared gate for subscript reads and writes. On false the result must not be used. The highest
// index accepted is maxLength - 1, which gives a length of exactly maxLength.
bool ScriptSparseArray::getIndex (CallContext& context, const ScriptValue& index, std::int64_t& result)
{
    if (! context.getInteger ("a SparseArray's subscript", index, result))
        return false;
    if (result < 0 || result >= maxLength)
    {
        context.fail ("the subscript " + juce::String (result) + " is outside a SparseArray");
        return false;
    }
    return true;
}

bool ScriptSparseArray::getProperty (CallContext& context, const juce::String& name, ScriptValue& result)
{
    if (name == "Length")
    {
        result = ScriptValue::integer (length);
        return true;
    }
    if (name == "ValidIndices")
    {
        // Builds a new array of the stored indices in ascending order, so later changes to this
        // array don't show in it. With elements at 2 and 5 it holds 2, 5.
        auto indices = context.getHost().create<ScriptSparseArray>();
        for (auto& entry : elements)
            indices->push (ScriptValue::integer (entry.first));
        result = ScriptValue::object (indices);
        return true;
    }
    return false;
}

bool ScriptSparseArray::setProperty (CallContext& context, const juce::String& name, const ScriptValue& value)
{
    if (name != "Length")
        return false;

    std::int64_t n = 0;
    // Still true after a bad value: the property exists and only the value was refused. False
    // would tell the caller that there is no such property.
    if (! context.getInteger ("SparseArray.Length", value, n))
        return true;
    if (n < 0 || n > maxLength)
        context.fail ("SparseArray.Length cannot be " + juce::String (n));
    else
        setLength (n);
    return true;
}

bool ScriptSparseArray::hasMethod (const juce::String& name) const
{
    // Must name the same methods as the branches of callMethod, since callers ask here before they
    // call.
    static const juce::StringArray names { "Push", "Pop", "Join", "Concat", "Slice", "Reverse" };
    return names.contains (name);
}

ScriptValue ScriptSparseArray::callMethod (CallContext& context, const juce::String& name, std::vector<ScriptValue>& args)
{
    auto& host = context.getHost();

    if (name == "Push")
    {
        if (! context.checkArgumentCount ("SparseArray.Push", args, 1, 1000))
            return {};
        for (auto& v : args)
            push (v);
        return ScriptValue::integer (length);
    }

    if (name == "Pop")
    {
        if (! context.checkArgumentCount ("SparseArray.Pop", args, 0, 0))
            return {};
        // An empty array pops null, which a script can't tell from popping a hole at the end.
        if (length == 0)
            return {};
        auto last = get (length - 1);
        // The value is copied out first because shortening the array erases its entry.
        setLength (length - 1);
        return last;
    }

    if (name == "Join")
    {
        if (! context.checkArgumentCount ("SparseArray.Join", args, 0, 1))
            return {};
        juce::String separator = ",";
        if (! args.empty() && ! context.getText ("SparseArray.Join", args[0], separator))
            return {};
        juce::StringArray pieces;
        // Walks the holes too, so each one contributes a piece and the separators keep their
        // positions.
        for (auto& v : getAll())
        {
            juce::String piece, error;
            if (! Operators::toText (v, piece, error, true))
            {
                context.fail ("SparseArray.Join: " + error);
                return {};
            }
            pieces.add (piece);
        }
        return ScriptValue::text (pieces.joinIntoString (separator));
    }

    if (name == "Concat")
    {
        // This array stays unchanged. Holes are pushed as nulls, so they become stored elements in
        // the copy and the positions of what follows are kept.
        auto copy = host.create<ScriptSparseArray>();
        for (auto& v : getAll())
            copy->push (v);
        for (auto& a : args)
        {
            // An array argument is spread one level deep, while any other value, including another
            // kind of object, is added as a single element.
            if (auto* other = a.isObject() ? dynamic_cast<ScriptSparseArray*> (a.getObject().get()) : nullptr)
            {
                for (auto& v : other->getAll())
                    copy->push (v);
            }
            else
                copy->push (a);
        }
        return ScriptValue::object (copy);
    }

    if (name == "Slice")
    {
        if (! context.checkArgumentCount ("SparseArray.Slice", args, 1, 2))
            return {};
        std::int64_t start = 0, end = length;
        if (! context.getInteger ("SparseArray.Slice", args[0], start))
            return {};
        if (args.size() > 1 && ! context.getInteger ("SparseArray.Slice", args[1], end))
            return {};
        // Negative positions count from the end, and clamping follows. With length 5, Slice(-2)
        // runs from 3 to 5 and yields elements 3 and 4, while a start of -9 becomes -4 and then 0.
        // A start at or after the end gives an empty array.
        if (start < 0) start += length;
        if (end < 0) end += length;
        start = juce::jlimit<std::int64_t> (0, length, start);
        end = juce::jlimit<std::int64_t> (0, length, end);
        auto slice = host.create<ScriptSparseArray>();
        for (auto i = start; i < end; ++i)
            slice->push (get (i));
        return ScriptValue::object (slice);
    }

    if (name == "Reverse")
    {
        if (! context.checkArgumentCount ("SparseArray.Reverse", args, 0, 0))
            return {};
        // Mirrors only the stored entries into a second map, so none is overwritten before it is
        // read. With length 5, index 1 moves to 3, and holes are mirrored along with the rest. The
        // length stays the same.
        std::map<std::int64_t, ScriptValue> reversed;
        for (auto& [index, value] : elements)
            reversed[length - 1 - index] = value;
        elements = std::move (reversed);
        return {};
    }

    return ScriptObject::callMethod (context, name, args);
}

ScriptValue ScriptSparseArray::getElement (CallContext& context, const ScriptValue& index)
{
    std::int64_t i = 0;
    if (! getIndex (context, index, i))
        return {};
    return get (i);
}

void ScriptSparseArray::setElement (CallContext& context, const ScriptValue& index, const ScriptValue& value)
{
    std::int64_t i = 0;
    if (getIndex (context, index, i))
        set (i, value);
}

// Visits stored elements in index order and skips holes, unlike getAll. The values are copies, so
// a loop body that changes the array doesn't disturb the walk.
std::vector<ScriptValue> ScriptSparseArray::getIterationValues (CallContext&, const juce::String& type)
{
    std::vector<ScriptValue> result;
    for (auto& entry : elements)
    {
        const auto& v = entry.second;
        if (type.isEmpty() || (v.isObject() && v.getObject()->getTypeName() == type))
            result.push_back (v);
    }
    return result;
}

// The length is reset together with the elements, and the base call then drops the user
// properties.
void ScriptSparseArray::releaseContents()
{
    elements.clear();
    length = 0;
    ScriptObject::releaseContents();
}
} // namespace standin
