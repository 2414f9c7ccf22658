/*
 * Reads a folder of text tables into a Tables value: the numbering file gives each class its id,
 * parent and creation, and the other .txt files give class sections with their property rows. Each
 * line is split into words, and KindParser turns the words of a property's kind into a Kind tree.
 * A bad line is recorded in tables.errors with its file and line and then skipped, so one run
 * reports many mistakes. The numbering must be read before the sections, which look their classes
 * up in it. CheckWhole runs last, and only on tables read without an error, to test what no single
 * line can show.
 */
#include "app/pblgen/PblTables.h"

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <fstream>
#include <sstream>

namespace PblGen {

namespace {

const char* const c_numberingFile = "numbering.txt";
// The class that the parent chain of every row marked "tree" must pass through.
constexpr uint32_t c_treeClassId = 5;

// Full names of the engine types handled as plain values. Tables write them by their last part
// alone, and ValueTypeName puts the prefix back.
const std::set<std::string>& ValueTypes()
{
    static const std::set<std::string> s_types = {"QuorvEngine.Vector2", "QuorvEngine.Vector3", "QuorvEngine.Vector4",
                                                  "QuorvEngine.Quaternion", "QuorvEngine.Color32"};
    return s_types;
}

// Splits a line at white space after cutting it at the first '#'. "12 m_name string # note" gives
// three words; a blank line or a pure comment gives none, which the readers skip.
std::vector<std::string> Tokens(const std::string& line)
{
    std::vector<std::string> tokens;
    std::istringstream in(line.substr(0, line.find('#')));
    std::string token;
    while (in >> token)
        tokens.push_back(token);
    return tokens;
}

bool IsIdentifier(const std::string& text)
{
    // The cast to unsigned char is needed because the cctype functions are undefined for negative
    // char values.
    if (text.empty() || std::isdigit(static_cast<unsigned char>(text[0])))
        return false;
    return std::all_of(text.begin(), text.end(), [](char c) { return std::isalnum(static_cast<unsigned char>(c)) || c == '_'; });
}

bool IsTypeName(const std::string& text)
{
    // The trailing dot has to be tested here: getline yields no empty last part, so "A.B." would
    // pass the loop below as "A" and "B".
    if (text.empty() || text.front() == '.' || text.back() == '.' || text.find("..") != std::string::npos)
        return false;
    std::istringstream parts(text);
    std::string part;
    while (std::getline(parts, part, '.'))
        if (!IsIdentifier(part))
            return false;
    return true;
}

bool ParseNumber(const std::string& text, uint32_t& value)
{
    // Nine digits at most, so the largest value, 999999999, fits both uint32_t and the int32_t of
    // a property id, and stoul cannot throw. On failure value is left as it was.
    if (text.empty() || text.size() > 9 || !std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; }))
        return false;
    value = static_cast<uint32_t>(std::stoul(text));
    return true;
}

// "Vector3" gives "QuorvEngine.Vector3"; a word that is no value type gives an empty string, which
// Parse uses as its test.
std::string ValueTypeName(const std::string& token)
{
    const std::string full = "QuorvEngine." + token;
    return ValueTypes().count(full) != 0 ? full : std::string();
}

// A recursive parser for one kind within the words from pos up to, but not including, end. A
// container's key and element are parsed by the same Parse, which moves the shared position on. It
// keeps a reference to the words, so they must outlive it.
class KindParser {
public:
    KindParser(const std::vector<std::string>& tokens, std::size_t pos, std::size_t end)
        : m_tokens(tokens), m_pos(pos), m_end(end)
    {
    }

