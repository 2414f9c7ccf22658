#pragma once

// The table files of foundation/pbl/tables as the generator holds them: the class numbering and the
// property sections, checked against each other before any code is written.

#include <cstdint>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

namespace PblGen {

enum class Creation { kCreated, kCreatedTreed, kParentOnly, kValue };

struct NumberingRow {
    uint32_t id = 0;
    std::string name;
    uint32_t parent = 0;  // 0: a root
    Creation creation = Creation::kCreated;
    std::string where;    // file:line, for messages
};

// A property's kind, or the element, key or value of a collection.
struct Kind {
    enum class Tag { kString, kFloat, kBool, kInt32, kByte, kGeneric, kEnum, kValue, kClass, kObject, kReference, kList, kArray, kDictionary };
    Tag tag = Tag::kString;
    std::string type;              // enum, value, class, object and reference: the full type name
    std::shared_ptr<Kind> element; // lists and arrays: the element; dictionaries: the value
    std::shared_ptr<Kind> key;     // dictionaries
    std::string text;              // as written in the table
};

struct Property {
    int32_t id = 0;
    std::string member;
    Kind kind;
    bool setter = false;
    std::string setterName;  // Set<Member> unless given
    std::string fixupName;   // references: the registry member a later fix-up sets
    bool keyed = false;      // written by the keyed-value setters, by class and property id
    std::string keyedName;   // the name keyed data give it: the member's unless given
    std::string where;
};

struct ClassSection {
    std::string name;
    std::string header;
    std::vector<Property> properties;
    std::string where;
};

struct Tables {
    std::map<uint32_t, NumberingRow> rows;           // by id
    std::map<std::string, uint32_t> idsByName;
    std::map<std::string, ClassSection> sections;    // by class name
    std::map<std::string, std::string> headers;      // every named type's header
    std::vector<std::string> errors;

    const NumberingRow* Row(const std::string& name) const;
    const ClassSection* Section(uint32_t id) const;
    bool HasReader(uint32_t id) const { return Section(id) != nullptr; }
};

// Reads every "*.txt" of the folder, in name order ("numbering.txt" holds the class rows, the others
// property sections), and checks the whole. Problems land in tables.errors.
Tables ReadTables(const std::string& folder, const std::string& sourceRoot);

// The value kind a keyed property of this kind is written with ("Float", "Bool", "Int", "Color32",
// "Vector3", "Quaternion"), or empty when keyed values cannot reach it.
std::string KeyedKindName(const Kind& kind);
// The engine's value types: "QuorvEngine.Vector3" and the like.
bool IsValueType(const std::string& name);
// "A.B.C" -> "A::B::C"; a name without namespace -> "::Name".
std::string CppName(const std::string& fullName);
// "A.B.C" -> "A_B_C".
std::string Mangle(const std::string& fullName);

} // namespace PblGen
