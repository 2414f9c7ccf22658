#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "effects/OmbrelFlareAsset.h"
#include "engine/assets/AssetObjects.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/Renderer.h"

namespace QuorvEngine {
class Camera;
}

// The lens flare of a light: a row of camera-facing cards on the line from the light towards the view
// centre, drawn as one mesh. Its brightness is the flare's pixel in the manager's result target, which
// the measuring camera writes.
class OmbrelFlares : public QuorvEngine::Component
{
    QUORV_TYPE(OmbrelFlares, QuorvEngine::Component)

public:
    static constexpr int32_t c_atlasImages = 11;
    // Texture coordinates of each atlas image's corners: (left, top), (right, top), (right, bottom),
    // (left, bottom), v = 0 at the bottom.
    static const std::array<std::array<QuorvEngine::Vector2, 4>, c_atlasImages> s_cardCoordinates;
    static const std::array<QuorvEngine::Vector3, 4> s_quadCorners;

    static constexpr float c_distPow = 0.3f;
    static constexpr float c_sizeScale = 10.0f;
    static constexpr float c_camDistScale = 0.2f;
    static constexpr float c_camDotScale = 0.4f;

    QuorvEngine::Ref<OmbrelFlareAsset> m_flare;
    QuorvEngine::Ref<QuorvEngine::Mesh> m_mesh;
    QuorvEngine::Ref<QuorvEngine::MeshFilter> m_meshFilter;
    QuorvEngine::Ref<QuorvEngine::MeshRenderer> m_meshRenderer;
    int32_t m_flareIndex = -1;
    std::vector<QuorvEngine::Vector3> m_verts;
    int32_t m_numCards = 0;
    int32_t m_numVerts = 0;
    std::vector<int32_t> m_indices;

    // True once the card mesh is made.
    bool initialized() const { return static_cast<bool>(m_mesh); }
    // Lays the cards out for the main camera, just before it renders; the vertices are rewritten in place.
    void UpdateCards(const QuorvEngine::Camera& mainCamera);

protected:
    void Start() override;

private:
    void Init();
};
