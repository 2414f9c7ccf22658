#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <string>

#include "engine/core/Engine.h"
#include "engine/core/Entity.h"
#include "engine/core/Transform.h"
#include "engine/ui/UIPanel.h"
#include "engine/ui/UISprite.h"
#include "ui/windows/CUI3DAnchor.h"
#include "ui/windows/CUIDepthDependency.h"
#include "ui/windows/CUIEventReceiver.h"
#include "ui/windows/CUIItemList.h"

using namespace QuorvEngine;

namespace {

class UIReceiversTest : public ::testing::Test
{
protected:
    void SetUp() override { m_engine = std::make_unique<Engine>(); }
    void TearDown() override { m_engine.reset(); }

    CUIEventReceiver* Receiver(float holdOverride)
    {
        Entity* e = Entity::CreateTemplate("Arrow");
        auto* receiver = e->AddComponent<CUIEventReceiver>();
        receiver->m_reqHoldTimeOverride = holdOverride;
        receiver->m_holdCallback = [this](CUIEventReceiver*) { ++m_holds; };
        return Engine::Instantiate(e)->GetComponent<CUIEventReceiver>();
    }
    void Frames(int n, float dt)
    {
        for (int i = 0; i < n; ++i)
            m_engine->Step(dt);
    }

    std::unique_ptr<Engine> m_engine;
    int m_holds = 0;
};

}  // namespace

TEST_F(UIReceiversTest, AHeldPressRepeatsTheHoldCallbackEveryFrameUntilADragOrRelease)
{
    CUIEventReceiver* arrow = Receiver(-1.0f);
    EXPECT_FLOAT_EQ(arrow->m_reqHoldTime, 0.15f);
    arrow->OnPress(true);
    m_engine->Step(0.075f);
    EXPECT_EQ(m_holds, 0);
    EXPECT_FALSE(arrow->IsHeld());
    m_engine->Step(0.075f);
    EXPECT_EQ(m_holds, 1) << "in the frame the hold time is reached";
    EXPECT_TRUE(arrow->IsHeld());
    Frames(3, 0.075f);
    EXPECT_EQ(m_holds, 4);

    arrow->OnDragStart();
    Frames(3, 0.075f);
    EXPECT_EQ(m_holds, 4);
    EXPECT_EQ(arrow->m_holdCount, 0.0f) << "a drag resets the count";
    arrow->OnPress(false);
    EXPECT_FALSE(arrow->m_dragging) << "a release ends the drag";
    EXPECT_FALSE(arrow->IsPressed());
    Frames(3, 0.075f);
    EXPECT_EQ(m_holds, 4);

    CUIEventReceiver* quick = Receiver(0.0f);
    m_holds = 0;
    quick->OnPress(true);
    m_engine->Step(0.01f);
    EXPECT_EQ(m_holds, 1) << "an override of 0 fires from the first frame";
}

