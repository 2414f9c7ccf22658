#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/reflect/TypeBuilder.h"

namespace QuorvEngine {

class UISprite;

// Flips the sprite on its entity through the atlas's sprites whose names start with a prefix, in name
// order, at a frame rate (scaled time). Without loop it stops on the last frame.
class UISpriteAnimation : public Component
{
    QUORV_TYPE(UISpriteAnimation, Component)

public:
    int32_t framesPerSecond = 30;
    bool loop = true;

    const std::string& namePrefix() const { return m_prefix; }
    // A new prefix starts again from its first frame.
    void SetNamePrefix(const std::string& prefix);
    bool isPlaying() const { return enabled() && m_playing; }
    int32_t frames() const { return static_cast<int32_t>(m_spriteNames.size()); }
    // The frame shown, by its place in the list: animations drawn together take one another's to
    // flip in step. One outside the list shows the first frame.
    int32_t frameIndex() const { return static_cast<int32_t>(m_index); }
    void SetFrameIndex(int32_t index);
    // Reads the atlas's sprite list again (after the atlas or the prefix changed).
    void RebuildSpriteList();
    void ResetToBeginning();

protected:
    void Start() override;
    void Update() override;

private:
    void Show(size_t index);

    std::string m_prefix;
    std::vector<std::string> m_spriteNames;
    UISprite* m_sprite = nullptr;
    float m_delta = 0.0f;
    size_t m_index = 0;
    bool m_playing = true;
};

}  // namespace QuorvEngine
