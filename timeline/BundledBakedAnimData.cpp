/*
 * Poses actors' bones from baked frames held in memory. LoadFromBytes copies the bytes and parses
 * the scene header; Initialize then finds the actors and caches a header per sequence, without
 * which ApplyBakedAnimData returns at once. Each apply turns the time into a fractional frame and
 * either shows one frame or walks two, queueing the earlier poses and then blending them with the
 * later ones. Reads of sequence data share one reader and one set of work buffers, so calls on a
 * provider must not overlap.
 */
#include "timeline/BundledBakedAnimData.h"

#include <algorithm>
#include <cmath>
#include <filesystem>

#include "actors/ActorInstance.h"
#include "actors/OMSkeleton.h"
#include "camera/ActiveCameraMarker.h"
#include "engine/core/Transform.h"
#include "engine/platform/Debug.h"
#include "foundation/data/EditableDataObjectManager.h"
#include "foundation/output/Output.h"
#include "foundation/util/CallRecorder.h"
#include "story/Sequence.h"
#include "storydata/GlobalSceneData.h"
#include "storydata/SceneProject.h"
#include "timeline/AnimationBakeConstantData.h"

using CommonTools::Output;
using QuorvEngine::Quaternion;
using QuorvEngine::Transform;
using QuorvEngine::Vector3;

