/*
 * Holds the rules by which script values are converted, compared, calculated and joined.
 * Everything rests on two conversions: toInteger, compare and arithmetic go through toNumber, join
 * goes through toText, and equals picks one of them by its left operand. Operations that can fail
 * return false and leave the reason in error, so their result counts only after true. No state is
 * kept between calls.
 */
#include "standin/plugin-language/Operators.h"

#include "standin/plugin-language/ScriptObject.h"
#include "standin/plugin-language/TreeNode.h"

#include <cmath>

namespace standin
{
namespace
{
bool fitsInteger (std::int64_t v)
{
    return v >= Operators::minInteger && v <= Operators::maxInteger;
}

bool isTreeNode (const ScriptValue& v)
{
    return v.isObject() && dynamic_cast<TreeNode*> (v.getObject().get()) != nullptr;
}

const char* treeNodeAdvice = "an element of a text array must be turned into text with & '' first";
} // namespace

juce::String Operators::formatNumber (const ScriptValue& number)
{
    if (number.isInteger() || number.isBoolean())
        return juce::String (number.isInteger() ? number.getInteger() : (std::int64_t) number.getBoolean());

    auto v = number.getReal();
    // Rounding to four decimals comes before the choice of a form, so 1.23456 is written 1.2346
    // and 2.00001 is written 2. A tiny negative number rounds to minus zero, which the next test
    // writes as 0 without a sign.
    auto rounded = std::round (v * 10000.0) / 10000.0;
    if (rounded == 0.0)
        return "0";
    // The size limit keeps the cast within the 64-bit range, as converting a larger double would
    // be undefined.
    if (rounded == std::floor (rounded) && std::abs (rounded) < 1.0e15)
        return juce::String ((std::int64_t) rounded);

    auto text = juce::String (rounded, 4);
    // Turns 1.5000 into 1.5. The decimal point stops the loop, so zeros in front of it survive;
    // for a huge whole number only the point is then left to remove.
    while (text.endsWithChar ('0'))
        text = text.dropLastCharacters (1);
    if (text.endsWithChar ('.'))
        text = text.dropLastCharacters (1);
    return text;
}

// Accepts an optional minus, digits and at most one dot, with at least one digit somewhere: -5, 5.
// and .5 pass, while a lone minus, +5, 1e3 and text with spaces do not.
bool Operators::isPlainNumberText (const juce::String& text)
{
    auto p = text.getCharPointer();
    if (*p == '-')
        ++p;
    int digits = 0;
    while (juce::CharacterFunctions::isDigit (*p))
    {
        ++p;
        ++digits;
    }
    if (*p == '.')
    {
        ++p;
        while (juce::CharacterFunctions::isDigit (*p))
        {
            ++p;
            ++digits;
        }
    }
    return digits > 0 && p.isEmpty();
}

bool Operators::toNumber (const ScriptValue& value, ScriptValue& result, juce::String& error)
{
    switch (value.getKind())
    {
        case ScriptValue::Kind::integer:
        case ScriptValue::Kind::real:
            result = value;
            return true;
        case ScriptValue::Kind::boolean:
            result = ScriptValue::integer (value.getBoolean() ? 1 : 0);
            return true;
        case ScriptValue::Kind::null:
            result = ScriptValue::integer (0);
            return true;
        case ScriptValue::Kind::text:
        {
            const auto& t = value.getText();
            if (t.isEmpty())
            {
                result = ScriptValue::integer (0);
                return true;
            }
            // The JUCE conversions below read a leading number and ignore what follows, so without
            // this test 12abc would count as 12.
            if (! isPlainNumberText (t))
            {
                error = "the text '" + t + "' is not a number";
                return false;
            }
            // The dot alone decides the kind, and the kind decides the arithmetic: '7' / 2 is a
            // whole-number division and gives 3, while '7.0' / 2 gives 3.5.
            if (t.containsChar ('.'))
            {
                result = ScriptValue::real (t.getDoubleValue());
                return true;
            }
            // Sign and leading zeros are not counted, so '-0000000000012' has two digits and
            // passes. The length test keeps very long texts away from the 64-bit conversion, and
            // ten digits such as 9999999999 are then caught by the range test.
            auto digits = t.trimCharactersAtStart ("-").trimCharactersAtStart ("0");
            if (digits.length() > 10 || ! fitsInteger (t.getLargeIntValue()))
            {
                error = "the text '" + t + "' is too large for a whole number";
                return false;
            }
            result = ScriptValue::integer (t.getLargeIntValue());
            return true;
        }
        case ScriptValue::Kind::object:
            error = isTreeNode (value) ? juce::String (treeNodeAdvice)
                                       : "a " + value.getObject()->getTypeName() + " object is not a number";
            return false;
    }
    return false;
}

bool Operators::toText (const ScriptValue& value, juce::String& result, juce::String& error, bool allowTreeNode)
{
    switch (value.getKind())
    {
        case ScriptValue::Kind::text:
            result = value.getText();
            return true;
        case ScriptValue::Kind::integer:
        case ScriptValue::Kind::real:
            result = formatNumber (value);
            return true;
        case ScriptValue::Kind::null:
            result = {};
            return true;
        case ScriptValue::Kind::boolean:
            error = "a truth value has no portable text form; write 'true' or 'false' yourself";
            return false;
        case ScriptValue::Kind::object:
            if (auto* node = dynamic_cast<TreeNode*> (value.getObject().get()))
            {
                // join sets allowTreeNode, which is why & '' turns an element into its text as the
                // advice says.
                if (allowTreeNode)
                {
                    result = node->getData();
                    return true;
                }
                error = treeNodeAdvice;
                return false;
            }
            error = "a " + value.getObject()->getTypeName() + " object is not a text";
            return false;
    }
    return false;
}

bool Operators::toInteger (const ScriptValue& value, std::int64_t& result, juce::String& error)
{
    ScriptValue n;
    if (! toNumber (value, n, error))
        return false;
    if (n.isInteger())
    {
        result = n.getInteger();
        return true;
    }
    auto r = n.getReal();
    // The range is tested on the double because casting one that does not fit is undefined. 3.0
    // passes and becomes 3; 3.5 is refused, and so is NaN, which never equals itself.
    if (r != std::floor (r) || r < (double) minInteger || r > (double) maxInteger)
    {
        error = "the number " + formatNumber (n) + " is not a whole number";
        return false;
    }
    result = (std::int64_t) r;
    return true;
}

bool Operators::isTrue (const ScriptValue& value, bool& result, juce::String& error)
{
    // Null is false and any object is true. Text is refused whatever it contains, even '0' or the
    // empty text, and is not converted.
    switch (value.getKind())
    {
        case ScriptValue::Kind::integer:
        case ScriptValue::Kind::boolean: result = value.getInteger() != 0; return true;
        case ScriptValue::Kind::real:    result = value.getReal() != 0.0; return true;
        case ScriptValue::Kind::null:    result = false; return true;
        case ScriptValue::Kind::object:  result = true; return true;
        case ScriptValue::Kind::text:
            error = "the text '" + value.getText() + "' used as a condition (assign True or False first)";
            return false;
    }
    return false;
}

bool Operators::equals (const ScriptValue& a, const ScriptValue& b, bool& result, juce::String& error)
{
    // Must come before the object test, which would compare a text array element by identity and
    // quietly give false against any text.
    if (isTreeNode (a) || isTreeNode (b))
    {
        error = treeNodeAdvice;
        return false;
    }

    if (a.isObject() || b.isObject())
    {
        // Two objects are equal only if they are the same instance; an object never equals a null,
        // number or text.
        result = a.isObject() && b.isObject() && a.getObject() == b.getObject();
        return true;
    }

    if (a.isNull())
    {
        // Objects are ruled out above, so getNumber is reached only for a number or truth value.
        // Null therefore equals null, the empty text and zero.
        result = b.isNull() || (b.isText() && b.getText().isEmpty()) || (! b.isText() && b.getNumber() == 0.0);
        return true;
    }

    if (a.isText())
    {
        // Text on the left: the right side as text; a number never equals the empty text.
        if (b.isBoolean())
        {
            error = "a text compared with a truth value";
            return false;
        }
        // The left operand sets the rule, so swapping sides can change the answer: '5.0' = 5
        // compares '5.0' with '5' and is false, while 5 = '5.0' compares two numbers and is true.
        juce::String right;
        if (! toText (b, right, error))
            return false;
        result = a.getText() == right;
        return true;
    }

    // A number or truth value on the left: the right side as a number.
    if (b.isText() && ! b.getText().isEmpty() && ! isPlainNumberText (b.getText()))
    {
        // Text that is no number is merely unequal, not an error. The empty text goes on and
        // counts as 0, so 0 = '' is true although '' = 0 is false.
        result = false;
        return true;
    }
    ScriptValue right;
    // Can still fail for text made of digits that is too large for a whole number.
    if (! toNumber (b, right, error))
        return false;
    result = a.getNumber() == right.getNumber();
    return true;
}

bool Operators::compare (const juce::String& op, const ScriptValue& a, const ScriptValue& b,
                         bool& result, juce::String& error)
{
    // Both sides are ordered as numbers even when both are texts, so '10' > '9' is true, and null
    // or the empty text counts as 0.
    ScriptValue x, y;
    if (! toNumber (a, x, error) || ! toNumber (b, y, error))
    {
        error = "cannot order with " + op + ": " + error;
        return false;
    }
    auto l = x.getNumber();
    auto r = y.getNumber();
    // Any operator other than the first three is treated as >=, so callers must pass one of the
    // four.
    if (op == "<")       result = l < r;
    else if (op == ">")  result = l > r;
    else if (op == "<=") result = l <= r;
    else                 result = l >= r;
    return true;
}

bool Operators::arithmetic (juce::juce_wchar op, const ScriptValue& a, const ScriptValue& b,
                            ScriptValue& result, juce::String& error)
{
    ScriptValue x, y;
    if (! toNumber (a, x, error) || ! toNumber (b, y, error))
        return false;

    // Whole-number rules apply only when both sides are integers; a single real operand moves the
    // calculation to doubles. With operands inside the 32-bit range the 64-bit v cannot overflow,
    // so its range can be tested afterwards.
    if (x.isInteger() && y.isInteger())
    {
        auto l = x.getInteger();
        auto r = y.getInteger();
        std::int64_t v = 0;
        switch (op)
        {
            case '+': v = l + r; break;
            case '-': v = l - r; break;
            case '*': v = l * r; break;
            case '/':
            case '%':
                if (r == 0)
                {
                    error = "division by zero";
                    return false;
                }
                // Division drops the fraction towards zero and the remainder takes the sign of the
                // left side: -7 / 2 is -3 and -7 % 2 is -1.
                v = op == '/' ? l / r : l % r;
                break;
            default: break;
        }
        if (! fitsInteger (v))
        {
            error = "the whole number " + juce::String (v) + " is beyond the 32-bit range";
            return false;
        }
        result = ScriptValue::integer (v);
        return true;
    }

    auto l = x.getNumber();
    auto r = y.getNumber();
    double v = 0.0;
    switch (op)
    {
        case '+': v = l + r; break;
        case '-': v = l - r; break;
        case '*': v = l * r; break;
        case '/':
        case '%':
            if (r == 0.0)
            {
                error = "division by zero";
                return false;
            }
            // fmod also keeps the sign of the left side, so -7.5 % 2 is -1.5.
            v = op == '/' ? l / r : std::fmod (l, r);
            break;
        default: break;
    }
    // Doubles overflow to infinity without any signal, so this is where such a result becomes an
    // error.
    if (! std::isfinite (v))
    {
        error = "the result is not a finite number";
        return false;
    }
    // The result stays real even when it is whole: 1.5 + 1.5 is a real 3, though formatNumber
    // writes it as 3.
    result = ScriptValue::real (v);
    return true;
}

bool Operators::join (const ScriptValue& a, const ScriptValue& b, ScriptValue& result, juce::String& error)
{
    juce::String l, r;
    // Numbers are joined in their written form, so 3 & 4 gives the text 34, and null adds nothing.
    // If both sides are unsuitable, the error names the left one, as the right is then not
    // converted.
    if (! toText (a, l, error, true) || ! toText (b, r, error, true))
    {
        error = "cannot join with &: " + error;
        return false;
    }
    result = ScriptValue::text (l + r);
    return true;
}
} // namespace standin
