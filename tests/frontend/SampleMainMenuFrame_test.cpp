// The sample's main menu as the player meets it, from its UI bundles: once warm, its frames take
// nothing from the heap.
#include <gtest/gtest.h>

#include <string>

#include "engine/assets/AssetBundle.h"
#include "engine/core/Entity.h"
#include "engine/platform/SystemInfo.h"
#include "foundation/util/CallRecorder.h"
#include "frontend/MainMenuUI.h"
#include "frontend/MainMenuWindow.h"
#include "support/AllocationCounter.h"
#include "tests/game/master/GameMasterFixture.h"
#include "ui/widgets/ButtonMenu.h"
#include "ui/windows/CWindowManager.h"
#include "support/BuildPaths.h"

using namespace QuorvEngine;

namespace {

class SampleMainMenuFrameTest : public GameMasterFixture
{
};

}  // namespace

TEST_F(SampleMainMenuFrameTest, AWarmMenuFrameAllocatesNothing)
{
    ASSERT_NE(Boot(), nullptr);
    // The fixture's call record appends a string per managed call; a normal run records nothing.
    CallRecorder::Install(nullptr);
    if (CWindowManager::Singleton() == nullptr)
        Entity::Create("WindowManager", m_engine->entryScene())->AddComponent<CWindowManager>();
    SystemInfo::SetSystemMemorySize(4096);
    const std::string bundles = std::string(BRIMOR_BINARY_DIR) + "/content/StreamingAssets/Bundles/UI/";
    ASSERT_NE(AssetBundle::LoadFromFile(bundles + "uiatlases.bytes"), nullptr);
    AssetBundle* menuBundle = AssetBundle::LoadFromFile(bundles + "mainmenuui.bytes");
    ASSERT_NE(menuBundle, nullptr);
    const auto* original = menuBundle->LoadAsset<Entity>(MainMenuWindow::c_windowName);
    ASSERT_NE(original, nullptr);
    auto* menu = Instantiate(original, nullptr)->GetComponent<MainMenuWindow>();
    ASSERT_NE(menu, nullptr);
    ASSERT_NE(menu->m_mainMenu.get(), nullptr);
    // The online service was just reached: the menu pings again only after minutes.
    menu->m_mainMenu->m_HXserverCheckAlreadyPerformed = true;
    menu->m_mainMenu->m_lastServerCheckTime = Time::RealTime();
    CWindowManager::Singleton()->OpenWindow(menu, false);
    Frames(2);
    menu->ContinueFromTitle();
    // The boot's saves and the menu's first layout settle within these frames.
    Frames(90);
    ASSERT_TRUE(menu->m_mainMenu->entity()->activeInHierarchy());
    ASSERT_EQ(menu->m_mainMenu->m_buttons->m_buttons.size(), 5u);
    {
        BrimorTest::AllocationCounter counter;
        Frames(30);
        EXPECT_EQ(counter.count(), 0);
    }
}