    // One kind at the position; "what" names the place it may stand in ("property", "element", "key", "value").
    bool Parse(Kind& kind, const std::string& what, std::string& error)
    {
        // Kept so that the words this call consumed, nested ones included, can be joined into
        // kind.text at the end.
        const std::size_t start = m_pos;
        if (m_pos >= m_end) {
            error = "a " + what + " kind is missing";
            return false;
        }
        // The word is consumed even if it turns out to be unknown, so the text of a failed kind
        // still holds it.
        const std::string word = m_tokens[m_pos++];
        using Tag = Kind::Tag;
        // For the kinds followed by a type name: "enum A.B" takes both words. Without a valid name
        // it fails and leaves the position where it is.
        const auto typed = [&](Tag tag) {
            if (m_pos >= m_end || !IsTypeName(m_tokens[m_pos])) {
                error = "'" + word + "' needs a type name";
                return false;
            }
            kind.tag = tag;
            kind.type = m_tokens[m_pos++];
            return true;
        };
        bool ok = true;
        if (word == "string") {
            kind.tag = Tag::kString;
        } else if (word == "float") {
            kind.tag = Tag::kFloat;
        } else if (word == "bool") {
            kind.tag = Tag::kBool;
        } else if (word == "int32") {
            kind.tag = Tag::kInt32;
        } else if (word == "byte") {
            kind.tag = Tag::kByte;
        } else if (word == "generic") {
            kind.tag = Tag::kGeneric;
        } else if (word == "enum") {
            ok = typed(Tag::kEnum);
        } else if (word == "object") {
            ok = typed(Tag::kObject);
        } else if (word == "ref") {
            ok = typed(Tag::kReference);
        } else if (!ValueTypeName(word).empty()) {
            // Tested before the bare class name further down, because "Vector3" is a valid type
            // name too and would be taken for a class inside a container.
            kind.tag = Tag::kValue;
            kind.type = ValueTypeName(word);
        } else if (word == "list" || word == "array") {
            kind.tag = word == "list" ? Tag::kList : Tag::kArray;
            kind.element = std::make_shared<Kind>();
            // The nested Parse has filled the element's text by the time CheckElement quotes it:
            // "list list A.B" fails with "'list A.B' cannot be a list or array element".
            ok = Parse(*kind.element, "element", error) && CheckElement(*kind.element, error);
        } else if (word == "dict") {
            kind.tag = Tag::kDictionary;
            kind.key = std::make_shared<Kind>();
            kind.element = std::make_shared<Kind>();
            // The words follow in the order key, value: "dict string list A.B" has a string key
            // and a list of A.B as value. The first step that fails stops the chain and leaves its
            // message in error.
            ok = Parse(*kind.key, "key", error) && CheckKey(*kind.key, error) && Parse(*kind.element, "value", error) &&
                 CheckDictionaryValue(*kind.element, error);
        } else if (IsTypeName(word) && (what == "element" || what == "key" || what == "value")) {
            // A bare type name is a class only inside a container. As a property's own kind it is
            // refused as unknown; there the row has to say "object" or "ref" before the name.
            kind.tag = Tag::kClass;
            kind.type = word;
        } else {
            error = "unknown " + what + " kind '" + word + "'";
            ok = false;
        }
        // Joins the words with single spaces. For "dict string list A.B" the outer text is the
        // whole phrase and the value's text is "list A.B".
        for (std::size_t i = start; i < m_pos; ++i)
            kind.text += (i == start ? "" : " ") + m_tokens[i];
        return ok;
    }

    // Parse stops after one kind without looking further, so the caller compares this with the end
    // to find surplus words.
    std::size_t pos() const { return m_pos; }

private:
    // Only strings, floats, int32s, enums, classes, Vector3 and Vector4 may be elements.
    // Containers within containers, "object", "ref", "bool", "byte" and the other value types fall
    // through to the error.
    static bool CheckElement(const Kind& element, std::string& error)
    {
        using Tag = Kind::Tag;
        switch (element.tag) {
        case Tag::kString:
        case Tag::kFloat:
        case Tag::kInt32:
        case Tag::kEnum:
        case Tag::kClass:
            return true;
        case Tag::kValue:
            if (element.type == "QuorvEngine.Vector3" || element.type == "QuorvEngine.Vector4")
                return true;
            break;
        default:
            break;
        }
        error = "'" + element.text + "' cannot be a list or array element";
        return false;
    }
    // A key is a string or a class; CheckWhole has a further rule for dictionaries keyed by a
    // class.
    static bool CheckKey(const Kind& key, std::string& error)
    {
        if (key.tag == Kind::Tag::kString || key.tag == Kind::Tag::kClass)
            return true;
        error = "'" + key.text + "' cannot be a dictionary key";
        return false;
    }
    // A value is a string, a float, a class or a list of a class. An array is refused even if its
    // elements are classes.
    static bool CheckDictionaryValue(const Kind& value, std::string& error)
    {
        using Tag = Kind::Tag;
        if (value.tag == Tag::kString || value.tag == Tag::kFloat || value.tag == Tag::kClass)
            return true;
        if (value.tag == Tag::kList && value.element->tag == Tag::kClass)
            return true;
        error = "'" + value.text + "' cannot be a dictionary value";
        return false;
    }

