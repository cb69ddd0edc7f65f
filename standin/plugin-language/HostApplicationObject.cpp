/*
 * Builds the host object that scripts see by registering lambdas in NativeObject's tables, where
 * they are found by name on a property read or a call. Methods with arguments convert them through
 * the CallContext first and return null at once when that fails; after that they read settings,
 * add to the host's records or work on files. File methods get their file from resolvePath, so the
 * sandbox decides what may be touched, while GetFolder works on text alone. The lambdas hold a
 * pointer to this object, so they must not be called after it is gone.
 */
#include "standin/plugin-language/HostApplicationObject.h"

#include "standin/plugin-language/CallContext.h"
#include "standin/plugin-language/ScriptHost.h"
#include "standin/plugin-language/ScriptSparseArray.h"
#include "standin/plugin-language/TreeNode.h"

namespace standin
{
namespace
{
// Adds a slash unless the path already ends in one, so a script can append a file name directly:
// /data/plug becomes /data/plug/, while / stays as it is.
juce::String folderText (const juce::File& folder)
{
    auto path = folder.getFullPathName();
    return path.endsWithChar ('/') ? path : path + "/";
}
} // namespace

HostApplicationObject::HostApplicationObject (ScriptHost& h) : NativeObject ("Sibelius"), host (h)
{
    // The getters run on every read, so a setting or score changed after construction shows up at
    // the next read.
    addProperty ("ProgramVersion", [this] (CallContext&) { return ScriptValue::integer (host.getSettings().programVersion); });
    addProperty ("PathSeparator", [this] (CallContext&) { return ScriptValue::text (host.getSettings().pathSeparator); });
    addProperty ("OSVersionString", [this] (CallContext&) { return ScriptValue::text (host.getSettings().osVersionString); });
    addProperty ("ActiveScore", [this] (CallContext&) { return activeScore; });
    // There is room for one score only, so the count is 1 while activeScore holds an object and 0
    // otherwise.
    addProperty ("ScoreCount", [this] (CallContext&) { return ScriptValue::integer (activeScore.isObject() ? 1 : 0); });

    addMethod ("GetUserSibeliusFolder", 0, 0, [this] (CallContext&, std::vector<ScriptValue>&) {
        return ScriptValue::text (folderText (host.getSettings().userFolder));
    });
    addMethod ("GetUserApplicationDataFolder", 0, 0, [this] (CallContext&, std::vector<ScriptValue>&) {
        return ScriptValue::text (folderText (host.getSettings().applicationDataFolder));
    });

    addMethod ("MessageBox", 1, 1, [this] (CallContext& context, std::vector<ScriptValue>& args) {
        juce::String text;
        if (! context.getText ("Sibelius.MessageBox", args[0], text))
            return ScriptValue();
        host.getRecords().messageBoxes.add (text);
        return ScriptValue::boolean (true);
    });
    addMethod ("YesNoMessageBox", 1, 1, [this] (CallContext& context, std::vector<ScriptValue>& args) {
        juce::String text;
        if (! context.getText ("Sibelius.YesNoMessageBox", args[0], text))
            return ScriptValue();
        host.getRecords().questions.add (text);
        // The answer comes from the settings, whatever the question says; the recorded text is the
        // only trace of what was asked.
        return ScriptValue::boolean (host.getSettings().yesNoAnswer);
    });

    addMethod ("LaunchApplication", 1, 3, [this] (CallContext& context, std::vector<ScriptValue>& args) {
        const juce::String what ("Sibelius.LaunchApplication");
        HostRecords::Launch launch;
        if (! context.getText (what, args[0], launch.path))
            return ScriptValue();
        // A missing or null second argument means no parameters. A sparse array gives one
        // parameter for each of its values, and anything else is converted as a single parameter.
        if (args.size() > 1 && ! args[1].isNull())
        {
            // The cast gives null for an object of another type, which then takes the single-value
            // branch and is left to getText.
            auto* list = args[1].isObject() ? dynamic_cast<ScriptSparseArray*> (args[1].getObject().get()) : nullptr;
            if (list != nullptr)
            {
                for (auto& v : list->getAll())
                {
                    juce::String p;
                    // Leaving here skips the push_back below, so a launch with a bad parameter is
                    // neither started nor recorded.
                    if (! context.getText (what, v, p))
                        return ScriptValue();
                    launch.parameters.add (p);
                }
            }
            else
            {
                juce::String p;
                if (! context.getText (what, args[1], p))
                    return ScriptValue();
                launch.parameters.add (p);
            }
        }
        auto& hook = host.getSettings().launchHook;
        // Without a hook nothing is started: the record says started = false, yet the script is
        // told true so that it carries on. With a hook, the record and the script both get the
        // hook's answer.
        launch.started = hook ? hook (launch.path, launch.parameters) : false;
        host.getRecords().launches.push_back (launch);
        return ScriptValue::boolean (hook ? launch.started : true);
    });

    addFileMethods();
}

// Use file only after a true result. The sandbox only hands back an error text, so a refusal is
// turned into a failed run here, with the calling method's name in front.
bool HostApplicationObject::resolvePath (CallContext& context, const juce::String& what, const ScriptValue& path, juce::File& file)
{
    juce::String text, error;
    if (! context.getText (what, path, text))
        return false;
    if (host.getSandbox().resolve (text, file, error))
        return true;
    context.fail (what + ": " + error);
    return false;
}

void HostApplicationObject::addFileMethods()
{
    addMethod ("CreateTextFile", 1, 1, [this] (CallContext& context, std::vector<ScriptValue>& args) {
        juce::File file;
        if (! resolvePath (context, "Sibelius.CreateTextFile", args[0], file))
            return ScriptValue();
        return ScriptValue::boolean (TextFileSandbox::createOrEmpty (file));
    });

    // Makes the body of both append methods. The inner lambda holds copies of what and
    // addLineFeed, because these parameters no longer exist when a script makes the call.
    auto appender = [this] (const juce::String& what, bool addLineFeed) {
        return [this, what, addLineFeed] (CallContext& context, std::vector<ScriptValue>& args) {
            juce::File file;
            juce::String text;
            bool unicode = true;
            if (! resolvePath (context, what, args[0], file) || ! context.getText (what, args[1], text))
                return ScriptValue();
            // The flag is optional; when it is left out, unicode keeps its starting value of true.
            if (args.size() > 2 && ! context.getCondition (what, args[2], unicode))
                return ScriptValue();
            // The line feed follows the text, so the next append begins on a new line.
            if (addLineFeed)
                text << "\n";
            return ScriptValue::boolean (TextFileSandbox::append (file, text, unicode));
        };
    };
    addMethod ("AppendTextFile", 2, 3, appender ("Sibelius.AppendTextFile", false));
    addMethod ("AppendLineToFile", 2, 3, appender ("Sibelius.AppendLineToFile", true));

    addMethod ("ReadTextFile", 1, 1, [this] (CallContext& context, std::vector<ScriptValue>& args) {
        juce::File file;
        juce::StringArray lines;
        if (! resolvePath (context, "Sibelius.ReadTextFile", args[0], file))
            return ScriptValue();
        // A file that cannot be read gives null and the script goes on, whereas a refused path has
        // already failed the run above.
        if (! TextFileSandbox::readLines (file, lines))
            return ScriptValue();
        auto array = host.create<TreeNode> ("", "");
        // The children keep the order of the file. Without any lines the script gets a node with
        // no children, which it can tell from the null of a failed read.
        for (auto& line : lines)
            array->addChild (std::make_shared<TreeNode> ("", line));
        return ScriptValue::object (array);
    });

    addMethod ("FileExists", 1, 1, [this] (CallContext& context, std::vector<ScriptValue>& args) {
        juce::File file;
        if (! resolvePath (context, "Sibelius.FileExists", args[0], file))
            return ScriptValue();
        // A folder gives false here even though the path exists; FolderExists is the test for
        // that.
        return ScriptValue::boolean (file.existsAsFile());
    });

    addMethod ("FolderExists", 1, 1, [this] (CallContext& context, std::vector<ScriptValue>& args) {
        juce::File folder;
        if (! resolvePath (context, "Sibelius.FolderExists", args[0], folder))
            return ScriptValue();
        return ScriptValue::boolean (folder.isDirectory());
    });

    // The new folder (its `Name` is the path), or null when it cannot be made.
    addMethod ("CreateFolder", 1, 1, [this] (CallContext& context, std::vector<ScriptValue>& args) {
        juce::File folder;
        if (! resolvePath (context, "Sibelius.CreateFolder", args[0], folder))
            return ScriptValue();
        // createDirectory also succeeds for a folder that is already there and makes missing
        // parent folders, so a repeated call returns a folder object again.
        if (! folder.createDirectory().wasOk() || ! folder.isDirectory())
            return ScriptValue();
        auto result = host.create<NativeObject> ("Folder");
        // The getter outlives this call, so it captures a copy of the path and not the local
        // folder.
        const auto name = folder.getFullPathName();
        result->addProperty ("Name", [name] (CallContext&) { return ScriptValue::text (name); });
        return ScriptValue::object (result);
    });

    // The folder that holds a file, worked out from the path's text alone (nothing is read, so
    // the path may lie outside the sandbox): its `Name` is the path up to the last "/", without
    // a trailing separator. Null for a path without "/".
    addMethod ("GetFolder", 1, 1, [this] (CallContext& context, std::vector<ScriptValue>& args) {
        juce::String path;
        if (! context.getText ("Sibelius.GetFolder", args[0], path))
            return ScriptValue();
        if (! path.containsChar ('/'))
            return ScriptValue();
        auto result = host.create<NativeObject> ("Folder");
        // For /a/b/c.txt this gives /a/b. For /a/b/ it gives /a/b too, because the last slash is
        // then the final character.
        const auto name = path.upToLastOccurrenceOf ("/", false, false);
        result->addProperty ("Name", [name] (CallContext&) { return ScriptValue::text (name); });
        return ScriptValue::object (result);
    });
}

// The base class knows nothing of activeScore, so this reference has to be dropped here before the
// base releases its own contents.
void HostApplicationObject::releaseContents()
{
    activeScore = {};
    NativeObject::releaseContents();
}
} // namespace standin
