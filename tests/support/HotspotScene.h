#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "actors/FW_Hotspot.h"
#include "actors/HighlightManager.h"
#include "actors/HighlightableObject.h"
#include "actors/HotspotObject.h"
#include "camera/BrimorMainCamera.h"
#include "effects/StenciledEdgeDetection.h"
#include "engine/core/Engine.h"
#include "engine/core/Entity.h"
#include "engine/core/Transform.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Camera.h"
#include "engine/render/Renderer.h"
#include "engine/render/Shader.h"
#include "screens/FreeRoamWindow.h"
#include "story/FW_Tag.h"
#include "story/VerbObject.h"

namespace BrimorTest {

// A free-roam stretch of 50 bound hotspots on a 10 x 5 grid, 3 m apart, each with a sub-collider and
// a highlighted crate of two materials, the highlight manager on the main camera, and a character
// capsule that walks the rows. The frame test and the benchmark step the same scene.
class HotspotScene
{
public:
    static constexpr int32_t c_columns = 10;
    static constexpr int32_t c_rows = 5;
    static constexpr int32_t c_count = c_columns * c_rows;
    static constexpr float c_spacing = 3.0f;
    // Frames the character takes for one row, and for the whole walk.
    static constexpr int32_t c_rowFrames = 40;
    static constexpr int32_t c_walkFrames = c_rowFrames * c_rows;

    explicit HotspotScene(QuorvEngine::Scene* scene)
    {
        using namespace QuorvEngine;
        Entity* main = Entity::Create("Main", scene);
        Camera* camera = main->AddComponent<Camera>();
        // Clearing the picture would cost far more than the hotspots; the camera only runs its steps.
        camera->clearFlags = CameraClearFlags::Nothing;
        BrimorMainCamera::SetMain(camera);
        main->AddComponent<StenciledEdgeDetection>()->edgeDetectShader = Ref<Shader>(Shader::Create("Hidden/StenciledEdgeDetection"));
        main->AddComponent<HighlightManager>();
        FreeRoamWindow::SetNamePoolReady(true);

        for (int32_t i = 0; i < c_count; ++i)
        {
            const std::string name = "Crate" + std::to_string(i);
            Entity* node = Entity::Create(name, scene);
            node->SetActive(false);
            node->transform()->SetPosition({static_cast<float>(i % c_columns) * c_spacing, 0, static_cast<float>(i / c_columns) * c_spacing});
            node->AddComponent<FW_Tag>()->friendlyName = name;
            auto* box = node->AddComponent<BoxCollider>();
            box->SetSize({2, 2, 2});
            box->SetIsTrigger(true);
            auto* renderer = node->AddComponent<MeshRenderer>();
            renderer->sharedMaterials.emplace_back(Material::Create());
            renderer->sharedMaterials.emplace_back(Material::Create());
            auto* hotspot = node->AddComponent<FW_Hotspot>();
            hotspot->m_highlight = Ref<HighlightableObjectBase>(node->AddComponent<HighlightableObject>());
            Entity* anchor = Entity::Create("Anchor", scene);
            anchor->transform()->SetParent(node->transform(), false);
            anchor->transform()->SetLocalPosition({0, 1, 0});
            hotspot->m_pointAt = Ref<Entity>(anchor);
            Entity* sub = Entity::Create("Lid", scene);
            sub->transform()->SetParent(node->transform(), false);
            sub->AddComponent<FW_Tag>()->friendlyName = name + "_lid";
            auto* lid = sub->AddComponent<BoxCollider>();
            lid->SetSize({0.5f, 0.5f, 0.5f});
            lid->SetIsTrigger(true);
            sub->AddComponent<FW_HotspotSubCollider>();
            node->SetActive(true);
            hotspots.push_back(hotspot);

            auto record = std::make_unique<HotspotObject>();
            record->nodeName = name;
            auto verb = std::make_unique<PlotloomData::VerbObject>();
            verb->nodeName = "open";
            verb->parent = record.get();
            record->AddChild(std::move(verb));
            records.push_back(std::move(record));
        }

        Entity* body = Entity::Create("Walker", scene);
        body->AddComponent<CapsuleCollider>();
        body->AddComponent<Rigidbody>()->SetIsKinematic(true);
        walker = body->transform();
        walker->SetPosition({-5, 0, 0});
    }

    ~HotspotScene() { BrimorMainCamera::SetMain(nullptr); }

    // Binds every hotspot to its record, as the free-roam area does once the hotspots have started.
    void Bind()
    {
        for (size_t i = 0; i < hotspots.size(); ++i)
            hotspots[i]->AttachToHotspotObject(records[i].get());
    }

    // One frame's changes: the character a step further along its rows, and the HUD's selection
    // moved from one hotspot to the next.
    void Advance()
    {
        const int32_t k = m_frame % c_walkFrames;
        const float x = static_cast<float>(k % c_rowFrames) * (c_spacing * c_columns / c_rowFrames) - 1.0f;
        walker->SetPosition({x, 0, static_cast<float>(k / c_rowFrames) * c_spacing});
        hotspots[static_cast<size_t>(m_frame % c_count)]->Select(false, true);
        ++m_frame;
        hotspots[static_cast<size_t>(m_frame % c_count)]->Select(true, false);
    }

    std::vector<FW_Hotspot*> hotspots;
    std::vector<std::unique_ptr<HotspotObject>> records;
    QuorvEngine::Transform* walker = nullptr;

private:
    int32_t m_frame = 0;
};

}  // namespace BrimorTest
