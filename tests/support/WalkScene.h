#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "actors/CharAnimSet.h"
#include "engine/anim/AnimationClip.h"
#include "engine/assets/AssetObjects.h"
#include "engine/core/Entity.h"
#include "engine/nav/NavMesh.h"
#include "engine/nav/NavMeshSource.h"
#include "engine/render/MeshFilter.h"
#include "foundation/json/JsonSerializer.h"
#include "tests/timeline/KeyCurves.h"
#include "timeline/RootMotionData.h"

namespace BrimorTest {

// A 10 m square of walkable ground around the origin, its navigation mesh built; gives the x of its
// edge as the mesh sees it from the middle (false when the mesh or the ray fails).
inline bool BuildWalkSquare(QuorvEngine::Scene* scene, float& edgeX)
{
    using namespace QuorvEngine;
    Mesh* mesh = Mesh::Create("Square");
    mesh->SetVertices({{-5, 0, -5}, {-5, 0, 5}, {5, 0, 5}, {5, 0, -5}});
    mesh->SetTriangles({0, 1, 2, 0, 2, 3});
    Entity* ground = Entity::Create("Ground", scene);
    ground->AddComponent<MeshFilter>()->sharedMesh = mesh;
    ground->AddComponent<NavMeshSource>();
    if (!NavMesh::BuildForScene(scene))
        return false;
    NavMeshHit edge;
    if (!NavMesh::Raycast(Vector3::zero, Vector3(10, 0, 0), edge))
        return false;
    edgeX = edge.position.x;
    return true;
}

// A walk set of six one-second clips whose walks move forward by root motion (the idle has none);
// the clips and motion texts live as long as this object.
struct ForwardWalkSet
{
    ForwardWalkSet()
    {
        set = QuorvEngine::Entity::CreateTemplate("WalkSet")->AddComponent<CharAnimSet>();
        EngineData::RootMotionData forward;
        forward.transZ = LineCurve(100.0f);
        const std::string text = DataEditor::JsonSerializer::SerializeObject(forward, DataEditor::JsonFormat::kMinimal);
        for (int32_t slot = 0; slot < 6; ++slot)
        {
            clips.push_back(std::make_unique<QuorvEngine::AnimationClip>());
            clips.back()->length = 1.0f;
            set->m_clips.emplace_back(clips.back().get());
            texts.push_back(std::make_unique<QuorvEngine::TextAsset>("Forward", std::vector<uint8_t>(text.begin(), text.end())));
            set->m_motionDataAssets.emplace_back(slot == 0 ? nullptr : texts.back().get());
        }
    }

    CharAnimSet* set = nullptr;
    std::vector<std::unique_ptr<QuorvEngine::AnimationClip>> clips;
    std::vector<std::unique_ptr<QuorvEngine::TextAsset>> texts;
};

}  // namespace BrimorTest
