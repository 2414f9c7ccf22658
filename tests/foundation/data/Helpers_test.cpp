/*
 * Checks how Helpers finds markings on members and classes and turns them into attribute objects.
 * The small classes registered below supply the cases: a base with markings, a derived class that
 * declares one member name again, and an editor class that names another class. Member lookups see
 * only the markings of the member that was found, while class lookups can also search the bases on
 * request.
 */
#include <gtest/gtest.h>

#include "DataTestTypes.h"
#include "foundation/data/Helpers.h"

namespace {

using namespace DataEditor;

// Classes with markings of every kind, registered here.
class MarkedBase : public QuorvEngine::Reflected
{
    QUORV_TYPE(MarkedBase, QuorvEngine::Reflected)

public:
    std::string path;
    std::vector<std::string> paths;
};

class MarkedDerived : public MarkedBase
{
    QUORV_TYPE(MarkedDerived, MarkedBase)

public:
    std::string path;  // the same name again, without the base's marking
};

class MarkedEditor : public DataInstanceEditor
{
    QUORV_TYPE(MarkedEditor, DataInstanceEditor)
};

QUORV_REGISTER_TYPE(MarkedBase, "DataTest.MarkedBase", QuorvEngine::Reflected)
{
    // The blank before "other" is deliberate input for the test on untrimmed names. In the second
    // marking the typed null pointer only tells QuorvTypeOf which enum is meant; it points at no
    // value.
    type.Mark(std::string(EditIgnorePropertiesAttribute::c_name), "path,paths, other")
        .Mark(std::string(EditableSerializeAttrFlags::c_name),
              QuorvEngine::Value::Enum(QuorvTypeOf(static_cast<EditableSerializeAttrFlags::eFlagType*>(nullptr)),
                                       static_cast<int64_t>(EditableSerializeAttrFlags::eFlagType::kPointer)));
    type.Field("path", &MarkedBase::path).Mark(std::string(EditFilename::c_name));
    type.Field("paths", &MarkedBase::paths)
        .Mark(std::string(EditFilename::c_name))
        .Mark(std::string(EditGroupsAttribute::c_name), "Tools,Debug");
}

QUORV_REGISTER_TYPE(MarkedDerived, "DataTest.MarkedDerived", MarkedBase)
{
    type.Mark(std::string(EditClassGroupAttribute::c_name), "A");
    type.Field("path", &MarkedDerived::path);
}

QUORV_REGISTER_TYPE(MarkedEditor, "DataTest.MarkedEditor", DataInstanceEditor)
{
    // The edited class is given by its registered name, which the helper later resolves to a
    // TypeInfo. The text must match the name in the registration of MarkedDerived exactly.
    type.Mark(std::string(EditClassEditorAttribute::c_name), "DataTest.MarkedDerived");
}

TEST(HelpersTest, MemberMarkingsAreTheMembersOwn)
{
    const QuorvEngine::TypeInfo& base = MarkedBase::StaticType();
    const QuorvEngine::TypeInfo& derived = MarkedDerived::StaticType();
    EXPECT_TRUE(Helpers::HasAttribute<EditFilename>(*base.FindMember("path")));
    // FindMember on the derived class finds its own path first, and that one was registered
    // without a marking.
    EXPECT_FALSE(Helpers::HasAttribute<EditFilename>(*derived.FindMember("path")));
    // An inherited member keeps its markings.
    EXPECT_TRUE(Helpers::HasAttribute(*derived.FindMember("paths"), EditFilename::c_name));
    EXPECT_FALSE(Helpers::HasAttribute<EditPointer>(*base.FindMember("path")));
    // The form that takes a name returns a pointer, null when the marking is absent. The form that
    // takes a class returns an optional holding the decoded attribute.
    EXPECT_EQ(Helpers::GetCustomAttribute(*base.FindMember("path"), EditGroupsAttribute::c_name), nullptr);

    std::optional<EditGroupsAttribute> groups = Helpers::GetCustomAttribute<EditGroupsAttribute>(*base.FindMember("paths"));
    ASSERT_TRUE(groups.has_value());
    // The single text "Tools,Debug" is split at the comma into two groups.
    EXPECT_EQ(groups->groups, (std::vector<std::string>{"Tools", "Debug"}));
}

TEST(HelpersTest, ClassMarkingsFollowTheBasesWhenAsked)
{
    const QuorvEngine::TypeInfo& derived = MarkedDerived::StaticType();
    // The last argument decides whether the bases are searched. The ignore marking sits on
    // MarkedBase, so it is found with true and missed with false.
    EXPECT_TRUE(Helpers::HasAttribute<EditIgnorePropertiesAttribute>(derived, true));
    EXPECT_FALSE(Helpers::HasAttribute<EditIgnorePropertiesAttribute>(derived, false));
    EXPECT_TRUE(Helpers::HasAttribute<EditClassGroupAttribute>(derived, false));

    // The names are not trimmed: " other" keeps its blank.
    std::optional<EditIgnorePropertiesAttribute> ignored =
        Helpers::GetCustomAttribute<EditIgnorePropertiesAttribute>(derived, true);
    ASSERT_TRUE(ignored.has_value());
    EXPECT_EQ(ignored->properties, (std::vector<std::string>{"path", "paths", " other"}));

    std::optional<EditableSerializeAttrFlags> flags = Helpers::GetCustomAttribute<EditableSerializeAttrFlags>(derived, true);
    ASSERT_TRUE(flags.has_value());
    EXPECT_EQ(flags->m_flagType, EditableSerializeAttrFlags::eFlagType::kPointer);

    std::optional<EditClassEditorAttribute> editor =
        Helpers::GetCustomAttribute<EditClassEditorAttribute>(MarkedEditor::StaticType(), true);
    ASSERT_TRUE(editor.has_value());
    // Compared by address: the name in the marking was resolved to the registered TypeInfo itself.
    EXPECT_EQ(editor->classToEdit, &derived);
    // Being named by an editor's marking does not mark the edited class.
    EXPECT_FALSE(Helpers::GetCustomAttribute<EditClassEditorAttribute>(derived, true).has_value());
}

TEST(HelpersTest, SplitNamesKeepsEveryPart)
{
    EXPECT_EQ(Helpers::SplitNames("a"), (std::vector<std::string>{"a"}));
    // Three commas give four parts, the last one empty because nothing follows the final comma. By
    // the same rule a text without commas gives one part, even when it is empty.
    EXPECT_EQ(Helpers::SplitNames("a,,b,"), (std::vector<std::string>{"a", "", "b", ""}));
    EXPECT_EQ(Helpers::SplitNames(""), (std::vector<std::string>{""}));
}

}  // namespace
