/*
 * Animates a photograph's burn by moving two current values, fire and bubbling, towards their
 * targets. FrameStep advances both, has MoveFireLine reshape the first fire line when the fire
 * value changes, and passes the values to the material through WriteMaterial. MoveFireLine blends
 * the corners between two neighbouring shapes, but only after ShapesUsable has accepted the whole
 * list. FirstFrameStep and a checkpoint restart put the current values back to zero, so the burn
 * plays again from the start.
 */
#include "effects/PhotoFireController.h"

#include <algorithm>
#include <string>

#include "effects/FireLine.h"
#include "effects/FirePoint.h"
#include "effects/MovingFireLine.h"
#include "engine/assets/AssetObjects.h"
#include "engine/core/Entity.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/math/Mathf.h"
#include "foundation/output/Output.h"
#include "engine/reflect/EngineTypes.h"
#include "engine/reflect/TypeRegistry.h"

using QuorvEngine::Mathf;
using QuorvEngine::Vector3;

QUORV_REGISTER_TYPE(PhotoFireController, "PhotoFireController", FireController)
{
    type.Field("m_meshRenderer", &PhotoFireController::m_meshRenderer);
    type.Field("m_moveLines", &PhotoFireController::m_moveLines);
    type.Field("m_fireVal", &PhotoFireController::m_fireVal);
    type.Field("m_fireSpeed", &PhotoFireController::m_fireSpeed);
}

namespace {

// How far the bubbling's target lies ahead of the fire's.
constexpr float c_bubbleLead = 0.2f;

}  // namespace

void PhotoFireController::WriteMaterial()
{
    // Zero stays zero and anything above it is shifted by 1, so 0.3 is sent as 1.3. A burn that
    // has begun is thus always above 1 and distinct from an unlit photograph.
    m_materialParams = {m_currentFireVal > 0.0f ? m_currentFireVal + 1.0f : 0.0f,
                        m_currentBubbleVal > 0.0f ? m_currentBubbleVal + 1.0f : 0.0f, 0.0f, 0.0f};
    if (QuorvEngine::Material* material = m_material.get())
        material->SetVector("_Params", QuorvEngine::Vector4(m_materialParams[0], m_materialParams[1],
                                                            m_materialParams[2], m_materialParams[3]));
}

void PhotoFireController::FirstFrameStep()
{
    if (QuorvEngine::MeshRenderer* renderer = m_meshRenderer.get())
        m_material = renderer->material();
    m_fireTime = 0.0f;
    ClearEmitParams();
    m_bubbleVal = m_fireVal;
    m_currentFireVal = 0.0f;
    m_currentBubbleVal = 0.0f;
    m_materialParams = {};
    WriteMaterial();
}

void PhotoFireController::DisableStep()
{
    FireController::DisableStep();
    // An ordinary disable keeps the burn as it stands; only a checkpoint restart resets it.
    if (!RestartingFromCheckpoint())
        return;
    m_bubbleVal = m_fireVal;
    m_currentFireVal = 0.0f;
    m_currentBubbleVal = 0.0f;
    WriteMaterial();
}

void PhotoFireController::FrameStep()
{
    const float dt = QuorvEngine::Time::deltaTime();
    // No fire means no bubbling, so the lead applies only to a nonzero target: 0.5 gives 0.7.
    m_bubbleVal = m_fireVal == 0.0f ? 0.0f : m_fireVal + c_bubbleLead;
    // The exact comparison is sound because MoveTowards lands on the target instead of passing it.
    // At the default speed of 0.1, going from 0 to 0.5 takes 5 seconds.
    if (m_currentFireVal != m_fireVal)
    {
        m_currentFireVal = Mathf::MoveTowards(m_currentFireVal, m_fireVal, m_fireSpeed * dt);
        MoveFireLine();
        WriteMaterial();
    }
    if (m_currentBubbleVal != m_bubbleVal)
    {
        // At twice the fire's speed, the bubbling reaches 0.7 in 3.5 seconds, ahead of the fire.
        m_currentBubbleVal = Mathf::MoveTowards(m_currentBubbleVal, m_bubbleVal, 2.0f * m_fireSpeed * dt);
        WriteMaterial();
    }
    m_fireTime += dt;
}

bool PhotoFireController::ShapesUsable(size_t corners)
{
    const char* fault = nullptr;
    if (m_moveLines.size() < 2)
        fault = "needs at least two moving fire lines";
    // Stops at the first fault, so the previous shape is known to be present when the fire values
    // are compared.
    for (size_t i = 0; fault == nullptr && i < m_moveLines.size(); ++i)
    {
        MovingFireLine* shape = m_moveLines[i].get();
        if (shape == nullptr || shape->Points().size() < corners)
            fault = "has a moving fire line without a point for every corner";
        else
            for (const auto& point : shape->Points())
                if (!point)
                    fault = "has a moving fire line without a point for every corner";
        // Equal values are refused too, which keeps the divisor in MoveFireLine above zero.
        if (fault == nullptr && i > 0 && !(shape->m_fireVal > m_moveLines[i - 1]->m_fireVal))
            fault = "has moving fire lines whose fire values do not rise";
    }
    // Reported once per controller, since this check runs on every frame in which the fire value
    // moves.
    if (fault != nullptr && !m_reportedShapes)
    {
        m_reportedShapes = true;
        CommonTools::Output::ErrorMsg("Error, photo fire " + entity()->name() + " " + fault);
    }
    return fault == nullptr;
}

void PhotoFireController::MoveFireLine()
{
    FireLine* line = m_lines.empty() ? nullptr : m_lines.front().get();
    if (line == nullptr || !ShapesUsable(line->m_firePoints.size()))
        return;
    // A value at or above the last shape's fits no interval, so the last pair is kept and t clamps
    // to 1. With shapes at 0, 0.5 and 1, a value of 0.6 picks the second pair and t = 0.2.
    size_t pair = m_moveLines.size() - 2;
    for (size_t i = 0; i + 1 < m_moveLines.size(); ++i)
        if (m_moveLines[i]->m_fireVal <= m_currentFireVal && m_currentFireVal < m_moveLines[i + 1]->m_fireVal)
        {
            pair = i;
            break;
        }
    MovingFireLine& a = *m_moveLines[pair];
    MovingFireLine& b = *m_moveLines[pair + 1];
    const float t = Mathf::Clamp01((m_currentFireVal - a.m_fireVal) / (b.m_fireVal - a.m_fireVal));
    for (size_t i = 0; i < line->m_firePoints.size(); ++i)
        if (FirePoint* corner = line->m_firePoints[i].get())
        {
            // World positions let the shapes and the line sit under different parents.
            const Vector3 from = a.Points()[i]->transform()->position();
            const Vector3 to = b.Points()[i]->transform()->position();
            corner->transform()->SetPosition(from + (to - from) * t);
        }
    // Called after the loop so that it works from the moved corners.
    line->ComputeLinks();
}
