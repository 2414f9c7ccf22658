/*
 * Reads and writes the JSON form of data objects and keeps the settings both depend on. Text is
 * parsed whole by simdjson and then rebuilt into objects by JsonForm::Reader; in the other
 * direction JsonFormWriter makes the text in memory, and only a complete one replaces a file. The
 * base folders, the active groups and one reusable parser are shared by the whole process. Folders
 * and groups are looked up at the moment of use, so they have to be set before the reads and
 * writes that need them.
 */
#include "foundation/json/JsonSerializer.h"

#include <algorithm>
#include <span>

#include <simdjson.h>

#include "engine/platform/FileSystem.h"
#include "engine/reflect/TypeRegistry.h"
#include "foundation/data/DataObjectHooks.h"
#include "foundation/files/FileReplaceStrings.h"
#include "foundation/files/FileUtils.h"
#include "foundation/files/PathGuard.h"
#include "foundation/json/JsonFormReader.h"
#include "foundation/json/JsonFormWriter.h"
#include "foundation/json/JsonNodes.h"
#include "foundation/json/JsonSyntaxScanner.h"

namespace DataEditor {

using Output = CommonTools::Output;

namespace {

CommonTools::Utils::FileReplaceStrings& BaseFolders()
{
    // Built on first use, so registering a folder during static initialisation does not depend on
    // the order in which source files are initialised.
    static CommonTools::Utils::FileReplaceStrings s_baseFolders;
    return s_baseFolders;
}

std::vector<std::string>& Groups()
{
    static std::vector<std::string> s_activeGroups;
    return s_activeGroups;
}

// The stored names of the data objects expand through this table once any folder is registered.
void InstallFileNameHook()
{
    DataObjectHooks::SetMakeAbsoluteFilename(&JsonSerializer::MakeAbsoluteFilename);
}

// One parser, kept for its buffers; a read started while another is under way (a loader reading a
// nested file from inside a read) gets a parser of its own.
class ParserLease
{
public:
    ParserLease()
    {
        static simdjson::dom::parser s_parser = MakeParser();
        static bool s_busy = false;
        // When read A holds the shared parser and starts read B, B finds the flag set and makes
        // its own parser.
        if (!s_busy)
        {
            m_busyFlag = &s_busy;
            s_busy = true;
            m_parser = &s_parser;
        }
        else
        {
            m_own = MakeParser();
            m_parser = &m_own;
        }
    }
    ~ParserLease()
    {
        // A nested lease has no flag to clear. If it cleared the shared one, the next nested read
        // would parse into the document the outer read is still using.
        if (m_busyFlag != nullptr)
            *m_busyFlag = false;
    }
    // A copy would clear the busy flag a second time, and its m_parser could point into another
    // lease's m_own.
    ParserLease(const ParserLease&) = delete;
    ParserLease& operator=(const ParserLease&) = delete;

    simdjson::dom::parser& parser() { return *m_parser; }

private:
    static simdjson::dom::parser MakeParser()
    {
        // Allocating now is what fixes the depth limit; a parser first allocated by its own parse
        // call would take simdjson's default depth. The buffers still grow later for longer texts.
        simdjson::dom::parser parser;
        // The nesting limit is simdjson's own, checked while it parses, so hostile text never reaches the
        // recursive reader.
        // A failure here (no memory) shows again, and is reported, at the first parse.
        [[maybe_unused]] simdjson::error_code error =
            parser.allocate(simdjson::dom::MINIMAL_DOCUMENT_CAPACITY, JsonSerializer::c_maxDepth);
        return parser;
    }

