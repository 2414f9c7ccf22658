/*
 * Samples rigs into in-memory frames and turns them into a pair of files. A rig's position in
 * m_skeletons is its object index, and the object lists, the per-sequence index lists and the
 * frame records all rely on it, so rigs are added before the first sequence starts and stay in
 * order. StartBakeSequence opens a sequence that BakeFrame then appends to through
 * m_activeSequence. Nothing reaches the disk until SaveBakedScene, which lays out all sequences
 * and then writes the scene header with their offsets.
 */
#include "timeline/AnimationBaker.h"

#include <algorithm>

#include "actors/OMSkeleton.h"
#include "engine/core/Entity.h"
#include "engine/platform/FileSystem.h"
#include "foundation/files/MyBinaryWriter.h"
#include "foundation/output/Output.h"
#include "storydata/SceneObject.h"
#include "timeline/AnimationBakeConstantData.h"

using CommonTools::Output;

namespace BakedAnims {

namespace {

// Null for a null rig, for a rig without the pointer component and for a component that points at
// nothing, so callers need one test.
const DataEditor::SceneObject* PointedSceneObject(OMSkeleton* rig)
{
    const SceneObjectPointer* pointer = rig != nullptr ? rig->entity()->GetComponent<SceneObjectPointer>() : nullptr;
    return pointer != nullptr ? pointer->SceneObject : nullptr;
}

bool WriteFile(const std::string& path, const MyBinaryWriter& writer)
{
    // Replaced whole and never written through a link left under the name (a test bake goes to the
    // persistent folder, where such a link would take it outside).
    if (QuorvEngine::FileSystem::WriteAllBytesAtomic(path, writer.bytes()))
        return true;
    Output::ErrorMsg("Error in AnimationBaker.SaveBakedScene - unable to write " + path);
    return false;
}

} // namespace

void AnimationBaker::StartBakeScene(const std::string& sceneFilename)
{
    m_sceneFilename = sceneFilename;
    m_sceneData = AnimSceneData();
    m_animatedObjects.clear();
    m_objects.clear();
    m_skeletons.clear();
    m_sequences.clear();
    // The pointer led into the list just cleared; null makes BakeFrame report an error until a
    // sequence is started.
    m_activeSequence = nullptr;
}

int32_t AnimationBaker::AddObject(OMSkeleton* rig)
{
    // A null rig is stored too, which keeps m_skeletons, m_objects and m_animatedObjects the same
    // length, with one index valid for all three.
    m_skeletons.emplace_back(rig);
    AnimatedObject object;
    if (const DataEditor::SceneObject* sceneObject = PointedSceneObject(rig))
        object.m_objId = sceneObject->uniqueId;
    object.m_objIndex = static_cast<uint16_t>(m_objects.size());
    if (rig != nullptr)
    {
        // A missing bone gets an empty name instead of being skipped, so name j still belongs to
        // the bone that BakeFrame stores at j.
        for (const auto& bone : rig->GetBakedBones(CreateBakeVersionNumber()))
            object.m_boneNames.push_back(bone ? bone->entity()->name() : std::string());
    }
    m_objects.push_back(object);
    m_animatedObjects.push_back(std::move(object));
    return static_cast<int32_t>(m_objects.size()) - 1;
}

bool AnimationBaker::IsActive(int32_t rigIndex) const
{
    // An absent list means every rig is active, while a present but empty list means none is.
    return !m_activeObjects || std::find(m_activeObjects->begin(), m_activeObjects->end(), rigIndex) != m_activeObjects->end();
}

void AnimationBaker::StartBakeSequence(const std::string& sequenceId, std::optional<std::vector<int32_t>> activeObjects)
{
    m_activeObjects = std::move(activeObjects);
    AnimSequenceBakeData& sequence = m_sequences.emplace_back();
    sequence.m_sequenceId = sequenceId;
    for (size_t i = 0; i < m_skeletons.size(); ++i)
    {
        const auto index = static_cast<int32_t>(i);
        if (IsActive(index) && PointedSceneObject(m_skeletons[i].get()) != nullptr)
            sequence.m_objectIndices.push_back(index);
    }
    // Points into m_sequences, whose storage may move when it grows. Only this method adds to it,
    // and it sets the pointer again each time.
    m_activeSequence = &sequence;
}

void AnimationBaker::BakeFrame()
{
    if (m_activeSequence == nullptr)
    {
        Output::ErrorMsg("Error in AnimationBaker.BakeFrame - no sequence is being baked");
        return;
    }
    QuantizedFrame& frame = m_activeSequence->m_frames.emplace_back();
    // Frames are numbered from 0 within their sequence, in the order they are baked.
    frame.SetFrameNum(static_cast<uint16_t>(m_activeSequence->m_frames.size() - 1));
    uint32_t recordsSize = 0;
    for (size_t i = 0; i < m_skeletons.size(); ++i)
    {
        const auto index = static_cast<int32_t>(i);
        if (!IsActive(index))
            continue;
        // The reference holds for this pass only, since the next emplace_back may move the
        // records.
        QuantizedData& record = frame.m_data.emplace_back();
        OMSkeleton* rig = m_skeletons[i].get();
        static const std::vector<QuorvEngine::Ref<QuorvEngine::Transform>> s_noBones;
        // A null rig yields a record with no bones rather than no record.
        const auto& bones = rig != nullptr ? rig->GetBakedBones(CreateBakeVersionNumber()) : s_noBones;
        record.Init(static_cast<int32_t>(bones.size()));
        // Stores the rig's index in the scene, not the record's place in the frame: with rigs 0
        // and 2 active, the second record carries 2.
        record.m_objIndex = static_cast<uint16_t>(index);
        // Covers the record's own header and its bones. A reader derives the bone count from it
        // and uses it to step to the next record.
        record.m_size = static_cast<uint16_t>(QuantizedData::c_boneSize * bones.size() + QuantizedData::c_structSize);
        for (size_t j = 0; j < bones.size(); ++j)
        {
            const QuorvEngine::Transform* bone = bones[j].get();
            // A missing bone is written as a zero translation and an identity rotation, so the
            // bones after it keep their places.
            record.SetTranslate(bone != nullptr ? bone->localPosition() : QuorvEngine::Vector3(), static_cast<int32_t>(j));
            record.SetRotate(bone != nullptr ? bone->localRotation() : QuorvEngine::Quaternion::identity, static_cast<int32_t>(j));
        }
        recordsSize += record.m_size;
    }
    frame.SetNumObjects(static_cast<uint32_t>(frame.m_data.size()));
    // The chunk layout takes this size as the frame's length in the file, so it must match what
    // the frame writes.
    frame.SetSize(recordsSize + QuantizedFrame::c_structSize);
}

bool AnimationBaker::SaveBakedScene()
{
    MyBinaryWriter sequenceFile;
    for (AnimSequenceBakeData& sequence : m_sequences)
    {
        sequence.m_asfh = std::make_unique<AnimSequenceFileHeader>();
        // Taken before the sequence is written, so it marks the first byte of its header within
        // the shared file.
        sequence.m_offset = static_cast<uint32_t>(sequenceFile.Position());
        for (int32_t index : sequence.m_objectIndices)
            sequence.m_asfh->m_objectIndices.push_back(static_cast<uint16_t>(index));
        sequence.m_asfh->Write(sequenceFile, sequence.m_frames, AnimSequenceFileHeader::c_maxChunkSIze);
    }
    // The sequences go first; if that write fails, no new scene header is written with offsets
    // into a file that was not replaced.
    if (!WriteFile(m_sceneFilename + ".str.bytes", sequenceFile))
        return false;

    m_sceneData.m_objects = m_animatedObjects;
    m_sceneData.m_numObjects = static_cast<uint16_t>(m_animatedObjects.size());
    m_sceneData.m_numSequences = static_cast<uint16_t>(m_sequences.size());
    m_sceneData.m_sequenceIds.clear();
    m_sceneData.m_sequenceOffsets.clear();
    // Ids and offsets are filled in step, so entry n of both lists describes sequence n.
    for (const AnimSequenceBakeData& sequence : m_sequences)
    {
        m_sceneData.m_sequenceIds.push_back(sequence.m_sequenceId);
        m_sceneData.m_sequenceOffsets.push_back(sequence.m_offset);
    }
    m_sceneData.m_additiveData = true;
    // The cast drops any fraction: 30.0 is stored as 30, 29.97 would be stored as 29.
    m_sceneData.m_framesPerSecond = static_cast<uint16_t>(AnimationBakeConstantData::s_bakeFramesPerSecond);
    m_sceneData.m_dataVersion = CreateBakeVersionNumber();
    MyBinaryWriter headerFile;
    m_sceneData.Write(headerFile);
    if (!WriteFile(m_sceneFilename + ".bytes", headerFile))
        return false;
    Output::Msg("Wrote test baked anim file " + m_sceneFilename);
    return true;
}

} // namespace BakedAnims
