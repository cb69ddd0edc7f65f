/*
 * Runs small plug-in scripts through standin::ScriptHost and checks what comes back to a C++
 * caller. The fixture makes a temporary user folder and the settings; a test writes plug-in text
 * there, constructs a host from the settings, loads the folder and then calls methods by plug-in
 * and method name. Loading returns a list of problems, while a call returns an outcome with a
 * status, a result and an error. Side effects such as traces, message boxes and menu entries
 * gather in the host's records and stay there from one call to the next, so the order of calls
 * within a test matters. A table of file bytes near the end covers encodings and malformed
 * plug-ins.
 */
#include "standin/plugin-language/CallContext.h"
#include "standin/plugin-language/HostApplicationObject.h"
#include "standin/plugin-language/NativeObject.h"
#include "standin/plugin-language/ScriptHost.h"
#include "support/TestEnvironment.h"

#include <gtest/gtest.h>

namespace
{
namespace script_host_test
{
namespace
{
using Status = standin::CallOutcome::Status;

// One-line JSON text lets whole nested results be compared as strings. The comparison is strict:
// property order and the form of a number count too, so 7 and 7.0 would differ.
juce::String json (const juce::var& v)
{
    return juce::JSON::toString (v, true);
}

// A user folder with a plug-in folder inside, as the host has them.
class ScriptHostTest : public ::testing::Test
{
protected:
    // Runs before each test, so a test that needs other settings changes them before it constructs
    // its host.
    void SetUp() override
    {
        // The fresh Uuid gives each test a folder of its own, so runs at the same time or
        // leftovers of an aborted one cannot mix.
        root = quill::test::TestEnvironment::getHome().getChildFile ("standin-" + juce::Uuid().toString());
        userFolder = root.getChildFile ("User");
        pluginFolder = userFolder.getChildFile ("Plugins/Noxara");
        // Creates the missing parents User and Plugins as well. AppData is only named in the
        // settings and is not created here.
        ASSERT_TRUE (pluginFolder.createDirectory());
        settings.userFolder = userFolder;
        settings.applicationDataFolder = root.getChildFile ("AppData");
    }

    // Deletes the whole tree, and also runs after a test body was left early by a failed ASSERT.
    void TearDown() override { root.deleteRecursively(); }

    // The file name without .plg becomes the plug-in's name in scripts and in host.call. A failed
    // ASSERT leaves only this helper, not the calling test, which then goes on without the file.
    void writePlugin (const juce::String& name, const juce::String& text)
    {
        ASSERT_TRUE (pluginFolder.getChildFile (name + ".plg").replaceWithText (text));
    }

