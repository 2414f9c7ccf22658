#include "engine/particles/ParticleSystem.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Engine.h"
#include "engine/core/Entity.h"
#include "engine/core/Time.h"
#include "engine/reflect/TypeRegistry.h"

namespace QuorvEngine {

QUORV_REGISTER_TYPE(ParticleSystem, "QuorvEngine.ParticleSystem", Component)
{
    type.Field("duration", &ParticleSystem::duration);
    type.Field("loop", &ParticleSystem::loop);
    type.Field("startLifetime", &ParticleSystem::startLifetime);
    type.Field("rateOverTime", &ParticleSystem::rateOverTime);
    type.Field("maxParticles", &ParticleSystem::maxParticles);
    type.Field("playOnAwake", &ParticleSystem::playOnAwake);
    type.Field("emissionEnabled", &ParticleSystem::emissionEnabled);
}

namespace {

// Systems enabled on active nodes, in the order they were enabled.
std::vector<ParticleSystem*>& Stepping()
{
    static std::vector<ParticleSystem*> s_systems;
    return s_systems;
}

}  // namespace

ParticleSystem::ParticleSystem(const ParticleSystem& other)
    : Component(other),
      duration(other.duration),
      loop(other.loop),
      startLifetime(other.startLifetime),
      rateOverTime(other.rateOverTime),
      maxParticles(other.maxParticles),
      playOnAwake(other.playOnAwake),
      emissionEnabled(other.emissionEnabled)
{
}

ParticleSystem::~ParticleSystem()
{
    if (m_stepping)
        std::erase(Stepping(), this);
}

void ParticleSystem::OnEnable()
{
    if (!m_stepping)
    {
        Stepping().push_back(this);
        m_stepping = true;
    }
    if (Engine* engine = Engine::Current(); engine != nullptr && !engine->HasPhaseHook(Engine::Phase::kAnimation, &Stepping()))
        engine->AddPhaseHook(Engine::Phase::kAnimation, &Stepping(), StepAll);
    if (playOnAwake && !m_autoPlayed)
    {
        m_autoPlayed = true;
        Play(false);
    }
}

void ParticleSystem::OnDisable()
{
    if (m_stepping)
    {
        std::erase(Stepping(), this);
        m_stepping = false;
    }
}

template <class Call>
void ParticleSystem::ForSelfAndChildren(bool withChildren, Call&& call)
{
    if (!withChildren || entity() == nullptr)
    {
        call(*this);
        return;
    }
    for (ParticleSystem* system : entity()->GetComponentsInChildren<ParticleSystem>(true))
        call(*system);
}

void ParticleSystem::Play(bool withChildren)
{
    ForSelfAndChildren(withChildren, [](ParticleSystem& s) {
        if (s.m_state == State::kStopped)
        {
            // A stopped system starts a new cycle; a paused one goes on where it was.
            s.m_time = 0;
            s.m_emitDebt = 0;
        }
        s.m_state = State::kPlaying;
    });
}

void ParticleSystem::Pause(bool withChildren)
{
    ForSelfAndChildren(withChildren, [](ParticleSystem& s) {
        if (s.m_state == State::kPlaying)
            s.m_state = State::kPaused;
    });
}

void ParticleSystem::Stop(bool withChildren)
{
    ForSelfAndChildren(withChildren, [](ParticleSystem& s) { s.m_state = State::kStopped; });
}

void ParticleSystem::Clear(bool withChildren)
{
    ForSelfAndChildren(withChildren, [](ParticleSystem& s) { s.m_particles.clear(); });
}

void ParticleSystem::StepAll()
{
    float deltaTime = Time::deltaTime();
    if (!(deltaTime > 0))
        return;
    for (ParticleSystem* system : Stepping())
        system->Advance(deltaTime);
}

void ParticleSystem::Advance(float deltaTime)
{
    if (m_state == State::kPaused)
        return;
    // Live particles age in every state but paused, so a stopped system empties within one lifetime.
    for (size_t i = 0; i < m_particles.size();)
    {
        Particle& p = m_particles[i];
        p.age += deltaTime;
        if (p.age >= p.lifetime)
        {
            p = m_particles.back();
            m_particles.pop_back();
        }
        else
            ++i;
    }
    if (m_state != State::kPlaying)
        return;
    float cycle = std::max(duration, 0.0f);
    float emitting = deltaTime;
    m_time += deltaTime;
    if (m_time >= cycle)
    {
        if (loop && cycle > 0)
            m_time = std::fmod(m_time, cycle);
        else
        {
            emitting = std::max(0.0f, deltaTime - (m_time - cycle));
            m_time = cycle;
            m_state = State::kStopped;
        }
    }
    Emit(emitting);
}

void ParticleSystem::Emit(float seconds)
{
    if (!emissionEnabled)
    {
        m_emitDebt = 0;
        return;
    }
    float rate = std::isfinite(rateOverTime) ? std::max(rateOverTime, 0.0f) : 0.0f;
    m_emitDebt += rate * seconds;
    // Summed frame times land a hair short of whole particles; a small tolerance keeps the count exact.
    float whole = std::floor(m_emitDebt + 1e-4f);
    m_emitDebt = std::max(0.0f, m_emitDebt - whole);
    size_t room = static_cast<size_t>(std::clamp(maxParticles, 0, c_particleLimit));
    float lifetime = std::max(startLifetime, 0.0f);
    for (float i = 0; i < whole && m_particles.size() < room && lifetime > 0; ++i)
        m_particles.push_back({0, lifetime});
}

}  // namespace QuorvEngine
