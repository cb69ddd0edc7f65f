/*
 * Registers the global functions that scripts call by name, each with its smallest and largest
 * argument count. The functions share one pattern: convert the arguments through the call context,
 * check their ranges, then build a ScriptValue. A failed conversion or check ends the function at
 * once with an empty value, and the checks made here report their message through context.fail.
 * Arguments up to the smallest count are read without a size test, so the counts given to
 * addFunction must match what the function body reads.
 */
#include "standin/plugin-language/BuiltinFunctions.h"

#include "standin/plugin-language/CallContext.h"
#include "standin/plugin-language/Operators.h"
#include "standin/plugin-language/PluginObject.h"
#include "standin/plugin-language/ScriptDictionary.h"
#include "standin/plugin-language/ScriptHost.h"
#include "standin/plugin-language/ScriptSparseArray.h"
#include "standin/plugin-language/TreeNode.h"

#include <cmath>

namespace standin
{
namespace
{
using Args = std::vector<ScriptValue>;

// Shared by Round, RoundUp and RoundDown, which differ only in the rounder they pass and the name
// shown in errors.
ScriptValue roundWith (CallContext& context, const juce::String& what, const ScriptValue& value, double (*rounder) (double))
{
    ScriptValue number;
    if (! context.getNumber (what, value, number))
        return {};
    auto r = rounder (number.getNumber());
    // The range is tested after rounding and before the cast, since casting a double that does not
    // fit is undefined. So 2147483647.4 passes with Round, but RoundUp makes it 2147483648 and
    // fails.
    if (r < (double) Operators::minInteger || r > (double) Operators::maxInteger)
    {
        context.fail (what + ": the result is beyond the 32-bit range");
        return {};
    }
    return ScriptValue::integer ((std::int64_t) r);
}

// The texts of an array for JoinStrings: a SparseArray's elements or a text array's lines.
bool arrayTexts (CallContext& context, const ScriptValue& value, juce::StringArray& texts)
{
    std::vector<ScriptValue> elements;
    // The casts give null for an object of another class, so that object ends in the same error as
    // a plain number or text.
    if (auto* sparse = value.isObject() ? dynamic_cast<ScriptSparseArray*> (value.getObject().get()) : nullptr)
        elements = sparse->getAll();
    else if (auto* node = value.isObject() ? dynamic_cast<TreeNode*> (value.getObject().get()) : nullptr)
    {
        // Children are wrapped as objects here and turned into text in the loop below, together
        // with the elements of a sparse array.
        for (auto& child : node->getChildren())
            elements.push_back (ScriptValue::object (child));
    }
    else
    {
        context.fail ("JoinStrings: the first argument must be an array, not " + value.describe());
        return false;
    }

    for (auto& element : elements)
    {
        juce::String text, error;
        if (! Operators::toText (element, text, error, true))
        {
            // One element without a text form fails the whole join; the texts gathered so far are
            // not used.
            context.fail ("JoinStrings: " + error);
            return false;
        }
        texts.add (text);
    }
    return true;
}
} // namespace

void BuiltinFunctions::addTo (ScriptHost& host)
{
    // One function serves both spellings registered below. It takes host by reference, as others
    // here do, so the host must outlive its registered functions.
    auto trace = [&host] (CallContext& context, Args& args) {
        juce::String text, error;
        if (! Operators::toText (args[0], text, error, true))
        {
            context.fail ("Trace: " + error);
            return ScriptValue();
        }
        host.getRecords().traces.add (text);
        return ScriptValue();
    };
    host.addFunction ("Trace", 1, 1, trace);
    host.addFunction ("trace", 1, 1, trace);

    host.addFunction ("Length", 1, 1, [] (CallContext& context, Args& args) {
        juce::String text;
        if (! context.getText ("Length", args[0], text))
            return ScriptValue();
        return ScriptValue::integer (text.length());
    });

    host.addFunction ("CharAt", 2, 2, [] (CallContext& context, Args& args) {
        juce::String text;
        std::int64_t index = 0;
        if (! context.getText ("CharAt", args[0], text) || ! context.getInteger ("CharAt", args[1], index))
            return ScriptValue();
        // Positions count from 0: in "abc" position 2 gives "c" and position 3 is an error. The
        // test runs on the 64-bit value, before it is narrowed to int.
        if (index < 0 || index >= text.length())
        {
            context.fail ("CharAt: the position " + juce::String (index) + " is outside a text of "
                          + juce::String (text.length()) + " characters");
            return ScriptValue();
        }
        return ScriptValue::text (juce::String::charToString (text[(int) index]));
    });

    host.addFunction ("Substring", 2, 3, [] (CallContext& context, Args& args) {
        juce::String text;
        std::int64_t start = 0;
        if (! context.getText ("Substring", args[0], text) || ! context.getInteger ("Substring", args[1], start))
            return ScriptValue();
        // Without a third argument the length is whatever remains after the start.
        std::int64_t length = text.length() - start;
        if (args.size() > 2 && ! context.getInteger ("Substring", args[2], length))
            return ScriptValue();
        // A start equal to the text's length is allowed and gives an empty text. A length that is
        // too long is no error: "abcdef" from 4 for 10 is cut at the end and gives "ef".
        if (start < 0 || start > text.length() || length < 0)
        {
            context.fail ("Substring: the start " + juce::String (start) + " and length " + juce::String (length)
                          + " do not fit a text of " + juce::String (text.length()) + " characters");
            return ScriptValue();
        }
        return ScriptValue::text (text.substring ((int) start, (int) std::min<std::int64_t> (text.length(), start + length)));
    });

    host.addFunction ("Asc", 1, 1, [] (CallContext& context, Args& args) {
        juce::String text;
        if (! context.getText ("Asc", args[0], text))
            return ScriptValue();
        // Reading the first character of an empty string would give 0, which a script could take
        // for a real code.
        if (text.isEmpty())
        {
            context.fail ("Asc: the text is empty");
            return ScriptValue();
        }
        return ScriptValue::integer ((std::int64_t) text[0]);
    });

    host.addFunction ("Chr", 1, 1, [] (CallContext& context, Args& args) {
        std::int64_t code = 0;
        if (! context.getInteger ("Chr", args[0], code))
            return ScriptValue();
        // Code 0 would end the string, 0xd800 to 0xdfff are surrogates and not characters, and
        // 0x10ffff is the last Unicode code point.
        if (code < 1 || code > 0x10ffff || (code >= 0xd800 && code < 0xe000))
        {
            context.fail ("Chr: " + juce::String (code) + " is not a character code");
            return ScriptValue();
        }
        return ScriptValue::text (juce::String::charToString ((juce::juce_wchar) code));
    });

    host.addFunction ("JoinStrings", 2, 2, [] (CallContext& context, Args& args) {
        juce::StringArray texts;
        juce::String separator;
        // The array is converted first, so when both arguments are wrong the error is about the
        // array.
        if (! arrayTexts (context, args[0], texts) || ! context.getText ("JoinStrings", args[1], separator))
            return ScriptValue();
        return ScriptValue::text (texts.joinIntoString (separator));
    });

    // Splits on spaces and keeps empty pieces unless told otherwise. With the separators ",;" the
    // text "a,;b" gives "a", "" and "b", or just "a" and "b" when empty pieces are dropped.
    host.addFunction ("SplitString", 1, 3, [&host] (CallContext& context, Args& args) {
        juce::String text, separators = " ";
        bool dropEmpty = false;
        if (! context.getText ("SplitString", args[0], text))
            return ScriptValue();
        if (args.size() > 1 && ! context.getText ("SplitString", args[1], separators))
            return ScriptValue();
        if (args.size() > 2 && ! context.getCondition ("SplitString", args[2], dropEmpty))
            return ScriptValue();
        if (separators.isEmpty())
        {
            context.fail ("SplitString: no separator characters");
            return ScriptValue();
        }

        // Each character of the second argument separates on its own.
        auto result = host.create<TreeNode> ("", "");
        juce::String piece;
        // Ends the current piece and clears it even when it is dropped, so that the next one
        // starts empty.
        auto addPiece = [&] {
            if (! (dropEmpty && piece.isEmpty()))
                result->addChild (std::make_shared<TreeNode> ("", piece));
            piece.clear();
        };
        for (auto p = text.getCharPointer(); ! p.isEmpty(); ++p)
        {
            if (separators.containsChar (*p))
                addPiece();
            else
                piece += juce::String::charToString (*p);
        }
        // The last piece has no separator after it and must be added here. So "a," ends with an
        // empty piece, and an empty text gives one empty piece, or none when these are dropped.
        addPiece();
        return ScriptValue::object (result);
    });

    host.addFunction ("CreateDictionary", 0, 1000, [&host] (CallContext& context, Args& args) {
        // Tested before anything is created: three arguments would leave the last key without a
        // value, and the loop below would read past the end.
        if (args.size() % 2 != 0)
        {
            context.fail ("CreateDictionary: keys and values must come in pairs");
            return ScriptValue();
        }
        auto dictionary = host.create<ScriptDictionary>();
        for (size_t i = 0; i < args.size(); i += 2)
        {
            juce::String key;
            // Keys must convert to text, while values are stored as they come. A bad key gives up
            // the whole dictionary.
            if (! context.getText ("CreateDictionary", args[i], key))
                return ScriptValue();
            dictionary->set (key, args[i + 1]);
        }
        return ScriptValue::object (dictionary);
    });

    host.addFunction ("CreateSparseArray", 0, 1000, [&host] (CallContext&, Args& args) {
        auto array = host.create<ScriptSparseArray>();
        // Arguments are pushed in the order given, without conversion, so one array can mix kinds
        // of values.
        for (auto& v : args)
            array->push (v);
        return ScriptValue::object (array);
    });

    host.addFunction ("IsObject", 1, 1, [] (CallContext&, Args& args) {
        return ScriptValue::boolean (args[0].isObject());
    });

    host.addFunction ("IsValid", 1, 1, [] (CallContext&, Args& args) {
        // The object test must come first, because a value that is not an object has none to ask.
        // Such a value gives false, not an error, whereas IsObject is true even for an object that
        // is no longer valid.
        return ScriptValue::boolean (args[0].isObject() && args[0].getObject()->isValid());
    });

    // Halves go away from zero, so -2.5 becomes -3. RoundUp makes it -2 and RoundDown -3, as these
    // go towards positive and negative infinity.
    host.addFunction ("Round", 1, 1, [] (CallContext& context, Args& args) {
        return roundWith (context, "Round", args[0], [] (double v) { return std::round (v); });
    });
    host.addFunction ("RoundUp", 1, 1, [] (CallContext& context, Args& args) {
        return roundWith (context, "RoundUp", args[0], [] (double v) { return std::ceil (v); });
    });
    host.addFunction ("RoundDown", 1, 1, [] (CallContext& context, Args& args) {
        return roundWith (context, "RoundDown", args[0], [] (double v) { return std::floor (v); });
    });

    host.addFunction ("AddToPluginsMenu", 2, 2, [&host] (CallContext& context, Args& args) {
        HostRecords::MenuEntry entry;
        auto& plugin = context.getCurrentPlugin();
        entry.plugin = plugin.getName();
        if (! context.getText ("AddToPluginsMenu", args[0], entry.text)
            || ! context.getText ("AddToPluginsMenu", args[1], entry.method))
            return ScriptValue();
        // A wrong method name fails here, when the entry is added, and nothing is recorded. The
        // method is looked up in the plug-in that is running, whose name the entry carries.
        if (! plugin.hasMethod (entry.method))
        {
            context.fail ("AddToPluginsMenu: the plug-in " + entry.plugin + " has no method " + entry.method);
            return ScriptValue();
        }
        host.getRecords().menuEntries.push_back (entry);
        return ScriptValue();
    });

    host.addFunction ("ExitPlugin", 0, 0, [] (CallContext& context, Args&) {
        // The flag tells the two ways of stopping apart: true and no message here, false and a
        // message in StopPlugin.
        context.stopRun (true, {});
        return ScriptValue();
    });

    host.addFunction ("StopPlugin", 0, 1, [] (CallContext& context, Args& args) {
        // Used as the message when the script gives none. An argument that is no text returns
        // before stopRun is reached.
        juce::String message = "StopPlugin";
        if (! args.empty() && ! context.getText ("StopPlugin", args[0], message))
            return ScriptValue();
        context.stopRun (false, message);
        return ScriptValue();
    });
}
} // namespace standin
