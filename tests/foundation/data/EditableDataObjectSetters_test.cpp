/*
 * Drives the setters that assign a data object's members by name from a loosely typed Value. Part
 * and Target describe their members to the reflection system, so a setter can find the member,
 * convert the value, write it and then send a change notice, which Target records. Members marked
 * as EditPointer take the id of another object, which is looked up in the manager's registry. The
 * tests compare the written value, the notices, the engine log, the captured messages and the
 * exceptions raised, and the last one follows a node as its parent is set.
 */
#include <gtest/gtest.h>

#include <functional>

#include "engine/platform/Debug.h"
#include "engine/reflect/TypeRegistry.h"
#include "foundation/data/EditMarkings.h"
#include "foundation/data/EditableDataObjectManager.h"
#include "foundation/data/EditableDataObjectTreed.h"
#include "foundation/data/InvalidOperationException.h"
#include "foundation/json/JsonUtil.h"
#include "support/CaptureOutput.h"

namespace SetterTest {

// Set through its registered names: the text kBlink gives kBlink, while a name that is not
// registered, such as kStrobe, raises an exception.
enum class eLight : int32_t
{
    kOff = 0,
    kOn = 1,
    kBlink = 2,
};
QUORV_DECLARE_TYPE(eLight)

class Part : public QuorvEngine::Reflected
{
    QUORV_TYPE(Part, QuorvEngine::Reflected)

public:
    float speed = 0.0f;
    eLight light = eLight::kOff;
    // Refers to an object it does not own; through its mark a setter can fill it from that
    // object's id.
    DataEditor::EditableDataObject* link = nullptr;
    std::vector<float> values;
};

// A node that notes every change notice.
class Target : public DataEditor::EditableDataObjectTreed
{
    QUORV_TYPE(Target, DataEditor::EditableDataObjectTreed)

public:
    float weight = 0.0f;
    int32_t count = 0;
    eLight light = eLight::kOff;
    std::string label;
    std::vector<float> samples;  // an array
    std::vector<float> curve;    // a list
    std::vector<std::string> names;
    DataEditor::EditableDataObject* target = nullptr;
    std::vector<DataEditor::EditableDataObject*> targets;
    // Owned by the node, so setting the member to an empty Value destroys the Part.
    std::unique_ptr<Part> part;
    QuorvEngine::Vector3 offset;
    // Not registered below, so the setters cannot reach it by name.
    std::vector<std::string> notices;

    void PropertyChanged(const std::string& name) override
    {
        // Noted before the base class gets the call, which still has to be passed on so that its
        // own handling runs.
        notices.push_back(name);
        EditableDataObjectTreed::PropertyChanged(name);
    }
};

QUORV_REGISTER_ENUM(eLight, "SetterTest.eLight")
{
    type.Add("kOff", eLight::kOff).Add("kOn", eLight::kOn).Add("kBlink", eLight::kBlink);
}

QUORV_REGISTER_TYPE(Part, "SetterTest.Part", QuorvEngine::Reflected)
{
    type.Field("speed", &Part::speed);
    type.Field("light", &Part::light);
    type.Field("link", &Part::link).Mark(std::string(DataEditor::EditPointer::c_name));
    type.Array("values", &Part::values);
}

QUORV_REGISTER_TYPE(Target, "SetterTest.Target", DataEditor::EditableDataObjectTreed)
{
    type.Field("weight", &Target::weight);
    type.Field("count", &Target::count);
    type.Field("light", &Target::light);
    type.Field("label", &Target::label);
    // samples and curve have the same C++ type; registering one with Array and the other with
    // Field is what makes them an array and a list to the setters.
    type.Array("samples", &Target::samples);
    type.Field("curve", &Target::curve);
    type.Field("names", &Target::names);
    type.Field("target", &Target::target).Mark(std::string(DataEditor::EditPointer::c_name));
    // On a list the mark applies to its elements, so a list of ids becomes a list of pointers.
    type.Field("targets", &Target::targets).Mark(std::string(DataEditor::EditPointer::c_name));
    type.Field("part", &Target::part);
    type.Field("offset", &Target::offset);
}

}  // namespace SetterTest

