#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/core/Entity.h"
#include "engine/core/Transform.h"
#include "engine/platform/Screen.h"
#include "engine/ui/UIRoot.h"
#include "engine/ui/UIWidget.h"

using namespace QuorvEngine;

TEST(UIWidget, ShiftingATreesDepthMovesEveryWidgetAndPanelBelowIt)
{
    Engine engine;
    Entity* root = Entity::Create("Menu");
    auto* panel = root->AddComponent<UIPanel>();
    panel->depth = 4;
    Entity* child = Entity::Create("Backdrop");
    child->transform()->SetParent(root->transform());
    auto* image = child->AddComponent<UIRawImage>();
    image->depth = 1;
    image->color = Color(1, 1, 1, 0.5f);
    child->SetActive(false);
    Entity* outside = Entity::Create("Other");
    auto* other = outside->AddComponent<UIRawImage>();

    UIWidget::AdjustDepth(root, 10);
    EXPECT_EQ(panel->depth, 14);
    EXPECT_EQ(image->depth, 11) << "inactive widgets move too";
    EXPECT_EQ(other->depth, 0);
    UIWidget::AdjustDepth(nullptr, 3);
}

TEST(UIRoot, ListenersHearOfAScreenResizeOnceTheFrameAfter)
{
    Engine engine;
    Screen::Reset();
    int heard = 0;
    const int key = 0;
    UIRoot::onScreenResize.Subscribe(&key, [&heard] { ++heard; });
    Entity::Create("UI Root")->AddComponent<UIRoot>();
    engine.Step(0.1f);
    EXPECT_EQ(heard, 0);
    Screen::width = 1280;
    Screen::height = 720;
    engine.Step(0.1f);
    engine.Step(0.1f);
    EXPECT_EQ(heard, 1);
    UIRoot::onScreenResize.Unsubscribe(&key);
    Screen::Reset();
}
