/*
 * Displaces a mesh's vertices each frame with sums of sine and cosine waves that travel with the
 * wind. Start keeps a copy of the rest positions and the vertex colours, and Update works each new
 * position out from that copy, so the displacement never builds up from frame to frame. A null
 * m_mesh means there is nothing to animate, and Start leaves it so when its checks fail.
 */
#include "effects/FlagRipple.h"

#include <cmath>
#include <numbers>

#include "engine/core/Entity.h"
#include "engine/core/Time.h"
#include "engine/reflect/EngineTypes.h"
#include "engine/reflect/TypeRegistry.h"
#include "engine/render/MeshFilter.h"
#include "foundation/output/Output.h"

using QuorvEngine::Color;
using QuorvEngine::Vector3;

QUORV_REGISTER_TYPE(FlagRipple, "FlagRipple", QuorvEngine::Component)
{
    type.Field("_WindDirection", &FlagRipple::_WindDirection);
    type.Field("_WindFrequency", &FlagRipple::_WindFrequency);
    type.Field("_ShakeAmplitude", &FlagRipple::_ShakeAmplitude);
    type.Field("_WindSpeed", &FlagRipple::_WindSpeed);
}

float FlagRipple::SinWithPeriod(float t, float period) { return std::sin(2.0f * std::numbers::pi_v<float> * t / period); }

float FlagRipple::CosWithPeriod(float t, float period) { return std::cos(2.0f * std::numbers::pi_v<float> * t / period); }

Vector3 FlagRipple::Div(const Vector3& a, const Vector3& b) { return Vector3(a.x / b.x, a.y / b.y, a.z / b.z); }

Vector3 FlagRipple::Mul(const Vector3& a, const Vector3& b) { return Vector3::Scale(a, b); }

// Turns a colour into freedom of movement per axis, red for x, green for y and blue for z: 1 minus
// (1, 0.5, 0) gives (0, 0.5, 1).
Vector3 FlagRipple::Sub(float a, const Color& color) { return Vector3(a - color.r, a - color.g, a - color.b); }

void FlagRipple::Start()
{
    m_time = 0.0f;
    m_mesh = nullptr;
    auto* filter = GetComponent<QuorvEngine::MeshFilter>();
    QuorvEngine::Mesh* mesh = filter != nullptr ? filter->mesh() : nullptr;
    if (mesh == nullptr)
        return;
    // Each vertex needs its colour to know how far it may move, and a frequency of 0 has no wave.
    if (mesh->colors32.size() != mesh->vertices().size() || _WindFrequency.x == 0.0f || _WindFrequency.y == 0.0f ||
        _WindFrequency.z == 0.0f)
    {
        CommonTools::Output::WarningMsg("FlagRipple on {0}: the mesh needs one colour per vertex and every wind frequency must be set; it stays still",
                                        entity()->name());
        return;
    }
    m_savedVertices = mesh->vertices();
    m_currentVerts = m_savedVertices;
    m_colors.clear();
    m_colors.reserve(mesh->colors32.size());
    for (const QuorvEngine::Color32& color : mesh->colors32)
        m_colors.emplace_back(color);
    mesh->MarkDynamic();
    // Set last, once the saved vertices and colours have matching sizes, because Update indexes
    // both with the same i.
    m_mesh = mesh;
}

void FlagRipple::Update()
{
    QuorvEngine::Mesh* mesh = m_mesh.get();
    if (mesh == nullptr)
        return;
    m_time += QuorvEngine::Time::deltaTime();
    // Shifts the wave phase over time. With the default direction and speed it is (10, 0, 0) after
    // 2 seconds, so only the x waves travel while the y and z offsets stand still.
    const Vector3 wind = _WindDirection * (m_time * _WindSpeed);
    for (size_t i = 0; i < m_savedVertices.size(); ++i)
    {
        const Vector3& v = m_savedVertices[i];
        const Vector3 free = Mul(Sub(1.0f, m_colors[i]), _ShakeAmplitude);
        // A larger _WindFrequency stretches the waves: at 2, the wave of period 1 repeats every 2
        // units of the mesh.
        const Vector3 f = Div(v, _WindFrequency) + wind;
        // Each of the three waves stays within 1 either way, so a vertex moves at most three times
        // its free amount: 0.1 allows 0.3.
        m_currentVerts[i] = Vector3(
            v.x + free.x * (CosWithPeriod(f.x, 17.64f) + CosWithPeriod(f.x, 5.88f) + SinWithPeriod(f.x, 1.0f)),
            v.y + free.y * (SinWithPeriod(f.y, 8.76f) + SinWithPeriod(f.y, 2.92f) + CosWithPeriod(f.y, 1.0f)),
            v.z + free.z * (CosWithPeriod(f.z, 16.5f) + CosWithPeriod(f.z, 5.52f) + SinWithPeriod(f.z, 1.0f)));
    }
    mesh->SetVertices(m_currentVerts);
    // The moved vertices can leave the old bounds, which would then no longer enclose the mesh.
    mesh->RecalculateBounds();
}
