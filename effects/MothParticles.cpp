/*
 * Flies a particle system's particles by hand. Each Update retries Initialize until the system is
 * full, then checks for danger, and once initialised moves every live particle a step toward its
 * own destination. CheckDanger and MoveParticles talk through m_state, which decides whether new
 * destinations lie around the node or around the flee point, and through m_distances, where a
 * negative entry asks for a new destination.
 */
#include "effects/MothParticles.h"

#include <algorithm>
#include <cmath>

#include "actors/CharController.h"
#include "engine/core/Entity.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/math/Vector2.h"
#include "engine/reflect/EngineTypes.h"
#include "engine/reflect/TypeRegistry.h"
#include "game/master/GameMaster.h"

using QuorvEngine::Random;
using QuorvEngine::Vector3;

QUORV_REGISTER_ENUM(MothParticles::RegionType, "MothParticles+RegionType")
{
    type.Add("kCylinder", MothParticles::RegionType::kCylinder).Add("kCapsule", MothParticles::RegionType::kCapsule);
}

QUORV_REGISTER_TYPE(MothParticles, "MothParticles", QuorvEngine::Component)
{
    type.Field("m_regionType", &MothParticles::m_regionType);
    type.Field("m_radius", &MothParticles::m_radius);
    type.Field("m_height", &MothParticles::m_height);
    type.Field("m_speed", &MothParticles::m_speed);
    type.Field("m_fleePoint", &MothParticles::m_fleePoint);
    type.Field("m_particleSystem", &MothParticles::m_particleSystem);
}

namespace {

constexpr float c_minLifeTime = 4.0f;
constexpr float c_fullLifeTime = 8.0f;
constexpr float c_dangerRangeFactor = 1.5f;
constexpr float c_dangerAngle = 70.0f;
constexpr float c_fleeSpeedFactor = 2.5f;

}  // namespace

// Runs again each frame until the takeover succeeds; every failed try also puts the state, speed
// and lifetime back to their starting values.
void MothParticles::Initialize()
{
    m_currentSpeed = m_speed;
    m_state = State::kNormal;
    if (!m_particleSystem)
        m_particleSystem = GetComponent<QuorvEngine::ParticleSystem>();
    m_lifeTime = c_fullLifeTime;
    // The world offset to the flee point is turned into the node's frame, because RandomPosition
    // adds it to positions given in that frame.
    if (const QuorvEngine::Transform* flee = m_fleePoint.get())
        m_fleeVector = transform()->InverseTransformDirection(flee->position() - transform()->position());

    QuorvEngine::ParticleSystem* system = m_particleSystem.get();
    // The moths are taken over only once the system has emitted all of them.
    if (system == nullptr || system->maxParticles <= 0 || system->particleCount() < system->maxParticles)
        return;
    const size_t count = static_cast<size_t>(system->particleCount());
    // The particle, destination and distance arrays are sized together, as one index stands for
    // the same moth in all three.
    m_particles.resize(count);
    system->GetParticles(m_particles);
    m_destinations.assign(count, Vector3());
    m_distances.assign(count, 0.0f);
    ResetDestinations();
    system->SetParticles(m_particles);
    m_initialized = true;
}

Vector3 MothParticles::RandomPosition() const
{
    Vector3 position;
    if (m_regionType == RegionType::kCapsule)
    {
        const Vector3 ball = Random::insideUnitSphere();
        position = Vector3(ball.x, ball.y + Random::Range(-m_height, m_height) * 0.5f, ball.z);
    }
    else
    {
        // The disc's second coordinate becomes z, since the cylinder stands along y. The height is
        // centred on the node: m_height = 1 gives y from -0.5 to 0.5.
        const QuorvEngine::Vector2 disc = Random::insideUnitCircle() * m_radius;
        position = Vector3(disc.x, Random::Range(-m_height, m_height) * 0.5f, disc.y);
    }
    if (m_state == State::kFled)
        position += m_fleeVector;
    return position;
}

// No real distance is below -1, so the next MoveParticles sees each moth as arrived and draws it a
// new destination.
void MothParticles::ResetDestinations() { std::fill(m_distances.begin(), m_distances.end(), -1.0f); }

