#include <gtest/gtest.h>

#include "effects/E3_S05_HarroweOffice_WindowCrunch.h"
#include "engine/core/Engine.h"
#include "engine/core/Entity.h"
#include "engine/core/Transform.h"
#include "engine/ui/UIPanel.h"
#include "screens/BurnerSMSWindow.h"
#include "screens/PosterWindow.h"
#include "ui/windows/CWindowManager.h"

using namespace QuorvEngine;

namespace {

constexpr float c_frame = 1.0f / 30.0f;

class WindowCrunchTest : public ::testing::Test
{
protected:
    void SetUp() override { m_windows = Entity::Create("Windows", m_engine.entryScene())->AddComponent<CWindowManager>(); }

    // An open window whose panel then stands at the depth.
    template <class T>
    UIPanel* Window(int32_t depth)
    {
        T* window = Entity::Create(std::string(T::c_windowName), m_engine.entryScene())->AddComponent<T>();
        m_windows->OpenWindow(T::c_windowName, false);
        // Without a story posters node the poster window closes as it opens; the effect only looks
        // at what is on screen, so it is put back there.
        window->entity()->SetActive(true);
        window->m_panel->SetDepth(depth);
        return window->m_panel.get();
    }

    CWindowManager* m_windows = nullptr;

    Engine m_engine;
};

TEST_F(WindowCrunchTest, ThePosterDropsBelowTheMessageWindowOnce)
{
    UIPanel* poster = Window<PosterWindow>(5);
    UIPanel* message = Window<BurnerSMSWindow>(5);
    Entity::Create("Office", m_engine.entryScene())->AddComponent<E3_S05_HarroweOffice_WindowCrunch>();
    m_engine.Step(c_frame);
    EXPECT_EQ(poster->depth(), 4);
    EXPECT_EQ(message->depth(), 5);
    EXPECT_EQ(poster->transform()->localPosition(), Vector3(0.0f, 0.0f, 5.0f));
    m_engine.Step(c_frame);
    EXPECT_EQ(poster->depth(), 4);
    EXPECT_EQ(poster->transform()->localPosition(), Vector3(0.0f, 0.0f, 5.0f));

    // With the message window closed nothing changes.
    poster->SetDepth(9);
    message->entity()->SetActive(false);
    m_engine.Step(c_frame);
    EXPECT_EQ(poster->depth(), 9);
}

TEST_F(WindowCrunchTest, WindowsNotRegisteredLeaveItIdle)
{
    UIPanel* poster = Window<PosterWindow>(5);
    auto* other = Entity::Create("Other", m_engine.entryScene())->AddComponent<UIPanel>();
    other->SetDepth(5);
    auto* fix = Entity::Create("Office", m_engine.entryScene())->AddComponent<E3_S05_HarroweOffice_WindowCrunch>();
    m_engine.Step(c_frame);
    m_engine.Step(c_frame);
    EXPECT_FALSE(fix->SMS_Window);
    EXPECT_EQ(poster->depth(), 5);
}

}  // namespace
