#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Entity.h"
#include "engine/core/Transform.h"
#include "engine/input/Input.h"
#include "engine/input/KeyCode.h"
#include "engine/core/Time.h"
#include "engine/ui/UISprite.h"
#include "frontend/MainMenuWindow.h"
#include "frontend/SplashScreenWindow.h"
#include "game/catalogue/GameDataManager.h"
#include "game/levels/LevelManager.h"
#include "game/levels/LoadLevel.h"
#include "game/master/GameModeManager.h"
#include "save/GameDataSaveManager.h"
#include "save/OmbrelPrefs.h"
#include "support/TestPopup.h"
#include "support/TestWindows.h"
#include "tests/game/master/GameMasterFixture.h"
#include "ui/windows/CUIManager.h"
#include "ui/windows/CWindowManager.h"
#include "ui/windows/ModalPopup.h"

using namespace QuorvEngine;

namespace {

// A booted game with a window manager, the shared popup, the main-menu window and a splash window
// of two panels (or none), started by the save data's arrival.
class SplashScreenWindowTest : public GameMasterFixture
{
protected:
    static constexpr float c_dt = 0.1f;

    void SetUp() override
    {
        GameMasterFixture::SetUp();
        m_master = Boot();
        ASSERT_NE(m_master, nullptr);
        if (CWindowManager::Singleton() == nullptr)
            Entity::Create("WindowManager", m_engine->entryScene())->AddComponent<CWindowManager>();
        m_windows = CWindowManager::Singleton();
        m_popup = BrimorTest::MakePopup(m_engine->entryScene());
        m_menu = BrimorTest::MakeWindow<MainMenuWindow>(m_engine->entryScene());
        Frames(1);
    }

    void MakeSplash(int32_t panels)
    {
        Entity* node = Entity::Create(std::string(SplashScreenWindow::c_windowName), m_engine->entryScene());
        node->SetActive(false);
        for (int32_t i = 0; i < panels; ++i)
        {
            Entity* panel = Entity::Create("Panel" + std::to_string(i), m_engine->entryScene());
            panel->transform()->SetParent(node->transform(), false);
            m_panels.push_back(panel->AddComponent<UISprite>());
        }
        m_splash = node->AddComponent<SplashScreenWindow>();
        for (UISprite* panel : m_panels)
            m_splash->m_splashObjects.emplace_back(panel);
        node->SetActive(true);
        m_windows->OpenWindow(m_splash, false);
        Frames(1);
    }

    void Start()
    {
        GameDataManager::OnSaveDataLoaded.Invoke();
        ASSERT_TRUE(m_splash->m_splashInited);
    }

    void Tap() { Input::script().At(Time::frameCount() + 1).KeyPress(KeyCode::Space).At(Time::frameCount() + 2).KeyRelease(KeyCode::Space); }

    // Steps the given seconds of frames, noting after each one the time since the start and the
    // opacity of the window's panel and of each splash panel.
    struct Sample
    {
        float time;
        float window;
        std::vector<float> panels;
    };
    void Run(float seconds)
    {
        const int32_t frames = static_cast<int32_t>(seconds / c_dt + 0.5f);
        for (int32_t i = 0; i < frames; ++i)
        {
            Frames(1, c_dt);
            m_time += c_dt;
            Sample sample{m_time, m_splash->m_panel ? m_splash->m_panel->alpha() : -1.0f, {}};
            for (UISprite* panel : m_panels)
                sample.panels.push_back(panel->alpha());
            m_samples.push_back(sample);
        }
    }
    const Sample& At(float time) const
    {
        for (const Sample& sample : m_samples)
            if (sample.time > time - c_dt / 2)
                return sample;
        return m_samples.back();
    }
    // The first time a panel's opacity meets the test, from a time on.
    float FirstTime(size_t panel, float from, bool (*test)(float)) const
    {
        for (const Sample& sample : m_samples)
            if (sample.time > from && test(sample.panels[panel]))
                return sample.time;
        return -1.0f;
    }
    float m_time = 0.0f;
    std::vector<Sample> m_samples;