    const std::vector<std::string>& m_tokens;
    std::size_t m_pos;
    std::size_t m_end;
};

// Records a mistake without stopping; the callers go on to the next line or check.
void Error(Tables& tables, const std::string& where, const std::string& text)
{
    tables.errors.push_back(where + ": " + text);
}

// Reads rows such as "7 A.B 5 tree". A parent may be numbered further down, or nowhere at all, so
// its existence is left to CheckWhole.
void ReadNumbering(Tables& tables, const std::string& file, const std::vector<std::string>& lines)
{
    for (std::size_t i = 0; i < lines.size(); ++i) {
        const std::vector<std::string> tokens = Tokens(lines[i]);
        if (tokens.empty())
            continue;
        const std::string where = file + ":" + std::to_string(i + 1);
        NumberingRow row;
        row.where = where;
        // Id 0 is refused because a parent of 0 stands for "no parent" in the checks.
        if (tokens.size() != 4 || !ParseNumber(tokens[0], row.id) || row.id == 0 || !IsTypeName(tokens[1])) {
            Error(tables, where, "expected: ID CLASS PARENT-ID|- created|tree|parent-only|value");
            continue;
        }
        row.name = tokens[1];
        // A root is written "-"; a written 0 is an error, not another way to say it.
        if (tokens[2] != "-" && (!ParseNumber(tokens[2], row.parent) || row.parent == 0)) {
            Error(tables, where, "the parent must be a class id or -");
            continue;
        }
        const std::string& creation = tokens[3];
        if (creation == "created")
            row.creation = Creation::kCreated;
        else if (creation == "tree")
            row.creation = Creation::kCreatedTreed;
        else if (creation == "parent-only")
            row.creation = Creation::kParentOnly;
        else if (creation == "value")
            row.creation = Creation::kValue;
        else {
            Error(tables, where, "unknown creation '" + creation + "'");
            continue;
        }
        // The id is tested before the name is entered, and the row is stored only after both are
        // found new. So a refused row leaves no trace in either map, and each id in idsByName has
        // its row, which the at() lookups further on rely on.
        if (tables.rows.count(row.id) != 0) {
            Error(tables, where, "class id " + std::to_string(row.id) + " is numbered twice");
            continue;
        }
        if (!tables.idsByName.emplace(row.name, row.id).second) {
            Error(tables, where, "class " + row.name + " is numbered twice");
            continue;
        }
        tables.rows.emplace(row.id, row);
    }
}

// Notes which header declares a type. Naming the same header again is fine, so a type may have
// several "uses" lines; another header is an error, and the first one stays.
void AddHeader(Tables& tables, const std::string& where, const std::string& type, const std::string& header,
               const std::string& sourceRoot)
{
    // The path in the table is relative to the source root. A header that is not there is not
    // entered.
    if (!std::filesystem::exists(std::filesystem::path(sourceRoot) / header)) {
        Error(tables, where, "header " + header + " of " + type + " does not exist");
        return;
    }
    auto [it, added] = tables.headers.emplace(type, header);
    if (!added && it->second != header)
        Error(tables, where, type + " is declared in " + it->second + ", not " + header);
}

