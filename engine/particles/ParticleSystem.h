#pragma once

#include <cstdint>
#include <vector>

#include "engine/core/Component.h"

namespace QuorvEngine {

// A headless particle emitter: particles are counted, not drawn, so each keeps only its age and
// lifetime. Systems advance by scaled time in the engine's animation phase while enabled on an active
// node. Pause keeps particles and time; Play then resumes. Stop ends emission and lets live particles
// run out; Clear removes them. Each control acts on the systems below too unless told otherwise.
class ParticleSystem final : public Component
{
    QUORV_TYPE(ParticleSystem, Component)

public:
    enum class State : uint8_t
    {
        kStopped,
        kPlaying,
        kPaused,
    };

    struct Particle
    {
        float age = 0;
        float lifetime = 0;
    };

    float duration = 5;        // seconds of one emission cycle
    bool loop = true;          // a system that does not loop stops emitting after one cycle
    float startLifetime = 5;   // seconds each particle lives
    float rateOverTime = 10;   // particles a second while emitting; a negative rate counts as 0
    int32_t maxParticles = 1000;  // live particles at most; a negative maximum counts as 0
    // No system holds more than this, whatever its data asks: a typo must not fill the memory.
    static constexpr int32_t c_particleLimit = 100000;
    bool playOnAwake = true;   // play when the system is first enabled
    bool emissionEnabled = true;

    ParticleSystem() = default;
    ParticleSystem(const ParticleSystem& other);
    ~ParticleSystem() override;

    void Play(bool withChildren = true);
    void Pause(bool withChildren = true);
    void Stop(bool withChildren = true);
    void Clear(bool withChildren = true);

    State state() const { return m_state; }
    bool isPlaying() const { return m_state == State::kPlaying; }
    bool isPaused() const { return m_state == State::kPaused; }
    bool isStopped() const { return m_state == State::kStopped; }
    bool isEmitting() const { return m_state == State::kPlaying && emissionEnabled; }
    // Seconds into the current cycle.
    float time() const { return m_time; }
    int32_t particleCount() const { return static_cast<int32_t>(m_particles.size()); }
    const std::vector<Particle>& particles() const { return m_particles; }

    // Advances every enabled system on an active node by the frame's scaled time.
    static void StepAll();

protected:
    void OnEnable() override;
    void OnDisable() override;
    bool TakesFrameSteps() const override { return false; }

private:
    template <class Call>
    void ForSelfAndChildren(bool withChildren, Call&& call);
    void Advance(float deltaTime);
    void Emit(float seconds);

    State m_state = State::kStopped;
    float m_time = 0;
    float m_emitDebt = 0;  // the fraction of a particle owed to the next frame
    bool m_autoPlayed = false;
    bool m_stepping = false;  // in the list of systems that advance
    std::vector<Particle> m_particles;
};

}  // namespace QuorvEngine