namespace BakedAnims {

std::shared_ptr<BundledBakedAnimData> BundledBakedAnimData::LoadFromBytes(std::span<const uint8_t> header,
                                                                          std::span<const uint8_t> data)
{
    auto baked = std::make_shared<BundledBakedAnimData>();
    // Both spans are copied, so the caller's bytes need to last only for this call.
    baked->m_header.assign(header.begin(), header.end());
    baked->m_sequences.assign(data.begin(), data.end());
    MyBinaryReader headerReader(baked->m_header);
    if (!baked->m_sceneHeader.Read(headerReader))
    {
        Output::ErrorMsg("Error in BundledBakedAnimData.LoadFromBytes - unable to create BundledBakedAnimData from binary");
        Output::ErrorMsg(header.empty() ? "the scene header is empty" : "the scene header ends early or is damaged");
        Output::Msg("  at BakedAnims.BundledBakedAnimData.LoadFromBytes");
        return nullptr;
    }
    // The reader is attached once m_sequences is filled and must not see it resized afterwards.
    // The sequence bytes are not checked here; Initialize skips the sequences whose headers cannot
    // be read.
    baked->m_memoryReader.Setup(baked->m_sequences, 0);
    return baked;
}

bool BundledBakedAnimData::Initialize(PlotloomData::SceneProject* sceneProject)
{
    CallRecorder::Record("BundledBakedAnimData.Initialize");
    if (sceneProject == nullptr)
    {
        Output::ErrorMsg("Error in FablewickAnimBaker.Initialize - unable to initialize due to required object being null.");
        return false;
    }
    // LerpFrames passes these two pointers to SingleFrame; they are null until this point, so no
    // blend may run before Initialize.
    functionQueueFramesApplyFunction = &BundledBakedAnimData::QueueFramesApplyFunction;
    functionLerpFramesApplyFunction = &BundledBakedAnimData::LerpFramesApplyFunction;
    // This must be set before the loop below, which converts camera marker times to frames with
    // it.
    AnimationBakeConstantData::s_bakeFramesPerSecond = m_sceneHeader.m_framesPerSecond;

    m_skeletons.clear();
    for (const AnimatedObject& object : m_sceneHeader.m_objects)
    {
        auto* actor = dynamic_cast<PlotloomData::ActorInstance*>(DataEditor::EditableDataObjectManager::GetRegisteredObject(object.m_objId));
        if (actor == nullptr)
            Output::ErrorMsg("Error in FablewickAnimBaker.Initialize - could not fixup object for baked data: " + object.m_objId);
        // A missing actor still takes a slot, because records in the frames refer to objects by
        // their index in this list.
        m_skeletons.push_back(actor);
    }
    if (m_sceneHeader.m_sequenceIds.size() != m_sceneHeader.m_sequenceOffsets.size())
        Output::ErrorMsg("Error in FablewickAnimBaker.Initialize - mismatched number of m_sequenceIds to m_sequenceOffsets in scene header data.");

    // The first global scene object among the project's direct children is the key to the camera
    // markers. Without one, headers are still cached but gain no cut frames here.
    PlotloomData::GlobalSceneData* global = nullptr;
    for (const auto& child : sceneProject->m_children)
    {
        if ((global = dynamic_cast<PlotloomData::GlobalSceneData*>(child.get())) != nullptr)
            break;
    }

    // With lists of different lengths, only the ids that have an offset are read.
    const size_t count = std::min(m_sceneHeader.m_sequenceIds.size(), m_sceneHeader.m_sequenceOffsets.size());
    for (size_t i = 0; i < count; ++i)
    {
        const std::string& id = m_sceneHeader.m_sequenceIds[i];
        auto header = std::make_unique<AnimSequenceFileHeader>();
        m_memoryReader.Rewind();
        m_memoryReader.Seek(m_sceneHeader.m_sequenceOffsets[i], SeekOrigin::Begin);
        header->Read(m_memoryReader);
        if (m_memoryReader.Failed())
        {
            Output::ErrorMsg("Error in FablewickAnimBaker.Initialize - the baked data of sequence " + id + " is damaged; it is skipped");
            continue;
        }
        // A sequence without objects is left out of the cache, so applying it does nothing.
        if (header->m_numObjects == 0)
            continue;
        auto* sequence = DataEditor::EditableDataObjectManager::GetRegisteredObject<PlotloomData::Sequence>(id);
        if (sequence != nullptr && global != nullptr)
        {
            if (auto events = sequence->timelineEventsPerSceneObject.find(global); events != sequence->timelineEventsPerSceneObject.end())
            {
                for (const auto& event : events->second)
                {
                    // Cuts are kept as whole frames to compare with the frames chosen during
                    // playback: at 30 frames per second, a marker at 12.5 in a sequence starting
                    // at 10 falls on frame 75.
                    if (const auto* marker = dynamic_cast<const PlotloomData::ActiveCameraMarker*>(event.get()))
                        header->m_cameraCutFrames.push_back(
                            static_cast<int32_t>(std::nearbyint(GetPartialFrameFromTime(sequence, marker->activeStartTime()))));
                }
            }
        }
        if (!m_cachedHeaders.emplace(id, std::move(header)).second)
            Output::WarningMsg("Error in FablewickAnimBaker.Initialize - sequence " + id + " is listed twice; the first is kept");
    }
    return true;
}

AnimSequenceFileHeader* BundledBakedAnimData::CachedHeader(const std::string& sequenceId) const
{
    auto found = m_cachedHeaders.find(sequenceId);
    return found != m_cachedHeaders.end() ? found->second.get() : nullptr;
}

// The result is fractional and unclamped: negative before the sequence starts and beyond the last
// frame after it ends. The sequence must not be null.
float BundledBakedAnimData::GetPartialFrameFromTime(const PlotloomData::Sequence* sequence, float currentTime)
{
    return (currentTime - sequence->sequenceStartTime) * AnimationBakeConstantData::s_bakeFramesPerSecond;
}

// Picks the two frames around the time: position 12.25 blends frame 12 with frame 13 at 0.25.
// Before the start or past the end both become the first or last frame, so the pose holds there.
void BundledBakedAnimData::ApplyBakedAnimData(PlotloomData::Sequence* sequence, float currentTime)
{
    AnimSequenceFileHeader* header = sequence != nullptr ? CachedHeader(sequence->uniqueId) : nullptr;
    if (header == nullptr || header->m_numFrames == 0)
        return;
    const float p = GetPartialFrameFromTime(sequence, currentTime);
    const float last = static_cast<float>(header->m_numFrames - 1);
    // fmax and fmin also turn a NaN time into frame 0.
    const auto next = static_cast<int32_t>(std::fmin(std::fmax(std::ceil(p), 0.0f), last));
    const auto prev = static_cast<int32_t>(std::fmin(std::fmax(std::floor(p), 0.0f), last));
    const std::vector<int32_t>& cuts = header->m_cameraCutFrames;
    // Frames on either side of a cut are not mixed. With a cut at frame 10, position 9.5 shows
    // frame 9 and 10.5 shows frame 11; exactly 10 shows frame 10, since both neighbours are then
    // 10.
    if (std::find(cuts.begin(), cuts.end(), next) != cuts.end())
        SingleFrame(prev, *header);
    else if (std::find(cuts.begin(), cuts.end(), prev) != cuts.end())
        SingleFrame(next, *header);
    else
        LerpFrames(prev, next, p - static_cast<float>(prev), *header);
}

// Answers null for an index out of range or an actor that was not found; SingleFrame then steps
// over that object's record.
OMSkeleton* BundledBakedAnimData::GetSkeleton(int32_t objectIndex) const
{
    if (objectIndex < 0 || static_cast<size_t>(objectIndex) >= m_skeletons.size() || m_skeletons[static_cast<size_t>(objectIndex)] == nullptr)
        return nullptr;
    return m_skeletons[static_cast<size_t>(objectIndex)]->Skeleton.get();
}

// Walks the records of one frame and hands each bone's pose to apply, which decides whether it is
// set, queued or blended. Bones handled before a damaged record keep what they were given.
void BundledBakedAnimData::SingleFrame(int32_t frame, AnimSequenceFileHeader& header, ApplyFunction apply)
{
    if (frame < 0 || frame >= header.m_numFrames || static_cast<size_t>(frame) >= header.m_frameEntries.size())
    {
        QuorvEngine::Debug::LogError("Frame Count overflow: current frame: " + std::to_string(frame) +
                                     ", max frames: " + std::to_string(header.m_numFrames));
        return;
    }
    m_memoryReader.Rewind();
    // Frame offsets count from the start of the whole sequence data, not from the sequence's own
    // header.
    m_memoryReader.Seek(header.m_frameEntries[static_cast<size_t>(frame)]->m_offset, SeekOrigin::Begin);
    m_workFrame.Read(m_memoryReader);
    const uint32_t records = m_workFrame.numObjects();
    for (uint32_t r = 0; r < records && !m_memoryReader.Failed(); ++r)
    {
        const int64_t start = m_memoryReader.Position();
        m_workQuantizedData.Read(m_memoryReader);
        // The size includes the record's own header, so a smaller one would break the bone count
        // below; a size of 0 would also make the seek return to the same record.
        if (!m_memoryReader.Failed() && m_workQuantizedData.m_size < QuantizedData::c_structSize)
        {
            Output::ErrorMsg("Error in BundledBakedAnimData.SingleFrame - frame {0} holds a record of {1} bytes; the rest of the frame is skipped",
                             frame, m_workQuantizedData.m_size);
            return;
        }
        if (OMSkeleton* skeleton = GetSkeleton(m_workQuantizedData.m_objIndex))
        {
            const auto& bones = skeleton->GetBakedBones(m_sceneHeader.m_dataVersion);
            // Takes the smaller of the skeleton's bones and those that fit in the record: 20 bones
            // and data for 18 pose the first 18.
            const size_t count = std::min(bones.size(), static_cast<size_t>((m_workQuantizedData.m_size - QuantizedData::c_structSize) /
                                                                           QuantizedData::c_boneSize));
            Vector3 position;
            Quaternion rotation;
            for (size_t j = 0; j < count && !m_memoryReader.Failed(); ++j)
            {
                QuantizedData::ReadTranslate(position, m_memoryReader);
                QuantizedData::ReadRotate(rotation, m_memoryReader);
                // Both values are read before this test, so a null bone still uses up its data and
                // the next bone stays aligned. A pose cut short by the end of the data is not
                // applied.
                if (Transform* bone = bones[j].get(); bone != nullptr && !m_memoryReader.Failed())
                    (this->*apply)(bone, position, rotation);
            }
        }
        // Seeking from the record's start reaches the next record even when the skeleton was
        // missing or had fewer bones than the data.
        m_memoryReader.Seek(start + m_workQuantizedData.m_size, SeekOrigin::Begin);
    }
    if (m_memoryReader.Failed())
        Output::ErrorMsg("Error in BundledBakedAnimData.SingleFrame - frame {0} runs past the end of the sequence data", frame);
}

// Blends in two passes over the data. Poses are paired purely by order, so both frames must list
// the same objects and bones in the same sequence.
void BundledBakedAnimData::LerpFrames(int32_t previousFrame, int32_t nextFrame, float lerp, AnimSequenceFileHeader& header)
{
    m_currentLerp = lerp;
    m_positionBlendList.clear();
    m_rotationBlendList.clear();
    // The head goes back to 0 together with the clearing, or the second pass would skip poses at
    // the front of the new queue.
    m_blendHead = 0;
    SingleFrame(previousFrame, header, functionQueueFramesApplyFunction);
    SingleFrame(nextFrame, header, functionLerpFramesApplyFunction);
}

void BundledBakedAnimData::SetValuesFrame(Transform* bone, const Vector3& position, const Quaternion& rotation)
{
    // Additive data builds on the bone's current pose, so applying a frame twice adds its offset
    // twice. The baked rotation multiplies from the left, and swapping the factors would give a
    // different rotation.
    if (m_sceneHeader.m_additiveData)
    {
        bone->SetLocalPosition(bone->localPosition() + position);
        bone->SetLocalRotation(rotation * bone->localRotation());
    }
    else
    {
        bone->SetLocalPosition(position);
        bone->SetLocalRotation(rotation);
    }
}

// Leaves the bone untouched; the second pass meets it again and writes the blended pose.
void BundledBakedAnimData::QueueFramesApplyFunction(Transform* /*bone*/, const Vector3& position, const Quaternion& rotation)
{
    m_positionBlendList.push_back(position);
    m_rotationBlendList.push_back(rotation);
}

void BundledBakedAnimData::LerpFramesApplyFunction(Transform* bone, const Vector3& position, const Quaternion& rotation)
{
    // If the earlier frame gave fewer poses, for example because its data ended early, the
    // remaining bones take the later pose unblended.
    if (m_blendHead >= m_positionBlendList.size() || m_blendHead >= m_rotationBlendList.size())
    {
        SetValuesFrame(bone, position, rotation);
        return;
    }
    const Vector3 earlierPosition = m_positionBlendList[m_blendHead];
    const Quaternion earlierRotation = m_rotationBlendList[m_blendHead];
    ++m_blendHead;
    // The clamp matters outside the sequence, where the fraction can be negative or above 1.
    // Inside it, positions 2 and 6 at 0.25 give 3.
    const float t = std::clamp(m_currentLerp, 0.0f, 1.0f);
    SetValuesFrame(bone, earlierPosition + (position - earlierPosition) * t, Quaternion::Slerp(earlierRotation, rotation, t));
}

// Drops the actor pointers, which this class does not own, and the cached headers. The bytes and
// the scene header stay, so Initialize can fill both again.
void BundledBakedAnimData::OnUnload()
{
    m_skeletons.clear();
    m_cachedHeaders.clear();
}

std::string BundledBakedAnimData::GetBakedAnimationHeaderAssetName(std::string_view sceneName)
{
    // Only the last extension is removed: Scenes/Harbor.scene gives ANIM_Harbor, and
    // Harbor.v2.scene gives ANIM_Harbor.v2.
    return "ANIM_" + std::filesystem::path(sceneName).stem().string();
}

std::string BundledBakedAnimData::GetBakedAnimationAssetName(std::string_view sceneName)
{
    // Building on the header's name keeps the pair matched: ANIM_Harbor goes with ANIM_Harbor.str.
    return GetBakedAnimationHeaderAssetName(sceneName) + ".str";
}

} // namespace BakedAnims