void ReadSections(Tables& tables, const std::string& file, const std::vector<std::string>& lines,
                  const std::string& sourceRoot)
{
    // The section that property rows are added to, or null when no valid class line is in force.
    ClassSection* current = nullptr;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        const std::vector<std::string> tokens = Tokens(lines[i]);
        if (tokens.empty())
            continue;
        const std::string where = file + ":" + std::to_string(i + 1);
        if (tokens[0] == "class" || tokens[0] == "uses") {
            // Cleared before the line is checked, so the rows after a bad class line are reported
            // as standing outside a section instead of landing in the class before. A "uses" line
            // ends a section in the same way.
            current = nullptr;
            if (tokens.size() != 3 || !IsTypeName(tokens[1])) {
                Error(tables, where, "expected: " + tokens[0] + " FULL.NAME HEADER");
                continue;
            }
            AddHeader(tables, where, tokens[1], tokens[2], sourceRoot);
            if (tokens[0] == "uses")
                continue;
            // This lookup is why the numbering has to be read first; CheckWhole later fetches the
            // section's row without testing for it.
            if (tables.idsByName.count(tokens[1]) == 0) {
                Error(tables, where, "class " + tokens[1] + " has no class id in " + c_numberingFile);
                continue;
            }
            ClassSection section;
            section.name = tokens[1];
            section.header = tokens[2];
            section.where = where;
            // One section per class over all files: a second one is refused, and the message gives
            // the place of the first.
            auto [it, added] = tables.sections.emplace(section.name, section);
            if (!added) {
                Error(tables, where, "class " + section.name + " already has a section at " + it->second.where);
                continue;
            }
            // Points into tables.sections. No section is added while the pointer is in use, since
            // the next class line clears it first.
            current = &it->second;
            continue;
        }
        if (current == nullptr) {
            Error(tables, where, "a property row outside a class section");
            continue;
        }
        Property property;
        property.where = where;
        uint32_t id = 0;
        // The three words required are the id, the member and the first word of the kind.
        if (tokens.size() < 3 || !ParseNumber(tokens[0], id) || id == 0 || !IsIdentifier(tokens[1])) {
            Error(tables, where, "expected: ID MEMBER KIND... [+FLAG]");
            continue;
        }
        property.id = static_cast<int32_t>(id);
        property.member = tokens[1];
        // The flags are the words at the end that begin with '+'. For "4 m_pos Vector3 +setter
        // +keyed=Pos" kindEnd goes from 5 to 3, and the kind is the word at index 2. It never
        // drops below 2, so a row with flags but no kind reaches the parser, which reports the
        // kind as missing.
        std::size_t kindEnd = tokens.size();
        while (kindEnd > 2 && tokens[kindEnd - 1].front() == '+')
            --kindEnd;
        KindParser parser(tokens, 2, kindEnd);
        std::string error;
        // The kind must use up its words exactly. "3 m_x float bool" parses as a float but stops
        // at 3 with kindEnd at 4; error is still empty then, so the message about surplus words is
        // used.
        if (!parser.Parse(property.kind, "property", error) || parser.pos() != kindEnd) {
            Error(tables, where, error.empty() ? "unexpected words after the kind" : error);
            continue;
        }
        // All the flags are looked at before the row is dropped, so each wrong one gets its own
        // message.
        bool flagsOk = true;
        for (std::size_t f = kindEnd; f < tokens.size(); ++f) {
            const std::string flag = tokens[f].substr(1);
            // Without '=' eq is npos and the name is the whole flag. That is told apart from
            // "+setter=", whose empty value is no identifier and is refused.
            const std::size_t eq = flag.find('=');
            const std::string name = flag.substr(0, eq);
            const std::string value = eq == std::string::npos ? std::string() : flag.substr(eq + 1);
            // "+setter" and "+keyed" may stand without a name, "+fixup" may not. A fix-up needs a
            // "ref" property, and a keyed property a kind that KeyedKindName knows; a flag on the
            // wrong kind gets the same message as an unknown one.
            if (name == "setter" && (eq == std::string::npos || IsIdentifier(value))) {
                property.setter = true;
                property.setterName = value;
            } else if (name == "fixup" && IsIdentifier(value) && property.kind.tag == Kind::Tag::kReference) {
                property.fixupName = value;
            } else if (name == "keyed" && (eq == std::string::npos || IsIdentifier(value)) &&
                       !KeyedKindName(property.kind).empty()) {
                property.keyed = true;
                property.keyedName = eq == std::string::npos ? property.member : value;
            } else {
                Error(tables, where, "unknown or misplaced flag '" + tokens[f] + "'");
                flagsOk = false;
            }
        }
        if (!flagsOk)
            continue;
        // A bare "+setter" gets its name from the member: "m_width" and "width" both give
        // "SetWidth".
        if (property.setter && property.setterName.empty()) {
            std::string base = property.member.rfind("m_", 0) == 0 ? property.member.substr(2) : property.member;
            base[0] = static_cast<char>(std::toupper(static_cast<unsigned char>(base[0])));
            property.setterName = "Set" + base;
        }
        // Every reference ends up with a fix-up name: the one from its flag, or else the member's.
        if (property.kind.tag == Kind::Tag::kReference && property.fixupName.empty())
            property.fixupName = property.member;
        // Ids have to be unique within one class only; a parent's section may use the same number.
        const bool duplicate = std::any_of(current->properties.begin(), current->properties.end(),
                                           [&](const Property& p) { return p.id == property.id; });
        if (duplicate) {
            Error(tables, where, "property id " + std::to_string(property.id) + " is used twice in " + current->name);
            continue;
        }
        // Reached only by a row without a mistake, so a refused row does not claim its id.
        current->properties.push_back(property);
    }
}

