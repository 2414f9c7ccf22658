/*
 * Start finds the controller on the parent node, registers with it and links the child fire points
 * into a chain of segments. Each frame Update steps the segments whose time has come on the
 * controller's clock. Once StartBurn has been called, Update also runs down the lifetime, which
 * shrinks the flames through m_flameScale and burns the mesh away through WriteBurn.
 */
#include "effects/FireLine.h"

#include <algorithm>
#include <string>

#include "effects/FireController.h"
#include "effects/FirePoint.h"
#include "engine/assets/AssetObjects.h"
#include "engine/core/Entity.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "foundation/output/Output.h"
#include "engine/reflect/EngineTypes.h"
#include "engine/reflect/TypeRegistry.h"

using QuorvEngine::Vector3;

QUORV_REGISTER_TYPE(FireLine, "FireLine", QuorvEngine::Component)
{
    type.Field("m_startTime", &FireLine::m_startTime);
    type.Field("m_lifeTime", &FireLine::m_lifeTime);
    type.Field("m_meshToBurn", &FireLine::m_meshToBurn);
}

namespace {

constexpr float c_unburntCutoff = 0.04f;

}  // namespace

void FireLine::Start()
{
    QuorvEngine::Transform* parent = transform()->parent();
    FireController* controller = parent != nullptr ? parent->entity()->GetComponent<FireController>() : nullptr;
    if (controller == nullptr)
    {
        CommonTools::Output::ErrorMsg("Error, fire " + entity()->name() + " didn't have a FireController as a parent");
        // Without a controller m_fireController stays unset, and Update returns at once.
        return;
    }
    m_fireController = controller;
    controller->RegisterLine(this);
    m_firePoints.clear();
    QuorvEngine::Transform* node = transform();
    // Child order is burn order: each point is linked to the next one in this list.
    for (int32_t i = 0; i < node->childCount(); ++i)
        if (auto* point = node->GetChild(i)->entity()->GetComponent<FirePoint>())
            m_firePoints.emplace_back(point);
    ComputeLinks();
}

void FireLine::ComputeLinks()
{
    const FireController* controller = m_fireController.get();
    for (size_t i = 0; i < m_firePoints.size(); ++i)
    {
        FirePoint* point = m_firePoints[i].get();
        if (point == nullptr)
            continue;
        FirePoint* next = i + 1 < m_firePoints.size() ? m_firePoints[i + 1].get() : nullptr;
        point->m_next = next;
        // The length is measured when this runs, so points moved later keep the old value until it
        // runs again. The last point has no next and gets length 0.
        point->m_length = next != nullptr && controller != nullptr
                              ? Vector3::Distance(point->Position(*controller), next->Position(*controller))
                              : 0.0f;
    }
}

void FireLine::StartBurn()
{
    // A lifetime of zero or less never starts the countdown, so such a line burns on, and Update
    // never divides by it. A second call does not refill the time.
    if (m_lifeTime > 0.0f && !m_burnStarted)
    {
        m_burnStarted = true;
        m_remainingLifeTime = m_lifeTime;
    }
}

void FireLine::WriteBurn(float burn)
{
    QuorvEngine::MeshRenderer* renderer = m_meshToBurn.get();
    QuorvEngine::Material* material = renderer != nullptr ? renderer->material() : nullptr;
    if (material == nullptr)
        return;
    material->SetFloat("_BurnVal", burn);
    // The cutoff runs from 0.04 unburnt to 0.4 burnt out; a burn of 0.5 gives 0.22.
    material->SetFloat("_Cutoff", std::clamp(burn, 0.0f, 1.0f) * 0.36f + c_unburntCutoff);
}

void FireLine::WriteUnburnt() { WriteBurn(0.0f); }

void FireLine::OnEnable()
{
    m_flameScale = 1.0f;
    WriteUnburnt();
}

void FireLine::OnDisable()
{
    // A disabled fire comes back unlit: its clock restarts from 0 on enable, so corners holding times
    // of the old clock would wait for moments that are now far ahead, or grow past their segment.
    if (FireController::RestartingFromCheckpoint())
        WriteUnburnt();
    for (size_t i = 0; i + 1 < m_firePoints.size(); ++i)
        if (FirePoint* point = m_firePoints[i].get())
            point->ResetBurn();
    m_burnStarted = false;
    m_finished = false;
    m_flameScale = 1.0f;
}

void FireLine::Update()
{
    FireController* controller = m_fireController.get();
    if (m_finished || controller == nullptr)
        return;
    if (m_burnStarted)
    {
        m_remainingLifeTime -= QuorvEngine::Time::deltaTime();
        // The rest of this frame still runs, so the mesh gets its full burn of 1 before later
        // frames return early.
        if (m_remainingLifeTime <= 0.0f)
            m_finished = true;
        // Full until half the lifetime is left, then down to nothing; never below, as the last frame
        // overshoots and a negative flame size is refused.
        m_flameScale = std::clamp(2.0f * m_remainingLifeTime / m_lifeTime, 0.0f, 1.0f);
        // With a lifetime of 10, 6 seconds left gives scale 1 and burn 0, and 2.5 left gives 0.5
        // for both.
        WriteBurn(1.0f - m_flameScale);
    }
    // The last point only ends the final segment and is not stepped. Writing i + 1 also keeps an
    // empty list from wrapping the unsigned size.
    for (size_t i = 0; i + 1 < m_firePoints.size(); ++i)
    {
        FirePoint* point = m_firePoints[i].get();
        // The point's start time counts from the line's: 2 and 1.5 light it at 3.5 on the fire
        // clock.
        if (point != nullptr && controller->m_fireTime >= m_startTime + point->m_startTime)
            point->FlameStep(*controller, *this);
    }
}
