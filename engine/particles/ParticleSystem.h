#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <vector>

#include "engine/core/Component.h"
#include "engine/math/Color32.h"
#include "engine/math/Vector3.h"
#include "engine/particles/ParticleSystemSimulationSpace.h"

namespace QuorvEngine {

// A headless particle emitter: particles are kept, not drawn. Each has a position and velocity in the
// system's simulation space, a remaining and a start lifetime, a start size and a colour; it moves in a
// straight line and dies when its remaining lifetime runs out. Systems advance by scaled time in the
// engine's animation phase while enabled on an active node. New particles start at the node's origin
// and fly along its forward axis at the start speed. Pause keeps particles and time; Play then resumes.
// Stop ends emission and lets live particles run out; Clear removes them. Each control acts on the
// systems below too unless told otherwise. Every setting may change while the system plays.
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
        Vector3 position;
        Vector3 velocity;
        float remainingLifetime = 0;
        float startLifetime = 0;
        float startSize = 1;
        Color32 startColor = Color32(255, 255, 255, 255);
    };

    // What a single emission sets instead of the system's own values; a cleared (empty) parameter takes
    // the system's own. The position and velocity are in the simulation space.
    struct EmitParams
    {
        std::optional<Vector3> position;
        std::optional<Vector3> velocity;
        std::optional<float> startSize;
    };

    float duration = 5;        // seconds of one emission cycle
    bool loop = true;          // a system that does not loop stops emitting after one cycle
    float startLifetime = 5;   // seconds each particle lives
    float startSize = 1;       // size of each new particle; a negative size counts as 0
    float startSpeedMultiplier = 5;  // units a second each new particle flies
    ParticleSystemSimulationSpace simulationSpace = ParticleSystemSimulationSpace::Local;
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

    // Emits count particles at once, whether or not the system plays, up to its maximum; with
    // parameters, those set replace the system's own. A negative count, and a parameter that is not a
    // finite number or a negative size, are refused with a warning (the system's own value is used).
    void Emit(int32_t count);
    void Emit(const EmitParams& params, int32_t count);

    State state() const { return m_state; }
    bool isPlaying() const { return m_state == State::kPlaying; }
    bool isPaused() const { return m_state == State::kPaused; }
    bool isStopped() const { return m_state == State::kStopped; }
    bool isEmitting() const { return m_state == State::kPlaying && emissionEnabled; }
    // Seconds into the current cycle.
    float time() const { return m_time; }
    int32_t particleCount() const { return static_cast<int32_t>(m_particles.size()); }
    const std::vector<Particle>& particles() const { return m_particles; }
    // Copies the live particles into out, as many as fit, and answers how many it copied.
    int32_t GetParticles(std::span<Particle> out) const;
    // The live particles become these, up to the maximum. A position or velocity that is not finite
    // becomes zero, and a size or lifetime that is not a finite number or is negative becomes 0, with
    // one warning for the call.
    void SetParticles(std::span<const Particle> particles);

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
    void EmitOverTime(float seconds);
    size_t room() const;
    // Sizes the list for the system's maximum (up to c_reservedParticles) before it first grows.
    void MakeRoom();
    static constexpr size_t c_reservedParticles = 1024;
    // A particle as the system itself would emit it now.
    Particle NewParticle() const;

    State m_state = State::kStopped;
    float m_time = 0;
    float m_emitDebt = 0;  // the fraction of a particle owed to the next frame
    bool m_autoPlayed = false;
    bool m_stepping = false;  // in the list of systems that advance
    std::vector<Particle> m_particles;
    std::vector<ParticleSystem*> m_family;  // this system and those below it, for the calls withChildren
};

}  // namespace QuorvEngine
