#pragma once

#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

#include "actors/FW_Hotspot.h"
#include "camera/BrimorMainCamera.h"
#include "camera/FollowCamera.h"
#include "engine/core/Engine.h"
#include "engine/core/Entity.h"
#include "engine/core/Transform.h"
#include "engine/math/Mathf.h"
#include "engine/render/Camera.h"
#include "game/master/GameMaster.h"
#include "screens/FreeRoamWindow.h"
#include "screens/InteractUI.h"
#include "ui/widgets/ChoiceUI.h"
#include "ui/windows/CUI3DAnchor.h"
#include "ui/windows/CWindowManager.h"

namespace BrimorTest {

// The free-roam HUD over 40 registered hotspots on a ring of 2 m around a turning follow camera: the
// camera turns 0.9 degrees a frame, so the hotspot nearest its view, whose verb menu shows, changes
// every 10 frames. The allocation test and the benchmark step the same scene, the window's own frame
// step only.
class FreeRoamHUDScene
{
public:
    static constexpr int32_t c_count = 40;
    static constexpr float c_radius = 2.0f;
    static constexpr float c_turnPerFrame = 360.0f / c_count / 10.0f;

    // The window's frame step, reached from outside.
    class HUD : public FreeRoamWindow
    {
    public:
        void Step() { Update(); }
    };

    // Needs a booted game master in the engine's entry scene.
    explicit FreeRoamHUDScene(QuorvEngine::Scene* scene, GameMaster& master)
    {
        using namespace QuorvEngine;
        if (CWindowManager::Singleton() == nullptr)
            Entity::Create("WindowManager", scene)->AddComponent<CWindowManager>();
        Entity* main = Entity::Create("Main", scene);
        Camera* camera = main->AddComponent<Camera>();
        camera->clearFlags = CameraClearFlags::Nothing;
        BrimorMainCamera::SetMain(camera);
        m_follow = Entity::Create("Follow", scene)->AddComponent<FollowCamera>();
        master.OverrideFollowCam(m_follow);

        Entity* window = Entity::Create(std::string(FreeRoamWindow::c_windowName), scene);
        window->SetActive(false);
        m_hud = window->AddComponent<HUD>();
        Entity* menu = Entity::Create("Menu", scene);
        menu->transform()->SetParent(window->transform(), false);
        auto* interact = menu->AddComponent<InteractUI>();
        interact->m_anchor = Ref<CUI3DAnchor>(menu->AddComponent<CUI3DAnchor>());
        Entity* choices = Entity::Create("Choices", scene);
        choices->transform()->SetParent(menu->transform(), false);
        auto* selection = choices->AddComponent<ChoiceSelectionUI>();
        for (size_t slot = 0; slot < 4; ++slot)
            selection->m_choices[slot] = Ref<ChoiceUI>(Entity::Create("Button", scene)->AddComponent<ChoiceUI>());
        interact->m_choiceUI = Ref<ChoiceSelectionUI>(selection);
        m_hud->m_interactUI = Ref<InteractUI>(interact);
        window->SetActive(true);
        FreeRoamWindow::SetNamePoolReady(true);
        FreeRoamWindow::s_hideUI = false;
        m_hud->SetAcceptingInput(true);

        for (int32_t i = 0; i < c_count; ++i)
        {
            const float angle = static_cast<float>(i) * 360.0f / c_count * Mathf::Deg2Rad;
            const std::string name = "Spot" + std::to_string(i);
            Entity* point = Entity::Create(name + "Point", scene);
            point->transform()->SetPosition(Vector3(std::sin(angle) * c_radius, 1.0f, std::cos(angle) * c_radius));
            auto* hotspot = Entity::Create(name, scene)->AddComponent<FW_Hotspot>();
            hotspot->m_pointAt = Ref<Entity>(point);
            hotspot->m_interactDistanceOverride = 2.5f;
            m_hotspots.push_back(hotspot);
        }
        for (FW_Hotspot* hotspot : m_hotspots)
            FreeRoamWindow::AddTrigger(hotspot, true);
    }

    // One frame: the camera turns on, then the HUD steps.
    void Advance()
    {
        m_yaw += c_turnPerFrame;
        if (m_yaw >= 360.0f)
            m_yaw -= 360.0f;
        m_follow->transform()->SetLocalEulerAngles(QuorvEngine::Vector3(0.0f, m_yaw, 0.0f));
        if (QuorvEngine::Camera* main = BrimorMainCamera::main())
            main->transform()->SetLocalEulerAngles(QuorvEngine::Vector3(0.0f, m_yaw, 0.0f));
        m_hud->Step();
    }

    // What the HUD's choice computes, bare: the distance and the view angle of every hotspot.
    float BareChoice() const
    {
        const QuorvEngine::Vector3 from = m_follow->transform()->position();
        const QuorvEngine::Vector3 forward = m_follow->forward();
        float best = 180.0f;
        float sum = 0.0f;
        for (const FW_Hotspot* hotspot : m_hotspots)
        {
            const QuorvEngine::Vector3 point = hotspot->m_pointAt->transform()->position();
            sum += QuorvEngine::Vector3::Distance(from, point);
            best = std::min(best, QuorvEngine::Vector3::Angle(forward, point - from));
        }
        return sum + best;
    }

    HUD* m_hud = nullptr;
    FollowCamera* m_follow = nullptr;
    std::vector<FW_Hotspot*> m_hotspots;
    float m_yaw = 0.0f;
};

}  // namespace BrimorTest
