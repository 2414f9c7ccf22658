/*
 * Steps a sprite through the names its atlas lists for a prefix. RebuildSpriteList finds the
 * sprite and fetches the names, then restarts; Update gathers time, moves m_index and hands the
 * name to the sprite through Show. The list does not follow the atlas by itself, so an atlas swap
 * needs another RebuildSpriteList.
 */
#include "engine/ui/UISpriteAnimation.h"

#include "engine/core/Entity.h"
#include "engine/core/Time.h"
#include "engine/reflect/TypeRegistry.h"
#include "engine/ui/UIAtlas.h"
#include "engine/ui/UISprite.h"

namespace QuorvEngine {

QUORV_REGISTER_TYPE(UISpriteAnimation, "QuorvEngine.UISpriteAnimation", Component)
{
    type.Field("framesPerSecond", &UISpriteAnimation::framesPerSecond);
    type.Field("loop", &UISpriteAnimation::loop);
    type.Property("namePrefix", &UISpriteAnimation::namePrefix, &UISpriteAnimation::SetNamePrefix);
}

void UISpriteAnimation::SetNamePrefix(const std::string& prefix)
{
    if (prefix == m_prefix)
        return;
    m_prefix = prefix;
    RebuildSpriteList();
}

void UISpriteAnimation::RebuildSpriteList()
{
    m_sprite = GetComponent<UISprite>();
    m_spriteNames.clear();
    if (m_sprite != nullptr && m_sprite->atlas() != nullptr)
        m_spriteNames = m_sprite->atlas()->GetListOfSprites(m_prefix);
    ResetToBeginning();
}

void UISpriteAnimation::ResetToBeginning()
{
    m_playing = true;
    m_delta = 0.0f;
    m_index = 0;
    Show(0);
}

void UISpriteAnimation::SetFrameIndex(int32_t index)
{
    m_index = index >= 0 && static_cast<size_t>(index) < m_spriteNames.size() ? static_cast<size_t>(index) : 0;
    m_delta = 0.0f;
    Show(m_index);
}

void UISpriteAnimation::Show(size_t index)
{
    if (m_sprite != nullptr && index < m_spriteNames.size())
        m_sprite->SetSpriteName(m_spriteNames[index]);
}

void UISpriteAnimation::Start() { RebuildSpriteList(); }

void UISpriteAnimation::Update()
{
    // The rate test also keeps the division below off zero.
    if (!m_playing || m_spriteNames.size() < 2 || framesPerSecond <= 0)
        return;
    m_delta += Time::deltaTime();
    const float rate = 1.0f / static_cast<float>(framesPerSecond);
    // One long frame may pass several names: at 10 per second, 0.25 s moves two places and keeps
    // 0.05 s for later. Show runs once after the loop, so the skipped names don't reach the
    // sprite.
    while (m_delta >= rate)
    {
        m_delta -= rate;
        if (m_index + 1 < m_spriteNames.size())
            ++m_index;
        else if (loop)
            m_index = 0;
        else
        {
            // Update stays idle from here until ResetToBeginning sets m_playing again;
            // SetFrameIndex alone does not.
            m_playing = false;
            break;
        }
    }
    Show(m_index);
}

}  // namespace QuorvEngine
