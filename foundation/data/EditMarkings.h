#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/reflect/Marking.h"
#include "engine/reflect/TypeBuilder.h"

namespace QuorvEngine {
struct TypeInfo;
}

// The markings data classes put on their members and on themselves in their type registration, for
// what the serialisers and setters cannot learn from a member's name and type:
//     type.Field("target", &BehaviorEvent::target).Mark(DataEditor::EditPointer::c_name);
//     type.Field("parent", &Node::parent).Mark(EditPointer::c_name).Mark(EditGroupsAttribute::c_name, "Parents");
// Each marking is a registry marking under its full name; the structs below give the name and read
// the arguments back (Helpers.h looks them up).

namespace DataEditor {

// The member holds a data object (or a list of them) that lives elsewhere: stored as its unique id
// and resolved through the registry.
struct EditPointer
{
    static constexpr std::string_view c_name = "DataEditor.EditPointer";
    static EditPointer FromMarking(const QuorvEngine::Marking&) { return {}; }
};

// Never written; a stored value is still read.
struct EditIgnoreAttribute
{
    static constexpr std::string_view c_name = "DataEditor.EditIgnoreAttribute";
    static EditIgnoreAttribute FromMarking(const QuorvEngine::Marking&) { return {}; }
};

// Never written; a stored value is still read.
struct EditDeprecateAttribute
{
    static constexpr std::string_view c_name = "DataEditor.EditDeprecateAttribute";
    static EditDeprecateAttribute FromMarking(const QuorvEngine::Marking&) { return {}; }
};

// A text member, or an array of texts, holding file paths, stored relative with base-folder tokens.
struct EditFilename
{
    static constexpr std::string_view c_name = "DataEditor.EditFilename";
    static EditFilename FromMarking(const QuorvEngine::Marking&) { return {}; }
};

// Argument: one text of group names; the member is written only while one of them is active.
struct EditGroupsAttribute
{
    static constexpr std::string_view c_name = "DataEditor.EditGroupsAttribute";
    std::vector<std::string> groups;
    static EditGroupsAttribute FromMarking(const QuorvEngine::Marking& marking);
};

// On a class. Argument: one text of member names that are never written.
struct EditIgnorePropertiesAttribute
{
    static constexpr std::string_view c_name = "DataEditor.EditIgnorePropertiesAttribute";
    std::vector<std::string> properties;
    static EditIgnorePropertiesAttribute FromMarking(const QuorvEngine::Marking& marking);
};

// On a class. Argument: one text of the group names the class belongs to.
struct EditClassGroupAttribute
{
    static constexpr std::string_view c_name = "DataEditor.EditClassGroupAttribute";
    std::vector<std::string> groups;
    static EditClassGroupAttribute FromMarking(const QuorvEngine::Marking& marking);
};

// On an editor class of the authoring viewer. Argument: the full name of the data class it edits.
struct EditClassEditorAttribute
{
    static constexpr std::string_view c_name = "DataEditor.EditClassEditorAttribute";
    const QuorvEngine::TypeInfo* classToEdit = nullptr;  // null when the name is not registered
    static EditClassEditorAttribute FromMarking(const QuorvEngine::Marking& marking);
};

}  // namespace DataEditor

// Argument: the kind, as an eFlagType value or its number.
struct EditableSerializeAttrFlags
{
    enum class eFlagType : int32_t
    {
        kIgnore = 0,
        kPointer = 1,
    };
    QUORV_DECLARE_NESTED_TYPE(eFlagType)

    static constexpr std::string_view c_name = "EditableSerializeAttrFlags";
    eFlagType m_flagType = eFlagType::kIgnore;
    static EditableSerializeAttrFlags FromMarking(const QuorvEngine::Marking& marking);
};
