#include <gtest/gtest.h>

#include <string>

#include "actors/FW_Hotspot.h"
#include "camera/FollowCamera.h"
#include "engine/core/Entity.h"
#include "engine/core/Transform.h"
#include "screens/FreeRoamWindow.h"
#include "screens/HotSpotUI.h"
#include "screens/InteractUI.h"
#include "tests/game/master/LevelPlayFixture.h"
#include "ui/widgets/ChoiceUI.h"
#include "ui/windows/CUI3DAnchor.h"

namespace {

using QuorvEngine::Entity;
using QuorvEngine::Ref;
using QuorvEngine::Vector3;

// The HUD's choice of the one hotspot whose verb menu shows, in the sample level with its follow
// camera and player character.
class FreeRoamChoiceTest : public BrimorTest::LevelPlayFixture
{
protected:
    void SetUp() override
    {
        BrimorTest::LevelPlayFixture::SetUp();
        // The fixture's window gets a verb menu of four buttons.
        Entity* menu = Entity::Create("Menu", m_engine->entryScene());
        menu->transform()->SetParent(m_freeRoam->transform(), false);
        auto* interact = menu->AddComponent<InteractUI>();
        interact->m_anchor = Ref<CUI3DAnchor>(menu->AddComponent<CUI3DAnchor>());
        Entity* choices = Entity::Create("Choices", m_engine->entryScene());
        choices->transform()->SetParent(menu->transform(), false);
        auto* selection = choices->AddComponent<ChoiceSelectionUI>();
        for (size_t slot = 0; slot < 4; ++slot)
            selection->m_choices[slot] = Ref<ChoiceUI>(Entity::Create("Button", m_engine->entryScene())->AddComponent<ChoiceUI>());
        interact->m_choiceUI = Ref<ChoiceSelectionUI>(selection);
        m_freeRoam->m_interactUI = Ref<InteractUI>(interact);
        FreeRoamWindow::SetNamePoolReady(true);
        FreeRoamWindow::s_hideUI = false;
        m_freeRoam->SetAcceptingInput(true);
        // Up, as free roam has it; the menu, once shown again, keeps its hotspot only in free roam.
        m_master->m_gameModeManager->SetMode(eGameMode::kFreeRoam);
        m_freeRoam->entity()->SetActive(true);
        m_follow = m_master->followCamera();
        ASSERT_NE(m_follow, nullptr);
    }

    FW_Hotspot* Hotspot(const std::string& name, const Vector3& point, float reach)
    {
        Entity* entity = Entity::Create(name, m_engine->entryScene());
        Entity* pointAt = Entity::Create(name + "Point", m_engine->entryScene());
        pointAt->transform()->SetPosition(point);
        auto* hotspot = entity->AddComponent<FW_Hotspot>();
        hotspot->m_pointAt = Ref<Entity>(pointAt);
        hotspot->m_interactDistanceOverride = reach;
        return hotspot;
    }

    Vector3 Ahead(float distance) const { return m_follow->transform()->position() + m_follow->forward() * distance; }

    FollowCamera* m_follow = nullptr;
};

TEST_F(FreeRoamChoiceTest, EqualAnglesGiveTheFirstRegisteredAndTheCharactersReachCountsToo)
{
    FW_Hotspot* first = Hotspot("First", Ahead(1.5f), 2.0f);
    FW_Hotspot* second = Hotspot("Second", Ahead(1.5f), 2.0f);
    ASSERT_TRUE(FreeRoamWindow::AddTrigger(first, true));
    ASSERT_TRUE(FreeRoamWindow::AddTrigger(second, true));
    Frames(1);
    EXPECT_EQ(m_freeRoam->interactHotspot(), first);

    FreeRoamWindow::RemoveAllTriggers();
    ASSERT_TRUE(FreeRoamWindow::AddTrigger(second, true));
    ASSERT_TRUE(FreeRoamWindow::AddTrigger(first, true));
    Frames(1);
    EXPECT_EQ(m_freeRoam->interactHotspot(), second) << "registration order decides, not the hotspot";

    // Far from the camera and out of its reach from there, but beside the character: still chosen.
    FreeRoamWindow::RemoveAllTriggers();
    const Vector3 beside = m_player->transform()->position() + Vector3(0.0f, 0.5f, 0.3f);
    const float fromCamera = Vector3::Distance(m_follow->transform()->position(), beside);
    FW_Hotspot* near = Hotspot("Near", beside, fromCamera - 0.01f);
    ASSERT_TRUE(FreeRoamWindow::AddTrigger(near, true));
    Frames(1);
    EXPECT_EQ(m_freeRoam->interactHotspot(), near);

    // Out of every reach: no menu.
    FreeRoamWindow::RemoveAllTriggers();
    FW_Hotspot* far = Hotspot("Far", Ahead(30.0f), 2.0f);
    ASSERT_TRUE(FreeRoamWindow::AddTrigger(far, true));
    Frames(1);
    EXPECT_EQ(m_freeRoam->interactHotspot(), nullptr);

    // With the leave prompt up the menu never shows.
    FreeRoamWindow::RemoveAllTriggers();
    FW_Hotspot* prompted = Hotspot("Prompted", Ahead(1.5f), 2.0f);
    ASSERT_TRUE(FreeRoamWindow::AddTrigger(prompted, true));
    m_freeRoam->ShowInteractToLeave("Leave", "", "", prompted);
    Frames(1);
    EXPECT_EQ(m_freeRoam->interactHotspot(), nullptr);
    m_freeRoam->HideInteractToLeave();
    Frames(1);
    EXPECT_EQ(m_freeRoam->interactHotspot(), prompted);
}

// Outside free look, losing input hides the HUD and empties the registry, labels back in the pool.
TEST_F(FreeRoamChoiceTest, LosingInputOutsideFreeLookEmptiesTheRegistry)
{
    FW_Hotspot* ahead = Hotspot("Ahead", Ahead(1.5f), 2.0f);
    FW_Hotspot* aside = Hotspot("Aside", Ahead(1.8f) + Vector3(0.4f, 0.0f, 0.0f), 2.5f);
    ASSERT_TRUE(FreeRoamWindow::AddTrigger(ahead, true));
    ASSERT_TRUE(FreeRoamWindow::AddTrigger(aside, true));
    Frames(3);
    ASSERT_NE(m_freeRoam->interactHotspot(), nullptr);

    m_freeRoam->SetAcceptingInput(false);
    EXPECT_TRUE(FreeRoamWindow::s_hideUI);
    EXPECT_TRUE(FreeRoamWindow::registeredTriggers().empty());
    EXPECT_EQ(m_freeRoam->interactHotspot(), nullptr);
    EXPECT_EQ(ahead->m_nameUI.get(), nullptr) << "the labels went back to the pool";
    m_freeRoam->SetAcceptingInput(true);
    EXPECT_FALSE(FreeRoamWindow::s_hideUI) << "input back, the HUD may show again";
}

}  // namespace
