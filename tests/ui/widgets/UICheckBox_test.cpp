#include <gtest/gtest.h>

#include <memory>

#include "engine/core/Engine.h"
#include "engine/core/Entity.h"
#include "engine/core/Transform.h"
#include "support/ResetGameStatics.h"
#include "ui/widgets/UICheckBox.h"

using namespace QuorvEngine;

TEST(UICheckBoxTest, AClickFlipsTheBoxShowsTheTickAndTellsTheListeners)
{
    BrimorTest::ResetGameStatics();
    auto engine = std::make_unique<Engine>();
    Entity* node = Entity::Create("Box", engine->entryScene());
    Entity* tick = Entity::Create("Tick", engine->entryScene());
    tick->transform()->SetParent(node->transform(), false);
    node->SetActive(false);
    auto* box = node->AddComponent<UICheckBox>();
    box->_selectedUI = tick;
    node->SetActive(true);
    EXPECT_FALSE(tick->activeSelf()) << "enabled off: no tick";

    int clicks = 0;
    box->OnClickAction.Subscribe(static_cast<const void*>(&clicks), [&clicks] { ++clicks; });
    box->OnClick();
    EXPECT_TRUE(box->IsOn);
    EXPECT_TRUE(tick->activeSelf());
    box->OnClick();
    EXPECT_FALSE(box->IsOn);
    EXPECT_FALSE(tick->activeSelf());
    EXPECT_EQ(clicks, 2);
    engine.reset();
    BrimorTest::ResetGameStatics();
}