void MothParticles::CheckDanger(float dt)
{
    const GameMaster* master = GameMaster::Instance();
    const CharController* character = master != nullptr ? master->mainCharacter() : nullptr;
    // Without a flee point or a main character the state and a running timer stay as they are.
    if (!m_fleePoint || character == nullptr)
        return;
    const QuorvEngine::Transform* body = character->transform();
    const Vector3 toMoths = transform()->position() - body->position();
    const Vector3 facing = body->forward();
    bool danger = false;
    // With radius and height both 1 the range is 1.5 units. Inside it the character must also face
    // the moths to within 70 degrees. A zero-length vector has no angle to measure, so it counts
    // as danger before Angle is reached.
    if (toMoths.magnitude() < c_dangerRangeFactor * std::max(m_radius, m_height))
        danger = toMoths.sqrMagnitude() == 0.0f || facing.sqrMagnitude() == 0.0f ||
                 Vector3::Angle(facing, toMoths) < c_dangerAngle;
    if (danger)
    {
        if (m_state == State::kNormal)
        {
            m_state = State::kFleeing;
            m_currentSpeed = c_fleeSpeedFactor * m_speed;
            ResetDestinations();
        }
        // Drawn anew on every frame of danger, so the countdown to the return really starts when
        // the danger ends.
        m_dangerTimer = Random::Range(4.5f, 8.0f);
    }
    else if (m_state != State::kNormal)
    {
        m_dangerTimer -= dt;
        if (m_dangerTimer <= 0.0f)
        {
            m_state = State::kNormal;
            ResetDestinations();
        }
    }
}

void MothParticles::MoveParticles(float dt)
{
    QuorvEngine::ParticleSystem* system = m_particleSystem.get();
    if (system == nullptr)
        return;
    // The system's live particles, read into the buffer kept from the takeover.
    const int32_t count = system->GetParticles(m_particles);
    for (int32_t i = 0; i < count; ++i)
    {
        QuorvEngine::ParticleSystem::Particle& moth = m_particles[static_cast<size_t>(i)];
        Vector3 toGo = m_destinations[static_cast<size_t>(i)] - moth.position;
        float distance = toGo.magnitude();
        // A distance that grew since the last frame means the moth has passed its destination.
        // With a step of 0.024 and 0.010 to go, it lands 0.014 beyond; 0.010 < 0.014 then triggers
        // a new draw.
        if (m_distances[static_cast<size_t>(i)] < distance || distance < 0.001f)
        {
            // The first moth to draw a destination moves the state on to kFled, and this must come
            // before RandomPosition, which adds the flee offset in that state only.
            if (m_state == State::kFleeing)
            {
                m_currentSpeed = m_speed;
                m_state = State::kFled;
            }
            m_destinations[static_cast<size_t>(i)] = RandomPosition();
            toGo = m_destinations[static_cast<size_t>(i)] - moth.position;
            distance = toGo.magnitude();
        }
        // Dividing by the distance makes the step dt * m_currentSpeed long; the test keeps a zero
        // distance out of the division.
        if (distance > 1e-5f)
            moth.position += toGo * (dt * m_currentSpeed / distance);
        m_distances[static_cast<size_t>(i)] = distance;
        moth.remainingLifetime = m_lifeTime;
    }
    system->SetParticles(std::span<const QuorvEngine::ParticleSystem::Particle>(m_particles.data(), static_cast<size_t>(count)));
}

void MothParticles::Update()
{
    const float dt = QuorvEngine::Time::deltaTime();
    if (!m_initialized)
        Initialize();
    CheckDanger(dt);
    // The shared lifetime cycles between 4 and 8 seconds: 4.01 less a frame of 0.02 is 3.99, which
    // becomes 7.99. MoveParticles writes it into each moth, so none runs out.
    m_lifeTime -= dt;
    if (m_lifeTime < c_minLifeTime)
        m_lifeTime += c_minLifeTime;
    if (m_initialized)
        MoveParticles(dt);
}
