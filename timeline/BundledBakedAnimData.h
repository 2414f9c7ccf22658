#pragma once

#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"
#include "foundation/files/MyBinaryReader.h"
#include "timeline/AnimSceneData.h"
#include "timeline/AnimSequenceFileHeader.h"
#include "timeline/IBakedAnimDataProvider.h"

class OMSkeleton;
namespace QuorvEngine {
class Transform;
}
namespace PlotloomData {
class ActorInstance;
}

namespace BakedAnims {

// Baked animation delivered in a bundle: the scene header and the whole sequence file, both kept in
// memory. Late in each frame it poses the actors' baked bones for each running sequence, blending the
// two nearest frames except across a camera cut.
class BundledBakedAnimData final : public IBakedAnimDataProvider
{
public:
    // One bone's baked pose handed to one of the three ways of applying it.
    using ApplyFunction = void (BundledBakedAnimData::*)(QuorvEngine::Transform* bone, const QuorvEngine::Vector3& position,
                                                         const QuorvEngine::Quaternion& rotation);

    BundledBakedAnimData() = default;
    // The reader points into the provider's own copy of the sequence bytes.
    BundledBakedAnimData(const BundledBakedAnimData&) = delete;
    BundledBakedAnimData& operator=(const BundledBakedAnimData&) = delete;

    // Reads the scene header; none (reported) when it cannot be read.
    static std::shared_ptr<BundledBakedAnimData> LoadFromBytes(std::span<const uint8_t> header, std::span<const uint8_t> data);

    bool Initialize(PlotloomData::SceneProject* sceneProject) override;
    void ApplyBakedAnimData(PlotloomData::Sequence* sequence, float currentTime) override;
    void OnUnload() override;

    static float GetPartialFrameFromTime(const PlotloomData::Sequence* sequence, float currentTime);
    OMSkeleton* GetSkeleton(int32_t objectIndex) const;

    void SingleFrame(int32_t frame, AnimSequenceFileHeader& header) { SingleFrame(frame, header, &BundledBakedAnimData::SetValuesFrame); }
    void SingleFrame(int32_t frame, AnimSequenceFileHeader& header, ApplyFunction apply);
    void LerpFrames(int32_t previousFrame, int32_t nextFrame, float lerp, AnimSequenceFileHeader& header);

    void SetValuesFrame(QuorvEngine::Transform* bone, const QuorvEngine::Vector3& position, const QuorvEngine::Quaternion& rotation);
    void QueueFramesApplyFunction(QuorvEngine::Transform* bone, const QuorvEngine::Vector3& position,
                                  const QuorvEngine::Quaternion& rotation);
    void LerpFramesApplyFunction(QuorvEngine::Transform* bone, const QuorvEngine::Vector3& position,
                                 const QuorvEngine::Quaternion& rotation);

    // "ANIM_" and the scene name without folder and extension; the sequence file adds ".str".
    static std::string GetBakedAnimationHeaderAssetName(std::string_view sceneName);
    static std::string GetBakedAnimationAssetName(std::string_view sceneName);

    const std::vector<uint8_t>& header() const { return m_header; }
    const std::vector<uint8_t>& sequences() const { return m_sequences; }
    const AnimSceneData& sceneHeader() const { return m_sceneHeader; }
    // The header cached for a sequence id, or none.
    AnimSequenceFileHeader* CachedHeader(const std::string& sequenceId) const;

private:
    std::vector<uint8_t> m_header;
    std::vector<uint8_t> m_sequences;

    AnimSceneData m_sceneHeader;
    MyBinaryReader m_memoryReader;
    QuantizedFrame m_workFrame;
    QuantizedData m_workQuantizedData;
    std::unordered_map<std::string, std::unique_ptr<AnimSequenceFileHeader>> m_cachedHeaders;
    std::vector<PlotloomData::ActorInstance*> m_skeletons;
    // Queues of the earlier frame's bones during a blend, taken from the front at m_blendHead; cleared
    // (keeping their storage) for each blend.
    std::vector<QuorvEngine::Vector3> m_positionBlendList;
    std::vector<QuorvEngine::Quaternion> m_rotationBlendList;
    size_t m_blendHead = 0;
    float m_currentLerp = 0.0f;
    ApplyFunction functionQueueFramesApplyFunction = nullptr;
    ApplyFunction functionLerpFramesApplyFunction = nullptr;
};

} // namespace BakedAnims