// Every type a kind names must have a header (enumerations may live in the header of the class that
// encloses them).
void CheckKindTypes(Tables& tables, const Property& property, const Kind& kind)
{
    // Containers are followed down to their parts, so "dict A.B list C.D" has both A.B and C.D
    // checked.
    if (kind.key)
        CheckKindTypes(tables, property, *kind.key);
    if (kind.element)
        CheckKindTypes(tables, property, *kind.element);
    // Kinds without a type name, the containers among them, need no header, and neither do the
    // engine value types.
    if (kind.type.empty() || kind.tag == Kind::Tag::kValue)
        return;
    std::string name = kind.type;
    // Only an enum may be looked up by its enclosing names: "enum A.B.C" tries A.B.C, then A.B,
    // then A. Any other kind gets one try with its full name.
    for (;;) {
        if (tables.headers.count(name) != 0)
            return;
        const std::size_t dot = name.rfind('.');
        if (kind.tag != Kind::Tag::kEnum || dot == std::string::npos)
            break;
        name.resize(dot);
    }
    Error(tables, property.where, kind.type + " has no header: add a class section or a 'uses' line for it");
}

// The checks that need all tables at once. ReadTables calls it only when no error was recorded,
// because it relies on complete maps and would otherwise report the results of a skipped line as
// well.
void CheckWhole(Tables& tables)
{
    for (const auto& [id, row] : tables.rows) {
        if (row.parent != 0 && tables.rows.count(row.parent) == 0)
            Error(tables, row.where, "parent " + std::to_string(row.parent) + " of " + row.name + " has no row");
        if (row.creation == Creation::kValue && (row.parent != 0 || !IsValueType(row.name)))
            Error(tables, row.where, row.name + " is no engine value type without parent");
        // The chain must end at a root, and a tree class's chain must pass through the tree node.
        bool throughTree = false;
        // Climbs from the class to its root. Without a circle the walk visits each row at most
        // once, so more steps than rows prove one: two rows that name each other leave steps at 4
        // with a size of 2.
        uint32_t at = id;
        std::size_t steps = 0;
        while (at != 0 && tables.rows.count(at) != 0 && steps++ <= tables.rows.size()) {
            // The class itself counts as part of its chain, so class 5 may be marked tree too.
            throughTree = throughTree || at == c_treeClassId;
            at = tables.rows.at(at).parent;
        }
        // The walk ended short of a root. If a parent has no row, the child that names it gets the
        // message above, so only the circle is reported here.
        if (at != 0) {
            if (steps > tables.rows.size())
                Error(tables, row.where, "the parent chain of " + row.name + " runs in a circle");
            continue;
        }
        if (row.creation == Creation::kCreatedTreed && !throughTree)
            Error(tables, row.where, row.name + " is marked tree but its parents do not pass through class 5");
    }
    for (const auto& [name, section] : tables.sections) {
        // Neither at() can miss: a section is stored only if its class is numbered, and each
        // numbered name has its row.
        const NumberingRow& row = tables.rows.at(tables.idsByName.at(name));
        if (row.parent != 0 && !tables.HasReader(row.parent))
            Error(tables, section.where,
                  name + " needs a section for its parent " + tables.rows.at(row.parent).name + " as well");
        // Must agree in both directions: an engine value type numbered as something else is as
        // wrong as another class numbered as a value.
        if (IsValueType(name) != (row.creation == Creation::kValue))
            Error(tables, section.where, name + ": only the engine value types are numbered as values");
        for (const Property& property : section.properties) {
            CheckKindTypes(tables, property, property.kind);
            if (row.creation == Creation::kValue && property.kind.tag != Kind::Tag::kFloat &&
                property.kind.tag != Kind::Tag::kByte)
                Error(tables, property.where, "a value type's components are floats or bytes");
            // The key is looked at only for dictionaries, where the parser has set it.
            if (property.kind.tag == Kind::Tag::kDictionary && property.kind.key->tag == Kind::Tag::kClass &&
                property.setter)
                Error(tables, property.where, "a dictionary keyed by objects is completed by the fix-up pass, never through a setter");
            // The member name m_children is reserved for a list of that one element type. The tag
            // is tested first because other kinds may have no element to look at.
            if (property.member == "m_children" && (property.kind.tag != Kind::Tag::kList ||
                                                    property.kind.element->type != "DataEditor.EditableDataObjectTreed"))
                Error(tables, property.where, "m_children is the list of tree children");
        }
    }
}

} // namespace

