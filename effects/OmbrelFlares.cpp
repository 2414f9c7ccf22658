/*
 * Draws a lens flare as one mesh with a quad for each card. Start takes a slot from the manager,
 * and Init builds the mesh with what stays fixed: indices, atlas coordinates, colours and the
 * slot's pixel. UpdateCards then rewrites only the vertex positions for the given camera,
 * stringing the cards from the light to a target point worked out from the view direction. A flare
 * without an asset or without cards switches its entity off instead.
 */
#include "effects/OmbrelFlares.h"

#include <cmath>

#include "effects/OmbrelFLaresManager.h"
#include "engine/core/Entity.h"
#include "engine/core/Transform.h"
#include "engine/math/Color32.h"
#include "engine/math/Quaternion.h"
#include "engine/reflect/TypeRegistry.h"
#include "engine/render/Camera.h"
#include "engine/render/MeshTopology.h"
#include "foundation/output/Output.h"

using QuorvEngine::Vector2;
using QuorvEngine::Vector3;

QUORV_REGISTER_TYPE(OmbrelFlares, "OmbrelFlares", QuorvEngine::Component)
{
    type.Field("m_flare", &OmbrelFlares::m_flare);
}

namespace {

// An image spanning u0..u1 and v0..v1, corners in the atlas order.
constexpr std::array<Vector2, 4> Card(float u0, float u1, float v0, float v1)
{
    // The list begins on the v1 edge and runs u0 to u1, then back along v0; UpdateCards lists its
    // corners to match.
    return {Vector2(u0, v1), Vector2(u1, v1), Vector2(u1, v0), Vector2(u0, v0)};
}

// A colour component clamped to 0..1 in 8 bits, rounded half to even.
uint8_t ToByte(float value)
{
    // Converting a float outside the byte range would be undefined, so the value is clamped first;
    // 0.5 becomes 127.5 and rounds to 128.
    const float clamped = value < 0.0f ? 0.0f : (value > 1.0f ? 1.0f : value);
    return static_cast<uint8_t>(std::nearbyint(clamped * 255.0f));
}

}  // namespace

// Image 0 fills the upper half of the atlas and the next two share the lower left quarter. The
// rest are cells of 0.25 by 0.125 in the lower right, two to a row.
const std::array<std::array<Vector2, 4>, OmbrelFlares::c_atlasImages> OmbrelFlares::s_cardCoordinates = {
    Card(0.0f, 1.0f, 0.5f, 1.0f),       Card(0.0f, 0.5f, 0.25f, 0.5f),     Card(0.0f, 0.5f, 0.0f, 0.25f),
    Card(0.5f, 0.75f, 0.375f, 0.5f),    Card(0.75f, 1.0f, 0.375f, 0.5f),   Card(0.5f, 0.75f, 0.25f, 0.375f),
    Card(0.75f, 1.0f, 0.25f, 0.375f),   Card(0.5f, 0.75f, 0.125f, 0.25f),  Card(0.75f, 1.0f, 0.125f, 0.25f),
    Card(0.5f, 0.75f, 0.0f, 0.125f),    Card(0.75f, 1.0f, 0.0f, 0.125f),
};

const std::array<Vector3, 4> OmbrelFlares::s_quadCorners = {Vector3(-0.5f, -0.5f, 0.0f), Vector3(0.5f, -0.5f, 0.0f),
                                                            Vector3(0.5f, 0.5f, 0.0f), Vector3(-0.5f, 0.5f, 0.0f)};

void OmbrelFlares::Start()
{
    // The slot is needed before Init, which writes it into the mesh. It is taken ahead of the
    // checks, so a flare that switches itself off below still uses one.
    m_flareIndex = OmbrelFLaresManager::RegisterFlare(this);
    const OmbrelFlareAsset* asset = m_flare.get();
    if (asset == nullptr)
    {
        CommonTools::Output::WarningMsg("Warning OmbrelFlares with no flare specified");
        entity()->SetActive(false);
        return;
    }
    if (asset->m_elements.empty())
    {
        entity()->SetActive(false);
        return;
    }
    Init();
}

