#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/Entity.h"
#include "support/ResetGameStatics.h"
#include "engine/core/Transform.h"
#include "engine/physics/BoxCollider.h"
#include "engine/ui/TweenHeight.h"
#include "engine/ui/UIPanel.h"
#include "engine/ui/UISprite.h"
#include "engine/ui/UITable.h"
#include "ui/widgets/FreeroamControlsUI.h"
#include "ui/widgets/MobileHudUI.h"
#include "ui/widgets/MouseHeldUI.h"
#include "ui/widgets/SwipeUI.h"

using namespace QuorvEngine;

namespace {

class TouchHudWidgetsTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        BrimorTest::ResetGameStatics();
        m_engine = std::make_unique<Engine>();
        m_swipe = Entity::Create("Swipe", m_engine->entryScene())->AddComponent<SwipeUI>();
    }
    void TearDown() override
    {
        m_engine.reset();
        BrimorTest::ResetGameStatics();
    }

    void Listen(EventDelegate& callback, const char* name)
    {
        callback = EventDelegate([this, name] { m_swipes.emplace_back(name); });
    }

    std::unique_ptr<Engine> m_engine;
    SwipeUI* m_swipe = nullptr;
    std::vector<std::string> m_swipes;
};

TEST_F(TouchHudWidgetsTest, ASwipeNeedsMoreThanTheThresholdAndTiesGoVertical)
{
    Listen(m_swipe->m_swipeUpCallback, "up");
    Listen(m_swipe->m_swipeDownCallback, "down");
    Listen(m_swipe->m_swipeLeftCallback, "left");
    Listen(m_swipe->m_swipeRightCallback, "right");
    struct Case
    {
        Vector2 to;
        std::vector<std::string> swipes;
    };
    const Case cases[] = {
        {{114.0f, 100.0f}, {}},         // 14 x 14 = 196
        {{115.0f, 100.0f}, {"right"}},  // 225
        {{85.0f, 100.0f}, {"left"}},
        {{100.0f, 120.0f}, {"up"}},     // y grows upwards on screen
        {{100.0f, 80.0f}, {"down"}},
        {{112.0f, 112.0f}, {"up"}},     // equal movement on both axes goes to the vertical
        {{88.0f, 88.0f}, {"down"}},
    };
    for (const Case& c : cases)
    {
        m_swipes.clear();
        m_swipe->StartDrag({100.0f, 100.0f});
        m_swipe->DragTo(c.to);
        EXPECT_EQ(m_swipes, c.swipes) << c.to.x << " " << c.to.y;
    }

    // One drag gives at most one swipe.
    m_swipes.clear();
    m_swipe->StartDrag({100.0f, 100.0f});
    m_swipe->DragTo({130.0f, 100.0f});
    m_swipe->DragTo({100.0f, 160.0f});
    EXPECT_EQ(m_swipes, (std::vector<std::string>{"right"}));
    EXPECT_FALSE(m_swipe->dragging());
}

TEST_F(TouchHudWidgetsTest, ADirectionWithoutACallbackLetsTheDragSwipeAnotherWay)
{
    Listen(m_swipe->m_swipeUpCallback, "up");
    m_swipe->StartDrag({100.0f, 100.0f});
    m_swipe->DragTo({140.0f, 100.0f});
    EXPECT_TRUE(m_swipe->dragging());
    m_swipe->DragTo({100.0f, 140.0f});
    EXPECT_EQ(m_swipes, (std::vector<std::string>{"up"}));
    m_swipe->OnDragEnd();
    m_swipe->DragTo({100.0f, 200.0f});
    EXPECT_EQ(m_swipes.size(), 1u);
}

TEST_F(TouchHudWidgetsTest, AHeldButtonRepeatsEveryFrameUntilReleased)
{
    auto* held = Entity::Create("Held", m_engine->entryScene())->AddComponent<MouseHeldUI>();
    int32_t runs = 0;
    held->m_callback = EventDelegate([&] { ++runs; });
    m_engine->Step(1.0f / 30.0f);
    EXPECT_EQ(runs, 0);
    held->entity()->SendMessage("OnPress", Value(true));
    m_engine->Step(1.0f / 30.0f);
    m_engine->Step(1.0f / 30.0f);
    EXPECT_EQ(runs, 2);
    held->OnPress(Value(false));
    m_engine->Step(1.0f / 30.0f);
    EXPECT_EQ(runs, 2);

    auto* thumbsticks = Entity::Create("Thumbsticks", m_engine->entryScene())->AddComponent<FreeroamControlSchemeThumbsticks>();
    EXPECT_EQ(thumbsticks->GetSchemeName(), "Thumbsticks");
}

TEST_F(TouchHudWidgetsTest, TheSideBarFitsItsShownButtonsAndLeavesIncompleteOnesAlone)
{
    Entity* bar = Entity::Create("SideBar", m_engine->entryScene());
    bar->AddComponent<UIPanel>();
    auto* hud = bar->AddComponent<MobileHudUI>();
    Entity* background = Entity::Create("Background", m_engine->entryScene());
    hud->m_sideBarBackground = background->AddComponent<TweenHeight>();
    Entity* table = Entity::Create("Table", m_engine->entryScene());
    table->transform()->SetParent(bar->transform(), false);
    hud->m_buttonTable = table->AddComponent<UITable>();
    auto button = [&](const char* name, Ref<UISprite>& sprite, Ref<Collider>& collider, int32_t height) {
        Entity* entity = Entity::Create(name, m_engine->entryScene());
        entity->transform()->SetParent(table->transform(), false);
        sprite = entity->AddComponent<UISprite>();
        sprite->SetDimensions(60, height);
        collider = entity->AddComponent<BoxCollider>();
    };
    button("Journal", hud->m_journalSprite, hud->m_journalCollider, 70);
    button("Pause", hud->m_pauseSprite, hud->m_pauseCollider, 70);
    button("Skip", hud->m_skipSprite, hud->m_skipCollider, 70);
    button("Reminder", hud->m_objectiveReminderSprite, hud->m_objectiveReminderCollider, 70);
    hud->m_objectiveReminderCollider = nullptr;  // incomplete: left alone by both toggles
    hud->m_objectiveReminderSprite->entity()->SetActive(false);
    m_engine->Step(1.0f / 30.0f);

    hud->ToggleButtonsActive(true, true, true, false, false);
    EXPECT_FALSE(hud->m_skipSprite->entity()->activeSelf());
    EXPECT_FALSE(hud->m_objectiveReminderSprite->entity()->activeSelf());
    // The journal and pause buttons shown: two 70-high buttons plus the padding of 50.
    EXPECT_FLOAT_EQ(hud->GetTableSize().y, 140.0f);
    EXPECT_EQ(hud->m_sideBarBackground->from, 190);

    hud->ToggleButtonsEnabled(true, false, false, true, true);
    EXPECT_FLOAT_EQ(hud->m_pauseSprite->alpha(), 0.25f);
    EXPECT_FALSE(hud->m_pauseCollider->enabled());
    EXPECT_FLOAT_EQ(hud->m_journalSprite->alpha(), 1.0f);
    EXPECT_FLOAT_EQ(hud->m_objectiveReminderSprite->alpha(), 1.0f);

    hud->SwapSprite(false);
    EXPECT_EQ(hud->m_journalSprite->spriteName(), "map");
    hud->SwapSprite(true);
    EXPECT_EQ(hud->m_journalSprite->spriteName(), "icon_mobile_journal");
}

}  // namespace
