#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/Entity.h"
#include "support/AllocationCounter.h"
#include "support/ResetGameStatics.h"
#include "ui/widgets/FallthroughUI.h"

using namespace QuorvEngine;

namespace {

std::vector<std::string> g_heard;

// Notes each event; its click may unregister itself, unregister or destroy another receiver.
class Receiver : public IFallthroughTarget
{
public:
    explicit Receiver(std::string name) : m_name(std::move(name)) {}
    void OnClick() override
    {
        g_heard.push_back(m_name + ".OnClick");
        if (m_unregisterOnClick != nullptr)
            FallthroughUI::Instance()->UnregisterFallthroughTarget(m_unregisterOnClick);
        if (m_destroyOnClick != nullptr)
            m_destroyOnClick->reset();
    }
    void OnDoubleClick() override { g_heard.push_back(m_name + ".OnDoubleClick"); }
    void OnDragStart() override { g_heard.push_back(m_name + ".OnDragStart"); }
    void OnDragEnd() override { g_heard.push_back(m_name + ".OnDragEnd"); }
    void OnPress() override { g_heard.push_back(m_name + ".OnPress"); }

    std::string m_name;
    IFallthroughTarget* m_unregisterOnClick = nullptr;
    std::unique_ptr<Receiver>* m_destroyOnClick = nullptr;
};

class FallthroughUITest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        BrimorTest::ResetGameStatics();
        g_heard.clear();
        m_engine = std::make_unique<Engine>();
        m_fallthrough = Entity::Create("UI Fallthrough", m_engine->entryScene())->AddComponent<FallthroughUI>();
    }
    void TearDown() override
    {
        m_engine.reset();
        BrimorTest::ResetGameStatics();
    }

    std::unique_ptr<Engine> m_engine;
    FallthroughUI* m_fallthrough = nullptr;
};

TEST_F(FallthroughUITest, EveryRegisteredReceiverGetsEachEventOnceInRegistrationOrder)
{
    EXPECT_EQ(FallthroughUI::Instance(), m_fallthrough);
    m_fallthrough->OnClick();  // nobody registered: nothing happens
    EXPECT_TRUE(g_heard.empty());

    Receiver a("a");
    Receiver b("b");
    m_fallthrough->RegisterFallthroughTarget(&a);
    m_fallthrough->RegisterFallthroughTarget(&b);
    m_fallthrough->RegisterFallthroughTarget(&a);
    m_fallthrough->RegisterFallthroughTarget(nullptr);
    m_fallthrough->UnregisterFallthroughTarget(nullptr);
    EXPECT_EQ(m_fallthrough->targetCount(), 2u);

    // The UI camera reaches the handlers by name; the press flag is not handed on.
    m_fallthrough->entity()->SendMessage("OnPress", Value(true));
    m_fallthrough->OnClick();
    m_fallthrough->OnDoubleClick();
    m_fallthrough->OnDragStart();
    m_fallthrough->OnDragEnd();
    EXPECT_EQ(g_heard, (std::vector<std::string>{"a.OnPress", "b.OnPress", "a.OnClick", "b.OnClick", "a.OnDoubleClick",
                                                 "b.OnDoubleClick", "a.OnDragStart", "b.OnDragStart", "a.OnDragEnd",
                                                 "b.OnDragEnd"}));

    // Once the lists have grown, a dispatch allocates nothing.
    BrimorTest::AllocationCounter counter;
    m_fallthrough->OnClick();
    EXPECT_EQ(counter.count(), 0);
}

TEST_F(FallthroughUITest, ChangesDuringAnEventTakeEffectForLaterEventsAndADestroyedReceiverIsSkipped)
{
    Receiver a("a");
    Receiver b("b");
    auto c = std::make_unique<Receiver>("c");
    a.m_unregisterOnClick = &a;
    m_fallthrough->RegisterFallthroughTarget(&a);
    m_fallthrough->RegisterFallthroughTarget(&b);
    m_fallthrough->RegisterFallthroughTarget(c.get());

    // a leaves inside its click: b and c still get this click; a gets no later event.
    m_fallthrough->OnClick();
    m_fallthrough->OnPress();
    EXPECT_EQ(g_heard, (std::vector<std::string>{"a.OnClick", "b.OnClick", "c.OnClick", "b.OnPress", "c.OnPress"}));

    // b unregisters c during the click: c, in the snapshot, still gets it.
    g_heard.clear();
    b.m_unregisterOnClick = c.get();
    m_fallthrough->OnClick();
    EXPECT_EQ(g_heard, (std::vector<std::string>{"b.OnClick", "c.OnClick"}));

    // b destroys c during the click: c is skipped rather than called through a freed pointer.
    g_heard.clear();
    m_fallthrough->RegisterFallthroughTarget(c.get());
    b.m_unregisterOnClick = nullptr;
    b.m_destroyOnClick = &c;
    m_fallthrough->OnClick();
    EXPECT_EQ(g_heard, (std::vector<std::string>{"b.OnClick"}));
}

}  // namespace
