#pragma once

#include "actors/BoneInfo.h"
#include "engine/anim/Animation.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace PlotloomData {

class FeatherSet;

// Lays a pose over the body bone by bone, late in each frame, by the weights of a feather set. Inert
// until the feather set, the base, current and speech frames and the animation component are all set.
// The frames belong to the caller (the character's actor); the manager only reads them.
class FeatherSetManager : public QuorvEngine::Component
{
    QUORV_TYPE(FeatherSetManager, QuorvEngine::Component)

public:
    void SetFeatherSet(FeatherSet* set) { m_featherSet = set; }
    // The animation component's node roots the node list; the buffers are rebuilt for it.
    void SetAnimation(QuorvEngine::Animation* animation);
    // The node buffer becomes every active node at and below the animation component's node, depth
    // first, the node itself first; the working buffers are as long and hold empty records.
    void InitBuffers();
    void SetBaseFrame(const BoneInfo::Frame* frame) { m_baseFrame = frame; }
    void SetCurrentFrame(const BoneInfo::Frame* frame) { m_currentFrame = frame; }
    void SetSpeechFrame(const BoneInfo::Frame* frame) { m_speechFrame = frame; }
    void SetSpeechFrameWeight(float weight, float mod)
    {
        m_speechFrameWeight = weight;
        m_speechFrameMod = mod;
    }

    FeatherSet* m_featherSet = nullptr;
    QuorvEngine::Ref<QuorvEngine::Animation> m_animation;
    const BoneInfo::Frame* m_baseFrame = nullptr;
    const BoneInfo::Frame* m_currentFrame = nullptr;
    const BoneInfo::Frame* m_speechFrame = nullptr;
    float m_speechFrameWeight = 0.0f;
    float m_speechFrameMod = 1.0f;
    BoneInfo::Frame m_adjustedBaseBuffer;
    BoneInfo::Frame m_adjustedFrameBuffer;
    BoneInfo::Nodes m_transformsBuffer;

protected:
    void LateUpdate() override;
};

}  // namespace PlotloomData
