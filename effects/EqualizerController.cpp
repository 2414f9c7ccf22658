/*
 * Update reads the switch, moves the levels and sends them to the material as two vectors, while
 * StartUpSequence runs beside it as a coroutine. The state decides who moves the bands: the
 * coroutine during kStarting, MoveBands during kAnimating and kStopping. Levels glide as fractions
 * towards their targets, but what is shown is rounded to a whole level and looked up in the table.
 */
#include "effects/EqualizerController.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/math/Mathf.h"
#include "engine/reflect/EngineTypes.h"
#include "engine/reflect/TypeRegistry.h"
#include "foundation/output/Output.h"

using QuorvEngine::Mathf;
using QuorvEngine::Vector4;

QUORV_REGISTER_ENUM(EqualizerController::AnimState, "EqualizerController+AnimState")
{
    using E = EqualizerController::AnimState;
    type.Add("kOff", E::kOff).Add("kStarting", E::kStarting).Add("kAnimating", E::kAnimating).Add("kStopping", E::kStopping);
}

QUORV_REGISTER_TYPE(EqualizerController, "EqualizerController", QuorvEngine::Component)
{
    type.Field("m_startAnimating", &EqualizerController::m_startAnimating);
    type.Field("m_equalizerMaterial", &EqualizerController::m_equalizerMaterial);
}

namespace {

constexpr float c_startUpSpeed = 10.0f;
constexpr float c_startUpPeak = 2.0f;

// One row per band and one column per whole level; the steps are uneven, so the values are looked
// up and not calculated.
constexpr std::array<std::array<float, EqualizerController::c_numLevels>, EqualizerController::c_numBands> c_eqTable = {{
    {0.26f, 0.31f, 0.351f, 0.397f, 0.44f, 0.49f, 0.6f},
    {0.26f, 0.305f, 0.352f, 0.397f, 0.445f, 0.49f, 0.6f},
    {0.26f, 0.31f, 0.355f, 0.4f, 0.445f, 0.49f, 0.6f},
    {0.26f, 0.31f, 0.355f, 0.4f, 0.445f, 0.49f, 0.6f},
    {0.26f, 0.3f, 0.355f, 0.4f, 0.445f, 0.49f, 0.6f},
    {0.26f, 0.31f, 0.355f, 0.397f, 0.44f, 0.49f, 0.6f},
}};

float& Element(Vector4& v, int32_t i)
{
    switch (i)
    {
    case 0:
        return v.x;
    case 1:
        return v.y;
    case 2:
        return v.z;
    default:
        return v.w;
    }
}

}  // namespace

float& EqualizerController::Level(int32_t band)
{
    // Bands 4 and 5 map to x and y of the second vector. The returned reference lets callers write
    // the level in place.
    return band < 4 ? Element(m_levels03, band) : Element(m_levels46, band - 4);
}

float& EqualizerController::Target(int32_t band)
{
    return band < 4 ? Element(m_levels03Dest, band) : Element(m_levels46Dest, band - 4);
}

void EqualizerController::Start()
{
    m_eqLevels = c_eqTable;
    if (!m_equalizerMaterial)
        CommonTools::Output::ErrorMsg("Error, you must assign a material to the EqualizerController");
    m_levels03 = Vector4();
    m_levels46 = Vector4();
}

void EqualizerController::Update()
{
    QuorvEngine::Material* material = m_equalizerMaterial.get();
    if (material == nullptr)
        return;
    const float dt = QuorvEngine::Time::deltaTime();
    // The cast drops the fraction, so an animated value of 0.9 still counts as 0. A value of 2 or
    // more neither starts nor stops anything.
    const int32_t switchValue = static_cast<int32_t>(m_startAnimating);
    // Starting needs kOff, so a switch back to 1 during the fall is not acted on until the state
    // has returned there.
    if (switchValue == 1 && m_animState == AnimState::kOff)
    {
        m_animState = AnimState::kStarting;
        m_destTrackLevel = 1.0f;
        StartCoroutine(StartUpSequence());
    }
    else if (switchValue == 0 && m_animState != AnimState::kOff)
    {
        m_animState = AnimState::kStopping;
        SetAllTargets(0.0f);
        m_destTrackLevel = 0.0f;
    }
    if (m_animState == AnimState::kAnimating || m_animState == AnimState::kStopping)
        MoveBands(c_normalMoveSpeed * dt);
    // The track level sits in z, outside the six bands, so the band loops never touch it. At 12 a
    // second it covers 0 to 1 in about 0.08 seconds.
    m_levels46.z = Mathf::MoveTowards(m_levels46.z, m_destTrackLevel, c_fadeSpeed * dt);

    float shown[c_numBands];
    for (int32_t band = 0; band < c_numBands; ++band)
    {
        // Band 0 at 2.4 rounds to level 2 and shows 0.351. The clamp keeps the index inside the
        // table row.
        const int32_t level = std::clamp(static_cast<int32_t>(std::nearbyint(Level(band))), 0, c_numLevels - 1);
        shown[band] = m_eqLevels[static_cast<size_t>(band)][static_cast<size_t>(level)];
    }
    material->SetVector("_Levels03", Vector4(shown[0], shown[1], shown[2], shown[3]));
    material->SetVector("_Levels46", Vector4(shown[4], shown[5], m_levels46.z, 0.0f));
}

void EqualizerController::SetAllTargets(float level)
{
    for (int32_t band = 0; band < c_numBands; ++band)
        Target(band) = level;
}

bool EqualizerController::MoveAll(float step)
{
    bool arrived = true;
    for (int32_t band = 0; band < c_numBands; ++band)
    {
        Level(band) = Mathf::MoveTowards(Level(band), Target(band), step);
        // The exact comparison relies on MoveTowards ending on the target itself, without passing
        // it.
        arrived = arrived && Level(band) == Target(band);
    }
    return arrived;
}

void EqualizerController::MoveBands(float step)
{
    bool allArrived = true;
    for (int32_t band = 0; band < c_numBands; ++band)
    {
        Level(band) = Mathf::MoveTowards(Level(band), Target(band), step);
        if (Level(band) != Target(band))
            allArrived = false;
        else if (m_animState != AnimState::kStopping)
            PickRandomTarget(band);
    }
    if (m_animState == AnimState::kStopping && allArrived)
        m_animState = AnimState::kOff;
}

void EqualizerController::PickRandomTarget(int32_t band)
{
    Target(band) = static_cast<float>(QuorvEngine::Random::Range(0, c_numLevels));
}

QuorvEngine::Routine EqualizerController::StartUpSequence()
{
    // At 10 levels a second, the climb from 0 to 2 takes about 0.2 seconds.
    SetAllTargets(c_startUpPeak);
    m_levels46Dest.z = 0.0f;
    m_levels46Dest.w = 0.0f;
    co_await QuorvEngine::NextFrame{};
    while (!MoveAll(c_startUpSpeed * QuorvEngine::Time::deltaTime()))
        co_await QuorvEngine::NextFrame{};
    co_await QuorvEngine::WaitForSeconds{0.1};

    // A level of 0.26 rounds to 0, so the bands drop to the table's first column.
    SetAllTargets(c_minEq);
    co_await QuorvEngine::NextFrame{};
    while (!MoveAll(c_startUpSpeed * QuorvEngine::Time::deltaTime()))
        co_await QuorvEngine::NextFrame{};
    co_await QuorvEngine::WaitForSeconds{0.5};

    // From here on Update moves the bands, so each gets a target of its own.
    m_animState = AnimState::kAnimating;
    for (int32_t band = 0; band < c_numBands; ++band)
        PickRandomTarget(band);
}
