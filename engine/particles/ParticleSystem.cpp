#include "engine/particles/ParticleSystem.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <string>

#include "engine/core/Engine.h"
#include "engine/core/Entity.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/platform/Debug.h"
#include "engine/reflect/TypeRegistry.h"

namespace QuorvEngine {

QUORV_REGISTER_TYPE(ParticleSystem, "QuorvEngine.ParticleSystem", Component)
{
    type.Field("duration", &ParticleSystem::duration);
    type.Field("loop", &ParticleSystem::loop);
    type.Field("startLifetime", &ParticleSystem::startLifetime);
    type.Field("startSize", &ParticleSystem::startSize);
    type.Field("startSpeedMultiplier", &ParticleSystem::startSpeedMultiplier);
    type.Field("simulationSpace", &ParticleSystem::simulationSpace);
    type.Field("rateOverTime", &ParticleSystem::rateOverTime);
    type.Field("maxParticles", &ParticleSystem::maxParticles);
    type.Field("playOnAwake", &ParticleSystem::playOnAwake);
    type.Field("emissionEnabled", &ParticleSystem::emissionEnabled);
}

namespace {

// Summed frame times land a hair short of whole seconds: a particle whose remaining lifetime is this
// close to zero has run out, so a lifetime of 1 s ends after ten frames of 0.1 s.
constexpr float c_lifetimeTolerance = 1e-4f;

bool IsSize(float value) { return std::isfinite(value) && value >= 0; }

// Sets what is not finite, and negative sizes and lifetimes, to zero; answers whether it changed any.
bool MendParticle(ParticleSystem::Particle& p)
{
    bool mended = false;
    const auto mend = [&mended](auto& value, auto zero, bool usable) {
        if (!usable)
        {
            value = zero;
            mended = true;
        }
    };
    mend(p.position, Vector3::zero, IsFinite(p.position));
    mend(p.velocity, Vector3::zero, IsFinite(p.velocity));
    mend(p.remainingLifetime, 0.0f, IsSize(p.remainingLifetime));
    mend(p.startLifetime, 0.0f, IsSize(p.startLifetime));
    mend(p.startSize, 0.0f, IsSize(p.startSize));
    return mended;
}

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
      startSize(other.startSize),
      startSpeedMultiplier(other.startSpeedMultiplier),
      simulationSpace(other.simulationSpace),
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
    // A timeline's particle event plays, pauses and stops its systems as the story runs: the list of
    // them is kept and refilled.
    m_family.clear();
    entity()->GetComponentsInChildren(m_family, true);
    for (ParticleSystem* system : m_family)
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
    // Live particles age and move in every state but paused, so a stopped system empties within one
    // lifetime.
    for (size_t i = 0; i < m_particles.size();)
    {
        Particle& p = m_particles[i];
        p.remainingLifetime -= deltaTime;
        if (!(p.remainingLifetime > c_lifetimeTolerance))
        {
            p = m_particles.back();
            m_particles.pop_back();
            continue;
        }
        p.position += p.velocity * deltaTime;
        ++i;
    }
    // A maximum lowered while the system plays takes effect at once.
    if (m_particles.size() > room())
        m_particles.resize(room());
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
    EmitOverTime(emitting);
}

size_t ParticleSystem::room() const { return static_cast<size_t>(std::clamp(maxParticles, 0, c_particleLimit)); }

void ParticleSystem::MakeRoom()
{
    // A fire or a splash builds up a particle at a time; the list takes its full size at the first, not
    // by doubling through the frames of play.
    const size_t wanted = std::min(room(), c_reservedParticles);
    if (m_particles.capacity() < wanted)
        m_particles.reserve(wanted);
}

ParticleSystem::Particle ParticleSystem::NewParticle() const
{
    Particle p;
    const float speed = std::isfinite(startSpeedMultiplier) ? startSpeedMultiplier : 0.0f;
    const Transform* node = transform();
    if (simulationSpace == ParticleSystemSimulationSpace::World && node != nullptr)
    {
        p.position = node->position();
        p.velocity = node->forward() * speed;
    }
    else
        p.velocity = Vector3::forward * speed;
    p.startLifetime = std::isfinite(startLifetime) ? std::max(startLifetime, 0.0f) : 0.0f;
    p.remainingLifetime = p.startLifetime;
    p.startSize = IsSize(startSize) ? startSize : 0.0f;
    return p;
}

void ParticleSystem::EmitOverTime(float seconds)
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
    if (whole >= 1)
        MakeRoom();
    const Particle fresh = NewParticle();
    for (float i = 0; i < whole && m_particles.size() < room() && fresh.startLifetime > 0; ++i)
        m_particles.push_back(fresh);
}

void ParticleSystem::Emit(int32_t count) { Emit(EmitParams{}, count); }

void ParticleSystem::Emit(const EmitParams& params, int32_t count)
{
    if (count < 0)
    {
        Debug::LogWarning("ParticleSystem.Emit on " + name() + ": " + std::to_string(count) + " is no particle count");
        return;
    }
    Particle fresh = NewParticle();
    const auto refused = [this](const char* what) {
        Debug::LogWarning("ParticleSystem.Emit on " + name() + ": the " + what + " is not usable; the system's own is used");
    };
    if (params.position && !IsFinite(*params.position))
        refused("position");
    else if (params.position)
        fresh.position = *params.position;
    if (params.velocity && !IsFinite(*params.velocity))
        refused("velocity");
    else if (params.velocity)
        fresh.velocity = *params.velocity;
    if (params.startSize && !IsSize(*params.startSize))
        refused("start size");
    else if (params.startSize)
        fresh.startSize = *params.startSize;
    if (count > 0)
        MakeRoom();
    for (int32_t i = 0; i < count && m_particles.size() < room(); ++i)
        m_particles.push_back(fresh);
}

int32_t ParticleSystem::GetParticles(std::span<Particle> out) const
{
    const size_t copied = std::min(out.size(), m_particles.size());
    std::copy_n(m_particles.begin(), copied, out.begin());
    return static_cast<int32_t>(copied);
}

void ParticleSystem::SetParticles(std::span<const Particle> particles)
{
    const size_t kept = std::min(particles.size(), room());
    bool mended = false;
    const bool ownParticles =
        !particles.empty() && particles.data() >= m_particles.data() && particles.data() < m_particles.data() + m_particles.size();
    if (ownParticles)
    {
        // The system's own particles handed back: move them to the front, then check them in place.
        std::memmove(static_cast<void*>(m_particles.data()), particles.data(), kept * sizeof(Particle));
        m_particles.resize(kept);
        for (Particle& p : m_particles)
            mended |= MendParticle(p);
    }
    else
    {
        m_particles.clear();
        for (size_t i = 0; i < kept; ++i)
            mended |= MendParticle(m_particles.emplace_back(particles[i]));
    }
    if (mended)
        Debug::LogWarning("ParticleSystem.SetParticles on " + name() +
                          ": values that were not finite, or negative sizes and lifetimes, were set to zero");
}

}  // namespace QuorvEngine
