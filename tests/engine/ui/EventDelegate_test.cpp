/*
 * Checks how named messages and stored delegates reach component handlers. Small components append
 * strings to the shared g_calls vector, and the tests compare it with the exact calls they expect,
 * in order. Handlers are registered by name with the reflection system, which is how a string such
 * as "OnClick" finds a member function. The fixture clears the vector and builds a root with two
 * children; the last test takes the same path from a JSON template, through a tween that runs its
 * delegates when it ends.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/assets/Resources.h"
#include "engine/core/Entity.h"
#include "engine/platform/Application.h"
#include "engine/platform/FileSystem.h"
#include "engine/reflect/TypeRegistry.h"
#include "engine/reflect/Value.h"
#include "engine/ui/EventDelegate.h"
#include "engine/ui/TweenScale.h"
#include "support/PlatformTestFolder.h"

using namespace QuorvEngine;

namespace MessageTests {

// Global, so it outlives a single test; without the clear in SetUp, calls logged by one test would
// show up in the next.
std::vector<std::string> g_calls;

// Two receivers of the "OnClick" message, one with an argument; a third component without handlers.
class Clicker : public Component
{
    QUORV_TYPE(Clicker, Component)

public:
    void OnClick() { g_calls.push_back(entity()->name() + ".Clicker"); }
};

class Presser : public Component
{
    QUORV_TYPE(Presser, Component)

public:
    void OnClick() { g_calls.push_back(entity()->name() + ".Presser"); }
    // The flag arrives as a reflected Value and is read back as a bool: true on Root logs
    // "Root.down", false logs "Root.up".
    void OnPress(const Value& pressed) { g_calls.push_back(entity()->name() + (pressed.AsBool() ? ".down" : ".up")); }
};

class Silent : public Component
{
    QUORV_TYPE(Silent, Component)
};

QUORV_REGISTER_TYPE(Clicker, "Tests.Clicker", Component) { type.Message("OnClick", &Clicker::OnClick); }
QUORV_REGISTER_TYPE(Presser, "Tests.Presser", Component)
{
    type.Message("OnClick", &Presser::OnClick);
    type.Message("OnPress", &Presser::OnPress);
}
QUORV_REGISTER_TYPE(Silent, "Tests.Silent", Component) {}

}  // namespace MessageTests

using namespace MessageTests;

namespace {

class NamedMessageTest : public PlatformTestFolder
{
protected:
    void SetUp() override
    {
        PlatformTestFolder::SetUp();
        g_calls.clear();
        m_root = Entity::Create("Root");
        // Silent sits between the two receivers, so the expected order Clicker, Presser also shows
        // that a component without a handler does not stop the message.
        m_root->AddComponent<Clicker>();
        m_root->AddComponent<Silent>();
        m_root->AddComponent<Presser>();
        for (const char* name : {"On", "Off"})
        {
            Entity* child = Entity::Create(name);
            child->transform()->SetParent(m_root->transform(), false);
            child->AddComponent<Clicker>();
        }
        // Off carries the same Clicker as On and differs only in being inactive, so its absence
        // from the log shows that inactive children are skipped.
        m_root->transform()->Find("Off")->entity()->SetActive(false);
    }

    // Constructed with the fixture, so it exists before SetUp creates the first entity.
    Engine m_engine;
    Entity* m_root = nullptr;
};

}  // namespace

TEST_F(NamedMessageTest, ReachesEveryReceiverOfTheEntityAndActiveChildrenWhenAsked)
{
    m_root->SendMessage("OnClick");
    EXPECT_EQ(g_calls, (std::vector<std::string>{"Root.Clicker", "Root.Presser"}));
    g_calls.clear();
    m_root->SendMessage("OnClick", true);
    EXPECT_EQ(g_calls, (std::vector<std::string>{"Root.Clicker", "Root.Presser", "On.Clicker"}));
    g_calls.clear();
    // The argument is wrapped in a Value because a plain bool in this position asks for the
    // children instead, as in the call above.
    m_root->SendMessage("OnPress", Value(true));
    m_root->SendMessage("OnPress", Value(false));
    EXPECT_EQ(g_calls, (std::vector<std::string>{"Root.down", "Root.up"}));
    m_root->SendMessage("NoSuchMessage", true);
    EXPECT_EQ(g_calls.size(), 2u);
    EXPECT_TRUE(m_messages.empty()) << "no receiver is no error";
}

TEST_F(NamedMessageTest, DelegateListsRunValidRecordsAndTellDanglingOnes)
{
    Entity* other = Entity::Create("Other");
    auto* doomed = other->AddComponent<Clicker>();
    std::vector<EventDelegate> list;
    list.emplace_back(m_root->GetComponent<Presser>(), "OnClick");
    list.emplace_back(doomed, "OnClick");
    // Destroyed after both records are stored, so the second one is left pointing at a component
    // that no longer exists.
    Engine::DestroyImmediate(other);
    EXPECT_TRUE(list[0].hasMethod());
    EXPECT_FALSE(list[1].hasMethod()) << "its target is gone";
    EXPECT_FALSE(list[1].isValid());
    // One valid record is enough for the list to count as valid, and Execute then passes over the
    // dangling one.
    EXPECT_TRUE(EventDelegate::IsValid(list));
    EventDelegate::Execute(list);
    EXPECT_EQ(g_calls, (std::vector<std::string>{"Root.Presser"}));

    // A record naming a handler its target lacks is valid but names no method; a bound function runs.
    EventDelegate wrongName(m_root->GetComponent<Silent>(), "OnClick");
    EXPECT_TRUE(wrongName.isValid());
    EXPECT_FALSE(wrongName.hasMethod());
    EXPECT_FALSE(wrongName.Execute());
    int bound = 0;
    EventDelegate code([&bound] { ++bound; });
    EXPECT_TRUE(code.hasMethod());
    EXPECT_TRUE(code.Execute());
    EXPECT_EQ(bound, 1);
    // A list without records is not valid.
    EXPECT_FALSE(EventDelegate::IsValid({}));
    EXPECT_TRUE(m_messages.empty());
}

TEST_F(NamedMessageTest, TemplatesCarryDelegatesAndEasingCurves)
{
    Application::SetResourcesPath(m_folder);
    ASSERT_TRUE(FileSystem::WriteAllText(m_folder + "/Pulse.template.json", R"({
        "name": "Pulse",
        "components": [
            {"type": "Tests.Presser"},
            {"type": "QuorvEngine.TweenScale", "fields": {
                "from": [1, 1, 1], "to": [2, 2, 2], "duration": 0.5, "ignoreTimeScale": false,
                "animationCurve": {"keys": [{"time": 0, "value": 0, "inTangent": 0, "outTangent": 0},
                                            {"time": 1, "value": 1, "inTangent": 0, "outTangent": 0}]},
                "onFinished": [{"target": {"ref": "", "component": "Tests.Presser"}, "methodName": "OnClick"}]}}
        ]})"));
    Resources::Refresh();
    Entity* made = Instantiate(Resources::Load<Entity>("Pulse"));
    ASSERT_NE(made, nullptr);
    auto* tween = made->GetComponent<TweenScale>();
    ASSERT_NE(tween, nullptr);
    EXPECT_FALSE(tween->ignoreTimeScale);
    EXPECT_EQ(tween->animationCurve.length(), 2);
    ASSERT_EQ(tween->onFinished.size(), 1u);
    EXPECT_EQ(tween->onFinished[0].target.get(), made->GetComponent<Presser>()) << "the copy's own component";
    // Half of the 0.5 s duration: the curve with flat tangents gives 0.5 at its middle, so the
    // scale is 1 + 0.5 * (2 - 1) = 1.5.
    m_engine.Step(0.25f);
    EXPECT_FLOAT_EQ(made->transform()->localScale().x, 1.5f) << "eased: flat ends, the middle at the middle";
    // The total of 0.75 s is past the end, and the finish calls the handler just once.
    m_engine.Step(0.5f);
    EXPECT_EQ(g_calls, (std::vector<std::string>{"Pulse.Presser"}));
    Resources::Refresh();
}
