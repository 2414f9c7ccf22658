/*
 * Moves a sprite bird by integrating a 2D offset from its starting position while setting the
 * playback rate of its sprite sheet. One countdown serves both phases: it is the wait before a
 * glide and then the glide's length. Update handles the phase change first, then the wings, then
 * the motion, so a new acceleration acts in the same frame. Start must have saved the sheet's rate
 * and the home position before that.
 */
#include "effects/BirdFlight.h"

#include <algorithm>

#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/reflect/EngineTypes.h"
#include "engine/reflect/TypeRegistry.h"

using QuorvEngine::Random;
using QuorvEngine::Vector2;

QUORV_REGISTER_TYPE(BirdFlight, "BirdFlight", QuorvEngine::Component)
{
    using C = BirdFlight;
    type.Field("m_spriteAnim", &C::m_spriteAnim);
    type.Field("m_glideStartFrame", &C::m_glideStartFrame);
    type.Field("m_glideEndFrame", &C::m_glideEndFrame);
    type.Field("m_minTimeBetweenGlides", &C::m_minTimeBetweenGlides);
    type.Field("m_maxTimeBetweenGlides", &C::m_maxTimeBetweenGlides);
    type.Field("m_minGlideTime", &C::m_minGlideTime);
    type.Field("m_maxGlideTime", &C::m_maxGlideTime);
    type.Field("m_glideFramesPerSecond", &C::m_glideFramesPerSecond);
    type.Field("m_dropAcceleration", &C::m_dropAcceleration);
    type.Field("m_climbAcceleration", &C::m_climbAcceleration);
}

namespace {

constexpr float c_lowest = -1.0f;
constexpr float c_sideways = 2.0f;
// Factor on the saved sheet rate during the climb: a sheet saved at 10 frames per second beats at
// 15 until the bird is back at home height.
constexpr float c_flapAfterGlide = 1.5f;

}  // namespace

void BirdFlight::SetSheetRate(float framesPerSecond) const
{
    if (SpriteSheetAnim* sheet = m_spriteAnim.get())
        sheet->m_framesPerSecond = framesPerSecond;
}

void BirdFlight::Start()
{
    // Drawn from zero instead of the minimum wait, so birds that start together fall out of step.
    // The random first frame below does the same for their wings.
    m_glideCount = Random::Range(0.0f, m_maxTimeBetweenGlides);
    if (SpriteSheetAnim* sheet = m_spriteAnim.get())
    {
        m_savedAnimSpeed = sheet->m_framesPerSecond;
        if (sheet->m_totalFrames > 0)
            sheet->SetCurrentFrame(Random::Range(0, sheet->m_totalFrames));
    }
    // A local position, so the bird still moves along with its parent.
    m_originalPos = transform()->localPosition();
}

void BirdFlight::Update()
{
    const float dt = QuorvEngine::Time::deltaTime();
    SpriteSheetAnim* sheet = m_spriteAnim.get();
    const int32_t frame = sheet != nullptr ? sheet->GetCurrentFrame() : 0;
    m_glideCount -= dt;

    if (m_glideCount <= 0.0f)
    {
        if (m_gliding)
        {
            m_gliding = false;
            SetSheetRate(c_flapAfterGlide * m_savedAnimSpeed);
            m_glideCount = Random::Range(m_minTimeBetweenGlides, m_maxTimeBetweenGlides);
            // Without this the climb would first have to use up the speed of the drop, and the
            // bird would go on sinking.
            m_speed.y = 0.0f;
            m_currentAcceleration = Vector2(0.75f * m_climbAcceleration, m_climbAcceleration);
        }
        else if (frame >= m_glideStartFrame && frame <= m_glideEndFrame)
        {
            // A glide starts only with the wings in a glide frame; otherwise it waits for one.
            m_gliding = true;
            // Starts positive, so the sheet runs forward from the current glide frame.
            m_animSpeed = m_glideFramesPerSecond;
            m_glideCount = Random::Range(m_minGlideTime, m_maxGlideTime);
            m_currentAcceleration = Vector2(-0.75f * m_dropAcceleration, -m_dropAcceleration);
        }
    }

    if (m_gliding)
    {
        if (sheet != nullptr)
        {
            // Running past either end reverses the rate and puts the sheet back on the boundary
            // frame, so with frames 5 to 7 the wings rock between 5 and 7. The sign test limits
            // each reversal to the end the sheet is heading for.
            if (m_animSpeed > 0.0f && frame > m_glideEndFrame)
            {
                m_animSpeed = -m_animSpeed;
                sheet->SetCurrentFrame(m_glideEndFrame);
            }
            else if (m_animSpeed < 0.0f && frame < m_glideStartFrame)
            {
                m_animSpeed = -m_animSpeed;
                sheet->SetCurrentFrame(m_glideStartFrame);
            }
        }
        SetSheetRate(m_animSpeed);
    }

    m_speed += m_currentAcceleration * dt;
    m_speed += m_currentAcceleration * dt;
    m_pos += m_speed * dt;
    m_speed += m_currentAcceleration * dt;

    // Back at home height the climb ends and the normal flapping rate returns. The sideways offset
    // is kept, so the bird may hover beside its starting point. An offset of exactly 0 does not
    // enter here, which leaves a hovering bird alone.
    if (m_pos.y > 0.0f)
    {
        m_pos.y = 0.0f;
        m_currentAcceleration = Vector2();
        m_speed = Vector2();
        SetSheetRate(m_savedAnimSpeed);
    }
    else if (m_pos.y < c_lowest)
    {
        // At the lower limit the bird stops sinking but is still gliding; it hangs here until the
        // countdown runs out and starts the climb.
        m_pos.y = c_lowest;
        m_currentAcceleration = Vector2();
        m_speed = Vector2();
    }
    m_pos.x = std::clamp(m_pos.x, -c_sideways, c_sideways);
    transform()->SetLocalPosition(m_originalPos + QuorvEngine::Vector3(m_pos.x, m_pos.y, 0.0f));
}
