/*
 * Blends a speech pose over the body pose after the frame's normal updates. SetAnimation collects
 * the nodes and sizes the working buffers; LateUpdate then copies the current frame, aligns its
 * first bone with the animation node, blends by bone weight and writes the result to the nodes.
 */
#include "actors/FeatherSetManager.h"

#include "actors/FeatherSet.h"
#include "engine/core/Entity.h"
#include "engine/core/Transform.h"
#include "engine/reflect/TypeRegistry.h"

namespace PlotloomData {

void FeatherSetManager::SetAnimation(QuorvEngine::Animation* animation)
{
    m_animation = animation;
    InitBuffers();
}

void FeatherSetManager::InitBuffers()
{
    m_transformsBuffer.clear();
    if (QuorvEngine::Animation* animation = m_animation.get())
        animation->entity()->GetComponentsInChildren(m_transformsBuffer);
    // Both buffers get one record per collected node.
    m_adjustedBaseBuffer.assign(m_transformsBuffer.size(), BoneInfo());
    m_adjustedFrameBuffer.assign(m_transformsBuffer.size(), BoneInfo());
}

void FeatherSetManager::LateUpdate()
{
    QuorvEngine::Animation* animation = m_animation.get();
    if (m_featherSet == nullptr || m_currentFrame == nullptr || m_baseFrame == nullptr || m_speechFrame == nullptr ||
        animation == nullptr)
        return;
    // A frame of another length suggests the node list is out of date, so it is collected again.
    if (m_currentFrame->size() != m_adjustedBaseBuffer.size())
        InitBuffers();
    BoneInfo::CopyTo(*m_currentFrame, m_adjustedBaseBuffer);
    if (m_adjustedBaseBuffer.empty())
        return;

    // The body pose was taken relative to the rig; move its first bone onto the animation node.
    BoneInfo& first = m_adjustedBaseBuffer[0];
    // The offset is target minus current: node x 5 and bone x 2 give 3.
    const QuorvEngine::Transform* node = animation->transform();
    first.AddPosition(node->localPosition() - first.GetPosition());
    first.AddRotation(node->localRotation() * QuorvEngine::Quaternion::Inverse(first.GetRotation()));

    // The nodes are written only when the blend reports success.
    if (BoneInfo::BlendTo(&m_adjustedBaseBuffer, m_speechFrame, m_adjustedFrameBuffer, *m_featherSet,
                          m_speechFrameWeight * m_speechFrameMod))
        BoneInfo::ApplyToTransformArray(&m_adjustedFrameBuffer, &m_transformsBuffer);
}

QUORV_REGISTER_TYPE(FeatherSetManager, "PlotloomData.FeatherSetManager", QuorvEngine::Component) {}

}  // namespace PlotloomData
