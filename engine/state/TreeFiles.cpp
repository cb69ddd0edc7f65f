/*
 * Reads and writes value trees as XML files. Reading passes from the size-limited file reader
 * through a rewrite of control-character references to expat, whose callbacks build the element
 * tree that becomes the value tree. The caller's tree is assigned only after the parse, the type
 * check and the optional content check have passed; a file that fails one of them is renamed and
 * the registered handler is told. The writers share one routine that creates the parent folder and
 * replaces the file. The handler is process-wide state guarded by a mutex.
 */
#include "engine/state/TreeFiles.h"

#include "engine/platform/RegularFileReader.h"

#include <expat.h>

#include <memory>
#include <mutex>
#include <string>
#include <type_traits>
#include <vector>

namespace TreeFiles
{
namespace
{
// The framework writes a control character in an attribute as a character reference
// ("&#1;"), which XML 1.0 forbids and a strict parser refuses. Such references are rewritten
// to a stand-in in the last private-use plane before parsing and turned back afterwards.
constexpr juce::juce_wchar controlStandInBase = 0x10FF00;

// Tab, line feed and carriage return are the only characters below 0x20 that XML 1.0 allows. Zero
// gives false as well, so a reference to it stays unchanged and the parser refuses it.
bool isForbiddenControl (juce::int64 code)
{
    return code > 0 && code < 0x20 && code != '\t' && code != '\n' && code != '\r';
}

// The digit's value, or -1.
int digitValue (char c, bool hex)
{
    if (c >= '0' && c <= '9')
        return c - '0';
    if (hex && c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    if (hex && c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return -1;
}

// Copies the text byte by byte and changes only complete references to forbidden controls: "&#1;"
// and "&#x1;" both become "&#1113857;", which is 0x10FF00 + 1. Anything incomplete is copied as it
// stands for the parser to judge.
std::string withControlReferencesReplaced (const char* text, size_t size)
{
    std::string out;
    out.reserve (size);

    for (size_t i = 0; i < size;)
    {
        if (text[i] == '&' && i + 1 < size && text[i + 1] == '#')
        {
            size_t j = i + 2;
            const bool hex = j < size && text[j] == 'x';
            j += hex ? 1 : 0;
            int code = 0;
            size_t digits = 0;

            // A control character takes two digits at most; longer references are the parser's.
            for (; j < size && digits < 3 && digitValue (text[j], hex) >= 0; ++j, ++digits)
                code = code * (hex ? 16 : 10) + digitValue (text[j], hex);

            if (digits >= 1 && digits <= 2 && j < size && text[j] == ';' && isForbiddenControl (code))
            {
                out += "&#" + std::to_string (controlStandInBase + code) + ";";
                i = j + 1;
                continue;
            }
        }

        out += text[i++];
    }

    return out;
}

// Undoes the rewrite in a parsed attribute value, so 0x10FF01 becomes 0x01 again. A value with no
// character above the base is returned without being rebuilt.
juce::String withControlsRestored (const juce::String& value)
{
    auto p = value.getCharPointer();

    while (! p.isEmpty() && *p <= controlStandInBase)
        ++p;

    if (p.isEmpty())
        return value;

    juce::String out;

    for (auto q = value.getCharPointer(); ! q.isEmpty();)
    {
        auto c = q.getAndAdvance();

        // Testing the offset too leaves other characters of that range alone: 0x10FF41 has offset
        // 0x41, which is no control, and stays.
        if (c > controlStandInBase && isForbiddenControl (c - controlStandInBase))
            c -= controlStandInBase;

        out += juce::String::charToString (c);
    }

    return out;
}

// Turns expat's events into an XmlElement tree. root owns the whole tree, while open holds plain
// pointers to the elements not yet closed, innermost last, so a new element becomes a child of
// open.back(). Text between elements has no handler and is dropped; a value tree's data is in
// attributes and child elements.
struct Builder
{
    XML_Parser parser = nullptr;
    std::unique_ptr<juce::XmlElement> root;
    std::vector<juce::XmlElement*> open;
    bool failed = false;

    void stop()
    {
        failed = true;
        XML_StopParser (parser, XML_FALSE);
    }

    static void XMLCALL onStart (void* userData, const XML_Char* name, const XML_Char** attributes)
    {
        auto& self = *static_cast<Builder*> (userData);

        // The depth is checked before the element is added: with 256 elements open, the next start
        // tag ends the parse.
        if ((int) self.open.size() >= maxDepth)
            return self.stop();

        auto element = std::make_unique<juce::XmlElement> (juce::String::fromUTF8 (name));

        for (auto** a = attributes; a[0] != nullptr; a += 2)
            element->setAttribute (juce::Identifier (juce::String::fromUTF8 (a[0])),
                                   withControlsRestored (juce::String::fromUTF8 (a[1])));

        // The plain pointer is taken before ownership moves to root or to the parent element.
        auto* raw = element.get();

        if (self.open.empty())
            self.root = std::move (element);
        else
            self.open.back()->addChildElement (element.release());

        self.open.push_back (raw);
    }

    static void XMLCALL onEnd (void* userData, const XML_Char*)
    {
        // expat reports an end only for a start it has reported, so the stack is not empty here.
        // After a stop at the depth limit it may still report the end of an empty element, which
        // then pops an entry of a full stack.
        static_cast<Builder*> (userData)->open.pop_back();
    }

    static void XMLCALL onDoctype (void* userData, const XML_Char*, const XML_Char*, const XML_Char*, int)
    {
        // Entity declarations come with a document type; a state file never has one.
        static_cast<Builder*> (userData)->stop();
    }
};

std::mutex handlerLock;
SetAsideHandler& handlerSlot()
{
    static SetAsideHandler handler;
    return handler;
}

// Renaming keeps the content for the user and frees the original name for the next write. If the
// move fails, the file stays where it is and the handler is not told.
void setAside (const juce::File& file)
{
    auto target = file.getSiblingFile (file.getFileName() + ".bad");

    if (target.exists())
        target = target.getNonexistentSibling();

    if (! file.moveFileTo (target))
        return;

    // The handler is copied under the lock and called outside it, so it may call
    // setSetAsideHandler itself without a deadlock.
    SetAsideHandler handler;
    {
        const std::lock_guard<std::mutex> lock (handlerLock);
        handler = handlerSlot();
    }

    if (handler)
        handler (file, target);
}

bool isBlank (const juce::MemoryBlock& bytes)
{
    for (size_t i = 0; i < bytes.getSize(); ++i)
        if (! juce::CharacterFunctions::isWhitespace ((char) bytes[i]))
            return false;

    return true;
}
} // namespace

bool replaceWithCrlfText (const juce::File& file, const juce::String& text)
{
    const auto parent = file.getParentDirectory();
    if (! parent.isDirectory() && ! parent.createDirectory().wasOk())
        return false;
    // The two false flags ask for UTF-8 without a byte-order mark.
    return file.replaceWithText (text, false, false, "\r\n");
}

bool writeTree (const juce::File& file, const juce::ValueTree& tree)
{
    return replaceWithCrlfText (file, tree.toXmlString());
}

bool writeTreeIfValid (const juce::File& file, const juce::ValueTree& tree)
{
    // An invalid tree has no XML, so the existing file keeps its content, where writeTree would
    // empty it.
    const auto xml = tree.createXml();
    if (xml == nullptr)
        return false;
    return replaceWithCrlfText (file, xml->toString());
}

juce::ValueTree parseTree (const void* data, size_t size)
{
    // The limit also keeps the length within the int that XML_Parse takes: 64 MiB made up of
    // "&#1;" alone would grow from 4 to 10 characters each, to 160 MiB.
    if (size > (size_t) maxFileBytes)
        return {};

    const auto text = withControlReferencesReplaced (static_cast<const char*> (data), size);
    Builder builder;
    // The encoding is fixed, whatever the declaration says: the files are written as UTF-8.
    const std::unique_ptr<std::remove_pointer_t<XML_Parser>, decltype (&XML_ParserFree)> parser {
        XML_ParserCreate ("UTF-8"), &XML_ParserFree
    };

    if (parser == nullptr)
        return {};

    builder.parser = parser.get();
    XML_SetUserData (parser.get(), &builder);
    XML_SetElementHandler (parser.get(), &Builder::onStart, &Builder::onEnd);
    XML_SetStartDoctypeDeclHandler (parser.get(), &Builder::onDoctype);

    // XML_TRUE marks the text as complete, so an element left open at its end is an error.
    if (XML_Parse (parser.get(), text.data(), (int) text.size(), XML_TRUE) != XML_STATUS_OK || builder.failed
        || builder.root == nullptr)
        return {};

    return juce::ValueTree::fromXml (*builder.root);
}

bool readTree (const juce::File& file, juce::ValueTree& tree)
{
    return readTree (file, tree, {});
}

bool readTree (const juce::File& file, juce::ValueTree& tree, const std::function<bool (const juce::ValueTree&)>& isReadable)
{
    juce::MemoryBlock bytes;
    const auto read = platform::readRegularFile (file, maxFileBytes, bytes);

    if (read == platform::RegularFileRead::missing)
        return false;

    // An invalid tree is written as an empty file: nothing was stored.
    if (read == platform::RegularFileRead::ok && isBlank (bytes))
        return false;

    // A file that exists but could not be read becomes an invalid tree here and is set aside like
    // a malformed one.
    auto parsed = read == platform::RegularFileRead::ok ? parseTree (bytes.getData(), bytes.getSize()) : juce::ValueTree();

    // The order matters: isReadable sees only a valid tree of the expected type. A caller whose
    // own tree is invalid accepts a root of any type.
    if (! parsed.isValid() || (tree.isValid() && ! parsed.hasType (tree.getType())) || (isReadable && ! isReadable (parsed)))
    {
        setAside (file);
        return false;
    }

    // The caller's tree now refers to the parsed node; other ValueTree copies of the old node are
    // not changed.
    tree = parsed;
    return true;
}

void setSetAsideHandler (SetAsideHandler handler)
{
    const std::lock_guard<std::mutex> lock (handlerLock);
    handlerSlot() = std::move (handler);
}
} // namespace TreeFiles