    juce::File root, userFolder, pluginFolder;
    standin::ScriptHostSettings settings;
};

// Covers both ways a script can reach a plug-in whose name it holds as text: @pluginName used
// directly before the dot, and @pluginName first stored in a variable.
TEST_F (ScriptHostTest, CallsAMethodOfAPluginNamedInAVariable)
{
    writePlugin ("Ombra", "{\n"
                          "\tcallMethod \"(msgId, pluginName, methodName, arg) {\n"
                          "res = CreateDictionary('msgId', msgId);\n"
                          "res.methodRes = @pluginName.@methodName(arg);\n"
                          "return res;\n"
                          "}\"\n"
                          "\tcallViaVariable \"(pluginName, methodName, arg) { p = @pluginName; return p.@methodName(arg); }\"\n"
                          "\tTwice \"(x) { return x * 2; }\"\n"
                          "}\n");
    // Echo calls back into Ombra, so the first call below nests three deep: Ombra.callMethod,
    // NOX_Tool.Echo, Ombra.Twice. Twice turns the value 21 into 42, and the sparse array comes out
    // as [42, "x"].
    writePlugin ("NOX_Tool", "{\n\tEcho \"(arg) { return CreateSparseArray(Ombra.Twice(arg.value), arg.name); }\"\n}\n");

    standin::ScriptHost host (settings);
    EXPECT_TRUE (host.loadPluginFolder (pluginFolder).isEmpty());

    auto arg = juce::JSON::parse (R"({"value": 21, "name": "x"})");
    auto outcome = host.call ("Ombra", "callMethod", { 7, "NOX_Tool", "Echo", arg });
    ASSERT_EQ (outcome.status, Status::returned) << outcome.error.toString();
    // The expected text is parsed and written again so that both sides have the same spacing.
    EXPECT_EQ (json (outcome.result), json (juce::JSON::parse (R"({"msgId": 7, "methodRes": [42, "x"]})")));

    outcome = host.call ("Ombra", "callViaVariable", { "NOX_Tool", "Echo", arg });
    ASSERT_EQ (outcome.status, Status::returned) << outcome.error.toString();
    EXPECT_EQ (json (outcome.result), R"([42, "x"])");

    // A missing method of another plug-in stops the run at the calling line.
    outcome = host.call ("Ombra", "callMethod", { 8, "NOX_Tool", "Nope", juce::var() });
    ASSERT_EQ (outcome.status, Status::failed);
    EXPECT_EQ (outcome.error.plugin, "Ombra");
    EXPECT_EQ (outcome.error.method, "callMethod");
    EXPECT_EQ (outcome.error.line, 4);
    EXPECT_TRUE (outcome.error.message.contains ("the plug-in NOX_Tool has no method Nope")) << outcome.error.message;

    // Inside a script an unknown plug-in name fails as an unknown variable, because @ looks the
    // name up like a variable. The same mistake made through host.call, as with Nobody below, has
    // a message of its own.
    outcome = host.call ("Ombra", "callMethod", { 9, "NOX_Missing", "Echo", juce::var() });
    ASSERT_EQ (outcome.status, Status::failed);
    EXPECT_TRUE (outcome.error.message.contains ("unknown variable NOX_Missing")) << outcome.error.message;

    outcome = host.call ("Ombra", "Nope");
    ASSERT_EQ (outcome.status, Status::failed);
    // The text holds no line number, since the call failed before a line of script could run.
    EXPECT_EQ (outcome.error.toString(), "Ombra.Nope: the plug-in Ombra has no method Nope");

    outcome = host.call ("Nobody", "Run");
    ASSERT_EQ (outcome.status, Status::failed);
    EXPECT_TRUE (outcome.error.message.contains ("no plug-in named Nobody"));
}

TEST_F (ScriptHostTest, UserPropertiesSurviveCallsAndGlobalsStartOverEachRun)
{
    // Two kinds of state side by side: store is a user property set on Self by Initialize, and
    // Counter is a data entry of the file whose text "0" is its starting value.
    writePlugin ("Keeper", "{\n"
                           "\tInitialize \"() { AddToPluginsMenu('Keeper 1.0', 'Bump'); Self._property:store = CreateDictionary('n', 0); }\"\n"
                           "\tBump \"() { store.n = store.n + 1; Counter = Counter + 1; return store.n & '/' & Counter; }\"\n"
                           "\tCounter \"0\"\n"
                           "}\n");
    standin::ScriptHost host (settings);
    ASSERT_TRUE (host.loadPluginFolder (pluginFolder).isEmpty());

    // No method has been called yet, so the menu entry shows that loading the folder runs
    // Initialize.
    ASSERT_EQ (host.getRecords().menuEntries.size(), 1u);
    EXPECT_EQ (host.getRecords().menuEntries[0].plugin, "Keeper");
    EXPECT_EQ (host.getRecords().menuEntries[0].text, "Keeper 1.0");
    EXPECT_EQ (host.getRecords().menuEntries[0].method, "Bump");

    // Bump raises both values. The first call takes n and Counter from 0 to 1, giving "1/1". The
    // second finds n still at 1 and makes it 2, but Counter starts from 0 again, giving "2/1".
    EXPECT_EQ (host.call ("Keeper", "Bump").result.toString(), "1/1");
    EXPECT_EQ (host.call ("Keeper", "Bump").result.toString(), "2/1");
}

TEST_F (ScriptHostTest, ExitPluginEndsTheWholeRunQuietlyAndStopPluginWithItsMessage)
{
    // ExitPlugin is called in safeArg, one level below Run, to show that it ends the caller too
    // and does not merely return from safeArg.
    writePlugin ("Lib", "{\n"
                        "\tsafeArg \"(arg, prop) {\n"
                        "if (arg = null) { Sibelius.MessageBox('An error occured. No argument was passed to the procedure.'); ExitPlugin(); }\n"
                        "return arg.@prop;\n"
                        "}\"\n"
                        "\tRun \"(arg) { x = Lib.safeArg(arg, 'dataStr'); Trace('got ' & x); return x; }\"\n"
                        "\tHalt \"() {\nStopPlugin('halted here');\nTrace('not reached');\n}\"\n"
                        "}\n");
    standin::ScriptHost host (settings);
    ASSERT_TRUE (host.loadPluginFolder (pluginFolder).isEmpty());

    // An empty var arrives in the script as null, which takes the message box branch. The empty
    // trace list afterwards proves that Run did not go on after safeArg.
    auto outcome = host.call ("Lib", "Run", { juce::var() });
    EXPECT_EQ (outcome.status, Status::exited);
    EXPECT_EQ (host.getRecords().messageBoxes, juce::StringArray ("An error occured. No argument was passed to the procedure."));
    EXPECT_TRUE (host.getRecords().traces.isEmpty());

    outcome = host.call ("Lib", "Run", { juce::JSON::parse (R"({"dataStr": "abc"})") });
    EXPECT_EQ (outcome.status, Status::returned);
    EXPECT_EQ (outcome.result.toString(), "abc");
    EXPECT_EQ (host.getRecords().traces, juce::StringArray ("got abc"));

    outcome = host.call ("Lib", "Halt");
    EXPECT_EQ (outcome.status, Status::stopped);
    EXPECT_EQ (outcome.error.message, "halted here");
    EXPECT_EQ (outcome.error.line, 8);
    // The single trace is "got abc" from the call before; Halt added none, so the line after
    // StopPlugin did not run.
    EXPECT_EQ (host.getRecords().traces.size(), 1);
}

TEST_F (ScriptHostTest, TextFilesAreWrittenAndReadInsideTheUserFolder)
{
    // Write collects one array element for each step, so a single result shows which step went
    // wrong. GetUserSibeliusFolder already ends in a slash, so the path built here has a double
    // slash inside, which the host must accept.
    writePlugin ("Files", "{\n"
                          "\tWrite \"(name, unicode) {\n"
                          "f = Sibelius.GetUserSibeliusFolder() & '/Plugins/Noxara/' & name;\n"
                          "r = CreateSparseArray(Sibelius.CreateTextFile(f));\n"
                          "r.Push(Sibelius.AppendTextFile(f, 'H1:NOX.USER_TRIGGER|' & Chr(10), unicode));\n"
                          "r.Push(Sibelius.AppendLineToFile(f, 'second', unicode));\n"
                          "r.Push(JoinStrings(Sibelius.ReadTextFile(f), ';'));\n"
                          "r.Push(Sibelius.FileExists(f));\n"
                          "return r;\n"
                          "}\"\n"
                          "\tAppend \"(path, text, unicode) { return Sibelius.AppendTextFile(path, text, unicode); }\"\n"
                          "\tAppendDefault \"(path, text) { return Sibelius.AppendTextFile(path, text); }\"\n"
                          "\tCreate \"(path) { return Sibelius.CreateTextFile(path); }\"\n"
                          "\tRead \"(path) { return IsObject(Sibelius.ReadTextFile(path)); }\"\n"
                          "}\n");
    standin::ScriptHost host (settings);
    ASSERT_TRUE (host.loadPluginFolder (pluginFolder).isEmpty());

    auto outcome = host.call ("Files", "Write", { juce::var ("plain.txt"), juce::var (false) });
    ASSERT_EQ (outcome.status, Status::returned) << outcome.error.toString();
    // In order: create, append text, append line, the lines read back, file exists. Chr(10) ends
    // the first line and AppendLineToFile ends the second itself; reading drops both line ends and
    // gives no empty third line.
    EXPECT_EQ (json (outcome.result), R"([true, true, true, "H1:NOX.USER_TRIGGER|;second", true])");
    EXPECT_EQ (quill::test::readBytes (pluginFolder.getChildFile ("plain.txt")), "H1:NOX.USER_TRIGGER|\nsecond\n");

    // Unicode is UTF-16LE with a byte-order mark, and reads back the same.
    outcome = host.call ("Files", "Write", { juce::var ("wide.txt"), juce::var (true) });
    EXPECT_EQ (json (outcome.result), R"([true, true, true, "H1:NOX.USER_TRIGGER|;second", true])");
    // Read as raw bytes, because loading as text would decode the file and hide the mark and the
    // byte order.
    juce::MemoryBlock wide;
    pluginFolder.getChildFile ("wide.txt").loadFileAsData (wide);
    ASSERT_GE (wide.getSize(), 4u);
    EXPECT_EQ ((unsigned char) wide[0], 0xff);
    EXPECT_EQ ((unsigned char) wide[1], 0xfe);
    // The low byte comes first, so 'H' is stored as 'H' followed by 0.
    EXPECT_EQ (wide[2], 'H');
    EXPECT_EQ (wide[3], 0);

    auto inFolder = [this] (const char* name) { return pluginFolder.getChildFile (name).getFullPathName(); };

    // Appending is refused for a missing file and for the other encoding; the default is unicode.
    EXPECT_EQ (json (host.call ("Files", "Append", { inFolder ("missing.txt"), "x", juce::var (false) }).result), "false");
    // A refused append must not leave a new file behind.
    EXPECT_FALSE (pluginFolder.getChildFile ("missing.txt").exists());
    EXPECT_EQ (json (host.call ("Files", "Append", { inFolder ("wide.txt"), "x", juce::var (false) }).result), "false");
    EXPECT_EQ (json (host.call ("Files", "Append", { inFolder ("plain.txt"), "x", juce::var (true) }).result), "false");
    EXPECT_EQ (json (host.call ("Files", "Create", { inFolder ("default.txt") }).result), "true");
    EXPECT_EQ (json (host.call ("Files", "AppendDefault", { inFolder ("default.txt"), "a" }).result), "true");
    // Two bytes of byte-order mark and two for the "a". CreateTextFile leaves the file without a
    // mark, as the bytes of plain.txt show, so the first unicode append has to add it.
    EXPECT_EQ (pluginFolder.getChildFile ("default.txt").getSize(), 4);

    // Reading a missing file inside the user folder gives the script something that is not an
    // object, without ending the run. Creating a file does not create its missing folders.
    EXPECT_EQ (json (host.call ("Files", "Read", { inFolder ("missing.txt") }).result), "false");
    EXPECT_EQ (json (host.call ("Files", "Create", { inFolder ("no/such/folder.txt") }).result), "false");
}

TEST_F (ScriptHostTest, TextFilePathsOutsideTheUserFolderStopTheScript)
{
    writePlugin ("Files", "{\n\tRead \"(path) { return Sibelius.ReadTextFile(path); }\"\n}\n");
    // The file really exists, so a failed read comes from the rule on paths and not from a missing
    // file.
    ASSERT_TRUE (root.getChildFile ("outside.txt").replaceWithText ("secret"));
    standin::ScriptHost host (settings);
    ASSERT_TRUE (host.loadPluginFolder (pluginFolder).isEmpty());

    const juce::String user = userFolder.getFullPathName();
    // In order: a plain outside path, a climb with "..", a "." step that would still land inside,
    // a relative path, a backslash, and the user folder itself. The relative one is wrapped in
    // juce::String because a braced list in a range-for needs one common type.
    for (auto path : { root.getChildFile ("outside.txt").getFullPathName(), user + "/../outside.txt",
                       user + "/./Plugins/x.txt", juce::String ("outside.txt"), user + "\\x.txt", user })
    {
        auto outcome = host.call ("Files", "Read", { path });
        EXPECT_EQ (outcome.status, Status::failed) << path;
        EXPECT_TRUE (outcome.error.message.startsWith ("Sibelius.ReadTextFile")) << outcome.error.message;
    }
}

TEST_F (ScriptHostTest, HostApplicationObjectAnswersWithTheSettings)
{
    juce::StringArray launched;
    // The hook takes the place of a real launch. Its return value is both the script's result and
    // the started flag in the records. It holds launched by reference, so it may be called only
    // while this test's body runs.
    settings.launchHook = [&launched] (const juce::String& path, const juce::StringArray& parameters) {
        launched.add (path + " " + parameters.joinIntoString (","));
        return true;
    };
    settings.yesNoAnswer = false;
    // Info packs seven answers into one array, and the checks below go by that order.
    writePlugin ("Host", "{\n"
                         "\tInfo \"() { return CreateSparseArray(Sibelius.ProgramVersion > 7510, Sibelius.GetUserSibeliusFolder(), "
                         "Sibelius.GetUserApplicationDataFolder(), Substring(Sibelius.OSVersionString, 0, 3), Sibelius.PathSeparator, "
                         "Sibelius.ScoreCount, IsObject(Sibelius.ActiveScore)); }\"\n"
                         "\tLaunch \"() { return Sibelius.LaunchApplication('/app/Noxara', CreateSparseArray('-a', 'b')); }\"\n"
                         "\tAsk \"() { return Sibelius.YesNoMessageBox('Really?'); }\"\n"
                         "\tVersion \"() { return Sibelius.ProgramVersion; }\"\n"
                         "\tTag \"() { Sibelius._property:x = 1; }\"\n"
                         "}\n");
    standin::ScriptHost host (settings);
    ASSERT_TRUE (host.loadPluginFolder (pluginFolder).isEmpty());

    auto outcome = host.call ("Host", "Info");
    ASSERT_EQ (outcome.status, Status::returned) << outcome.error.toString();
    auto* info = outcome.result.getArray();
    // getArray gives null when the result is not an array, so this must come before the pointer is
    // used.
    ASSERT_NE (info, nullptr);
    ASSERT_EQ (info->size(), 7);
    EXPECT_TRUE ((bool) (*info)[0]);
    // Both folder functions end with the separator, so scripts can append a name directly.
    EXPECT_EQ ((*info)[1].toString(), userFolder.getFullPathName() + "/");
    EXPECT_EQ ((*info)[2].toString(), root.getChildFile ("AppData").getFullPathName() + "/");
    EXPECT_EQ ((*info)[3].toString(), "Mac");
    EXPECT_EQ ((*info)[4].toString(), "/");
    EXPECT_EQ ((int) (*info)[5], 0);
    EXPECT_FALSE ((bool) (*info)[6]);

    EXPECT_EQ (json (host.call ("Host", "Launch").result), "true");
    ASSERT_EQ (host.getRecords().launches.size(), 1u);
    EXPECT_EQ (host.getRecords().launches[0].path, "/app/Noxara");
    EXPECT_EQ (host.getRecords().launches[0].parameters, juce::StringArray ("-a", "b"));
    EXPECT_TRUE (host.getRecords().launches[0].started);
    EXPECT_EQ (launched, juce::StringArray ("/app/Noxara -a,b"));

    EXPECT_EQ (json (host.call ("Host", "Ask").result), "false");
    EXPECT_EQ (host.getRecords().questions, juce::StringArray ("Really?"));

    // Settings can be changed through the host after loading, and the next call sees the new
    // value.
    host.getSettings().programVersion = 7500;
    EXPECT_EQ ((int) host.call ("Host", "Version").result, 7500);

    // Self took a user property in the Keeper plug-in; the Sibelius object must refuse one.
    outcome = host.call ("Host", "Tag");
    EXPECT_EQ (outcome.status, Status::failed);
    EXPECT_TRUE (outcome.error.message.contains ("takes no user properties"));
}

TEST_F (ScriptHostTest, NativeObjectsAndFunctionsExtendTheHost)
{
    // A stand-in score with an information text and a write-only redraw switch.
    juce::String information = "notes";
    // The property functions below hold information and this counter by reference. Both are
    // declared before the score and the host, so they are destroyed after them.
    int redrawSwitches = 0;
    auto score = std::make_shared<standin::NativeObject> ("Score");
    score->addProperty ("OtherInformation",
                        [&] (standin::CallContext&) { return standin::ScriptValue::text (information); },
                        [&] (standin::CallContext& context, const standin::ScriptValue& v) { context.getText ("OtherInformation", v, information); });
    // The empty getter is what makes the property write-only; ReadRedraw below expects its
    // refusal.
    score->addProperty ("Redraw", {}, [&] (standin::CallContext&, const standin::ScriptValue&) { ++redrawSwitches; });
    // The argument count is checked before the function runs: BadCall passes none and gets an
    // error, so args[0] can be read without a size check.
    score->addMethod ("NthStaff", 1, 1, [] (standin::CallContext&, std::vector<standin::ScriptValue>& args) { return args[0]; });

    writePlugin ("Uses", "{\n"
                         "\tEdit \"() { s = Sibelius.ActiveScore; s.Redraw = False; s.OtherInformation = s.OtherInformation & '+' & Triple(s.NthStaff(2)); s.Redraw = True; return Sibelius.ScoreCount; }\"\n"
                         "\tReadRedraw \"() { return Sibelius.ActiveScore.Redraw; }\"\n"
                         "\tBadCall \"() { return Sibelius.ActiveScore.NthStaff(); }\"\n"
                         "\tBadProperty \"() { return Sibelius.ActiveScore.Title; }\"\n"
                         "}\n");
    standin::ScriptHost host (settings);
    host.getApplication().setActiveScore (standin::ScriptValue::object (score));
    // A function added from C++ is called by its bare name, like a built-in. getNumber writes the
    // converted argument to n, so 2 comes back as 6.
    host.addFunction ("Triple", 1, 1, [] (standin::CallContext& context, std::vector<standin::ScriptValue>& args) {
        standin::ScriptValue n;
        context.getNumber ("Triple", args[0], n);
        return standin::ScriptValue::integer (n.getInteger() * 3);
    });
    ASSERT_TRUE (host.loadPluginFolder (pluginFolder).isEmpty());

    auto outcome = host.call ("Uses", "Edit");
    ASSERT_EQ (outcome.status, Status::returned) << outcome.error.toString();
    EXPECT_EQ ((int) outcome.result, 1);
    // NthStaff(2) returns its argument 2, Triple makes it 6, and & joins "notes", "+" and "6".
    // Redraw was set to False and then True, hence two switches.
    EXPECT_EQ (information, "notes+6");
    EXPECT_EQ (redrawSwitches, 2);

    struct Refused { const char* method; const char* message; };
    // Each misuse of a native object has to fail the run with a telling message; a null result
    // would let the script carry on.
    for (auto [method, message] : { Refused { "ReadRedraw", "can only be written" },
                                    Refused { "BadCall", "wrong number of arguments for Score.NthStaff" },
                                    Refused { "BadProperty", "a Score object has no property Title" } })
    {
        outcome = host.call ("Uses", method);
        EXPECT_EQ (outcome.status, Status::failed) << method;
        EXPECT_TRUE (outcome.error.message.contains (message)) << outcome.error.message;
    }
}

TEST_F (ScriptHostTest, ArgumentsAndResultsCrossTheRemoteInterface)
{
    writePlugin ("Echo", "{\n"
                         "\tSame \"(arg) { return arg; }\"\n"
                         "\tKinds \"(arg) { return CreateSparseArray(arg.flag = True, arg.list.Length, arg.list[1], arg.n + 0.5); }\"\n"
                         "\tUntranslatable \"() { return CreateSparseArray(Self, SplitString('a b'), Sibelius); }\"\n"
                         "}\n");
    standin::ScriptHost host (settings);
    ASSERT_TRUE (host.loadPluginFolder (pluginFolder).isEmpty());

    auto arg = juce::JSON::parse (R"({"flag": true, "list": [1, "x", null], "n": 2, "nested": {"a": {"b": [false]}}})");
    // Nested objects, a null inside a list and the order of properties all survive the way in and
    // out.
    EXPECT_EQ (json (host.call ("Echo", "Same", { arg }).result), json (arg));
    // A JSON true compares equal to True. Length counts the null, giving 3; indices start at 0, so
    // list[1] is "x"; 2 + 0.5 gives 2.5.
    EXPECT_EQ (json (host.call ("Echo", "Kinds", { arg }).result), R"([true, 3, "x", 2.5])");
    // A plug-in, the result of SplitString and the host object have no form outside the host. They
    // become null but keep their places in the array.
    EXPECT_EQ (json (host.call ("Echo", "Untranslatable").result), "[null, null, null]");
}

struct LoadCase
{
    // Used as the last part of the test's name, so it must be unique and consist of letters,
    // digits or underscores.
    const char* name;
    // A std::string because UTF-16 text is full of zero bytes, at which a plain C string would
    // end.
    std::string bytes;
    const char* problem;     // part of the load problem; empty when the file loads cleanly
    // 0 leaves the line unchecked.
    int line;                // the problem's line, when checked
    bool runs;               // whether Run then returns 3
};

// GoogleTest finds this through the namespace of LoadCase and prints the case name; without it a
// failure would show the raw bytes of the struct.
void PrintTo (const LoadCase& c, std::ostream* os)
{
    *os << c.name;
}

// WithParamInterface adds the parameter to a fixture that already derives from Test; TestWithParam
// would bring in a second Test base.
class PluginFileLoading : public ScriptHostTest, public ::testing::WithParamInterface<LoadCase> {};

// Adds a zero high byte after each character, which is right for ASCII input only. The mark in
// front tells the loader the byte order.
std::string utf16le (const std::string& ascii)
{
    std::string out = "\xff\xfe";
    for (char c : ascii)
    {
        out += c;
        out += '\0';
    }
    return out;
}

// The same with the high byte first, and the mark turned round to match.
std::string utf16be (const std::string& ascii)
{
    std::string out = "\xfe\xff";
    for (char c : ascii)
    {
        out += '\0';
        out += c;
    }
    return out;
}

// Checks two things for each row: what the load reports, and whether Run can still be called. A
// problem in one entry may leave the others usable.
TEST_P (PluginFileLoading, ReportsProblemsWithTheirLines)
{
    const auto& c = GetParam();
    // Written as data so that marks, zeros and line ends reach the loader exactly as the table
    // gives them.
    ASSERT_TRUE (pluginFolder.getChildFile ("Probe.plg").replaceWithData (c.bytes.data(), c.bytes.size()));
    standin::ScriptHost host (settings);
    auto problems = host.loadPluginFolder (pluginFolder);

    if (juce::String (c.problem).isEmpty())
        EXPECT_TRUE (problems.isEmpty()) << problems.getFirst().toString();
    else
    {
        // Must hold before problems[0] is read, and also shows that one fault is not reported
        // twice.
        ASSERT_EQ (problems.size(), 1);
        EXPECT_TRUE (problems[0].message.contains (c.problem)) << problems[0].toString();
        EXPECT_EQ (problems[0].plugin, "Probe");
        if (c.line != 0)
        {
            EXPECT_EQ (problems[0].line, c.line) << problems[0].toString();
        }
    }

    auto outcome = host.call ("Probe", "Run");
    if (c.runs)
        EXPECT_EQ ((int) outcome.result, 3) << outcome.error.toString();
    else
        EXPECT_EQ (outcome.status, Status::failed);
}

const LoadCase loadCases[] = {
    { "AsciiWithLf", "{\n\tRun \"() {\nreturn 3;\n}\"\n}\n", "", 0, true },
    { "Utf16WithCrLf", utf16le ("{\r\n\tRun \"() {\r\nreturn 3;\r\n}\"\r\n}\r\n"), "", 0, true },
    { "Utf16BigEndian", utf16be ("{ Run \"() { return 3; }\" }"), "", 0, true },
    { "SyntaxErrorAfterCrLf", utf16le ("{\r\n\tRun \"() {\r\nreturn 3;\r\n}\"\r\n\tBad \"() {\r\n\r\nx = ;\r\n}\"\r\n}\r\n"), "syntax error", 7, true },
    { "DoubledQuotesMakeAQuoteInsideText", "{\n\tRun \"() { return Length('\"\"x\"\"'); }\"\n}\n", "", 0, true },
    { "DoubledQuotesOutsideTextAreRefused", "{\n\tRun \"() { return \"\"x\"\"; }\"\n}\n", "syntax error: a double quote", 2, false },
    { "LoneQuoteInACommentEndsTheMethod", "{\n\tRun \"() {\n// say \"hi\"\nreturn 3;\n}\"\n}\n", "is cut short", 2, false },
    { "NonAsciiWithoutByteOrderMark", "{\n\tRun \"() { return 3; }\"\n\tName \"caf\xc3\xa9\"\n}\n", "without byte-order mark", 0, false },
    { "Utf8ByteOrderMark", "\xef\xbb\xbf{\n\tRun \"() { return 3; }\"\n}\n", "UTF-8 byte-order mark", 0, false },
    { "EntryDefinedTwice", "{\n\tRun \"() { return 3; }\"\n\tRun \"() { return 4; }\"\n}\n", "defined twice", 3, true },
    { "MethodNamedLikeABuiltIn", "{\n\tRun \"() { return 3; }\"\n\tLength \"(s) { return 0; }\"\n}\n", "name of a built-in", 3, true },
    { "MissingClosingBrace", "{\n\tRun \"() { return 3; }\"\n", "ends before its closing", 0, false },
    { "NestedDataEntries", "{\n\tRun \"() { return (Table.row.b & '') + Table.NumChildren; }\"\n\tTable { row { a \"0\" b \"2\" } }\n}\n", "", 0, true },
    { "InitializeFails", "{\n\tInitialize \"() {\nFoo();\n}\"\n\tRun \"() { return 3; }\"\n}\n", "unknown function Foo", 3, true },
};

std::string loadCaseName (const ::testing::TestParamInfo<LoadCase>& info)
{
    return info.param.name;
}

INSTANTIATE_TEST_SUITE_P (Files, PluginFileLoading, ::testing::ValuesIn (loadCases), loadCaseName);

TEST_F (ScriptHostTest, PluginsAreTheFilesOfTheFolderKnownByTheirNames)
{
    writePlugin ("NOX_Tool", "{\n\tRun \"() { return 1; }\"\n}\n");
    ASSERT_TRUE (pluginFolder.getChildFile ("App").createDirectory());
    // Valid plug-in text in both decoys, so only the subfolder here and the .txt ending below can
    // keep them out of the list.
    ASSERT_TRUE (pluginFolder.getChildFile ("App/Hidden.plg").replaceWithText ("{\n}\n"));
    ASSERT_TRUE (pluginFolder.getChildFile ("notes.txt").replaceWithText ("{\n}\n"));

    standin::ScriptHost host (settings);
    EXPECT_TRUE (host.loadPluginFolder (pluginFolder).isEmpty());
    EXPECT_EQ (host.getPluginNames(), juce::StringArray ("NOX_Tool"));
}

// Loads the real scripts from the source tree, so a script the host cannot read fails here.
TEST_F (ScriptHostTest, TheProjectsScriptsLoadWithoutProblems)
{
    standin::ScriptHost host (settings);
    auto scripts = juce::File (QUILL_SOURCE_DIR).getChildFile ("scripts");
    auto problems = host.loadPluginFolder (scripts);
    // Reports each problem without stopping, so one run lists them all.
    for (auto& p : problems)
        ADD_FAILURE() << p.toString();
    EXPECT_TRUE (host.getPluginNames().contains ("Ombra"));
    // Comparing with the number of .plg files directly in the folder catches a script that was
    // left out without a reported problem.
    EXPECT_EQ (host.getPluginNames().size(), scripts.getNumberOfChildFiles (juce::File::findFiles, "*.plg"));
}
} // namespace
} // namespace script_host_test
} // namespace
