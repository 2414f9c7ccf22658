#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/reflect/MemberInfo.h"
#include "engine/reflect/Reflected.h"
#include "engine/reflect/TypeInfo.h"
#include "engine/reflect/Value.h"

namespace DataEditor {

class ProjectObject;

namespace JsonForm {

// Builds data objects from decoded JSON by the rules of the JSON form (JsonSerializer.h). Node is one
// of the two views of JsonNodes.h. Main thread only: it registers objects and queues pointer fix-ups.
//
// Reading reports and goes on; only nesting deeper than JsonSerializer::c_maxDepth stops it (aborted()),
// after which the caller throws away whatever was built.
template <class Node>
class Reader
{
public:
    Reader() = default;

    // The root: an object built with no owner, no member and no current project. Null (reported) when
    // the table has no known class.
    std::unique_ptr<QuorvEngine::Reflected> ReadRoot(const Node& root);

    // The list rules, filling a list member of owner (the name-based setters use them for a list).
    // False when the list came out incomplete.
    bool FillList(QuorvEngine::Reflected& owner, const QuorvEngine::MemberInfo& member, const Node* list,
                  ProjectObject* project);

    bool aborted() const { return m_aborted; }

private:
    // Where a value goes: the member and owner that receive it (either may be null) and its position
    // in the member's collection (-1 when none), for messages and pointer fix-ups.
    struct Target
    {
        const QuorvEngine::MemberInfo* member = nullptr;
        QuorvEngine::Reflected* owner = nullptr;
        ProjectObject* project = nullptr;
        int32_t row = -1;
        int32_t column = -1;
        bool pointerMarked = false;
    };

    QuorvEngine::Value BuildObject(const Node& table, QuorvEngine::Reflected* owner, ProjectObject* project);
    QuorvEngine::Value BuildRecord(const Node& table, const QuorvEngine::TypeInfo& type, ProjectObject* project);
    // The member a key names, with what its markings say. Objects of one class are mostly written with
    // the same keys in the same order, so each class remembers the keys of the last object read, and a
    // key at the same place as before is found by one comparison instead of a hash lookup.
    struct KeyedMember
    {
        std::string key;
        const QuorvEngine::MemberInfo* member = nullptr;
        bool pointerMarked = false;
        bool treeParent = false;  // a tree node's parent, which the enclosing node decides
    };
    const KeyedMember& Lookup(std::vector<KeyedMember>& shape, size_t position, const QuorvEngine::TypeInfo& type,
                              std::string_view key);
    void ReadMember(QuorvEngine::Reflected& object, const QuorvEngine::TypeInfo& type,
                    const QuorvEngine::MemberInfo& member, bool pointerMarked, std::string_view key, const Node& value,
                    ProjectObject* project);
    const QuorvEngine::MemberInfo* FindMember(const QuorvEngine::TypeInfo& type, std::string_view key);

    QuorvEngine::Value ReadValue(const Node& node, const QuorvEngine::TypeRef& type, const Target& target);
    QuorvEngine::Value ReadNestedList(const Node& node, const QuorvEngine::TypeRef& type, const Target& target);
    QuorvEngine::Value ReadNestedDictionary(const Node& node, const QuorvEngine::TypeRef& type, const Target& target);
    QuorvEngine::Value ConvertPlain(const QuorvEngine::Value& raw, const QuorvEngine::TypeRef& type,
                                    const Target& target);
    QuorvEngine::Value ResolvePointer(std::string_view id, const Target& target);

    void FillArray(QuorvEngine::Reflected& owner, const QuorvEngine::MemberInfo& member, const Node& node,
                   ProjectObject* project);
    void FillDictionary(QuorvEngine::Reflected& owner, const QuorvEngine::MemberInfo& member, const Node& node,
                        ProjectObject* project);
    void Store(QuorvEngine::Reflected& object, const QuorvEngine::MemberInfo& member, const QuorvEngine::Value& value,
               const Target& target);

    bool Enter();
    void Leave() { --m_depth; }

    int32_t m_depth = 0;
    bool m_aborted = false;
    std::string m_scratch;  // "m_" + key
    std::unordered_map<const QuorvEngine::TypeInfo*, std::vector<KeyedMember>> m_shapes;
};

}  // namespace JsonForm
}  // namespace DataEditor