TEST_F(UIReceiversTest, AnItemListPoolsOneRowPerDataObjectAndShowsTheFirstFew)
{
    Entity* root = Entity::Create("List");
    Entity* row = Entity::Create("Row");
    row->transform()->SetParent(root->transform(), false);
    row->transform()->SetLocalPosition(Vector3(5, 100, 1));
    row->AddComponent<CUIListItem>();
    Entity* host = Entity::CreateTemplate("Host");
    auto* listTemplate = host->AddComponent<CUIItemList>();
    listTemplate->m_item = row->GetComponent<CUIEventReceiver>();
    listTemplate->m_maxVisible = 3;
    listTemplate->m_itemOffset = Vector2(0, -40);
    auto* list = Engine::Instantiate(host)->GetComponent<CUIItemList>();
    EXPECT_FALSE(row->activeSelf()) << "the template hides";

    int added = 0;
    list->Init([&added](CUIEventReceiver*) { ++added; });
    const int data[5] = {};
    EXPECT_TRUE(list->AddItem(&data[0]));
    EXPECT_FALSE(list->AddItem(&data[0])) << "the same data object gives one item";
    for (int i = 1; i < 5; ++i)
        EXPECT_TRUE(list->AddItem(&data[i]));
    ASSERT_EQ(list->m_activeObjects.size(), 5u);
    EXPECT_EQ(added, 5);
    EXPECT_EQ(list->m_activeObjects[4]->entity()->name(), "Item4");
    auto shown = [&] {
        int n = 0;
        for (auto& item : list->m_activeObjects)
            n += item->entity()->activeSelf() ? 1 : 0;
        return n;
    };
    EXPECT_EQ(shown(), 3);
    EXPECT_EQ(list->m_activeObjects[2]->transform()->localPosition(), Vector3(5, 20, 1));

    CUIEventReceiver* fourth = list->m_activeObjects[3].get();
    list->RemoveItem(&data[1]);
    EXPECT_TRUE(fourth->entity()->activeSelf()) << "removing a shown row brings the fourth";
    EXPECT_EQ(fourth->transform()->localPosition(), Vector3(5, 20, 1));
    EXPECT_EQ(list->m_freeObjects.size(), 1u);

    // Removing the free row again must not put it on the stack twice.
    CUIEventReceiver* freed = list->m_freeObjects.back().get();
    list->RemoveItem(freed);
    EXPECT_EQ(list->m_freeObjects.size(), 1u);
    const int more[2] = {};
    EXPECT_TRUE(list->AddItem(&more[0]));
    EXPECT_TRUE(list->AddItem(&more[1]));
    std::set<CUIEventReceiver*> distinct;
    for (auto& item : list->m_activeObjects)
        distinct.insert(item.get());
    EXPECT_EQ(distinct.size(), list->m_activeObjects.size()) << "no two data objects share a row";

    list->Reset();
    EXPECT_TRUE(list->m_activeObjects.empty());
    EXPECT_EQ(shown(), 0);
    EXPECT_EQ(list->m_freeObjects.size(), 6u);
}

TEST_F(UIReceiversTest, DepthLinksSettleAChainFromItsRoot)
{
    Entity* panelEntity = Entity::Create("Panel");
    auto* panel = panelEntity->AddComponent<UIPanel>();
    panel->SetDepth(2);
    auto makeWidget = [&](const char* name) {
        Entity* e = Entity::Create(name);
        e->transform()->SetParent(panelEntity->transform(), false);
        return e->AddComponent<UISprite>();
    };
    UISprite* base = makeWidget("Base");
    base->SetDepth(5);
    UISprite* middle = makeWidget("Middle");
    UISprite* top = makeWidget("Top");
    auto* topLink = top->entity()->AddComponent<CWidgetDepthDependency>();
    auto* middleLink = middle->entity()->AddComponent<CWidgetDepthDependency>();
    topLink->SetRefWidget(middle);
    middleLink->SetRefWidget(base);
    middleLink->m_depthIncrement = 2;
    m_engine->Step(0.01f);
    ASSERT_NE(middle->panel(), nullptr);
    EXPECT_EQ(middle->depth(), 7) << "links apply late in the frame";

    base->SetDepth(10);
    middleLink->SetRefWidget(base);
    topLink->SetRefWidget(middle);
    topLink->UpdateDepth();
    EXPECT_FALSE(topLink->Set()) << "waits for its reference's own link";
    middleLink->UpdateDepth();
    topLink->UpdateDepth();
    EXPECT_EQ(middle->depth(), 12);
    EXPECT_EQ(top->depth(), 13);

    Entity* other = Entity::Create("Over");
    auto* otherPanel = other->AddComponent<UIPanel>();
    auto* panelLink = other->AddComponent<CPanelDepthDependency>();
    panelLink->SetRefPanel(panel);
    EXPECT_EQ(otherPanel->depth(), 3);
}

TEST_F(UIReceiversTest, AnAnchoredElementFollowsItsWorldObjectWithItsOffset)
{
    Entity* target = Entity::Create("Target");
    target->transform()->SetPosition(Vector3(3, 4, 0));
    Entity* marker = Entity::Create("Marker");
    marker->SetActive(false);
    auto* anchor = marker->AddComponent<CUI3DAnchor>();
    anchor->m_anchorObj = target;
    anchor->m_offset = Vector3(1, 0, 0);
    marker->SetActive(true);
    // No world or UI camera: the overlay position is the world position itself.
    EXPECT_EQ(marker->transform()->localPosition(), Vector3(4, 4, 0));
    target->transform()->SetPosition(Vector3(-2, 0, 0));
    m_engine->Step(0.01f);
    EXPECT_EQ(marker->transform()->localPosition(), Vector3(-1, 0, 0));
}