    bool ConsentAsked() const { return m_windows->IsWindowOpen(ModalPopup::c_windowName); }
    eGameMode Mode() const { return m_master->m_gameModeManager->CurrentMode(); }

    GameMaster* m_master = nullptr;
    CWindowManager* m_windows = nullptr;
    ModalPopup* m_popup = nullptr;
    MainMenuWindow* m_menu = nullptr;
    SplashScreenWindow* m_splash = nullptr;
    std::vector<UISprite*> m_panels;
};

}  // namespace

TEST_F(SplashScreenWindowTest, PanelsFadeInHoldAndFadeOutInTurnThenTheMenuTakesOver)
{
    MakeSplash(2);
    Start();
    EXPECT_EQ(Mode(), eGameMode::kNone) << "nothing hands over before the panels have played";
    Run(25.0f);

    // The window's own panel fades in over 0.6 s: half way at 0.3 s.
    EXPECT_NEAR(At(0.3f).window, 0.5f, 1e-4f);
    EXPECT_EQ(At(0.3f).panels[0], 0.0f);
    EXPECT_EQ(At(0.7f).window, 1.0f);
    // The first panel begins to fade in after the 0.7 s delay and takes 2 s.
    const float shown = FirstTime(0, 0.0f, [](float a) { return a > 0.0f; });
    EXPECT_NEAR(shown, 0.8f, c_dt + 1e-3f);
    const float full = FirstTime(0, 0.0f, [](float a) { return a >= 1.0f; });
    EXPECT_NEAR(full - shown, 2.0f - c_dt, c_dt + 1e-3f);
    EXPECT_NEAR(At(shown + 1.0f).panels[0], 0.5f + c_dt / 2.0f, 0.06f);
    // It holds for 5 s, then fades out over 2 s; the second panel follows it.
    const float leaving = FirstTime(0, full, [](float a) { return a < 1.0f; });
    EXPECT_NEAR(leaving - full, 5.0f, 2 * c_dt + 1e-3f);
    const float gone = FirstTime(0, leaving, [](float a) { return a <= 0.0f; });
    EXPECT_NEAR(gone - leaving, 2.0f - c_dt, c_dt + 1e-3f);
    EXPECT_EQ(At(gone).panels[1], 0.0f);
    const float second = FirstTime(1, 0.0f, [](float a) { return a > 0.0f; });
    EXPECT_NEAR(second, gone + c_dt, c_dt + 1e-3f);
    EXPECT_EQ(FirstTime(0, gone, [](float a) { return a > 0.0f; }), -1.0f) << "a panel shows once";

    // After the last panel: the window closes, the mode is the main menu's, and the consent popup
    // asks, since it was never answered.
    EXPECT_EQ(Mode(), eGameMode::kMainMenu);
    EXPECT_FALSE(m_windows->IsWindowOpen(SplashScreenWindow::c_windowName));
    EXPECT_TRUE(m_splash->m_handedOver);
    EXPECT_TRUE(ConsentAsked());
}

TEST_F(SplashScreenWindowTest, WithoutPanelsTheMenuFollowsAtOnceAndTheConsentAsksOnlyUntilAnswered)
{
    for (float shown : {0.0f, 1.0f, 0.7f})
    {
        SCOPED_TRACE(shown);
        if (shown != 0.0f)
            OmbrelPrefs::WriteNumber(MainMenuWindow::c_metricsPopupShownPrefString, shown);
        CUIManager::Instance()->DisablePopup();
        m_panels.clear();
        MakeSplash(0);
        Start();
        EXPECT_EQ(Mode(), eGameMode::kMainMenu);
        EXPECT_FALSE(m_windows->IsWindowOpen(SplashScreenWindow::c_windowName));
        // 0.7 truncates to 0: still unanswered.
        EXPECT_EQ(ConsentAsked(), shown != 1.0f);
        m_master->m_gameModeManager->SetMode(eGameMode::kNone);
        QuorvEngine::Engine::Destroy(m_splash->entity());
        Frames(1);
    }
}