    // With a capacity limit of 0 this is only a placeholder until a nested lease assigns a working
    // parser.
    simdjson::dom::parser m_own{0};
    simdjson::dom::parser* m_parser = nullptr;
    bool* m_busyFlag = nullptr;
};

}  // namespace

namespace {

// paddedTo is how far past the end of the text its buffer may be read (its capacity); the parser
// copies the text first only when that is short of what it reads ahead.
std::unique_ptr<QuorvEngine::Reflected> ParseAndRead(std::string_view json, size_t paddedTo, std::string_view sourceName)
{
    // simdjson's elements point into the document owned by the parser, so the lease must outlive
    // root and the whole of ReadRoot below.
    ParserLease lease;
    simdjson::dom::element root;
    // A text of 100 bytes needs a buffer of at least 100 + SIMDJSON_PADDING to be parsed in place.
    // Callers that know nothing of the buffer pass 0, which always asks for a copy.
    const bool copy = paddedTo < json.size() + simdjson::SIMDJSON_PADDING;
    simdjson::error_code error = lease.parser().parse(json.data(), json.size(), copy).get(root);
    if (error != simdjson::SUCCESS)
    {
        // The parser says what is wrong but not where; the scan finds the place for whoever mends it.
        const size_t fault = JsonSyntaxScanner::FirstFault(json, JsonSerializer::c_maxDepth);
        // If the scan names no place, the message carries only simdjson's own description.
        const std::string where = fault == JsonSyntaxScanner::c_whole ? std::string() : " at " + JsonSyntaxScanner::Place(json, fault);
        Output::ErrorMsg("JsonSerializer.DeserializeJsonObject: the text" +
                         (sourceName.empty() ? std::string() : " of " + std::string(sourceName)) + " is not valid JSON (" +
                         std::string(simdjson::error_message(error)) + ")" + where + "; nothing is read");
        return nullptr;
    }
    JsonForm::Reader<JsonForm::DomNode> reader;
    return reader.ReadRoot(JsonForm::DomNode(root));
}

}  // namespace

std::unique_ptr<QuorvEngine::Reflected> JsonSerializer::DeserializeJsonObject(std::string_view json)
{
    return ParseAndRead(json, 0, {});
}

std::unique_ptr<QuorvEngine::Reflected> JsonSerializer::DeserializeJsonObject(std::string_view json, std::string_view sourceName)
{
    return ParseAndRead(json, 0, sourceName);
}

// Separate from the string_view overload because a std::string knows its capacity, which can spare
// the parser's copy.
std::unique_ptr<QuorvEngine::Reflected> JsonSerializer::DeserializeJsonObject(const std::string& json)
{
    return ParseAndRead(json, json.capacity(), {});
}

std::unique_ptr<QuorvEngine::Reflected> JsonSerializer::DeserializeObject(std::string_view fileName)
{
    std::string text;
    // An unreadable file gives null, with no message added here.
    if (!FileUtils::ReadTextFile(fileName, text))
        return nullptr;
    return ParseAndRead(text, text.capacity(), fileName);
}

bool JsonSerializer::TrySerializeObject(const QuorvEngine::Reflected& object, JsonFormat format, std::string& out,
                                        std::string* error)
{
    // The text is built apart from out, so a failed write leaves the caller's string as it was and
    // the half-written text is dropped.
    std::string text;
    JsonFormWriter writer(format, text);
    if (!writer.WriteRoot(object))
    {
        if (error != nullptr)
            *error = writer.error();
        return false;
    }
    out = std::move(text);
    return true;
}

// Logs a failure and returns an empty text, whereas TrySerializeObject only hands the reason back
// to its caller.
std::string JsonSerializer::SerializeObject(const QuorvEngine::Reflected& object, JsonFormat format)
{
    std::string text;
    std::string error;
    if (!TrySerializeObject(object, format, text, &error))
    {
        Output::ErrorMsg("JsonSerializer.SerializeObject: " + object.GetType().fullName + " cannot be written: " + error);
        return std::string();
    }
    return text;
}

// The last parameter is ignored, and files are written in the kStreamlined layout.
bool JsonSerializer::SerializeObject(const QuorvEngine::Reflected& object, std::string_view fileName, bool)
{
    // The name says which folder the file goes to; a ".." part would take it somewhere else.
    if (const std::string_view problem = CommonTools::Utils::FullPathProblem(fileName); !problem.empty())
    {
        // The name is shown only up to an embedded NUL character, if it has one.
        Output::ErrorMsg("JsonSerializer.SerializeObject: refusing a file name that leaves its folder (" + std::string(problem) +
                         "): " + std::string(fileName.substr(0, fileName.find('\0'))));
        return false;
    }
    const std::string text = SerializeObject(object, JsonFormat::kStreamlined);
    // A written object has at least its braces, so empty text can only mean a failure, which the
    // call above has already logged.
    if (text.empty())
        return false;
    // Replaced whole, so a failed write leaves the old file as it was.
    const std::span<const uint8_t> bytes(reinterpret_cast<const uint8_t*>(text.data()), text.size());
    if (!QuorvEngine::FileSystem::WriteAllBytesAtomic(fileName, bytes))
    {
        Output::ErrorMsg("JsonSerializer.SerializeObject: cannot write " + std::string(fileName));
        return false;
    }
    return true;
}

void JsonSerializer::RegisterBaseFolder(std::string_view key, std::string_view folder)
{
    InstallFileNameHook();
    BaseFolders().RegisterReplaceString(key, folder);
}

void JsonSerializer::ReplaceRegisteredBaseFolder(std::string_view key, std::string_view folder)
{
    InstallFileNameHook();
    // The old entry goes first, so the key has no folder between these two calls.
    BaseFolders().UnregisterReplaceString(key);
    BaseFolders().RegisterReplaceString(key, folder);
}

bool JsonSerializer::HasBaseFolder(std::string_view key)
{
    return BaseFolders().HasReplaceString(key);
}

std::string JsonSerializer::GetBaseFolder(std::string_view key)
{
    return BaseFolders().GetReplaceString(key);
}

std::string JsonSerializer::MakeAbsoluteFilename(std::string_view fileName)
{
    return BaseFolders().MakeAbsoluteFilename(fileName);
}

std::string JsonSerializer::MakeRelativeFilename(std::string_view fileName)
{
    return BaseFolders().MakeRelativeFilename(fileName);
}

const std::vector<std::string>& JsonSerializer::ActiveGroups()
{
    // This is the live list, so a reference kept by a caller shows the effect of a later
    // SetActiveGroups.
    return Groups();
}

void JsonSerializer::SetActiveGroups(std::vector<std::string> groups)
{
    Groups() = std::move(groups);
}

// One shared name is enough. With "A" and "B" active, a member in "B" and "C" passes and one only
// in "C" does not. An empty list means no restriction, and when nothing is active only such lists
// pass.
bool JsonSerializer::GroupsActive(const std::vector<std::string>& groups)
{
    if (groups.empty())
        return true;
    const std::vector<std::string>& active = Groups();
    for (const std::string& group : groups)
        if (std::find(active.begin(), active.end(), group) != active.end())
            return true;
    return false;
}

std::string JsonSerializer::JsonString(const QuorvEngine::ValueTable* table, std::string_view key,
                                       std::string_view defaultValue)
{
    // A null table is treated like a missing key. The default is used only then; a key that is
    // present gives its value's text, even if that is empty.
    const QuorvEngine::Value* value = table != nullptr ? table->Find(key) : nullptr;
    return value != nullptr ? value->ToText() : std::string(defaultValue);
}

// Tries the full name first, then falls back on its second part alone. "Old.Quest.Step" is looked
// up as it stands, then as "Quest", then as "QuorvEngine.Quest"; the first and third parts play no
// role in the fallback. A name without a dot goes to the registry's own Resolve.
const QuorvEngine::TypeInfo* JsonSerializer::ResolveType(std::string_view typeName)
{
    const QuorvEngine::TypeRegistry& registry = QuorvEngine::TypeRegistry::Instance();
    if (const QuorvEngine::TypeInfo* exact = registry.Find(typeName))
        return exact;
    const size_t dot = typeName.find('.');
    if (dot == std::string_view::npos)
        return registry.Resolve(typeName);
    std::string_view second = typeName.substr(dot + 1);
    second = second.substr(0, second.find('.'));
    // Reached by names such as "Old." or "Old..Step", which have nothing between the first dot and
    // the next dot or the end.
    if (second.empty())
        return nullptr;
    if (const QuorvEngine::TypeInfo* outside = registry.Find(second))
        return outside;
    return registry.Find("QuorvEngine." + std::string(second));
}

// Only logs the mismatch; the caller still has to discard the root.
void JsonSerializer::ReportWrongRoot(const QuorvEngine::Reflected& root, const QuorvEngine::TypeInfo& wanted)
{
    Output::ErrorMsg("JsonSerializer: the document holds " + root.GetType().fullName + ", not " + wanted.fullName +
                     "; nothing is read");
}

}  // namespace DataEditor
