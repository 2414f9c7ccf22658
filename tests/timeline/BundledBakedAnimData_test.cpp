/*
 * Bakes posed rigs to a scene header file and a sequence file, reads them back through
 * BundledBakedAnimData and checks the bones it moves. The usual order is Bake, Load, Initialize
 * and then ApplyBakedAnimData, where Initialize ties the baked objects to the project's actors and
 * caches the sequence headers. The poses are computed from the frame number, so an expected bone
 * value can be worked out from the frame shown. Other tests alter the written bytes or flags and
 * feed them in through LoadFromBytes, to see what is refused and what still plays.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "camera/ActiveCameraMarker.h"
#include "story/Sequence.h"
#include "storydata/GlobalSceneData.h"
#include "storydata/SceneProject.h"
#include "tests/support/AllocationCounter.h"
#include "tests/timeline/BakedAnimFixture.h"
#include "timeline/AnimationBakeConstantData.h"

using namespace BakedAnims;
using QuorvEngine::Quaternion;
using QuorvEngine::Vector3;

namespace {

constexpr float c_positionStep = 1.0f / 3200;
constexpr float c_rotationStep = 1.0f / 23168;

Quaternion TurnAboutY(float degrees) { return Quaternion::Euler(Vector3(0.0f, degrees, 0.0f)); }

} // namespace

// Three rigs: 0 (two bones) and 2 (two bones) belong to registered actors, 1 (one bone) points at no
// scene object. Frame k puts bone B0 of every rig at x = k / 100.
class BundledBakedAnimDataTest : public BakedAnimFixture
{
protected:
    void SetUp() override
    {
        BakedAnimFixture::SetUp();
        m_rigs = {MakeRig("RigA", 2), MakeRig("RigB", 1), MakeRig("RigC", 2)};
        m_actorA = MakeActor("actor-a", m_rigs[0]);
        m_actorC = MakeActor("actor-c", m_rigs[2]);
        m_scene = m_folder + "/ANIM_E9_Test";
        m_project.nodeName = "E9_Test";
    }

    void TearDown() override
    {
        // The manager was given raw pointers to these sequences, so they are unregistered here,
        // while m_sequences still owns them; the members are destroyed only after TearDown.
        for (auto& sequence : m_sequences)
            DataEditor::EditableDataObjectManager::UnregisterObject(sequence.get());
        BakedAnimFixture::TearDown();
    }

    // The pose tells where it came from: x gives the frame, y the bone, and the turn both. Frame
    // 51, bone 1 is at (0.51, 0.25, -0.5), turned by 10 * 51 + 1 = 511 degrees.
    void PoseFrame(int32_t k)
    {
        for (OMSkeleton* rig : m_rigs)
        {
            for (int32_t b = 0; b < rig->m_faceRoot->childCount(); ++b)
            {
                Bone(rig, b)->SetLocalPosition(Vector3(static_cast<float>(k) / 100, 0.25f * static_cast<float>(b), -0.5f));
                Bone(rig, b)->SetLocalRotation(TurnAboutY(static_cast<float>(10 * k + b)));
            }
        }
    }

    // "seq-a" bakes every rig for `framesA` frames, "seq-b" rigs 0 and 2 for three frames.
    void Bake(int32_t framesA)
    {
        AnimationBaker baker;
        baker.StartBakeScene(m_scene);
        for (OMSkeleton* rig : m_rigs)
            baker.AddObject(rig);
        baker.StartBakeSequence("seq-a", std::nullopt);
        for (int32_t k = 0; k < framesA; ++k)
        {
            PoseFrame(k);
            baker.BakeFrame();
        }
        baker.StartBakeSequence("seq-b", std::vector<int32_t>{0, 2});
        for (int32_t k = 0; k < 3; ++k)
        {
            // Poses 50 to 52 share no x with the frames the tests bake into seq-a, so a read from
            // the wrong sequence offset shows at once.
            PoseFrame(50 + k);
            baker.BakeFrame();
        }
        ASSERT_TRUE(baker.SaveBakedScene());
        // The baker is local, so the sizes and indices the tests compare are copied into members
        // before it goes. Bake returns void because ASSERT_TRUE can only be used in such a
        // function.
        m_baked = baker.sequences().size();
        m_recordSizes.clear();
        for (const QuantizedData& record : baker.sequences()[1].m_frames[0].m_data)
            m_recordSizes.push_back(record.m_size);
        m_frameSizeB = baker.sequences()[1].m_frames[0].size();
        m_objectIndicesA = baker.sequences()[0].m_objectIndices;
    }

    // The fixture keeps ownership and the caller gets a plain pointer. It stays valid as more
    // sequences are added, because the vector moves only the unique_ptrs and not the objects they
    // hold.
    PlotloomData::Sequence* MakeSequence(const std::string& id)
    {
        auto sequence = std::make_unique<PlotloomData::Sequence>();
        sequence->uniqueId = id;
        DataEditor::EditableDataObjectManager::RegisterObject(sequence.get());
        m_sequences.push_back(std::move(sequence));
        return m_sequences.back().get();
    }

    // Camera markers of the sequence at these story times, on the project's global scene data.
    void AddCameraCuts(PlotloomData::Sequence* sequence, const std::vector<float>& times)
    {
        if (m_global == nullptr)
        {
            auto global = std::make_unique<PlotloomData::GlobalSceneData>();
            m_global = global.get();
            m_project.AddChild(std::move(global));
        }
        DataEditor::ModeObject::EventList events;
        for (float time : times)
        {
            auto marker = std::make_unique<PlotloomData::ActiveCameraMarker>();
            marker->startTime = time;
            events.push_back(std::move(marker));
        }
        sequence->timelineEventsPerSceneObject.emplace(m_global, std::move(events));
    }

    void ResetBones()
    {
        for (OMSkeleton* rig : m_rigs)
        {
            for (int32_t b = 0; b < rig->m_faceRoot->childCount(); ++b)
            {
                Bone(rig, b)->SetLocalPosition(Vector3());
                Bone(rig, b)->SetLocalRotation(Quaternion::identity);
            }
        }
    }

    // The x of rig 0's bone B0 after applying the sequence at frame position p (bones reset first).
    float ShownAt(BundledBakedAnimData& baked, PlotloomData::Sequence* sequence, float p)
    {
        // Additive data is laid on the current pose, so without the reset each call would add to
        // the result of the one before.
        ResetBones();
        // The rate is the one set by the latest Initialize; dividing by it makes the provider
        // arrive at frame position p again, so call this only after Initialize.
        baked.ApplyBakedAnimData(sequence, p / AnimationBakeConstantData::s_bakeFramesPerSecond);
        return Bone(m_rigs[0], 0)->localPosition().x;
    }

    std::vector<OMSkeleton*> m_rigs;
    PlotloomData::ActorInstance* m_actorA = nullptr;
    PlotloomData::ActorInstance* m_actorC = nullptr;
    std::string m_scene;
    PlotloomData::SceneProject m_project;
    PlotloomData::GlobalSceneData* m_global = nullptr;
    // Declared after m_project and so destroyed before it: the sequences' event tables are keyed
    // by scene data that the project owns.
    std::vector<std::unique_ptr<PlotloomData::Sequence>> m_sequences;
    size_t m_baked = 0;
    std::vector<uint16_t> m_recordSizes;
    uint32_t m_frameSizeB = 0;
    std::vector<int32_t> m_objectIndicesA;
};

TEST_F(BundledBakedAnimDataTest, ABakeReadsBackThroughTheProvider)
{
    Bake(4);
    EXPECT_TRUE(m_output.HasMsg("Wrote test baked anim file " + m_scene));
    EXPECT_EQ(m_objectIndicesA, (std::vector<int32_t>{0, 2})) << "rig 1 points at no scene object";
    // Each bone takes 12 bytes after a 4-byte start, so two bones give 28; the frame adds 6 bytes
    // to its two records, 62 in all.
    EXPECT_EQ(m_recordSizes, (std::vector<uint16_t>{4 + 24, 4 + 24}));
    EXPECT_EQ(m_frameSizeB, 6u + 28 + 28);

    std::shared_ptr<BundledBakedAnimData> baked = Load(m_scene);
    ASSERT_NE(baked, nullptr) << m_output.Dump();
    const AnimSceneData& header = baked->sceneHeader();
    EXPECT_EQ(header.m_dataVersion, 2);
    EXPECT_TRUE(header.m_additiveData);
    EXPECT_EQ(header.m_framesPerSecond, 30);
    ASSERT_EQ(header.m_objects.size(), 3u);
    EXPECT_EQ(header.m_objects[0].m_objId, "actor-a");
    EXPECT_EQ(header.m_objects[1].m_objId, "");
    EXPECT_EQ(header.m_objects[2].m_boneNames, (std::vector<std::string>{"B0", "B1"}));

    ASSERT_TRUE(baked->Initialize(&m_project));
    EXPECT_TRUE(m_output.HasError("could not fixup object for baked data: ")) << "rig 1 has no actor";
    AnimSequenceFileHeader* a = baked->CachedHeader("seq-a");
    AnimSequenceFileHeader* b = baked->CachedHeader("seq-b");
    ASSERT_NE(a, nullptr);
    ASSERT_NE(b, nullptr);
    EXPECT_EQ(a->m_numFrames, 4);
    EXPECT_EQ(b->m_numFrames, 3);
    EXPECT_EQ(b->m_objectIndices, (std::vector<uint16_t>{0, 2}));

    // The second sequence comes from its own offset: frame 1 of seq-b was posed as frame 51.
    PlotloomData::Sequence* sequence = MakeSequence("seq-b");
    ResetBones();
    baked->ApplyBakedAnimData(sequence, 1.0f / 30);
    for (OMSkeleton* rig : {m_rigs[0], m_rigs[2]})
    {
        for (int32_t bone = 0; bone < 2; ++bone)
        {
            EXPECT_NEAR(Bone(rig, bone)->localPosition().x, 0.51f, c_positionStep);
            EXPECT_NEAR(Bone(rig, bone)->localPosition().y, 0.25f * static_cast<float>(bone), c_positionStep);
            const Quaternion expected = TurnAboutY(static_cast<float>(510 + bone));
            const Quaternion read = Bone(rig, bone)->localRotation();
            // A quaternion and its negative are the same turn, so only magnitudes are compared. A
            // turn of 510 degrees has w = cos(255 degrees), about -0.259, and may be read back as
            // +0.259.
            for (int i = 0; i < 4; ++i)
                EXPECT_NEAR(std::fabs(read[i]), std::fabs(expected[i]), 2 * c_rotationStep);
        }
    }
    EXPECT_EQ(Bone(m_rigs[1], 0)->localPosition().x, 0.0f) << "rig 1 resolved to no actor";

    // Applying a warm frame allocates nothing.
    baked->ApplyBakedAnimData(sequence, 1.5f / 30);
    // Counting starts after the call above has warmed things up, and 1.25 lies between the same
    // two frames, 1 and 2, as the 1.5 used there.
    BrimorTest::AllocationCounter counter;
    baked->ApplyBakedAnimData(sequence, 1.25f / 30);
    EXPECT_EQ(counter.count(), 0);

    baked->OnUnload();
    EXPECT_EQ(baked->CachedHeader("seq-a"), nullptr);
}

TEST_F(BundledBakedAnimDataTest, PlaybackHoldsFramesAcrossCameraCutsAndClampsTheEnds)
{
    Bake(20);
    std::shared_ptr<BundledBakedAnimData> baked = Load(m_scene);
    ASSERT_NE(baked, nullptr);
    PlotloomData::Sequence* sequence = MakeSequence("seq-a");
    AddCameraCuts(sequence, {10.0f / 30, 4.5f / 30});
    ASSERT_TRUE(baked->Initialize(&m_project));
    // Cut times turn into whole frames by dropping the fraction, 4.5 to 4, and keep the order of
    // the markers.
    EXPECT_EQ(baked->CachedHeader("seq-a")->m_cameraCutFrames, (std::vector<int32_t>{10, 4}));

    struct Case {
        float p;
        float shown;
    };
    // Away from a cut the frames are blended, so 7.25 gives 0.0725, and positions outside 0 to 19
    // show the nearest end. Around a cut there is no blend: 9.4 stays on 9 before the cut at 10,
    // while 10.6 is past it and shows 11 outright; the cut at 4 does the same to 3.5 and 4.5.
    const Case cases[] = {
        {-3.0f, 0.0f}, {30.0f, 0.19f}, {7.0f, 0.07f}, {7.25f, 0.0725f}, {9.4f, 0.09f}, {10.0f, 0.10f}, {10.6f, 0.11f},
        {3.5f, 0.03f}, {4.5f, 0.05f},
    };
    for (const Case& c : cases)
        EXPECT_NEAR(ShownAt(*baked, sequence, c.p), c.shown, 2 * c_positionStep) << "p " << c.p;
}

TEST_F(BundledBakedAnimDataTest, RecordsApplyOnlyWhereAnActorAndItsBonesResolve)
{
    Bake(2);
    // At play time actor-c's rig has a single face bone; actor-a's record comes before it.
    OMSkeleton* smaller = MakeRig("RigSmall", 1);
    // Swapped before Initialize, which is where baked objects are matched to actors. The records
    // still hold two bones, so the second one finds no bone on this rig.
    m_actorC->Skeleton = smaller;
    std::shared_ptr<BundledBakedAnimData> baked = Load(m_scene);
    ASSERT_NE(baked, nullptr);
    ASSERT_TRUE(baked->Initialize(&m_project));
    PlotloomData::Sequence* sequence = MakeSequence("seq-a");

    // Additive data adds to the pose.
    Bone(smaller, 0)->SetLocalPosition(Vector3(1.0f, 0.0f, 0.0f));
    // This resets the three baked rigs but not the small one, whose x of 1.0 has to survive to
    // show the sum 1.01.
    ResetBones();
    baked->ApplyBakedAnimData(sequence, 1.0f / 30);
    EXPECT_NEAR(Bone(m_rigs[0], 1)->localPosition().y, 0.25f, c_positionStep);
    EXPECT_NEAR(Bone(smaller, 0)->localPosition().x, 1.01f, c_positionStep);
    EXPECT_EQ(Bone(m_rigs[2], 0)->localPosition().x, 0.0f) << "the baked rig is no longer the actor's";

    // Other data sets it.
    MyBinaryWriter writer;
    AnimSceneData setting = baked->sceneHeader();
    setting.m_additiveData = false;
    setting.Write(writer);
    std::shared_ptr<BundledBakedAnimData> set = BundledBakedAnimData::LoadFromBytes(writer.bytes(), baked->sequences());
    ASSERT_NE(set, nullptr);
    ASSERT_TRUE(set->Initialize(&m_project));
    Bone(smaller, 0)->SetLocalPosition(Vector3(1.0f, 0.0f, 0.0f));
    set->ApplyBakedAnimData(sequence, 1.0f / 30);
    EXPECT_NEAR(Bone(smaller, 0)->localPosition().x, 0.01f, c_positionStep);
}

TEST_F(BundledBakedAnimDataTest, TheLastInitialisedFrameRateHoldsForEveryProvider)
{
    Bake(2);
    std::shared_ptr<BundledBakedAnimData> at30 = Load(m_scene);
    ASSERT_NE(at30, nullptr);
    MyBinaryWriter writer;
    AnimSceneData faster = at30->sceneHeader();
    faster.m_framesPerSecond = 60;
    faster.Write(writer);
    std::shared_ptr<BundledBakedAnimData> at60 = BundledBakedAnimData::LoadFromBytes(writer.bytes(), at30->sequences());
    ASSERT_TRUE(at30->Initialize(&m_project));
    ASSERT_TRUE(at60->Initialize(&m_project));
    PlotloomData::Sequence* sequence = MakeSequence("seq-x");
    sequence->sequenceStartTime = 1.0f;
    // (1.5 - 1.0) * 60 = 30; at the first provider's rate it would be 15. The rate is static, so
    // the provider initialised last decides it for both, and the sequence's id need not be in the
    // baked data.
    EXPECT_FLOAT_EQ(BundledBakedAnimData::GetPartialFrameFromTime(sequence, 1.5f), 30.0f);
    EXPECT_EQ(AnimationBakeConstantData::s_bakeFramesPerSecond, 60.0f);
    EXPECT_FALSE(at30->Initialize(nullptr));
    EXPECT_TRUE(m_output.HasError("Error in FablewickAnimBaker.Initialize - unable to initialize due to required object being null."));
}

TEST_F(BundledBakedAnimDataTest, DamagedDataIsReportedAndAppliesNothing)
{
    Bake(2);
    std::shared_ptr<BundledBakedAnimData> good = Load(m_scene);
    ASSERT_NE(good, nullptr);
    ASSERT_TRUE(good->Initialize(&m_project));
    AnimSequenceFileHeader* header = good->CachedHeader("seq-a");
    ASSERT_NE(header, nullptr);

    // A frame past the count.
    ResetBones();
    good->SingleFrame(2, *header);
    EXPECT_TRUE(EngineLogged("Frame Count overflow: current frame: 2, max frames: 2"));
    EXPECT_EQ(Bone(m_rigs[0], 0)->localPosition().x, 0.0f);

    // A sequence offset past the file, a frame offset past the file, a record size below 4.
    std::vector<uint8_t> sequences = good->sequences();
    AnimSceneData scene = good->sceneHeader();
    scene.m_sequenceOffsets[1] = static_cast<uint32_t>(sequences.size() + 10);
    MyBinaryWriter writer;
    scene.Write(writer);
    const uint32_t frame1 = header->m_frameEntries[1]->m_offset;
    const uint32_t frame0 = header->m_frameEntries[0]->m_offset;
    // The frame's own 6 bytes come first, and the record's size sits 2 bytes into the record, low
    // byte first. A size of 2 is less than the 4 bytes a record starts with.
    sequences[frame0 + 6 + 2] = 2;  // the first record's size
    sequences[frame0 + 6 + 3] = 0;
    const size_t frameEntry1 = header->m_headerSize - 6;  // seq-a starts at 0; its last table entry
    sequences[frameEntry1 + 3] = 0x7F;
    m_output.Clear();
    std::shared_ptr<BundledBakedAnimData> damaged = BundledBakedAnimData::LoadFromBytes(writer.bytes(), sequences);
    ASSERT_NE(damaged, nullptr);
    // Damage is confined to what it touches: Initialize still succeeds, seq-b gets no cached
    // header and seq-a keeps its own, so its bad frames are found only when SingleFrame reads
    // them.
    ASSERT_TRUE(damaged->Initialize(&m_project));
    EXPECT_TRUE(m_output.HasError("the baked data of sequence seq-b is damaged")) << m_output.Dump();
    EXPECT_EQ(damaged->CachedHeader("seq-b"), nullptr);
    AnimSequenceFileHeader* damagedA = damaged->CachedHeader("seq-a");
    ASSERT_NE(damagedA, nullptr);
    EXPECT_NE(damagedA->m_frameEntries[1]->m_offset, frame1);
    ResetBones();
    damaged->SingleFrame(0, *damagedA);
    EXPECT_TRUE(m_output.HasError("frame 0 holds a record of 2 bytes"));
    damaged->SingleFrame(1, *damagedA);
    EXPECT_TRUE(m_output.HasError("frame 1 runs past the end of the sequence data"));
    EXPECT_EQ(Bone(m_rigs[0], 0)->localPosition().x, 0.0f);
}

TEST_F(BundledBakedAnimDataTest, UnreadableHeaderBytesGiveNoProvider)
{
    Bake(2);
    std::vector<uint8_t> header;
    ASSERT_TRUE(QuorvEngine::FileSystem::ReadAllBytes(m_scene + ".bytes", header));
    // The first three are a good header cut to nothing, to twelve bytes and to all but its last
    // byte, so even a loss at the very end has to be noticed.
    const std::vector<std::vector<uint8_t>> cases = {
        {},
        std::vector<uint8_t>(header.begin(), header.begin() + 12),
        std::vector<uint8_t>(header.begin(), header.end() - 1),
        {0x56, 0x45, 0x52, 0xAA, 2, 0, 1, 30, 0, 0xFF, 0xFF, 0xFF},
    };
    for (const std::vector<uint8_t>& bytes : cases)
    {
        m_output.Clear();
        EXPECT_EQ(BundledBakedAnimData::LoadFromBytes(bytes, {}), nullptr);
        EXPECT_TRUE(m_output.HasError("Error in BundledBakedAnimData.LoadFromBytes - unable to create BundledBakedAnimData from binary"));
    }
}

TEST(BundledBakedAnimDataNames, AssetNamesDropFolderAndExtension)
{
    // With .bytes added these are the names of the files on disk: the header as ANIM_name.bytes
    // and the sequences as ANIM_name.str.bytes.
    EXPECT_EQ(BundledBakedAnimData::GetBakedAnimationHeaderAssetName("Scenes/E2_S05_A.scene"), "ANIM_E2_S05_A");
    EXPECT_EQ(BundledBakedAnimData::GetBakedAnimationAssetName("E2_S05_A"), "ANIM_E2_S05_A.str");
}