TEST_F(SplashScreenWindowTest, TheHandOverRunsOnceEvenWhenTheStepRunsOnWithAnEmptyQueue)
{
    MakeSplash(1);
    Start();
    Run(12.0f);
    ASSERT_EQ(Mode(), eGameMode::kMainMenu);
    CUIManager::Instance()->DisablePopup();
    m_master->m_gameModeManager->SetMode(eGameMode::kFreeRoam);
    // The window kept stepping (here: opened again by mistake).
    m_splash->entity()->SetActive(true);
    Run(12.0f);
    EXPECT_EQ(Mode(), eGameMode::kFreeRoam);
    EXPECT_FALSE(ConsentAsked());
}

TEST_F(SplashScreenWindowTest, ATapInTheHoldDropsThePanelAndTheLastWaitsForTheSaveAndTheMenuLevel)
{
    MakeSplash(2);
    Start();
    Run(4.0f);
    ASSERT_EQ(m_panels[0]->alpha(), 1.0f);
    Tap();
    Run(0.2f);
    EXPECT_EQ(m_panels[0]->alpha(), 0.0f) << "cut short, the panel drops at once";
    EXPECT_FALSE(m_splash->m_isWaiting);
    Run(3.0f);
    ASSERT_EQ(m_panels[1]->alpha(), 1.0f);
    // The last panel: no menu level is loaded in this game, so the tap is ignored.
    Tap();
    Run(0.2f);
    EXPECT_EQ(m_panels[1]->alpha(), 1.0f);
    EXPECT_TRUE(m_splash->m_isWaiting);
}

TEST_F(SplashScreenWindowTest, PausedEverythingFreezesAndResumesWhereItWas)
{
    MakeSplash(1);
    Start();
    Run(1.8f);
    const float fading = m_panels[0]->alpha();
    ASSERT_GT(fading, 0.0f);
    ASSERT_LT(fading, 1.0f);
    SplashScreenWindow::PauseSplash(true);
    Run(3.0f);
    EXPECT_EQ(m_panels[0]->alpha(), fading);
    SplashScreenWindow::PauseSplash(false);
    Run(2.0f);
    ASSERT_EQ(m_panels[0]->alpha(), 1.0f);
    // The hold counts only while not paused.
    Run(2.0f);
    SplashScreenWindow::PauseSplash(true);
    Run(10.0f);
    EXPECT_EQ(m_panels[0]->alpha(), 1.0f);
    EXPECT_NE(Mode(), eGameMode::kMainMenu);
    SplashScreenWindow::PauseSplash(false);
    Run(6.0f);
    EXPECT_EQ(Mode(), eGameMode::kMainMenu);
}

// A level played straight from the command line comes while the splash is up, before it has started
// or in the middle of a panel: the splash goes at once, and since the player has not come to the main
// menu, the menu's mode stays out of the level's way and the terms are not asked over it.
TEST_F(SplashScreenWindowTest, ALevelThatComesWhileTheSplashIsUpClosesItWithoutTheMenuOrTheConsent)
{
    for (float before : {-1.0f, 0.3f, 4.0f})
    {
        SCOPED_TRACE(before);
        m_panels.clear();
        MakeSplash(2);
        if (before >= 0.0f)
        {
            Start();
            Run(before);
        }
        LoadLevel level;
        m_master->m_levelManager->m_currentlyLoadedLevel = &level;
        Frames(1);
        EXPECT_FALSE(m_windows->IsWindowOpen(SplashScreenWindow::c_windowName));
        EXPECT_TRUE(m_splash->m_handedOver);
        // Nothing more comes of it: not the save data arriving late, nor the level going again.
        GameDataManager::OnSaveDataLoaded.Invoke();
        m_master->m_levelManager->m_currentlyLoadedLevel = nullptr;
        Run(20.0f);
        EXPECT_NE(Mode(), eGameMode::kMainMenu);
        EXPECT_FALSE(ConsentAsked());
        EXPECT_FALSE(m_windows->IsWindowOpen(SplashScreenWindow::c_windowName));
        QuorvEngine::Engine::Destroy(m_splash->entity());
        Frames(1);
    }
}
