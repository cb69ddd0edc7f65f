/*
 * Runs a parsed method by walking its tree of nodes: executeBlock and execute handle statements,
 * evaluate and its helpers handle expressions, and both reach other plug-in methods through
 * callPluginMethod. Each method call has its own Frame with locals, current line and return value.
 * Control leaves nested statements as a Flow value, while errors and requests to end the run are
 * kept in stopKind. Code that has just evaluated something therefore checks isStopped before
 * acting on the value, because a null value alone does not mean failure.
 */
#include "standin/plugin-language/Evaluator.h"

#include "standin/plugin-language/Operators.h"
#include "standin/plugin-language/PluginObject.h"
#include "standin/plugin-language/ScriptHost.h"

namespace standin
{
Evaluator::Evaluator (ScriptHost& h) : host (h) {}

// Nothing here resets stopKind, steps or error, so a second run on the same object would inherit
// the end of the first. Use a new Evaluator for each run.
CallOutcome Evaluator::run (PluginObject& plugin, const juce::String& method, std::vector<ScriptValue> args)
{
    // Filled in before the call because a failure can come before there is a frame, for example
    // when the method does not exist. fail then leaves these two names as they are.
    error.plugin = plugin.getName();
    error.method = method;

    auto value = callPluginMethod (plugin, method, std::move (args));

    CallOutcome outcome;
    switch (stopKind)
    {
        case StopKind::none:
            outcome.status = CallOutcome::Status::returned;
            outcome.value = value;
            outcome.result = ScriptHost::toVar (value);
            break;
        case StopKind::exited:  outcome.status = CallOutcome::Status::exited; break;
        case StopKind::stopped: outcome.status = CallOutcome::Status::stopped; break;
        case StopKind::failed:  outcome.status = CallOutcome::Status::failed; break;
    }
    // error holds the plug-in and method names even after a normal run, so it is handed out only
    // when there is a message to go with them.
    if (stopKind == StopKind::stopped || stopKind == StopKind::failed)
        outcome.error = error;
    outcome.steps = steps;
    return outcome;
}

// The first reason to stop wins. Later calls do nothing, so code that is unwinding can report a
// follow-up problem without hiding the real one, and an error after ExitPlugin does not turn a
// quiet end into a failure.
void Evaluator::fail (const juce::String& message)
{
    if (isStopped())
        return;
    stopKind = StopKind::failed;
    if (! frames.empty())
    {
        error.plugin = frame().plugin->getName();
        error.method = frame().method->name;
        error.line = frame().line;
    }
    error.message = message;
}

void Evaluator::stopRun (bool quietly, const juce::String& message)
{
    if (isStopped())
        return;
    if (quietly)
    {
        stopKind = StopKind::exited;
        return;
    }
    // fail records the position and the message but marks the run as failed, so the kind is
    // corrected afterwards. Setting it first would make fail return at once and lose the message.
    fail (message);
    stopKind = StopKind::stopped;
}

PluginObject& Evaluator::getCurrentPlugin()
{
    return *frame().plugin;
}

// Serves the first method of a run as well as nested calls. The checks come before the new frame
// is pushed, so the errors they report through fail point to the caller's line.
ScriptValue Evaluator::callPluginMethod (PluginObject& plugin, const juce::String& name, std::vector<ScriptValue> args)
{
    if (isStopped())
        return {};

    auto* method = plugin.findMethod (name);
    if (method == nullptr)
    {
        fail ("the plug-in " + plugin.getName() + " has no method " + name);
        return {};
    }
    if (method->syntaxError.isNotEmpty())
    {
        // Written directly, not through fail, since fail would replace the position with the
        // caller's. The error has to name the method that could not be parsed and the line inside
        // it.
        stopKind = StopKind::failed;
        error = ScriptError { plugin.getName(), name, method->errorLine, "syntax error: " + method->syntaxError };
        return {};
    }
    // Only too many arguments are an error; missing ones are filled with null below.
    if (args.size() > (size_t) method->parameters.size())
    {
        fail ("wrong number of arguments for " + plugin.getName() + "." + name + ": it takes "
              + juce::String (method->parameters.size()) + ", got " + juce::String ((int) args.size()));
        return {};
    }
    // Counts the frames already active: with a limit of 3, the third nested method still runs,
    // with two frames below it, and the fourth fails. This keeps endless script recursion from
    // using up the native stack, as each script call also nests C++ calls.
    if ((int) frames.size() >= host.getSettings().maxCallDepth)
    {
        fail ("method calls nested deeper than " + juce::String (host.getSettings().maxCallDepth));
        return {};
    }

    // Keep the plug-in alive while its method runs.
    auto keepAlive = plugin.shared_from_this();

    // The frame lives on the C++ stack and frames holds only its address. The push and pop below
    // must therefore stay paired, with no return between them.
    Frame callee;
    callee.plugin = &plugin;
    callee.method = method;
    callee.line = method->line;
    // A method with two parameters called with just 7 gets 7 and null. Both become locals, so
    // reading the second one is not an unknown variable.
    for (int i = 0; i < method->parameters.size(); ++i)
        callee.locals[method->parameters[i]] = (size_t) i < args.size() ? args[(size_t) i] : ScriptValue();

    frames.push_back (&callee);
    executeBlock (*method->body);
    frames.pop_back();

    // A method that ends without a return statement gives the frame's initial returnValue. After a
    // stop, a value that was already set is dropped.
    return isStopped() ? ScriptValue() : callee.returnValue;
}

// The step is counted before the test, so with a limit of 1000 the 1000th step still runs and the
// next one ends the run. Loops call this once per round too, which lets even a loop with an empty
// body reach the limit.
bool Evaluator::countStep()
{
    if (++steps <= host.getSettings().maxStepsPerRun)
        return true;
    fail ("the run took more than " + juce::String (host.getSettings().maxStepsPerRun) + " steps (an endless loop?)");
    return false;
}

//==============================================================================
Evaluator::Flow Evaluator::executeBlock (const Node& block)
{
    // Any flow other than next skips the remaining statements and goes up unchanged, which is how
    // a return inside nested loops and ifs leaves the whole method.
    for (auto& statement : block.children)
    {
        auto flow = execute (*statement);
        if (flow != Flow::next)
            return flow;
    }
    return Flow::next;
}

Evaluator::Flow Evaluator::execute (const Node& node)
{
    if (isStopped())
        return Flow::stop;
    // Set before counting, so that a run over its step limit is reported at the statement it was
    // about to start.
    frame().line = node.line;
    if (! countStep())
        return Flow::stop;

    switch (node.kind)
    {
        case Node::Kind::empty:
            break;

        case Node::Kind::expression:
            evaluate (*node.children[0]);
            break;

        case Node::Kind::assign:
        {
            // The right side is evaluated before any part of the target, so in a subscript
            // assignment the value comes first, then the object, then the index.
            auto value = evaluate (*node.children[1]);
            if (! isStopped())
                assign (*node.children[0], value);
            break;
        }

        case Node::Kind::returnValue:
        {
            auto value = evaluate (*node.children[0]);
            if (isStopped())
                return Flow::stop;
            frame().returnValue = value;
            return Flow::returned;
        }

        case Node::Kind::ifElse:
        {
            bool condition = false;
            if (! evaluateCondition (*node.children[0], condition))
                return Flow::stop;
            if (condition)
                return executeBlock (*node.children[1]);
            if (node.children.size() > 2)
                return executeBlock (*node.children[2]);
            break;
        }

        // The statement costs one step and each finished round one more, besides those of the
        // body. Three rounds over a body of two simple statements take 1 + 3 * (2 + 1) = 10 steps.
        case Node::Kind::whileLoop:
            for (;;)
            {
                bool condition = false;
                if (! evaluateCondition (*node.children[0], condition))
                    return Flow::stop;
                if (! condition)
                    break;
                auto flow = executeBlock (*node.children[1]);
                if (flow != Flow::next)
                    return flow;
                // The body has moved the line on; an error in the step count or the next condition
                // belongs to the loop's own line.
                frame().line = node.line;
                if (! countStep())
                    return Flow::stop;
            }
            break;

        case Node::Kind::forTo:      return executeForTo (node);
        case Node::Kind::forEach:    return executeForEach (node);
        case Node::Kind::switchCase: return executeSwitch (node);
        case Node::Kind::block:      return executeBlock (node);

        default:
            fail ("internal: not a statement");
            break;
    }
    return isStopped() ? Flow::stop : Flow::next;
}

// Bounds and step are evaluated once, before the first round, so changing a variable used in them
// does not alter a running loop. From 0 to 3 the body sees 0, 1, 2; from 5 to 2 with step -1 it
// sees 5, 4, 3.
Evaluator::Flow Evaluator::executeForTo (const Node& node)
{
    const auto& variable = node.text;
    ScriptValue from, to, step = ScriptValue::integer (1);
    if (! getNumber ("for", evaluate (*node.children[0]), from) || ! getNumber ("for", evaluate (*node.children[1]), to))
        return Flow::stop;
    // An omitted step is an empty node, and the default of 1 stays.
    if (node.children[2]->kind != Node::Kind::empty && ! getNumber ("for ... step", evaluate (*node.children[2]), step))
        return Flow::stop;
    if (step.getNumber() == 0.0)
    {
        fail ("a for loop with step 0 never ends");
        return Flow::stop;
    }

    // The loop counts in current and copies it to the script variable at the start of each round.
    // After 0 to 3 the variable is left at 2, since the 3 that ends the loop is not assigned. A
    // loop with no rounds does not touch it.
    auto current = from;
    bool upward = step.getNumber() > 0.0;
    for (;;)
    {
        // The bound is exclusive: upward while below it, downward while above it.
        if (upward ? ! (current.getNumber() < to.getNumber()) : ! (current.getNumber() > to.getNumber()))
            break;

        assignName (variable, current);
        if (isStopped())
            return Flow::stop;
        auto flow = executeBlock (*node.children[3]);
        if (flow != Flow::next)
            return flow;

        // The variable is read back by name and compared with the loop's own counter. If the body
        // sets it to 5 while current is 0, the run fails; writing the same number again is
        // accepted.
        ScriptValue after;
        if (! lookupName (variable, after) || ! after.isNumber() || after.getNumber() != current.getNumber())
        {
            fail ("the loop variable " + variable + " was changed inside its for loop");
            return Flow::stop;
        }

        juce::String problem;
        // Uses the same addition as the script's + operator, so its error ends the loop too.
        if (! Operators::arithmetic ('+', current, step, current, problem))
        {
            fail (problem);
            return Flow::stop;
        }
        frame().line = node.line;
        if (! countStep())
            return Flow::stop;
    }
    return Flow::next;
}

Evaluator::Flow Evaluator::executeForEach (const Node& node)
{
    auto collection = evaluate (*node.children[0]);
    if (isStopped())
        return Flow::stop;
    if (! collection.isObject() || ! collection.getObject()->supportsIteration())
    {
        fail ("for each cannot walk " + collection.describe());
        return Flow::stop;
    }

    // Holds the object for the whole loop, even if the body drops the script's last reference to
    // it. It must be declared before iterationEnd, so that it is released only after endIteration
    // has been called.
    auto keep = collection.getObject();
    // The values are collected before the first round, and the loop walks this list. An element
    // added to the collection by the body is therefore not visited.
    auto values = keep->getIterationValues (*this, node.type);
    if (isStopped())
        return Flow::stop;

    // The walked object learns when the loop is over, however it ends.
    struct IterationEnd
    {
        ScriptObject& object;
        ~IterationEnd() { object.endIteration(); }
    } iterationEnd { *keep };

    for (auto& value : values)
    {
        // Unlike the counting loop, the body may change this variable, because the next value
        // comes from the list.
        assignName (node.text, value);
        if (isStopped())
            return Flow::stop;
        auto flow = executeBlock (*node.children[1]);
        if (flow != Flow::next)
            return flow;
        frame().line = node.line;
        if (! countStep())
            return Flow::stop;
    }
    return Flow::next;
}

Evaluator::Flow Evaluator::executeSwitch (const Node& node)
{
    auto value = evaluate (*node.children[0]);
    if (isStopped())
        return Flow::stop;

    // Clauses are tried in order and at most one runs, with no fall-through. Case values are
    // evaluated only until one matches, so a call in a later case is not made.
    for (size_t i = 1; i < node.children.size(); ++i)
    {
        const auto& clause = *node.children[i];
        // A default clause ends the search where it stands; cases after it are not tried.
        if (clause.kind == Node::Kind::defaultClause)
            return executeBlock (*clause.children[0]);

        auto caseValue = evaluate (*clause.children[0]);
        if (isStopped())
            return Flow::stop;
        bool equal = false;
        juce::String problem;
        if (! Operators::equals (value, caseValue, equal, problem))
        {
            fail ("switch: " + problem);
            return Flow::stop;
        }
        if (equal)
            return executeBlock (*clause.children[1]);
    }
    return Flow::next;
}

// Stores a value that is already evaluated. It returns nothing, so callers find a failure through
// isStopped.
void Evaluator::assign (const Node& target, const ScriptValue& value)
{
    switch (target.kind)
    {
        case Node::Kind::name:
            assignName (target.text, value);
            return;

        case Node::Kind::indirectName:
        {
            juce::String name;
            if (indirectName (target, name))
                assignName (name, value);
            return;
        }

        case Node::Kind::member:
        case Node::Kind::indirectMember:
        {
            auto name = target.text;
            if (target.kind == Node::Kind::indirectMember && ! indirectName (target, name))
                return;
            auto holder = evaluate (*target.children[0]);
            ScriptObject* object = nullptr;
            if (! objectFor (target, holder, "set " + name + " of", object))
                return;
            // The object's own properties come first, then a user property that already exists.
            // Plain member syntax does not create a user property, so a mistyped name is an error.
            if (object->setProperty (*this, name, value))
                return;
            if (object->hasUserProperty (name))
                object->setUserProperty (name, value);
            else
                fail ("a " + object->getTypeName() + " object has no property " + name + " to set");
            return;
        }

        case Node::Kind::userProperty:
        {
            // This form may create the property, provided the object accepts user properties.
            auto holder = evaluate (*target.children[0]);
            ScriptObject* object = nullptr;
            if (! objectFor (target, holder, "add the property " + target.text + " to", object))
                return;
            if (! object->acceptsUserProperties())
                fail ("a " + object->getTypeName() + " object takes no user properties");
            else
                object->setUserProperty (target.text, value);
            return;
        }

        case Node::Kind::subscript:
        {
            auto holder = evaluate (*target.children[0]);
            auto index = evaluate (*target.children[1]);
            if (isStopped())
                return;
            ScriptObject* object = nullptr;
            if (! objectFor (target, holder, "set an element of", object))
                return;
            if (! object->supportsSubscript())
                fail ("a " + object->getTypeName() + " object cannot be subscripted");
            else
                object->setElement (*this, index, value);
            return;
        }

        default:
            fail ("internal: not assignable");
            return;
    }
}

//==============================================================================
bool Evaluator::lookupName (const juce::String& name, ScriptValue& result)
{
    // The order decides which name hides which: locals, the plug-in's globals, its user
    // properties, other plug-ins, and last the host's globals. A parameter with the name of a
    // global therefore hides it for the length of the call.
    auto& f = frame();
    auto local = f.locals.find (name);
    if (local != f.locals.end())
    {
        result = local->second;
        return true;
    }
    if (f.plugin->isGlobal (name))
    {
        result = f.plugin->getGlobal (name);
        return true;
    }
    if (f.plugin->getUserProperty (name, result))
        return true;
    if (auto plugin = host.findPlugin (name))
    {
        result = ScriptValue::object (plugin);
        return true;
    }
    return host.getGlobal (name, result);
}

void Evaluator::assignName (const juce::String& name, const ScriptValue& value)
{
    // Follows the first three places of lookupName, so a name that can be read there is changed
    // where it was found.
    auto& f = frame();
    if (f.locals.count (name) != 0)
    {
        f.locals[name] = value;
        return;
    }
    if (f.plugin->isGlobal (name))
    {
        juce::String problem;
        if (! f.plugin->assignGlobal (name, value, problem))
            fail (problem);
        return;
    }
    if (f.plugin->hasUserProperty (name))
    {
        f.plugin->setUserProperty (name, value);
        return;
    }
    // The first assignment creates a local. This also happens when the name belongs to another
    // plug-in or a host global: those are not changed, but the local hides them for the rest of
    // this call.
    f.locals[name] = value;
}

bool Evaluator::indirectName (const Node& node, juce::String& name)
{
    // Resolves one level: if x holds the text Total, @x gives the name Total. What that name
    // refers to is left to the caller, which may use it as a variable, member or method.
    ScriptValue holder;
    if (! lookupName (node.text, holder))
    {
        fail ("unknown variable " + node.text + " after @");
        return false;
    }
    if (! getText ("@" + node.text, holder, name))
        return false;
    if (name.isEmpty())
    {
        fail ("the variable " + node.text + " after @ holds no name");
        return false;
    }
    return true;
}

// Checks for a stop first, so callers can pass on a value they have just evaluated without testing
// it. The pointer handed back is borrowed: the caller has to keep value, or another reference to
// the object, while using it.
bool Evaluator::objectFor (const Node&, const ScriptValue& value, const juce::String& action, ScriptObject*& object)
{
    if (isStopped())
        return false;
    if (! value.isObject())
    {
        fail ("cannot " + action + " " + value.describe());
        return false;
    }
    object = value.getObject().get();
    return true;
}

bool Evaluator::evaluateCondition (const Node& node, bool& result)
{
    auto value = evaluate (node);
    if (isStopped())
        return false;
    return getCondition ("condition", value, result);
}

// After a failure the result is a null or otherwise meaningless value, and the reason is in error.
ScriptValue Evaluator::evaluate (const Node& node)
{
    if (isStopped())
        return {};
    frame().line = node.line;

    switch (node.kind)
    {
        case Node::Kind::literal:
            return node.value;

        case Node::Kind::self:
            return ScriptValue::object (frame().plugin->shared_from_this());

        case Node::Kind::name:
        {
            ScriptValue result;
            if (! lookupName (node.text, result))
                fail ("unknown variable " + node.text + " (read before it was assigned)");
            return result;
        }

        case Node::Kind::indirectName:
        {
            juce::String name;
            ScriptValue result;
            // A failed indirectName has already reported its reason; the lookup is skipped and
            // null returned.
            if (indirectName (node, name) && ! lookupName (name, result))
                fail ("unknown variable " + name + " (named by @" + node.text + ")");
            return result;
        }

        case Node::Kind::member:
        case Node::Kind::indirectMember:
        case Node::Kind::userProperty:
            return evaluateMember (node);

        case Node::Kind::subscript:
        {
            auto holder = evaluate (*node.children[0]);
            auto index = evaluate (*node.children[1]);
            if (isStopped())
                return {};
            if (holder.isText())
            {
                fail ("a text cannot be subscripted; use CharAt");
                return {};
            }
            ScriptObject* object = nullptr;
            if (! objectFor (node, holder, "take an element of", object))
                return {};
            if (! object->supportsSubscript())
            {
                fail ("a " + object->getTypeName() + " object cannot be subscripted");
                return {};
            }
            auto keep = holder.getObject();
            return object->getElement (*this, index);
        }

        case Node::Kind::call:
            return evaluateCall (node);

        case Node::Kind::unary:
        {
            auto operand = evaluate (*node.children[0]);
            if (isStopped())
                return {};
            if (node.text == "not")
            {
                bool truth = false;
                if (! getCondition ("not", operand, truth))
                    return {};
                return ScriptValue::boolean (! truth);
            }
            ScriptValue number;
            if (! getNumber ("-", operand, number))
                return {};
            if (number.isReal())
                return ScriptValue::real (-number.getReal());
            // The lowest 32-bit whole number has no positive counterpart: negating -2147483648
            // gives 2147483648. The 64-bit value can hold that, so the range is tested here.
            if (-number.getInteger() > Operators::maxInteger)
            {
                fail ("the whole number " + juce::String (-number.getInteger()) + " is beyond the 32-bit range");
                return {};
            }
            return ScriptValue::integer (-number.getInteger());
        }

        case Node::Kind::binary:
            return evaluateBinary (node);

        case Node::Kind::logical:
        {
            // The result is a boolean, not one of the operands. If the left side of "and" is
            // false, or that of "or" is true, the right side is not evaluated and a call in it is
            // not made. Otherwise the right side alone decides.
            bool left = false;
            if (! evaluateCondition (*node.children[0], left))
                return {};
            // and/or stop as soon as the left side decides.
            if (node.text == "and" ? ! left : left)
                return ScriptValue::boolean (left);
            bool right = false;
            if (! evaluateCondition (*node.children[1], right))
                return {};
            return ScriptValue::boolean (right);
        }

        default:
            fail ("internal: not an expression");
            return {};
    }
}

ScriptValue Evaluator::evaluateMember (const Node& node)
{
    auto name = node.text;
    if (node.kind == Node::Kind::indirectMember && ! indirectName (node, name))
        return {};

    auto holder = evaluate (*node.children[0]);
    ScriptObject* object = nullptr;
    if (! objectFor (node, holder, "read " + name + " of", object))
        return {};
    auto keep = holder.getObject();

    ScriptValue result;
    // A built-in property hides a user property of the same name in plain member syntax. The user
    // property form skips this step and so still reaches the hidden one.
    if (node.kind != Node::Kind::userProperty && object->getProperty (*this, name, result))
        return result;
    // getProperty can return false because it stopped the run, and then no other place should be
    // searched.
    if (isStopped())
        return {};
    if (object->getUserProperty (name, result))
        return result;

    if (node.kind == Node::Kind::userProperty)
        fail ("a " + object->getTypeName() + " object has no user property " + name);
    else if (object->hasMethod (name))
        fail (name + " is a method of a " + object->getTypeName() + " object: call it with ()");
    else
        fail ("a " + object->getTypeName() + " object has no property " + name);
    return {};
}

ScriptValue Evaluator::evaluateBinary (const Node& node)
{
    // Both sides are evaluated, left first, whatever the left one yields; only "and" and "or",
    // which are separate nodes, can skip a side.
    auto left = evaluate (*node.children[0]);
    auto right = evaluate (*node.children[1]);
    if (isStopped())
        return {};

    const auto& op = node.text;
    juce::String problem;
    ScriptValue result;
    bool truth = false;
    bool ok = true;

    if (op == "=" || op == "!=")
    {
        ok = Operators::equals (left, right, truth, problem);
        result = ScriptValue::boolean (op == "=" ? truth : ! truth);
    }
    else if (op == "<" || op == ">" || op == "<=" || op == ">=")
    {
        ok = Operators::compare (op, left, right, truth, problem);
        result = ScriptValue::boolean (truth);
    }
    else if (op == "&")
        ok = Operators::join (left, right, result, problem);
    else
        ok = Operators::arithmetic (op[0], left, right, result, problem);

    // result may already hold a boolean made from an unset truth, so it is discarded when the
    // operation failed.
    if (! ok)
    {
        fail (problem);
        return {};
    }
    return result;
}

// The first child is the callee and the rest are arguments. A name after @ is resolved before the
// arguments are evaluated, so an argument that changes that variable does not redirect the call.
ScriptValue Evaluator::evaluateCall (const Node& node)
{
    const auto& callee = *node.children[0];
    auto line = node.line;

    auto evaluateArguments = [&] (std::vector<ScriptValue>& args) {
        for (size_t i = 1; i < node.children.size(); ++i)
        {
            args.push_back (evaluate (*node.children[i]));
            if (isStopped())
                return false;
        }
        // The arguments may have moved the line on, for example in a call spread over several
        // lines. Errors of the call itself should point to the call.
        frame().line = line;
        return true;
    };

    std::vector<ScriptValue> args;

    if (callee.kind == Node::Kind::name || callee.kind == Node::Kind::indirectName)
    {
        auto name = callee.text;
        if (callee.kind == Node::Kind::indirectName && ! indirectName (callee, name))
            return {};
        if (! evaluateArguments (args))
            return {};

        auto& plugin = *frame().plugin;
        // The plug-in's own methods hide host functions of the same name. A name given through @
        // can reach only methods, not host functions.
        if (plugin.hasMethod (name))
            return callPluginMethod (plugin, name, std::move (args));
        if (callee.kind == Node::Kind::name && host.hasFunction (name))
            return host.callFunction (*this, name, args);
        fail (callee.kind == Node::Kind::name ? "unknown function " + name
                                              : "the plug-in " + plugin.getName() + " has no method " + name
                                                    + " (named by @" + callee.text + ")");
        return {};
    }

    // A method of an object: obj.Name(...) or obj.@variable(...).
    auto name = callee.text;
    if (callee.kind == Node::Kind::indirectMember && ! indirectName (callee, name))
        return {};
    auto holder = evaluate (*callee.children[0]);
    ScriptObject* object = nullptr;
    if (! objectFor (callee, holder, "call " + name + " on", object))
        return {};
    // Arguments are evaluated after the object is found and may release the script's last
    // reference to it, so it is held until the call is over.
    auto keep = holder.getObject();
    if (! evaluateArguments (args))
        return {};
    // Checked after the arguments, so their effects have already happened when an unknown method
    // is reported.
    if (! object->hasMethod (name))
    {
        if (auto* plugin = dynamic_cast<PluginObject*> (object))
            fail ("the plug-in " + plugin->getName() + " has no method " + name);
        else
            fail ("a " + object->getTypeName() + " object has no method " + name);
        return {};
    }
    auto result = object->callMethod (*this, name, args);
    // Whatever the method returned is dropped if the run stopped during the call.
    return isStopped() ? ScriptValue() : result;
}
} // namespace standin
