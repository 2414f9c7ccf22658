/*
 * Fire lines register here and call the Emit methods, which pass one particle at a time to the
 * matching system through EmitOne. The emit parameters are kept between calls, one set per system,
 * and cleared on the first frame. The clock in m_fireTime returns to 0 on start, enable and
 * disable, and advances once per frame.
 */
#include "effects/FireController.h"

#include "effects/FireLine.h"
#include "engine/core/Entity.h"
#include "engine/core/Time.h"
#include "engine/reflect/EngineTypes.h"
#include "engine/reflect/TypeRegistry.h"
#include "game/master/GameMaster.h"

using QuorvEngine::ParticleSystem;
using QuorvEngine::Vector3;

QUORV_REGISTER_TYPE(FireController, "FireController", QuorvEngine::Component)
{
    type.Field("m_fireSystem", &FireController::m_fireSystem);
    type.Field("m_smokeSystem", &FireController::m_smokeSystem);
    type.Field("m_risingFlameSystem", &FireController::m_risingFlameSystem);
    type.Field("m_emberSystem", &FireController::m_emberSystem);
    type.Field("m_emissionRate", &FireController::m_emissionRate);
    type.Field("m_smokeHeight", &FireController::m_smokeHeight);
    type.Field("m_risingFlameHeight", &FireController::m_risingFlameHeight);
    type.Field("m_emberHeight", &FireController::m_emberHeight);
    type.Field("m_flameSize", &FireController::m_flameSize);
    type.Field("m_smokeDelay", &FireController::m_smokeDelay);
    type.Field("m_growLinearly", &FireController::m_growLinearly);
    type.Field("m_localRoot", &FireController::m_localRoot);
}

bool FireController::RestartingFromCheckpoint()
{
    const GameMaster* master = GameMaster::Instance();
    // With no game master, a disable counts as an ordinary one.
    return master != nullptr && master->m_RestartingFromCheckpoint;
}

void FireController::RegisterLine(FireLine* line)
{
    // A line that registers twice is kept once.
    for (const auto& known : m_lines)
        if (known.get() == line)
            return;
    m_lines.emplace_back(line);
}

void FireController::ClearEmitParams()
{
    m_fireEmitParams = {};
    m_smokeEmitParams = {};
    m_emberEmitParams = {};
    m_risingFlameEmitParams = {};
}

void FireController::FirstFrameStep()
{
    m_fireTime = 0.0f;
    ClearEmitParams();
}

void FireController::DisableStep()
{
    // Particles already in the air are wiped only for a checkpoint restart; on an ordinary disable
    // they are not cleared here.
    if (RestartingFromCheckpoint())
        for (ParticleSystem* system : {m_fireSystem.get(), m_smokeSystem.get(), m_risingFlameSystem.get(),
                                       m_emberSystem.get()})
            if (system != nullptr)
                system->Clear(true);
    m_fireTime = 0.0f;
}

void FireController::FrameStep() { m_fireTime += QuorvEngine::Time::deltaTime(); }

void FireController::EmitOne(ParticleSystem* system, const EmitParams& params, const Vector3& position)
{
    if (system == nullptr)
        return;
    // The position goes into a copy, so the shared parameters never carry one particle's place
    // over to the next.
    EmitParams one = params;
    one.position = position;
    system->Emit(one, 1);
}

void FireController::EmitFlame(const Vector3& position, float startSizeScale)
{
    // Below 1 the scale overrides the size: 0.5 with m_flameSize 0.7 gives 0.35. From 1 up the
    // override must be removed, because the parameters persist and the last small size would
    // otherwise stick.
    if (startSizeScale < 1.0f)
        m_fireEmitParams.startSize = m_flameSize * startSizeScale;
    else
        m_fireEmitParams.startSize.reset();
    EmitOne(m_fireSystem.get(), m_fireEmitParams, position);
}

void FireController::EmitRisingFlame(const Vector3& position)
{
    EmitOne(m_risingFlameSystem.get(), m_risingFlameEmitParams, position);
}

void FireController::EmitEmber(const Vector3& position) { EmitOne(m_emberSystem.get(), m_emberEmitParams, position); }

void FireController::EmitSmoke(const Vector3& position) { EmitOne(m_smokeSystem.get(), m_smokeEmitParams, position); }
