/*
 * Advances a fractional frame counter by time and shows its whole part by shifting the material's
 * texture offset to the matching cell. Initialize works out the cell size, sets the texture scale
 * and picks a random starting frame; both Start and SetCurrentFrame go through it, and a flag lets
 * it run once. Dimensions that are not positive stop it before any division.
 */
#include "effects/SpriteSheetAnim.h"

#include <cmath>

#include "engine/assets/AssetObjects.h"
#include "engine/core/Entity.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/math/Vector2.h"
#include "engine/reflect/EngineTypes.h"
#include "engine/reflect/TypeRegistry.h"
#include "foundation/output/Output.h"

QUORV_REGISTER_TYPE(SpriteSheetAnim, "SpriteSheetAnim", QuorvEngine::Component)
{
    type.Field("m_framesWide", &SpriteSheetAnim::m_framesWide);
    type.Field("m_framesHigh", &SpriteSheetAnim::m_framesHigh);
    type.Field("m_totalFrames", &SpriteSheetAnim::m_totalFrames);
    type.Property("FramesPerSecond", &SpriteSheetAnim::FramesPerSecond, &SpriteSheetAnim::SetFramesPerSecond);
    type.Property("LockFrame", &SpriteSheetAnim::LockFrame, &SpriteSheetAnim::SetLockFrame);
}

void SpriteSheetAnim::Start() { Initialize(); }

void SpriteSheetAnim::Initialize()
{
    if (m_initialized)
        return;
    // Set before the check below, so an unusable sheet is not reported again on a later call.
    m_initialized = true;
    if (!Usable())
    {
        CommonTools::Output::WarningMsg("SpriteSheetAnim on {0} has no cells or frames ({1} x {2}, {3} frames); it shows nothing",
                                        entity()->name(), m_framesWide, m_framesHigh, m_totalFrames);
        return;
    }
    m_renderer = GetComponent<QuorvEngine::Renderer>();
    m_frameWidth = 1.0f / static_cast<float>(m_framesWide);
    m_frameHeight = 1.0f / static_cast<float>(m_framesHigh);
    m_currentFrame = static_cast<float>(QuorvEngine::Random::Range(0, m_totalFrames));
    if (QuorvEngine::Renderer* renderer = m_renderer.get())
        if (QuorvEngine::Material* material = renderer->material())
            material->SetMainTextureScale(QuorvEngine::Vector2(m_frameWidth, m_frameHeight));
}

void SpriteSheetAnim::Update()
{
    if (!Usable())
        return;
    m_currentFrame += QuorvEngine::Time::deltaTime() * m_framesPerSecond;
    const float total = static_cast<float>(m_totalFrames);
    if (m_currentFrame > total)
    {
        // As many whole sheets as it ran past, at once: a long frame never loops here for long.
        const float sheets = std::ceil((m_currentFrame - total) / total);
        // With 16 frames and the counter at 50, (50 - 16) / 16 = 2.125 rounds up to 3 sheets,
        // which leaves 2.
        m_currentFrame -= sheets * total;
        if (m_currentFrame > total || !std::isfinite(m_currentFrame))
            m_currentFrame = 0.0f;
    }
    ApplyOffset();
}

void SpriteSheetAnim::SetCurrentFrame(int32_t frame)
{
    // A call that comes before Start must initialize here; otherwise Start would later replace the
    // chosen frame with a random one.
    Initialize();
    m_currentFrame = static_cast<float>(frame);
    ApplyOffset();
}

void SpriteSheetAnim::ApplyOffset()
{
    QuorvEngine::Renderer* renderer = m_renderer.get();
    if (!Usable() || renderer == nullptr)
        return;
    QuorvEngine::Material* material = renderer->material();
    if (material == nullptr)
        return;
    // A held frame replaces what is shown, not the counter, so releasing it resumes wherever the
    // counter has got to.
    const int32_t shown = m_frameTest != -1 ? m_frameTest : static_cast<int32_t>(m_currentFrame);
    const int32_t column = shown % m_framesWide;
    const int32_t row = shown / m_framesWide;
    // Rows are counted from the top but offsets from the bottom: on a 4 x 4 sheet frame 6 is
    // column 2, row 1, and its offset is (0.5, 0.5).
    const QuorvEngine::Vector2 offset(m_frameWidth * static_cast<float>(column),
                                      m_frameHeight * static_cast<float>(m_framesHigh - 1 - row));
    // Written on a change of cell, not on each frame.
    if (material->mainTextureOffset() != offset)
        material->SetMainTextureOffset(offset);
}
