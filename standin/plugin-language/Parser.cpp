/*
 * Turns a method's text into a tree of nodes by recursive descent over the token list that the
 * lexer produces. The parse functions share one position in that list and one error slot. Each
 * hands back a node it owns, or nullptr once the error is set, and callers test failed() before
 * using a result. Binding strength follows the call chain: parseExpression handles and/or, then
 * come comparison, arithmetic, unary and postfix, with parsePrimary at the bottom. Constructs that
 * could be read in more than one way are refused with a message instead of being given a
 * precedence.
 */
#include "standin/plugin-language/Parser.h"

#include "standin/plugin-language/Lexer.h"

namespace standin
{
namespace
{
// Deep enough for any real script, shallow enough for the C++ stack.
constexpr int maxDepth = 200;

// Words that cannot name a variable or parameter. The lookup is case-sensitive, so "If" is an
// ordinary name. Some entries, such as break and var, have no syntax of their own and are listed
// so that using them gives an error.
const juce::StringArray reservedWords { "if", "else", "while", "for", "each", "in", "to", "step", "switch",
                                        "case", "default", "return", "and", "or", "not", "break", "continue",
                                        "var", "function" };

// Operators within one group may be chained without brackets, and different groups may not. 0
// means that the text is no arithmetic operator, which is what ends the loop in parseArithmetic.
int operatorGroup (const juce::String& op)
{
    if (op == "+" || op == "-") return 1;
    if (op == "*" || op == "/" || op == "%") return 2;
    if (op == "&") return 3;
    return 0;
}

bool isComparison (const Token& t)
{
    // The kind is tested first because a quoted text in the script could also consist of "=" or
    // "<".
    return t.kind == Token::Kind::symbol
        && (t.text == "=" || t.text == "!=" || t.text == "<" || t.text == ">" || t.text == "<=" || t.text == ">=");
}

// Tells "not a" from "(not a)". Only the bracketed form may stand next to a comparison or
// arithmetic operator, so the callers use this to refuse the other.
bool isUnbracketedNot (const Node& n)
{
    return n.kind == Node::Kind::unary && n.text == "not" && ! n.bracketed;
}

// Depth of nested statements and expressions, undone when the parse step returns.
struct DepthGuard
{
    // Holds a reference to the parser's counter, so every way out of the guarded function, early
    // error returns included, takes the level off again.
    explicit DepthGuard (int& d) : depth (d) { ++depth; }
    ~DepthGuard() { --depth; }
    int& depth;
};
} // namespace

// On success fills in the parameters and body. On failure it sets only the error text and line,
// leaving parameters and body as they were.
void Parser::parseMethod (const juce::String& text, int firstLine, ScriptMethod& method)
{
    std::vector<Token> tokens;
    if (! Lexer::tokenize (text, firstLine, tokens, method.syntaxError, method.errorLine))
        return;

    Parser parser (std::move (tokens));
    juce::StringArray parameters;
    if (parser.parseParameters (parameters))
    {
        auto body = parser.parseBlock();
        // Semicolons after the closing brace are skipped, so "() { };" parses. Anything else left
        // before the end token is an error.
        while (! parser.failed() && parser.accept (";"))
        {
        }
        if (! parser.failed() && parser.peek().kind != Token::Kind::end)
            parser.fail ("text after the method's closing brace");
        if (! parser.failed())
        {
            method.parameters = parameters;
            method.body = std::move (body);
            return;
        }
    }
    // Reached when the parameter list, the body or the trailing check failed. The parser's error
    // slot then holds the first problem met.
    method.syntaxError = parser.error;
    method.errorLine = parser.errorLine;
}

Parser::Parser (std::vector<Token> t) : tokens (std::move (t)) {}

const Token& Parser::peek (size_t ahead) const
{
    // Looking past the end yields the last token, so callers need no bounds check. The list must
    // hold at least one token, since size() - 1 would wrap around on an empty one.
    return tokens[std::min (position + ahead, tokens.size() - 1)];
}

// Stays on the last token instead of running off the list. Loops must therefore treat the end
// token as a way out, or they would spin on it. The returned reference remains valid because the
// list does not change during parsing.
const Token& Parser::next()
{
    const auto& t = peek();
    if (position < tokens.size() - 1)
        ++position;
    return t;
}

bool Parser::accept (const char* symbol)
{
    if (! peek().is (symbol))
        return false;
    next();
    return true;
}

// Like accept, but a missing symbol is an error. `where` completes the message, as in "expected
// ')' after the condition, found 'x'".
bool Parser::expect (const char* symbol, const char* where)
{
    if (accept (symbol))
        return true;
    auto found = peek().kind == Token::Kind::end ? juce::String ("the end of the method") : "'" + peek().text + "'";
    fail (juce::String ("expected '") + symbol + "' " + where + ", found " + found);
    return false;
}

bool Parser::expectName (juce::String& name, const char* what)
{
    // Used where a variable is introduced or named. Member names after '.' do not go through here,
    // so those may be reserved words.
    if (peek().kind != Token::Kind::name || reservedWords.contains (peek().text))
    {
        fail (juce::String ("expected ") + what + ", found '" + peek().text + "'");
        return false;
    }
    name = next().text;
    return true;
}

// Keeps only the first error, since later ones are usually consequences of it. Without an explicit
// line it reports that of the current token. The message must not be empty, because failed()
// recognises an error by its text. The nullptr result lets node functions write "return fail
// (...)".
Parser::NodePtr Parser::fail (const juce::String& message, int line)
{
    if (error.isEmpty())
    {
        error = message;
        errorLine = line >= 0 ? line : peek().line;
    }
    return nullptr;
}

Parser::NodePtr Parser::make (Node::Kind kind, int line)
{
    auto n = std::make_unique<Node>();
    n->kind = kind;
    n->line = line;
    return n;
}

// Reads "(a, b)" including both brackets. "()" is accepted at once, while "(a,)" fails because a
// name must follow each comma.
bool Parser::parseParameters (juce::StringArray& parameters)
{
    if (! expect ("(", "before the parameter list"))
        return false;
    if (accept (")"))
        return true;
    for (;;)
    {
        juce::String name;
        if (! expectName (name, "a parameter name"))
            return false;
        // The comparison is case-sensitive, so "a" and "A" are two different parameters.
        if (parameters.contains (name))
        {
            fail ("the parameter " + name + " is named twice");
            return false;
        }
        parameters.add (name);
        if (accept (")"))
            return true;
        if (! expect (",", "between parameters"))
            return false;
    }
}

// Reads "{ ... }" into a block node with one child per statement; "{}" gives a block without
// children. Bodies of if, while, for and switch clauses all come through here, so their braces are
// mandatory.
Parser::NodePtr Parser::parseBlock()
{
    auto block = make (Node::Kind::block, peek().line);
    if (! expect ("{", "to open a block"))
        return nullptr;
    while (! peek().is ("}"))
    {
        // The position cannot move beyond the end token, so without this test an unclosed block
        // would not be recognised as such.
        if (peek().kind == Token::Kind::end)
            return fail ("a block is not closed with '}'");
        auto statement = parseStatement();
        if (failed())
            return nullptr;
        block->children.push_back (std::move (statement));
    }
    next();
    return block;
}

// Picks the statement form by its first word. Whatever does not start with a statement word must
// be an assignment or a call, and both begin with a postfix expression.
Parser::NodePtr Parser::parseStatement()
{
    // Statements and unary expressions count on the same depth, so a deep expression inside deeply
    // nested blocks reaches the limit sooner.
    DepthGuard guard (depth);
    if (depth > maxDepth)
        return fail ("statements nested too deeply");

    const auto& t = peek();
    if (t.is (";"))
    {
        next();
        return make (Node::Kind::empty, t.line);
    }

    if (t.kind == Token::Kind::name)
    {
        if (t.text == "if")       return parseIf();
        if (t.text == "while")    return parseWhile();
        if (t.text == "for")      return parseFor();
        if (t.text == "switch")   return parseSwitch();
        if (t.text == "return")
        {
            auto line = next().line;
            if (peek().is (";"))
                return fail ("a bare return; write return null;");
            auto statement = make (Node::Kind::returnValue, line);
            auto value = parseExpression();
            if (failed() || ! expect (";", "after the returned value"))
                return nullptr;
            statement->children.push_back (std::move (value));
            return statement;
        }
        if (t.text == "else")
            return fail ("else without if");
        if (t.text == "break" || t.text == "continue" || t.text == "var" || t.text == "function")
            return fail (t.text + " is not part of the language");
    }

    auto line = t.line;
    // The target is read with parsePostfix and not parseExpression because '=' is also the
    // equality operator: parseExpression would take "a = b" whole as a comparison. To the right of
    // the first '=' that meaning applies, so "a = b = c;" stores in a whether b equals c.
    auto target = parsePostfix();
    if (failed())
        return nullptr;

    if (accept ("="))
    {
        // Only places that can hold a value are targets. A call, a literal or Self on the left is
        // refused, reported at the line where the statement began.
        switch (target->kind)
        {
            case Node::Kind::name:
            case Node::Kind::indirectName:
            case Node::Kind::member:
            case Node::Kind::indirectMember:
            case Node::Kind::userProperty:
            case Node::Kind::subscript:
                break;
            default:
                return fail ("this cannot be assigned to", line);
        }
        auto statement = make (Node::Kind::assign, line);
        auto value = parseExpression();
        if (failed() || ! expect (";", "after the assignment"))
            return nullptr;
        statement->children.push_back (std::move (target));
        statement->children.push_back (std::move (value));
        return statement;
    }

    // With no '=' following, only a call makes sense as a statement. Forms such as "a;" or "a.b;"
    // are refused.
    if (target->kind != Node::Kind::call)
        return fail ("a statement must be an assignment or a call", line);
    if (! expect (";", "after the call"))
        return nullptr;
    auto statement = make (Node::Kind::expression, line);
    statement->children.push_back (std::move (target));
    return statement;
}

// The children are the condition, the then block and, only when written, the else block. Their
// number tells whether there is an else.
Parser::NodePtr Parser::parseIf()
{
    auto statement = make (Node::Kind::ifElse, next().line);
    if (! expect ("(", "after if"))
        return nullptr;
    auto condition = parseExpression();
    if (failed() || ! expect (")", "after the condition"))
        return nullptr;
    auto thenBlock = parseBlock();
    if (failed())
        return nullptr;
    statement->children.push_back (std::move (condition));
    statement->children.push_back (std::move (thenBlock));

    if (peek().isName ("else"))
    {
        next();
        // Tested before parseBlock so that the message shows the accepted spelling instead of
        // complaining about a missing '{'.
        if (peek().isName ("if"))
            return fail ("else if is not part of the language: write else { if (...) { ... } }");
        auto elseBlock = parseBlock();
        if (failed())
            return nullptr;
        statement->children.push_back (std::move (elseBlock));
    }
    return statement;
}

Parser::NodePtr Parser::parseWhile()
{
    auto statement = make (Node::Kind::whileLoop, next().line);
    if (! expect ("(", "after while"))
        return nullptr;
    auto condition = parseExpression();
    if (failed() || ! expect (")", "after the condition"))
        return nullptr;
    auto body = parseBlock();
    if (failed())
        return nullptr;
    statement->children.push_back (std::move (condition));
    statement->children.push_back (std::move (body));
    return statement;
}

// Reads both loop forms: "for each [type] name in collection { }" and "for name = from to limit
// [step n] { }". The header has no brackets. Its expressions end by themselves at to, step or '{',
// because none of these can continue an expression.
Parser::NodePtr Parser::parseFor()
{
    auto line = next().line;

    if (peek().isName ("each"))
    {
        next();
        auto statement = make (Node::Kind::forEach, line);
        juce::String first;
        if (! expectName (first, "a variable after for each"))
            return nullptr;
        // One name before "in" is the variable, two are a type and a variable. In "for each item
        // in list" the text is "item" and the type stays empty; in "for each Task item in list"
        // the type is "Task" and the text is "item".
        if (peek().kind == Token::Kind::name && ! peek().isName ("in"))
        {
            statement->type = first;
            if (! expectName (statement->text, "a variable after the type"))
                return nullptr;
        }
        else
            statement->text = first;

        if (! peek().isName ("in"))
            return fail ("expected in after the loop variable");
        next();
        auto collection = parseExpression();
        if (failed())
            return nullptr;
        auto body = parseBlock();
        if (failed())
            return nullptr;
        statement->children.push_back (std::move (collection));
        statement->children.push_back (std::move (body));
        return statement;
    }

    auto statement = make (Node::Kind::forTo, line);
    if (! expectName (statement->text, "a loop variable after for"))
        return nullptr;
    if (! expect ("=", "after the loop variable"))
        return nullptr;
    auto from = parseExpression();
    if (failed())
        return nullptr;
    if (! peek().isName ("to"))
        return fail ("expected to in the for loop");
    next();
    auto to = parseExpression();
    if (failed())
        return nullptr;
    NodePtr step;
    if (peek().isName ("step"))
    {
        next();
        step = parseExpression();
        if (failed())
            return nullptr;
    }
    else
        step = make (Node::Kind::empty, line);
    auto body = parseBlock();
    if (failed())
        return nullptr;
    statement->children.push_back (std::move (from));
    statement->children.push_back (std::move (to));
    statement->children.push_back (std::move (step));
    statement->children.push_back (std::move (body));
    return statement;
}

// The first child is the value switched on, followed by the clauses in source order. A case clause
// holds its value and its body, a default clause only its body. Default may appear once and must
// come last.
Parser::NodePtr Parser::parseSwitch()
{
    auto statement = make (Node::Kind::switchCase, next().line);
    if (! expect ("(", "after switch"))
        return nullptr;
    auto value = parseExpression();
    if (failed() || ! expect (")", "after the switch value") || ! expect ("{", "to open the switch"))
        return nullptr;
    statement->children.push_back (std::move (value));

    bool hasDefault = false;
    while (! accept ("}"))
    {
        auto line = peek().line;
        if (peek().isName ("case"))
        {
            if (hasDefault)
                return fail ("a case after default");
            next();
            auto clause = make (Node::Kind::caseClause, line);
            if (! expect ("(", "after case"))
                return nullptr;
            auto caseValue = parseExpression();
            if (failed())
                return nullptr;
            // A comma would be refused by the expect below as well; this check gives the clearer
            // message.
            if (peek().is (","))
                return fail ("one value per case");
            if (! expect (")", "after the case value"))
                return nullptr;
            auto body = parseBlock();
            if (failed())
                return nullptr;
            clause->children.push_back (std::move (caseValue));
            clause->children.push_back (std::move (body));
            statement->children.push_back (std::move (clause));
        }
        else if (peek().isName ("default"))
        {
            if (hasDefault)
                return fail ("a second default");
            hasDefault = true;
            next();
            auto clause = make (Node::Kind::defaultClause, line);
            auto body = parseBlock();
            if (failed())
                return nullptr;
            clause->children.push_back (std::move (body));
            statement->children.push_back (std::move (clause));
        }
        else
            return fail ("expected case, default or '}' in the switch");
    }
    return statement;
}

// Builds and/or chains from left to right: "a and b and c" becomes (a and b) and c.
Parser::NodePtr Parser::parseExpression()
{
    auto left = parseComparison();
    if (failed())
        return nullptr;

    juce::String chainOp;
    while (peek().isName ("and") || peek().isName ("or"))
    {
        auto op = peek().text;
        // "a and b or c" stops here, since the chain began with "and". "a and (b or c)" passes,
        // because the bracketed part is read by a separate call with its own chainOp.
        if (chainOp.isNotEmpty() && op != chainOp)
            return fail ("and and or mixed without brackets");
        chainOp = op;
        auto node = make (Node::Kind::logical, next().line);
        node->text = op;
        auto right = parseComparison();
        if (failed())
            return nullptr;
        node->children.push_back (std::move (left));
        node->children.push_back (std::move (right));
        left = std::move (node);
    }
    return left;
}

// Takes at most one comparison operator. Without one, the arithmetic result is passed up
// unchanged.
Parser::NodePtr Parser::parseComparison()
{
    auto left = parseArithmetic();
    if (failed())
        return nullptr;
    if (! isComparison (peek()))
        return left;

    // "not a = b" arrives as (not a) followed by '=', because not binds to its operand in
    // parseUnary. It is refused so that nobody has to know which of the two readings applies.
    if (isUnbracketedNot (*left))
        return fail ("bracket the operand of not: not (a " + peek().text + " b)");
    auto node = make (Node::Kind::binary, peek().line);
    node->text = next().text;
    auto right = parseArithmetic();
    if (failed())
        return nullptr;
    if (isComparison (peek()))
        return fail ("comparisons chained without brackets");
    node->children.push_back (std::move (left));
    node->children.push_back (std::move (right));
    return node;
}

// Reads a chain of one operator group, grouping from the left: "10 - 3 - 2" becomes (10 - 3) - 2,
// which is 5.
Parser::NodePtr Parser::parseArithmetic()
{
    auto left = parseUnary();
    if (failed())
        return nullptr;

    int group = 0;
    // The kind test keeps a quoted "+" from being taken for an operator.
    while (peek().kind == Token::Kind::symbol && operatorGroup (peek().text) != 0)
    {
        auto op = peek().text;
        auto opGroup = operatorGroup (op);
        // A non-zero group means that left was built by this loop, so left->text is the previous
        // operator. "a + b * c" fails with group 1 against 2; "a + (b * c)" has only one operator
        // at this level.
        if (group != 0 && opGroup != group)
            return fail ("the operators " + left->text + " and " + op + " mixed without brackets");
        group = opGroup;
        if (isUnbracketedNot (*left))
            return fail ("bracket the operand of not: not (a " + op + " b)");

        auto node = make (Node::Kind::binary, next().line);
        node->text = op;
        auto right = parseUnary();
        if (failed())
            return nullptr;
        if (isUnbracketedNot (*right))
            return fail ("bracket not inside arithmetic: (not x)");
        node->children.push_back (std::move (left));
        node->children.push_back (std::move (right));
        left = std::move (node);
    }
    return left;
}

// Prefix operators apply to the nearest operand only: "-a * b" is (-a) * b, while "-a.b" negates
// a.b because postfix parts are read first. Brackets, subscripts and arguments lead back here, so
// this guard limits their nesting too.
Parser::NodePtr Parser::parseUnary()
{
    DepthGuard guard (depth);
    if (depth > maxDepth)
        return fail ("an expression nested too deeply");

    if (peek().is ("-") || peek().isName ("not"))
    {
        const auto& t = next();
        auto node = make (Node::Kind::unary, t.line);
        node->text = t.text;
        auto operand = parseUnary();
        if (failed())
            return nullptr;
        // A minus before a plain number is folded into the literal: "-3" is one literal, and "-
        // -3" folds twice back to 3. "-(3)" keeps its unary node because the operand is bracketed.
        if (node->text == "-" && operand->kind == Node::Kind::literal && operand->value.isNumber() && ! operand->bracketed)
        {
            operand->value = operand->value.isInteger() ? ScriptValue::integer (-operand->value.getInteger())
                                                        : ScriptValue::real (-operand->value.getReal());
            return operand;
        }
        node->children.push_back (std::move (operand));
        return node;
    }
    return parsePostfix();
}

// Wraps the primary in one node per suffix, the part read so far becoming the first child.
// "a.b(1)[2]" ends as a subscript whose first child is the call, whose first child is the member b
// of a.
Parser::NodePtr Parser::parsePostfix()
{
    auto node = parsePrimary();
    if (failed())
        return nullptr;

    for (;;)
    {
        auto line = peek().line;
        if (accept ("."))
        {
            NodePtr member;
            if (accept ("@"))
            {
                member = make (Node::Kind::indirectMember, line);
                if (! expectName (member->text, "a variable after .@"))
                    return nullptr;
            }
            else if (peek().isName ("_property") && peek (1).is (":"))
            {
                next();
                next();
                member = make (Node::Kind::userProperty, line);
                if (peek().kind != Token::Kind::name)
                    return fail ("expected a name after _property:");
                member->text = next().text;
            }
            else
            {
                member = make (Node::Kind::member, line);
                // Tests only the token kind, so words that are reserved elsewhere are allowed as
                // member names.
                if (peek().kind != Token::Kind::name)
                    return fail ("expected a name after '.'");
                member->text = next().text;
            }
            member->children.push_back (std::move (node));
            node = std::move (member);
        }
        else if (peek().is ("["))
        {
            // Only directly adjacent subscripts are refused. "(a[i])[j]" has the bracketed flag
            // set and "a[i].b[j]" has a member in between, so both pass.
            if (node->kind == Node::Kind::subscript && ! node->bracketed)
                return fail ("chained subscripts a[i][j] are not accepted by the host: assign a[i] to a variable first");
            next();
            auto sub = make (Node::Kind::subscript, line);
            auto index = parseExpression();
            if (failed() || ! expect ("]", "after the subscript"))
                return nullptr;
            sub->children.push_back (std::move (node));
            sub->children.push_back (std::move (index));
            node = std::move (sub);
        }
        else if (peek().is ("("))
        {
            // A call must follow a name or member, direct or through '@'. The result of a call, a
            // subscript or anything in brackets cannot be called, so "f(1)(2)" and "(f)(1)" are
            // refused.
            switch (node->kind)
            {
                case Node::Kind::name:
                case Node::Kind::indirectName:
                case Node::Kind::member:
                case Node::Kind::indirectMember:
                    if (! node->bracketed)
                        break;
                    [[fallthrough]];
                default:
                    return fail ("only a function or a method can be called");
            }
            next();
            auto call = make (Node::Kind::call, line);
            // The callee is the first child and the arguments follow in order, so "f()" gives a
            // call with one child.
            call->children.push_back (std::move (node));
            if (! accept (")"))
            {
                for (;;)
                {
                    auto argument = parseExpression();
                    if (failed())
                        return nullptr;
                    call->children.push_back (std::move (argument));
                    if (accept (")"))
                        break;
                    if (! expect (",", "between arguments"))
                        return nullptr;
                }
            }
            node = std::move (call);
        }
        else
            return node;
    }
}

// Reads one operand: a literal, a name, Self, '@' with a variable, or a bracketed expression. It
// consumes nothing when the token cannot start an operand, so the error points at that token.
Parser::NodePtr Parser::parsePrimary()
{
    const auto& t = peek();
    switch (t.kind)
    {
        case Token::Kind::number:
        {
            auto node = make (Node::Kind::literal, t.line);
            node->value = next().number;
            return node;
        }
        case Token::Kind::text:
        {
            auto node = make (Node::Kind::literal, t.line);
            node->value = ScriptValue::text (next().text);
            return node;
        }
        case Token::Kind::name:
        {
            auto word = t.text;
            auto line = t.line;
            if (word == "null" || word == "True" || word == "true" || word == "False" || word == "false")
            {
                next();
                auto node = make (Node::Kind::literal, line);
                // For null the literal keeps the value its node was created with.
                if (word != "null")
                    node->value = ScriptValue::boolean (word == "True" || word == "true");
                return node;
            }
            if (word == "Self" || word == "self")
            {
                next();
                return make (Node::Kind::self, line);
            }
            if (reservedWords.contains (word))
                return fail ("unexpected " + word);
            next();
            auto node = make (Node::Kind::name, line);
            node->text = word;
            return node;
        }
        case Token::Kind::symbol:
        {
            auto line = t.line;
            if (accept ("@"))
            {
                auto node = make (Node::Kind::indirectName, line);
                if (! expectName (node->text, "a variable after @"))
                    return nullptr;
                return node;
            }
            if (accept ("("))
            {
                auto inner = parseExpression();
                if (failed() || ! expect (")", "to close the bracket"))
                    return nullptr;
                // Brackets add no node of their own and leave only this flag. The checks on not,
                // folding, subscripts and calls depend on it, so it must be set before the node is
                // returned.
                inner->bracketed = true;
                return inner;
            }
            return fail ("unexpected '" + t.text + "'");
        }
        case Token::Kind::end:
            return fail ("the method ends inside an expression");
    }
    return fail ("unexpected token");
}
} // namespace standin