namespace {

using namespace SetterTest;
using DataEditor::InvalidOperationException;
using Manager = DataEditor::EditableDataObjectManager;
using QuorvEngine::Value;

class SetterTestFixture : public ::testing::Test
{
protected:
    // Also called again by SetAttributeRules before each case, so it has to be repeatable: it
    // clears the registry before registering other. Members it does not assign, such as weight or
    // target, keep what the case before left in them.
    void SetUp() override
    {
        Manager::Clear();
        QuorvEngine::Debug::SetSink([this](QuorvEngine::LogType, std::string_view text) { m_engineLog.emplace_back(text); });
        object.nodeName = "obj";
        object.uniqueId = "obj";
        object.samples = {0.0f, 0.0f, 0.0f};
        object.curve = {1.0f, 2.0f};
        object.part = std::make_unique<Part>();
        other.uniqueId = "other";
        Manager::RegisterObject(&other);
    }
    void TearDown() override
    {
        // The sink captures this, so it has to be replaced before the fixture is destroyed, or
        // later log output would call into a dead object.
        QuorvEngine::Debug::SetSink({});
        Manager::Clear();
    }

    Target object;
    Target other;
    std::vector<std::string> m_engineLog;
    BrimorTest::CaptureOutput m_output;
};

TEST_F(SetterTestFixture, SetAttributeRules)
{
    using Check = std::function<bool(const Target&)>;
    // One call and its expected effect. An index of -1 sets the whole member; 0 or higher sets one
    // element of a collection.
    struct Case
    {
        const char* name;
        Value value;
        int32_t index;
        Check check;
    };
    // Text is converted to the member's type, so "12" becomes the integer 12 and "1.5" a float
    // element. The not-yet case follows one that left target pointing at other, so it also checks
    // that an unknown id clears the pointer.
    const Case cases[] = {
        {"weight", Value(0.5), -1, [](const Target& t) { return t.weight == 0.5f; }},
        {"count", Value("12"), -1, [](const Target& t) { return t.count == 12; }},
        {"count", Value(2.5), -1, [](const Target& t) { return t.count == 2; }},  // ties to even
        {"light", Value("kBlink"), -1, [](const Target& t) { return t.light == eLight::kBlink; }},
        {"label", Value(), -1, [](const Target& t) { return t.label.empty(); }},
        {"target", Value("other"), -1, [this](const Target& t) { return t.target == &other; }},
        {"target", Value("not-yet"), -1, [](const Target& t) { return t.target == nullptr; }},
        {"targets", DataEditor::JsonUtil::Decode(R"(["other","later"])"), -1,
         [this](const Target& t) { return t.targets == std::vector<DataEditor::EditableDataObject*>{&other, nullptr}; }},
        {"samples", DataEditor::JsonUtil::Decode("[1, 2.5]"), -1,
         [](const Target& t) { return t.samples == std::vector<float>{1.0f, 2.5f}; }},
        {"samples", Value("1.5"), 2, [](const Target& t) { return t.samples[2] == 1.5f; }},
        {"curve", Value(1.5), 1, [](const Target& t) { return t.curve[1] == 1.5f; }},
        {"curve", DataEditor::JsonUtil::Decode("[4, 5, 6]"), -1,
         [](const Target& t) { return t.curve == std::vector<float>{4.0f, 5.0f, 6.0f}; }},
        {"curve", Value(), -1, [](const Target& t) { return t.curve.empty(); }},
        {"names", Value(QuorvEngine::ValueList{Value("a"), Value("b")}), -1,
         [](const Target& t) { return t.names == std::vector<std::string>{"a", "b"}; }},
        {"part", Value(), -1, [](const Target& t) { return t.part == nullptr; }},
        {"offset", Value(QuorvEngine::Vector3(1, 2, 3)), -1, [](const Target& t) { return t.offset.z == 3.0f; }},
    };
    for (const Case& c : cases)
    {
        SetUp();
        // SetUp leaves the notices alone, so those of the case before are removed here.
        object.notices.clear();
        object.SetAttribute(c.name, c.value, c.index);
        EXPECT_TRUE(c.check(object)) << c.name << " " << c.value.ToText();
        // A call sends one notice with the member's name, whether it set the whole member, a list
        // or one element.
        EXPECT_EQ(object.notices, std::vector<std::string>{c.name}) << c.name;
        EXPECT_TRUE(m_output.Errors().empty()) << c.name << m_output.Dump();
        // Only the targets case leaves an entry, for its second id, later. A single pointer set to
        // an unknown id becomes null and queues nothing.
        EXPECT_EQ(Manager::PendingFixupCount(), std::string(c.name) == "targets" ? 1u : 0u) << c.name;
    }
}

TEST_F(SetterTestFixture, WhatChangesNothingAndWhatFails)
{
    // No such member: nothing changes, no notice, no message.
    object.SetAttribute("nosuch", Value(1.0));
    object.SetAttribute("part", "nosuch", Value(1.0), -1);
    // A single real for a list: the engine log says so, the list stays, and the notice still comes.
    object.SetAttribute("curve", Value(3.0f));
    EXPECT_EQ(object.curve, (std::vector<float>{1.0f, 2.0f}));
    EXPECT_EQ(m_engineLog, std::vector<std::string>{"got a single float instead of the list we were expecting"});
    // An element index on a member that holds no collection changes nothing and sends nothing.
    object.SetAttribute("weight", Value(1.0), 3);
    EXPECT_EQ(object.weight, 0.0f);
    // Of the four calls so far, the one for curve alone sent a notice.
    EXPECT_EQ(object.notices, std::vector<std::string>{"curve"});
    EXPECT_EQ(m_output.Count(), 0u);

    struct Failure
    {
        const char* name;
        Value value;
        int32_t index;
        const char* kind;
    };
    // Each row fails at a different point: a name the enumeration lacks, text that is no number,
    // index 7 in an array of three, and text that does not convert to a float element.
    const Failure failures[] = {
        {"light", Value("kStrobe"), -1, "enumeration name"},
        {"count", Value("lots"), -1, "conversion"},
        {"samples", Value("1.5"), 7, "index"},
        {"curve", Value("x"), 0, "conversion"},
    };
    for (const Failure& f : failures)
    {
        m_output.Clear();
        object.notices.clear();
        try
        {
            object.SetAttribute(f.name, f.value, f.index);
            // Reached only if the call returns normally, which would otherwise let the row pass
            // unnoticed.
            ADD_FAILURE() << f.name << " did not raise";
        }
        catch (const InvalidOperationException& raised)
        {
            const std::string text = raised.what();
            // Searching backwards from position 0 can match only at the very start, so this checks
            // that the text begins with the prefix.
            EXPECT_EQ(text.rfind(std::string("EditableDataObject.SetAttribute - object: obj - property: ") + f.name +
                                     " - error: ",
                                 0),
                      0u)
                << text;
            EXPECT_NE(text.find("\n   at DataEditor.EditableDataObject.SetAttribute"), std::string::npos);
        }
        EXPECT_TRUE(m_output.HasError(std::string("EditableDataObject.SetAttribute: ") + f.kind + " failure")) << m_output.Dump();
        // The failure comes before the notice, so listeners are not told of a change that did not
        // happen.
        EXPECT_TRUE(object.notices.empty());
    }
    EXPECT_EQ(object.light, eLight::kOff);
    EXPECT_EQ(object.count, 0);
}

TEST_F(SetterTestFixture, SimpleKeyedAndComponentForms)
{
    const QuorvEngine::MemberInfo* weight = Target::StaticType().FindMember("weight");
    // The descriptor can be handed in, as here, or left null as in the next calls, where the name
    // alone finds the member.
    object.SetSimpleAttribute("weight", weight, Value(0.75), -1);
    object.SetSimpleAttribute("light", nullptr, Value("kOn"), -1);
    object.SetSimpleAttribute("samples", nullptr, Value(2.0), 0);
    object.SetSimpleAttributeKeyed("count", nullptr, Value(4.0));
    object.SetAttributeKeyed("target", Value(static_cast<QuorvEngine::Reflected*>(&other)));
    object.SetAttributeKeyed("label", Value(3));
    EXPECT_EQ(object.weight, 0.75f);
    EXPECT_EQ(object.light, eLight::kOn);
    EXPECT_EQ(object.samples[0], 2.0f);
    EXPECT_EQ(object.count, 4);
    EXPECT_EQ(object.target, &other);
    EXPECT_EQ(object.label, "3");
    EXPECT_EQ(object.notices, (std::vector<std::string>{"weight", "light", "samples", "count", "target", "label"}));

    // A descriptor of another class is refused rather than written into the wrong object.
    const QuorvEngine::MemberInfo* foreign = Part::StaticType().FindMember("speed");
    EXPECT_THROW(object.SetSimpleAttributeKeyed("speed", foreign, Value(1.0)), InvalidOperationException);
    // The keyed form takes the object itself, as in the call for target above. An id given as
    // text, which SetAttribute would look up, is refused.
    EXPECT_THROW(object.SetAttributeKeyed("target", Value("other")), InvalidOperationException);

    // A member of the object held in a member: the notice names the outer member.
    object.notices.clear();
    object.SetAttribute("part", "speed", Value(2.5), -1);
    object.SetAttribute("part", "light", Value("kBlink"), -1);
    object.SetAttribute("part", "link", Value("other"), -1);
    object.SetAttribute("part", "values", DataEditor::JsonUtil::Decode("[1,2]"), -1);
    // The call before made the list {1, 2}; index 1 then replaces the 2 with 9.
    object.SetAttribute("part", "values", Value(9.0), 1);
    object.SetAttribute("offset", "y", Value(4.0), -1);  // a record: set on a copy that goes back
    EXPECT_EQ(object.part->speed, 2.5f);
    EXPECT_EQ(object.part->light, eLight::kBlink);
    EXPECT_EQ(object.part->link, &other);
    EXPECT_EQ(object.part->values, (std::vector<float>{1.0f, 9.0f}));
    EXPECT_EQ(object.offset.y, 4.0f);
    EXPECT_EQ(object.notices, (std::vector<std::string>{"part", "part", "part", "part", "part", "offset"}));
    // This form has no failure handling of its own: the failure is raised as it is, with no message.
    m_output.Clear();
    // The same bad name set directly on light, in the test above, is wrapped in a longer text and
    // logged as an error.
    EXPECT_THROW(object.SetAttribute("part", "light", Value("kStrobe"), -1), InvalidOperationException);
    EXPECT_EQ(m_output.Count(), 0u);
}

TEST_F(SetterTestFixture, SettingTheParentMovesTheNode)
{
    auto first = std::make_unique<Target>();
    first->uniqueId = "first";
    Manager::RegisterObject(first.get());
    auto second = std::make_unique<Target>();
    second->uniqueId = "second";
    Manager::RegisterObject(second.get());
    auto child = std::make_unique<Target>();
    // Kept because child gives up ownership below; the node itself stays at this address
    // throughout.
    Target* node = child.get();
    node->nodeName = "node";
    node->parent = first.get();
    first->AddChild(std::move(child));

    // The id is looked up in the registry, which is why second was registered first. Setting
    // parent also moves ownership from one m_children to the other, so that the node has one owner
    // and is not destroyed on the way.
    node->SetAttribute("parent", Value("second"));
    EXPECT_TRUE(first->m_children.empty());
    ASSERT_EQ(second->m_children.size(), 1u);
    EXPECT_EQ(second->m_children[0].get(), node);
    EXPECT_EQ(node->parent, second.get());
    EXPECT_EQ(node->notices, std::vector<std::string>{"parent"});

    // Nothing would own it without a parent, and a node cannot go below itself: both are refused.
    node->SetAttribute("parent", Value());
    node->SetAttribute("parent", Value(static_cast<QuorvEngine::Reflected*>(node)));
    EXPECT_EQ(node->parent, second.get());
    EXPECT_EQ(second->m_children.size(), 1u);
    // One error for each refused call; the node stays where it was.
    EXPECT_EQ(m_output.Errors().size(), 2u) << m_output.Dump();
}

}  // namespace
