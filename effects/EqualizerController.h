#pragma once

#include <array>
#include <cstdint>

#include "engine/assets/AssetObjects.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/math/Vector4.h"
#include "engine/reflect/TypeBuilder.h"

// The bars of a music equaliser drawn by a shader: six bands wandering between random whole levels
// while music plays, with a start-up sweep and a fall to rest when it stops. The scene's animation
// switches it through m_startAnimating (1 starts, 0 stops).
class EqualizerController : public QuorvEngine::Component
{
    QUORV_TYPE(EqualizerController, QuorvEngine::Component)

public:
    enum class AnimState : int32_t
    {
        kOff = 0,
        kStarting = 1,
        kAnimating = 2,
        kStopping = 3,
    };
    QUORV_DECLARE_NESTED_TYPE(AnimState)

    static constexpr int32_t c_numBands = 6;
    static constexpr int32_t c_numLevels = 7;
    static constexpr float c_fadeSpeed = 12.0f;
    static constexpr float c_minEq = 0.26f;
    static constexpr float c_normalMoveSpeed = 4.0f;

    float m_startAnimating = 0.0f;
    QuorvEngine::Ref<QuorvEngine::Material> m_equalizerMaterial;
    AnimState m_animState = AnimState::kOff;
    // Bands 0 to 3.
    QuorvEngine::Vector4 m_levels03;
    // Bands 4 and 5, then the track level handed to the shader.
    QuorvEngine::Vector4 m_levels46;
    QuorvEngine::Vector4 m_levels03Dest;
    QuorvEngine::Vector4 m_levels46Dest;
    float m_destTrackLevel = 0.0f;
    // The shader value of each band at each whole level.
    std::array<std::array<float, c_numLevels>, c_numBands> m_eqLevels{};

    // The current level of band 0..5, and its target.
    float& Level(int32_t band);
    float& Target(int32_t band);

protected:
    void Start() override;
    void Update() override;

private:
    QuorvEngine::Routine StartUpSequence();
    void SetAllTargets(float level);
    // Moves every band toward its target; true when all have arrived.
    bool MoveAll(float step);
    void MoveBands(float step);
    void PickRandomTarget(int32_t band);
};
