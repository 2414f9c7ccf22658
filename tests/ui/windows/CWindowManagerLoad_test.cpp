#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "engine/core/Entity.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/input/KeyCode.h"
#include "engine/reflect/TypeRegistry.h"
#include "engine/platform/Debug.h"
#include "game/assets/CAssetLoader.h"
#include "game/master/GameMasterFixture.h"
#include "ui/widgets/WidgetInput.h"
#include "ui/windows/CWindowManager.h"

using namespace QuorvEngine;

namespace {

class WindowManagerLoadTest : public GameMasterFixture
{
protected:
    void SetUp() override
    {
        GameMasterFixture::SetUp();
        std::filesystem::create_directories(m_folder + "/Resources/UI");
        WriteResource("UI/Notice.template.json", R"({"name":"Notice","components":[{"type":"COverlayWindow"}]})");
        Debug::SetSink([this](LogType, std::string_view message) { m_engineLog.emplace_back(message); });
        ASSERT_NE(Boot(), nullptr);
        Frames(2);
        ASSERT_NE(CAssetLoader::Singleton(), nullptr);
        // The game master switches the engine's log off; the window framework's notes go there.
        Debug::SetLogEnabled(true);
        m_windows = Entity::Create("WindowManager", m_engine->entryScene())->AddComponent<CWindowManager>();
    }
    void TearDown() override
    {
        Debug::SetSink({});
        GameMasterFixture::TearDown();
    }
    bool Logged(std::string_view line) const
    {
        for (const std::string& message : m_engineLog)
            if (message == line)
                return true;
        return false;
    }

    CWindowManager* m_windows = nullptr;
    std::vector<std::string> m_engineLog;
};

TEST_F(WindowManagerLoadTest, AnUnregisteredWindowIsLoadedByNameAndOpenedWhenItArrives)
{
    m_windows->OpenWindow("Notice", false);
    EXPECT_FALSE(m_windows->IsWindowOpen("Notice")) << "the template arrives on a later frame";
    Frames(10);
    ASSERT_TRUE(m_windows->IsWindowOpen("Notice")) << ::testing::PrintToString(m_engineLog);
    CWindow* notice = m_windows->GetWindow("Notice");
    ASSERT_NE(notice, nullptr);
    EXPECT_EQ(notice->WindowType(), eWindowType::kOverlay);
    EXPECT_TRUE(notice->entity()->activeSelf());
    EXPECT_TRUE(m_windows->Loaded());

    // A cached window arrives closed.
    WriteResource("UI/Later.template.json", R"({"name":"Later","components":[{"type":"CModalWindow"}]})");
    m_windows->CacheWindow("Later");
    Frames(10);
    ASSERT_NE(m_windows->GetWindow("Later"), nullptr);
    EXPECT_FALSE(m_windows->IsWindowOpen("Later"));
    EXPECT_FALSE(m_windows->GetWindow("Later")->entity()->activeSelf());

    m_windows->Unload();
    EXPECT_FALSE(m_windows->Loaded());
}

TEST_F(WindowManagerLoadTest, AWindowWithoutATemplateOpensNothing)
{
    m_windows->OpenWindow("Nowhere", false);
    Frames(10);
    EXPECT_FALSE(m_windows->IsWindowOpen("Nowhere"));
    EXPECT_EQ(m_windows->GetWindow("Nowhere"), nullptr);
    EXPECT_EQ(m_windows->NumWindowsOpen(), 0);
    EXPECT_TRUE(Logged("/UI/Nowhere not loaded.")) << ::testing::PrintToString(m_engineLog);
}

// Uses an Escape press in its frame step, which comes before the window manager's, as a popup's back
// button answering with the key would.
class EscapeAnswer : public Component
{
    QUORV_TYPE(EscapeAnswer, Component)

public:
    int32_t m_answered = 0;

protected:
    void Update() override
    {
        if (Input::GetKeyDown(KeyCode::Escape))
        {
            WidgetInput::TakeInput(eGameInput::kMenuBack);
            ++m_answered;
        }
    }
};

QUORV_REGISTER_TYPE(EscapeAnswer, "Test.EscapeAnswer", Component) {}

class WindowManagerBackKeyTest : public GameMasterFixture
{
};

// An Escape that something used earlier in the frame is not the back key as well: the window under
// it stays open. The next press, which nothing uses, goes back.
TEST_F(WindowManagerBackKeyTest, TheBackKeyLeavesAnEscapeUsedEarlierInTheFrame)
{
    ASSERT_NE(Boot(), nullptr);
    Frames(2);
    auto* answer = Entity::Create("Answer", m_engine->entryScene())->AddComponent<EscapeAnswer>();
    auto* windows = Entity::Create("WindowManager", m_engine->entryScene())->AddComponent<CWindowManager>();
    Entity::Create("Screen", m_engine->entryScene())->AddComponent<CModalWindow>();
    windows->OpenWindow("Screen", false);
    Frames(CWindowManager::c_backKeyGuardFrames + 2);
    const int32_t press = static_cast<int32_t>(Time::frameCount()) + 1;
    Input::script().At(press).KeyPress(KeyCode::Escape).At(press + 1).KeyRelease(KeyCode::Escape);
    Frames(3);
    EXPECT_EQ(answer->m_answered, 1);
    EXPECT_TRUE(windows->IsWindowOpen("Screen")) << "the answering press went back too";

    answer->SetEnabled(false);
    Input::script().At(press + 10).KeyPress(KeyCode::Escape).At(press + 11).KeyRelease(KeyCode::Escape);
    Frames(12);
    EXPECT_FALSE(windows->IsWindowOpen("Screen"));
    Input::Reset();
}

}  // namespace