// Needs a set m_flare, which Start has checked. An existing mesh filter or renderer on the entity
// is reused.
void OmbrelFlares::Init()
{
    const OmbrelFlareAsset& asset = *m_flare;
    m_numCards = static_cast<int32_t>(asset.m_elements.size());
    m_numVerts = 4 * m_numCards;
    QuorvEngine::MeshFilter* filter = GetComponent<QuorvEngine::MeshFilter>();
    if (filter == nullptr)
        filter = entity()->AddComponent<QuorvEngine::MeshFilter>();
    m_meshFilter = filter;
    QuorvEngine::MeshRenderer* renderer = GetComponent<QuorvEngine::MeshRenderer>();
    if (renderer == nullptr)
        renderer = entity()->AddComponent<QuorvEngine::MeshRenderer>();
    m_meshRenderer = renderer;
    renderer->SetSharedMaterial(asset.m_flareMaterial.get());

    QuorvEngine::Mesh* mesh = QuorvEngine::Mesh::Create(entity()->name());
    // The vertices are rewritten on each UpdateCards, so the mesh is marked for frequent changes.
    mesh->MarkDynamic();
    m_mesh = mesh;
    m_verts.assign(static_cast<size_t>(m_numVerts), Vector3());
    m_indices.resize(static_cast<size_t>(m_numVerts));
    // Cards share no vertices, so the indices simply count up: card 1 is the quad 4, 5, 6, 7.
    for (int32_t i = 0; i < m_numVerts; ++i)
        m_indices[static_cast<size_t>(i)] = i;
    mesh->SetVertices(m_verts);
    mesh->SetIndices(m_indices, QuorvEngine::MeshTopology::Quads, 0);

    // The second channel is the centre of this flare's pixel in the 128-wide result target.
    const Vector2 pixel(static_cast<float>(m_flareIndex) / 128.0f + 1.0f / 256.0f, 0.5f);
    mesh->uv.resize(static_cast<size_t>(m_numVerts));
    // Slot 3 gives 3/128 + 1/256 = 3.5/128, the middle of pixel 3. Every vertex carries the same
    // value, so the whole flare reads a single result.
    mesh->uv2.assign(static_cast<size_t>(m_numVerts), pixel);
    mesh->colors32.resize(static_cast<size_t>(m_numVerts));
    for (int32_t card = 0; card < m_numCards; ++card)
    {
        const FlareElement& element = asset.m_elements[static_cast<size_t>(card)];
        // An index outside the atlas falls back to image 0, which keeps the table lookup below in
        // range.
        const int32_t image = element.m_imageIndex >= 0 && element.m_imageIndex < c_atlasImages ? element.m_imageIndex : 0;
        const QuorvEngine::Color32 colour(ToByte(element.m_color.r), ToByte(element.m_color.g), ToByte(element.m_color.b),
                                          ToByte(element.m_color.a));
        for (int32_t corner = 0; corner < 4; ++corner)
        {
            const size_t v = static_cast<size_t>(4 * card + corner);
            mesh->uv[v] = s_cardCoordinates[static_cast<size_t>(image)][static_cast<size_t>(corner)];
            mesh->colors32[v] = colour;
        }
    }
    filter->SetMesh(mesh);
}

void OmbrelFlares::UpdateCards(const QuorvEngine::Camera& mainCamera)
{
    QuorvEngine::Mesh* mesh = m_mesh.get();
    QuorvEngine::MeshRenderer* renderer = m_meshRenderer.get();
    const OmbrelFlareAsset* asset = m_flare.get();
    // m_verts was sized for the card count seen by Init; if the asset's list has since changed
    // length, the last layout is kept.
    if (mesh == nullptr || renderer == nullptr || asset == nullptr || asset->m_elements.size() != static_cast<size_t>(m_numCards))
        return;
    renderer->SetEnabled(true);
    // The manager's read target moves round the ring, so it is set again on each call. The
    // material comes from the asset and may serve several flares, which works because each one's
    // slot is in its mesh.
    if (QuorvEngine::Material* material = renderer->sharedMaterial())
        material->SetTexture("_BrightTex", OmbrelFLaresManager::ReadTexture());

    const QuorvEngine::Transform& node = *transform();
    const QuorvEngine::Transform& eye = *mainCamera.transform();
    const Vector3 light = node.position();
    const Vector3 camera = eye.position();
    const Vector3 forward = eye.forward();
    // The cosine of the angle between the view direction and the light: 1 when the camera looks
    // straight at it.
    const float dot = Vector3::Dot((light - camera).normalized(), forward);
    const Vector3 p = camera + forward * (Vector3::Distance(camera, light) * c_camDistScale);
    const Vector3 away = (p - light).normalized();
    // The target is pushed on past p, away from the light, by more as the light leaves the view's
    // centre; at dot = 1 nothing is added. It is kept in the node's frame, where the light is the
    // origin.
    const Vector3 target = node.InverseTransformPoint(p + away * ((1.0f - dot) * c_camDotScale));
    const Vector3 right = eye.right();
    const Vector3 up = eye.up();
    // The spin is about the view direction: going from dot = 1 to 0.5 takes the angle from 720 to
    // 360 degrees, one full turn.
    const QuorvEngine::Quaternion turn = QuorvEngine::Quaternion::AngleAxis(dot * 720.0f, forward);

    for (int32_t card = 0; card < m_numCards; ++card)
    {
        const FlareElement& element = asset->m_elements[static_cast<size_t>(card)];
        // Scaling the target slides the card along the line: position 0 gives the light and 2
        // gives 1, the target itself. The power spaces out the places between.
        const Vector3 centre = target * std::pow(element.m_position * 0.5f, c_distPow);
        // The card's half size: the world length of its pixel size on the screen, at its own depth.
        const Vector3 screen = mainCamera.WorldToScreenPoint(node.TransformPoint(centre));
        // Both points keep the same screen depth, so the distance between them in the world gives
        // a card that looks equally large however far away it is.
        const Vector3 above = screen + Vector3(0.0f, element.m_size * c_sizeScale, 0.0f);
        const float r = Vector3::Distance(mainCamera.ScreenToWorldPoint(screen), mainCamera.ScreenToWorldPoint(above));
        // Lower left, lower right, upper right, upper left, as in the atlas table; the v1 edge of
        // an image therefore lies along the card's lower side. The corners are r from the centre
        // on each axis, so a card is 2r wide.
        std::array<Vector3, 4> corners = {r * (-right - up), r * (right - up), r * (right + up), r * (up - right)};
        for (size_t c = 0; c < corners.size(); ++c)
        {
            const Vector3 corner = element.m_rotate ? turn * corners[c] : corners[c];
            // The corner offsets are world directions while the centre is in the node's frame, so
            // they are turned into it before being added.
            m_verts[static_cast<size_t>(4 * card) + c] = centre + node.InverseTransformDirection(corner);
        }
    }
    mesh->SetVertices(m_verts);
    // The cards have moved, and with old bounds the renderer could cull a flare that is in view.
    mesh->RecalculateBounds();
    if (QuorvEngine::MeshFilter* filter = m_meshFilter.get())
        filter->SetMesh(mesh);
}