// Null for a name without a number.
const NumberingRow* Tables::Row(const std::string& name) const
{
    auto it = idsByName.find(name);
    return it != idsByName.end() ? &rows.at(it->second) : nullptr;
}

// Goes from the id to the row's name and from there to the section; null if the id is unknown or
// its class has no section.
const ClassSection* Tables::Section(uint32_t id) const
{
    auto row = rows.find(id);
    if (row == rows.end())
        return nullptr;
    auto it = sections.find(row->second.name);
    return it != sections.end() ? &it->second : nullptr;
}

// Gives the name part for a kind that "+keyed" may stand on, such as "Int" for int32. Empty means
// the kind cannot be keyed; that holds for strings, references and containers, and also for
// Vector2 and Vector4.
std::string KeyedKindName(const Kind& kind)
{
    switch (kind.tag) {
    case Kind::Tag::kFloat:
        return "Float";
    case Kind::Tag::kBool:
        return "Bool";
    case Kind::Tag::kInt32:
        return "Int";
    case Kind::Tag::kValue:
        for (const char* value : {"Color32", "Vector3", "Quaternion"})
            if (kind.type == std::string("QuorvEngine.") + value)
                return value;
        return {};
    default:
        return {};
    }
}

// Expects the full name: "QuorvEngine.Vector3" is one, "Vector3" alone is not.
bool IsValueType(const std::string& name)
{
    return ValueTypes().count(name) != 0;
}

// "A.B" becomes "A::B". A name without a dot gets a leading "::", so "B" becomes "::B" and is
// looked up in the global namespace, wherever it is written.
std::string CppName(const std::string& fullName)
{
    std::string result = fullName.find('.') == std::string::npos ? "::" : "";
    for (char c : fullName) {
        if (c == '.')
            result += "::";
        else
            result += c;
    }
    return result;
}

// Makes one identifier of a dotted name: "QuorvEngine.Vector3" gives "QuorvEngine_Vector3".
std::string Mangle(const std::string& fullName)
{
    std::string result = fullName;
    std::replace(result.begin(), result.end(), '.', '_');
    return result;
}

// The caller has to look at tables.errors: mistakes come back there, next to whatever could be
// read.
Tables ReadTables(const std::string& folder, const std::string& sourceRoot)
{
    Tables tables;
    std::vector<std::filesystem::path> files;
    std::error_code error;
    // Takes the .txt files of the folder itself, not those of folders inside it.
    for (const auto& entry : std::filesystem::directory_iterator(folder, error))
        if (entry.is_regular_file() && entry.path().extension() == ".txt")
            files.push_back(entry.path());
    // A folder that cannot be opened gives this one error and empty tables.
    if (error) {
        tables.errors.push_back(folder + ": " + error.message());
        return tables;
    }
    // The iterator's order is unspecified. Sorting keeps the order of the errors, and which of two
    // conflicting lines counts as the first, the same on every run.
    std::sort(files.begin(), files.end());
    const auto readLines = [&](const std::filesystem::path& path) {
        std::vector<std::string> lines;
        std::ifstream in(path);
        // An unreadable file adds its error and yields no lines, so the other files are still
        // read.
        if (!in)
            tables.errors.push_back(path.string() + ": cannot be read");
        for (std::string line; std::getline(in, line);) {
            if (!line.empty() && line.back() == '\r')
                line.pop_back();
            lines.push_back(line);
        }
        return lines;
    };
    // The numbering first: the sections are checked against it.
    bool numbered = false;
    for (const auto& path : files)
        if (path.filename() == c_numberingFile) {
            ReadNumbering(tables, path.filename().string(), readLines(path));
            numbered = true;
        }
    // The sections are read even so, and each valid class line then reports its missing id as
    // well.
    if (!numbered)
        tables.errors.push_back(folder + ": no " + c_numberingFile);
    for (const auto& path : files)
        if (path.filename() != c_numberingFile)
            ReadSections(tables, path.filename().string(), readLines(path), sourceRoot);
    if (tables.errors.empty())
        CheckWhole(tables);
    return tables;
}

} // namespace PblGen
