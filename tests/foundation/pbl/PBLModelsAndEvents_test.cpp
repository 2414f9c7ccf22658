/*
 * Checks how cameras, actors, lights, animations and timeline events are read from PBL bytes
 * assembled by hand. The Pbl builder appends headers, values and sections in the order called, its
 * tail methods add the inherited sections, and File puts the magic and the size in front.
 * PBLDeserializer turns that into objects, which the tests compare with the numbers they wrote.
 * Reading also fills the static registry: references to objects already read are set at once,
 * others wait for FixupPointers. The objects stay owned by the tests' unique_ptrs, and the fixture
 * clears the registry before and after each test.
 */
#include "foundation/pbl/PBLDeserializer.h"

#include "actors/ActorInstance.h"
#include "actors/ActorLookatEvent.h"
#include "actors/ActorModel.h"
#include "actors/Animation.h"
#include "actors/BehaviorSequenceEvent.h"
#include "camera/BlockCamera.h"
#include "camera/CameraInstance.h"
#include "foundation/data/EditableDataObjectManager.h"
#include "foundation/pbl/PBLFormat.h"
#include "foundation/pbl/WireType.h"
#include "story/FWValueChangeCommand.h"
#include "story/Sequence.h"
#include "storydata/ActiveBehaviorTimelineMarker.h"
#include "storydata/DialogClip.h"
#include "storydata/ControllerRumbleEvent.h"
#include "storydata/DialogEvent.h"
#include "storydata/ExecutableEvent.h"
#include "storydata/LightInstance.h"
#include "storydata/MonologueEvent.h"
#include "storydata/SoundDurationEvent.h"
#include "timeline/FWActorBehaviorComponent.h"
#include "tests/support/CaptureOutput.h"

#include <gtest/gtest.h>

#include <bit>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace {

using ProtoBufLike::PBLDeserializer;
using ProtoBufLike::WireType;
using Registry = DataEditor::EditableDataObjectManager;

// PBL bytes written by hand, property by property, so that each test shows exactly what the file
// holds. Sections are written as they are stored: class id, properties, 0.
class Pbl {
public:
    // Appends a base-128 varint, lowest seven bits first, with the top bit set on each byte that
    // has a successor. Example: 138 is at least 0x80, so 0x8A goes out, then 138 >> 7 = 1 follows
    // as 0x01. A value below 128 takes one byte, and 0 is the single byte that ends a section.
    Pbl& Var(uint64_t value)
    {
        while (value >= 0x80) {
            m_bytes.push_back(static_cast<uint8_t>(value | 0x80));
            value >>= 7;
        }
        m_bytes.push_back(static_cast<uint8_t>(value));
        return *this;
    }
    Pbl& Head(uint32_t id, WireType wireType) { return Var(ProtoBufLike::PBLFormat::MakeHeader(id, wireType)); }
    // A class id stands on its own, without a wire type, where a section may begin. The properties
    // after it belong to this class until End.
    Pbl& Section(uint32_t classId) { return Var(classId); }
    // The same zero byte has two meanings by position: after properties it ends the section, and
    // in the place of the next class id it ends the object. That is why an object's last section
    // is followed by two calls.
    Pbl& End() { return Var(0); }
    Pbl& Float(uint32_t id, float value)
    {
        Head(id, WireType::k32bit);
        const auto bits = std::bit_cast<uint32_t>(value);
        // Writes the low byte first whatever the byte order of the machine: 1.0f has the bits
        // 0x3F800000 and becomes 00 00 80 3F.
        for (int i = 0; i < 4; ++i)
            m_bytes.push_back(static_cast<uint8_t>(bits >> (8 * i)));
        return *this;
    }
    Pbl& Bool(uint32_t id, bool value) { return Head(id, WireType::kVarint).Var(value ? 1 : 0); }
    // The sign chooses the wire type. A non-negative number is a plain varint, while a negative
    // one is zigzag encoded under kVarintZ, so -3 is stored as 5 and stays one byte long. The
    // reader has to look at the header to tell the two apart.
    Pbl& Int(uint32_t id, int32_t value)
    {
        if (value >= 0)
            return Head(id, WireType::kVarint).Var(static_cast<uint64_t>(value));
        return Head(id, WireType::kVarintZ).Var(ProtoBufLike::PBLFormat::ZigZagEncode(value));
    }
    Pbl& Uint(uint32_t id, uint64_t value) { return Head(id, WireType::kVarint).Var(value); }
    // Length in bytes, then the characters, with no terminator. It writes no header, so a property
    // needs Str instead.
    Pbl& Text(std::string_view text)
    {
        Var(text.size());
        m_bytes.insert(m_bytes.end(), text.begin(), text.end());
        return *this;
    }
    Pbl& Str(uint32_t id, std::string_view text) { return Head(id, WireType::kVarLen).Text(text); }
    // A reference: the target's unique id.
    Pbl& Ref(uint32_t id, std::string_view uniqueId) { return Str(id, uniqueId); }
    // A nested object with its size.
    Pbl& Obj(uint32_t id, const Pbl& body)
    {
        // The size counts the whole body, from its class id to the final zero, and so the body has
        // to be complete before it is passed in. It is copied, which lets callers hand over a
        // temporary.
        Head(id, WireType::kVarLen).Var(body.m_bytes.size());
        m_bytes.insert(m_bytes.end(), body.m_bytes.begin(), body.m_bytes.end());
        return *this;
    }
    Pbl& Vec3(uint32_t id, float x, float y, float z)
    {
        // The first End closes section 18, the second ends the value object. Without the second
        // one the reader would take whatever follows as another section of the vector.
        return Obj(id, Pbl().Section(18).Float(1, x).Float(2, y).Float(3, z).End().End());
    }
    Pbl& Col32(uint32_t id, uint8_t r, uint8_t g, uint8_t b, uint8_t a)
    {
        // Channels go out as unsigned varints, so 255 takes two bytes, FF 01, while 10 takes one.
        return Obj(id, Pbl().Section(69).Uint(1, r).Uint(2, g).Uint(3, b).Uint(4, a).End().End());
    }
    // The sections every scene object ends with: scene object, asset node, tree node, data object.
    Pbl& SceneObjectTail(std::string_view uniqueId)
    {
        // The values are fixed, so a test can check the inherited members without writing them
        // itself: position (1, 2, 3), not active, stripAndRelink set and the node name "node". It
        // finishes the object, so nothing may be appended after it.
        Section(17).Vec3(1, 1.0f, 2.0f, 3.0f).Bool(4, false).End();
        Section(16).Bool(1, true).End();
        Section(5).Str(2, "node").End();
        return DataObjectTail(uniqueId);
    }
    // The sections every timeline event ends with, after its own class's.
    Pbl& DurationEventTail(std::string_view uniqueId, float startTime)
    {
        // The blend of 2.5 lies outside 0 to 1 on purpose, which makes the clamping in its setter
        // visible. The duration is 4.
        Section(45).Float(1, 4.0f).Float(6, 2.5f).End();
        Section(44).Float(1, startTime).End();
        return DataObjectTail(uniqueId);
    }
    // The sections every marker ends with, after its own class's.
    Pbl& MarkerTail(std::string_view uniqueId, float startTime)
    {
        // Section 59 stays empty but keeps its place in the chain between the marker's own class
        // and 44, which holds the start time.
        Section(59).End();
        Section(44).Float(1, startTime).End();
        return DataObjectTail(uniqueId);
    }
    Pbl& DataObjectTail(std::string_view uniqueId)
    {
        // The last two zeros end section 4 and then the object, so this has to be the final call
        // on a body.
        return Section(4).Str(1, uniqueId).End().End();
    }

    // The whole file: magic, the size of the root object, the root object.
    std::vector<uint8_t> File() const
    {
        // Builds into a second Pbl and leaves this one unchanged, so File can be called again, or
        // the body reused.
        Pbl file;
        file.m_bytes.assign(std::begin(ProtoBufLike::PBLFormat::c_magic), std::end(ProtoBufLike::PBLFormat::c_magic));
        // The size excludes the magic and the size itself. It can be written only now, because a
        // varint's own length depends on the finished body.
        file.Var(m_bytes.size());
        file.m_bytes.insert(file.m_bytes.end(), m_bytes.begin(), m_bytes.end());
        return file.m_bytes;
    }

private:
    std::vector<uint8_t> m_bytes;
};

// Tests here reuse ids such as "cam-1" and "actor-1", so each starts and ends with an empty
// registry. The capture collects what the reader reports; many assertions print it when they fail.
class PBLModelsAndEventsTest : public ::testing::Test {
protected:
    void SetUp() override { Registry::Clear(); }
    void TearDown() override { Registry::Clear(); }

    BrimorTest::CaptureOutput m_output;
};

// Known and dropped properties are mixed. Skipping a dropped one must consume exactly its bytes,
// or the known ones behind it (38, 39, 43 and 51) would be read from the wrong place. Id 38 also
// comes after 45, so the reader may not expect ascending ids.
TEST_F(PBLModelsAndEventsTest, CameraInstanceReadsEveryStoredMemberAndPassesOverTheDroppedIds)
{
    Pbl camera;
    camera.Section(138)
        .Vec3(1, 0.5f, 0.25f, -1.0f)
        .Float(2, 35.0f)
        .Bool(3, true)
        .Float(4, 7.5f)
        .Float(6, 2.8f)
        .Bool(8, true)
        .Float(15, 900.0f)
        .Uint(16, 4)  // eBlurSamples::k32
        .Bool(17, true)
        .Float(18, 12.0f)
        .Col32(25, 10, 20, 30, 40)
        // Settings dropped from the data long ago, in every wire kind old files use.
        .Float(28, 1.0f)
        .Bool(29, true)
        .Int(30, -3)
        .Str(31, "old")
        .Vec3(32, 9.0f, 9.0f, 9.0f)
        .Float(37, 1.0f)
        .Float(41, 1.0f)
        .Col32(42, 1, 2, 3, 4)
        .Uint(44, 99)
        .Float(45, 1.0f)
        .Float(38, 24.0f)
        .Int(39, 2)
        .Col32(43, 5, 6, 7, 8)
        .Vec3(51, 4.0f, 5.0f, 6.0f)
        .End()
        .SceneObjectTail("cam-1");

    std::unique_ptr<PlotloomData::CameraInstance> cam =
        PBLDeserializer::DeserializeFromBytes<PlotloomData::CameraInstance>(camera.File());
    ASSERT_NE(cam, nullptr) << m_output.Dump();
    // A dropped id is normal in old data and has to be passed over silently, so even a warning
    // fails the test.
    EXPECT_EQ(m_output.Count(), 0u) << m_output.Dump();

    EXPECT_EQ(cam->m_internalOrbitPosition, QuorvEngine::Vector3(0.5f, 0.25f, -1.0f));
    EXPECT_EQ(cam->focalLength, 35.0f);
    EXPECT_TRUE(cam->useDepthOfField);
    EXPECT_EQ(cam->focalDistance, 7.5f);
    EXPECT_EQ(cam->aperture, 2.8f);
    EXPECT_TRUE(cam->nearBlur);
    EXPECT_EQ(cam->clippingFar, 900.0f);
    EXPECT_EQ(cam->blurSamples, PlotloomData::CameraInstance::eBlurSamples::k32);
    EXPECT_TRUE(cam->orthographic);
    EXPECT_EQ(cam->m_orthoSize, 12.0f);
    EXPECT_EQ(cam->globalFogColor, QuorvEngine::Color32(10, 20, 30, 40));
    EXPECT_EQ(cam->dofFocalLength, 24.0f);
    EXPECT_EQ(cam->kernelSize, 2);
    EXPECT_EQ(cam->m_colorStroke0Color, QuorvEngine::Color32(5, 6, 7, 8));
    EXPECT_EQ(cam->m_colorStroke1Size, QuorvEngine::Vector3(4.0f, 5.0f, 6.0f));
    // Absent from the data: left at the camera's defaults.
    EXPECT_EQ(cam->m_colorStroke1Color, QuorvEngine::Color32(0, 82, 29, 15));
    EXPECT_FALSE(cam->useColorStrokes);

    // The inherited sections.
    EXPECT_EQ(cam->localPosition(), QuorvEngine::Vector3(1.0f, 2.0f, 3.0f));
    EXPECT_FALSE(cam->active());
    EXPECT_TRUE(cam->stripAndRelink);
    EXPECT_EQ(cam->nodeName, "node");
    EXPECT_EQ(cam->uniqueId, "cam-1");
    // The registry hands out the very object that the unique_ptr owns, not a copy.
    EXPECT_EQ(Registry::GetRegisteredObject("cam-1"), cam.get());
}

// The seven are 232, 231 and 138, followed by the four from SceneObjectTail: 17, 16, 5 and 4. One
// member is checked for most of them, so a section read into the wrong class would show.
TEST_F(PBLModelsAndEventsTest, BlockCameraIsReadThroughSevenSections)
{
    Pbl block;
    block.Section(232).Float(1, 3.5f).End();
    // Empty, yet required for a clean chain: the next test leaves it out and gets a warning.
    block.Section(231).End();
    block.Section(138).Float(2, 50.0f).End();
    block.SceneObjectTail("block-1");

    std::unique_ptr<PlotloomData::Workspace::BlockCamera> cam =
        PBLDeserializer::DeserializeFromBytes<PlotloomData::Workspace::BlockCamera>(block.File());
    ASSERT_NE(cam, nullptr) << m_output.Dump();
    EXPECT_EQ(m_output.Count(), 0u) << m_output.Dump();
    EXPECT_EQ(cam->cullplaneY, 3.5f);
    EXPECT_EQ(cam->focalLength, 50.0f);
    EXPECT_EQ(cam->localPosition(), QuorvEngine::Vector3(1.0f, 2.0f, 3.0f));
    EXPECT_TRUE(cam->stripAndRelink);
    EXPECT_EQ(cam->nodeName, "node");
    EXPECT_EQ(cam->uniqueId, "block-1");
}

// A gap in the chain is tolerated. The reader reports the mismatch, skips to the class that the
// data names next and still fills the camera and data object members.
TEST_F(PBLModelsAndEventsTest, BlockCameraWithoutTheWorkspaceSectionWarnsAndReadsOnFromTheCamera)
{
    Pbl block;
    block.Section(232).Float(1, 3.5f).End();
    block.Section(138).Float(2, 50.0f).End();  // the workspace camera's section is missing
    block.SceneObjectTail("block-2");

    std::unique_ptr<PlotloomData::Workspace::BlockCamera> cam =
        PBLDeserializer::DeserializeFromBytes<PlotloomData::Workspace::BlockCamera>(block.File());
    ASSERT_NE(cam, nullptr) << m_output.Dump();
    EXPECT_TRUE(m_output.HasWarning("Warning, class PlotloomData.Workspace.WorkspaceCamera has a different parent "
                                    "than the data description. This may cause problems"))
        << m_output.Dump();
    EXPECT_EQ(cam->cullplaneY, 3.5f);
    EXPECT_EQ(cam->focalLength, 50.0f);
    EXPECT_EQ(cam->uniqueId, "block-2");
}

// Cue and sheet are stored in different sections, 185 and 193, yet both must be visible through
// the accessors of the dialogue event. The clip is read first so that the reference to it can be
// resolved during the read.
TEST_F(PBLModelsAndEventsTest, DialogEventKeepsCueAndSheetThroughItsVirtualSetters)
{
    Pbl clip;
    clip.Section(91).End().Section(90).Str(1, "Hello there.").End().Section(89).Float(3, 1.5f).End();
    clip.Section(16).End().Section(5).End().DataObjectTail("clip-1");
    // Has to stay alive until the end of the test, since the event only points at the clip.
    std::unique_ptr<PlotloomData::DialogClip> dialogClip =
        PBLDeserializer::DeserializeFromBytes<PlotloomData::DialogClip>(clip.File());
    ASSERT_NE(dialogClip, nullptr) << m_output.Dump();

    Pbl event;
    event.Section(193)
        .Float(1, 0.75f)
        .Str(2, "Dialogue_E1")  // Sheet_Name in the dialogue event's own section
        .Float(4, 0.25f)
        .Bool(5, true)
        .Float(6, 0.1f)
        .Ref(7, "clip-1")
        .Bool(8, false)
        .End();
    event.Section(185)
        .Float(1, 0.6f)
        .Float(3, 1.25f)
        .Str(6, "line_042")  // Cue_Name in the sound event's section reaches the dialogue event too
        .Str(7, "distance")
        .Float(8, 0.4f)
        .End();
    event.DurationEventTail("dlg-1", 12.0f);

    std::unique_ptr<PlotloomData::DialogEvent> dialog =
        PBLDeserializer::DeserializeFromBytes<PlotloomData::DialogEvent>(event.File());
    ASSERT_NE(dialog, nullptr) << m_output.Dump();
    EXPECT_EQ(m_output.Count(), 0u) << m_output.Dump();

    EXPECT_EQ(dialog->Sheet_Name(), "Dialogue_E1");
    EXPECT_EQ(dialog->Cue_Name(), "line_042");
    EXPECT_EQ(dialog->strength, 0.75f);
    EXPECT_EQ(dialog->FeatherSetOffset, 0.25f);
    EXPECT_TRUE(dialog->InterpolateFrames);
    EXPECT_EQ(dialog->speechOffsetDelay, 0.1f);
    // Set without a call to FixupPointers, because "clip-1" was already registered when the event
    // was read.
    EXPECT_EQ(dialog->wav(), dialogClip.get());
    EXPECT_EQ(dialog->wav()->dialogText, "Hello there.");
    EXPECT_FALSE(dialog->m_useSubtitles);
    // The sound event's section; volume was stored, pitch keeps the dialogue default.
    EXPECT_EQ(dialog->spatial3DBlend, 0.6f);
    EXPECT_EQ(dialog->volume, 1.0f);
    EXPECT_EQ(dialog->pitch, 1.25f);
    EXPECT_EQ(dialog->m_sonvexName, "distance");
    EXPECT_EQ(dialog->sonvexValue(), 0.4f);
    // The duration event's blend goes through its setter, which clamps it to 0..1.
    EXPECT_EQ(dialog->duration, 4.0f);
    // Stored as 2.5 by DurationEventTail; had the reader written the member directly, 2.5 would be
    // seen here.
    EXPECT_EQ(dialog->blend(), 1.0f);
    EXPECT_EQ(dialog->startTime, 12.0f);
    // The tail stores no enabled flag, so this is the default.
    EXPECT_TRUE(dialog->m_enabled);
    EXPECT_EQ(Registry::GetRegisteredObject("dlg-1"), dialog.get());
}

// Section 185 can store a sheet name as property 5, and so can each event class under an id of its
// own. Both values have to end up behind the same accessor, whichever class the object has.
TEST_F(PBLModelsAndEventsTest, EverySoundEventKeepsItsOwnCueAndSheet)
{
    // The same base section read into each kind of sound event lands in that event's own storage.
    struct Case {
        uint32_t classId;
        uint32_t sheetId;  // the class's own id for Sheet_Name
    };
    for (const Case c : {Case{186, 3}, Case{193, 2}, Case{197, 2}}) {
        SCOPED_TRACE(c.classId);
        // Also lets each round begin without ids or pending references from the one before.
        Registry::Clear();
        Pbl event;
        event.Section(c.classId).Str(c.sheetId, "Own").End();
        event.Section(185).Str(5, "Base").Str(6, "Cue").End();
        event.DurationEventTail("snd-" + std::to_string(c.classId), 1.0f);
        // Asks for the base type, while the first class id in the bytes decides which kind of
        // event is created.
        std::unique_ptr<PlotloomData::SoundEventBase> sound =
            PBLDeserializer::DeserializeFromBytes<PlotloomData::SoundEventBase>(event.File());
        ASSERT_NE(sound, nullptr) << m_output.Dump();
        // The base section comes after the class's own, so its sheet is the one kept.
        EXPECT_EQ(sound->Sheet_Name(), "Base");
        EXPECT_EQ(sound->Cue_Name(), "Cue");
    }
}

// Works through both directions of a reference. The actor is read before its three targets, so its
// pointers have to wait; the look-at event refers back to the actor, which is known by then.
TEST_F(PBLModelsAndEventsTest, ActorInstanceReferencesAreFixedUpOnceTheirTargetsAreRead)
{
    Pbl actor;
    actor.Section(156)
        .Ref(1, "model-1")
        .Float(3, 0.3f)
        .Float(4, 1.5f)
        .Float(5, 4.0f)
        .Float(6, 0.8f)
        .Bool(7, true)
        .Bool(8, true)
        .Bool(10, true)
        .Ref(11, "idle-1")
        .Bool(12, true)
        .Ref(14, "look-1")
        .End()
        .SceneObjectTail("actor-1");

    std::unique_ptr<PlotloomData::ActorInstance> instance =
        PBLDeserializer::DeserializeFromBytes<PlotloomData::ActorInstance>(actor.File());
    ASSERT_NE(instance, nullptr) << m_output.Dump();
    EXPECT_EQ(m_output.Count(), 0u) << m_output.Dump();
    EXPECT_EQ(instance->m_speechNeutralPoseStrength, 0.3f);
    EXPECT_EQ(instance->blinkMinTime(), 1.5f);
    EXPECT_EQ(instance->blinkMaxTime(), 4.0f);
    EXPECT_EQ(instance->eyeNervousness(), 0.8f);
    EXPECT_TRUE(instance->enableDart());
    EXPECT_TRUE(instance->enableBlink());
    EXPECT_TRUE(instance->m_isMainCharacter);
    EXPECT_TRUE(instance->idleUpdateOnStartOverride);
    // Nothing the actor points at is loaded yet.
    EXPECT_EQ(instance->actor, nullptr);
    EXPECT_EQ(instance->idleBehaviorComponent, nullptr);
    EXPECT_EQ(instance->currentLookAtEvent(), nullptr);
    // One for each Ref written above: model-1, idle-1 and look-1.
    EXPECT_EQ(Registry::PendingFixupCount(), 3u);

    Pbl model;
    // Neither this chain nor the idle component's contains section 17, so SceneObjectTail would
    // not fit and the inherited sections are written singly.
    model.Section(132).End().Section(34).End().Section(16).End().Section(5).End().DataObjectTail("model-1");
    Pbl idle;
    idle.Section(85).Str(1, "Idle").Int(2, -2).Bool(3, true).End();
    idle.Section(34).End().Section(16).End().Section(5).End().DataObjectTail("idle-1");
    Pbl look;
    look.Section(188).Ref(1, "actor-1").Vec3(3, 0.0f, 1.7f, 0.0f).Float(7, 0.9f).Bool(12, true).End();
    look.DurationEventTail("look-1", 2.0f);

    // The results are kept in named variables because the actor will only point at them; the
    // temporary objects would be gone before the fix-up.
    auto actorModel = PBLDeserializer::DeserializeFromBytes<PlotloomData::ActorModel>(model.File());
    auto behaviour = PBLDeserializer::DeserializeFromBytes<PlotloomCommon::FWActorBehaviorComponent>(idle.File());
    auto lookAt = PBLDeserializer::DeserializeFromBytes<PlotloomData::ActorLookatEvent>(look.File());
    ASSERT_NE(actorModel, nullptr) << m_output.Dump();
    ASSERT_NE(behaviour, nullptr) << m_output.Dump();
    ASSERT_NE(lookAt, nullptr) << m_output.Dump();
    // The look-at event's own target was registered when it was read.
    EXPECT_EQ(lookAt->target, instance.get());
    EXPECT_EQ(lookAt->offset(), QuorvEngine::Vector3(0.0f, 1.7f, 0.0f));
    EXPECT_TRUE(lookAt->isSelected());
    EXPECT_EQ(behaviour->name, "Idle");
    EXPECT_EQ(behaviour->weightDecay, -2);
    EXPECT_TRUE(behaviour->updateOnStart);

    // Runs after all three targets are registered, and its true result means that no reference was
    // left unresolved.
    EXPECT_TRUE(Registry::FixupPointers()) << m_output.Dump();
    EXPECT_EQ(Registry::PendingFixupCount(), 0u);
    EXPECT_EQ(instance->actor, actorModel.get());
    EXPECT_EQ(instance->idleBehaviorComponent, behaviour.get());
    EXPECT_EQ(instance->currentLookAtEvent(), lookAt.get());
}

// Two markers name the same sequence, so one object has to satisfy several pending references, and
// the references of one object lead to targets of different classes.
TEST_F(PBLModelsAndEventsTest, BehaviourMarkersNameTheirSequenceAndCameraAndAreFixedUpOnceTheyAreRead)
{
    Pbl seqEvent;
    // The 3 is the stored number for StopAtEnd.
    seqEvent.Section(82).Ref(1, "seq-1").Uint(2, 3).End().MarkerTail("beh-1", 4.5f);
    Pbl activeMarker;
    activeMarker.Section(253).Ref(1, "seq-1").Ref(2, "cam-1").End().MarkerTail("active-1", 6.0f);

    auto behaviour = PBLDeserializer::DeserializeFromBytes<PlotloomData::BehaviorSequenceEvent>(seqEvent.File());
    auto active = PBLDeserializer::DeserializeFromBytes<PlotloomData::ActiveBehaviorTimelineMarker>(activeMarker.File());
    ASSERT_NE(behaviour, nullptr) << m_output.Dump();
    ASSERT_NE(active, nullptr) << m_output.Dump();
    EXPECT_EQ(m_output.Count(), 0u) << m_output.Dump();
    EXPECT_EQ(behaviour->Type, PlotloomData::BehaviorSequenceEvent::BehaviorSeqEventType::StopAtEnd);
    EXPECT_EQ(behaviour->startTime, 4.5f);
    EXPECT_EQ(behaviour->uniqueId, "beh-1");
    EXPECT_EQ(active->startTime, 6.0f);
    // Neither the sequence nor the camera is loaded yet.
    EXPECT_EQ(behaviour->sequence, nullptr);
    EXPECT_EQ(active->sequence, nullptr);
    EXPECT_EQ(active->cam, nullptr);
    // One reference from "beh-1" and two from "active-1".
    EXPECT_EQ(Registry::PendingFixupCount(), 3u);

    Pbl seq;
    seq.Section(83).Bool(1, true).End().Section(30).End().SceneObjectTail("seq-1");
    Pbl camera;
    camera.Section(138).Float(2, 28.0f).End().SceneObjectTail("cam-1");
    auto sequence = PBLDeserializer::DeserializeFromBytes<PlotloomData::Sequence>(seq.File());
    auto cam = PBLDeserializer::DeserializeFromBytes<PlotloomData::CameraInstance>(camera.File());
    ASSERT_NE(sequence, nullptr) << m_output.Dump();
    ASSERT_NE(cam, nullptr) << m_output.Dump();
    EXPECT_TRUE(sequence->cantSkip);

    // Reading the targets does not set the pointers by itself here; this call does, once both
    // "seq-1" and "cam-1" are registered.
    EXPECT_TRUE(Registry::FixupPointers()) << m_output.Dump();
    EXPECT_EQ(Registry::PendingFixupCount(), 0u);
    EXPECT_EQ(behaviour->sequence, sequence.get());
    EXPECT_EQ(active->sequence, sequence.get());
    EXPECT_EQ(active->cam, cam.get());

    // A marker that stores no type plays its sequence once.
    Pbl plain;
    // Section 82 without properties: no reference is stored either, so the sequence stays null and
    // nothing is left pending.
    plain.Section(82).End().MarkerTail("beh-2", 0.0f);
    auto plainEvent = PBLDeserializer::DeserializeFromBytes<PlotloomData::BehaviorSequenceEvent>(plain.File());
    ASSERT_NE(plainEvent, nullptr) << m_output.Dump();
    EXPECT_EQ(plainEvent->Type, PlotloomData::BehaviorSequenceEvent::BehaviorSeqEventType::PlayOnce);
    EXPECT_EQ(plainEvent->sequence, nullptr);
}

// An absent strength and a stored zero mean opposite things: full strength against a motor that
// stays still.
TEST_F(PBLModelsAndEventsTest, RumbleMarkerWithoutStoredStrengthsRumblesAtFullStrength)
{
    // Strengths at their default of 1 are not stored; a stored strength is kept.
    Pbl omitted;
    omitted.Section(346).Float(3, 0.5f).End().MarkerTail("rumble-1", 1.0f);
    Pbl stored;
    // The right motor is stored as 0, which the reader has to keep instead of taking it for a
    // missing value and falling back to 1.
    stored.Section(346).Float(1, 0.25f).Float(2, 0.0f).Bool(7, true).End().MarkerTail("rumble-2", 2.0f);

    auto full = PBLDeserializer::DeserializeFromBytes<PlotloomData::ControllerRumbleEvent>(omitted.File());
    auto given = PBLDeserializer::DeserializeFromBytes<PlotloomData::ControllerRumbleEvent>(stored.File());
    ASSERT_NE(full, nullptr) << m_output.Dump();
    ASSERT_NE(given, nullptr) << m_output.Dump();
    EXPECT_EQ(full->m_leftMotor, 1.0f);
    EXPECT_EQ(full->m_rightMotor, 1.0f);
    EXPECT_EQ(full->Duration, 0.5f);
    EXPECT_EQ(given->m_leftMotor, 0.25f);
    EXPECT_EQ(given->m_rightMotor, 0.0f);
    EXPECT_TRUE(given->StopAll);
}

// A command is embedded whole, not referenced by id, so the event owns it and needs no fix-up. It
// is a data object of its own all the same, with a unique id and an entry in the registry.
TEST_F(PBLModelsAndEventsTest, ExecutableEventOwnsTheCommandStoredInsideIt)
{
    // add 2 to "Trust": the command's own section, the command base, the data object.
    Pbl command;
    command.Section(122).Uint(1, 1).Int(2, 2).Str(3, "Trust").End();
    command.Section(100).Str(1, "trust_up").End();
    command.DataObjectTail("cmd-1");
    Pbl event;
    // The nested body already ends with its own two zeros from DataObjectTail; this End closes
    // only section 157 of the event.
    event.Section(157).Obj(1, command).End();
    event.Section(59).End();
    // Written out instead of using MarkerTail, since the enabled flag, property 5, belongs in the
    // middle of this section.
    event.Section(44).Float(1, 3.25f).Bool(5, false).End();
    event.DataObjectTail("exec-1");

    auto executable = PBLDeserializer::DeserializeFromBytes<PlotloomData::ExecutableEvent>(event.File());
    ASSERT_NE(executable, nullptr) << m_output.Dump();
    EXPECT_EQ(m_output.Count(), 0u) << m_output.Dump();
    EXPECT_EQ(executable->startTime, 3.25f);
    EXPECT_FALSE(executable->m_enabled);
    EXPECT_EQ(executable->uniqueId, "exec-1");
    // The event holds its command through a more general type, so the cast also proves that class
    // id 122 created the value change command.
    const auto* change = dynamic_cast<const FWValueChangeCommand*>(executable->executable.get());
    ASSERT_NE(change, nullptr);
    EXPECT_EQ(change->thisOp, FWValueChangeCommand::eValueOp::kAdd);
    EXPECT_EQ(change->opVal, 2);
    EXPECT_EQ(change->variable, "Trust");
    EXPECT_EQ(change->objectName, "trust_up");
    EXPECT_EQ(change->uniqueId, "cmd-1");
    EXPECT_EQ(Registry::GetRegisteredObject("cmd-1"), change);
    EXPECT_EQ(Registry::GetRegisteredObject("exec-1"), executable.get());
}

// Light type and shadow mode are stored as bare numbers, so the enum values must keep their
// numbering. Both are 2 here and still mean different things, Point and Soft.
TEST_F(PBLModelsAndEventsTest, LightInstanceStoresTheEngineLightTypeAndShadowModeByNumber)
{
    Pbl light;
    light.Section(153)
        .Float(1, 15.0f)
        .Col32(2, 255, 200, 100, 255)
        .Int(3, -1)
        .Float(4, 2.0f)
        .Float(5, 45.0f)
        .Uint(6, 2)  // point
        .Uint(7, 2)  // soft
        .Float(8, 0.5f)
        .Float(9, 0.05f)
        .Bool(10, true)
        .End()
        .SceneObjectTail("light-1");

    auto lamp = PBLDeserializer::DeserializeFromBytes<PlotloomData::LightInstance>(light.File());
    ASSERT_NE(lamp, nullptr) << m_output.Dump();
    EXPECT_EQ(lamp->range, 15.0f);
    EXPECT_EQ(lamp->color, QuorvEngine::Color32(255, 200, 100, 255));
    // A mask with all bits set is -1 as a signed number. The builder stores it zigzag encoded as
    // 1, so reading the raw varint would leave a single layer in the mask.
    EXPECT_EQ(lamp->cullingMask, -1);
    EXPECT_EQ(lamp->type, QuorvEngine::LightType::Point);
    EXPECT_EQ(lamp->m_shadows, QuorvEngine::LightShadows::Soft);
    EXPECT_EQ(lamp->shadowStrength, 0.5f);
    EXPECT_TRUE(lamp->dontHideInFreeroam);
}

// The same record is read with and without property 2. The default must apply only when the speed
// is missing, and a stored 0.5 has to win over it.
TEST_F(PBLModelsAndEventsTest, AnimationWithoutASpeedPlaysAtOne)
{
    struct Case {
        bool storesSpeed;
        // Written only when storesSpeed is set; in the other case it is just the value expected
        // after the read.
        float speed;
    };
    for (const Case& c : {Case{false, 1.0f}, Case{true, 0.5f}}) {
        // Both rounds use the id "anim-1", so the first entry has to go before the second read.
        Registry::Clear();
        Pbl record;
        record.Section(75).Str(1, "Walk");
        if (c.storesSpeed)
            record.Float(2, c.speed);
        record.Uint(3, 5).End();  // kXZFacing
        record.Section(16).End().Section(5).End().DataObjectTail("anim-1");

        auto animation = PBLDeserializer::DeserializeFromBytes<PlotloomData::Animation>(record.File());
        ASSERT_NE(animation, nullptr) << m_output.Dump();
        EXPECT_EQ(animation->clipName, "Walk");
        EXPECT_EQ(animation->AnimSpeed(), c.speed);
        EXPECT_EQ(animation->rootMotion, PlotloomData::Animation::RootMotionType::kXZFacing);
    }
}

// Failure must undo everything: besides the null result and the error message, no object may stay
// registered and no reference pending, since both would point into an object that is already gone.
TEST_F(PBLModelsAndEventsTest, DamagedBytesFailWithAMessageAndLeaveNothingRegistered)
{
    Pbl actor;
    // Two references are included so that a cut behind them can also expose pending fix-ups that
    // were not dropped.
    actor.Section(156).Ref(1, "model-1").Float(4, 1.5f).Ref(14, "look-1").End().SceneObjectTail("actor-1");
    const std::vector<uint8_t> whole = actor.File();

    // Every cut of the file, and a value property holding an object of the wrong value class.
    std::vector<std::vector<uint8_t>> damaged;
    for (std::size_t size = 5; size < whole.size(); ++size)
        damaged.emplace_back(whole.begin(), whole.begin() + static_cast<std::ptrdiff_t>(size));
    Pbl wrongValue;
    // The damage is in the class id alone: section 19 is a readable value object, but property 1
    // of the camera takes a vector, section 18. Lengths and zeros are all intact, so only a check
    // of the class can catch it.
    wrongValue.Section(138)
        .Obj(1, Pbl().Section(19).Float(1, 1.0f).End().End())  // a quaternion where a vector belongs
        .End()
        .SceneObjectTail("cam-2");
    damaged.push_back(wrongValue.File());

    for (const std::vector<uint8_t>& bytes : damaged) {
        SCOPED_TRACE(bytes.size());
        // Without this, the error from the previous case would satisfy the check for the current
        // one.
        m_output.Clear();
        // No type is given, so the null has to come from the damage and not from a mismatch with a
        // requested class.
        EXPECT_EQ(PBLDeserializer::DeserializeFromBytes(bytes), nullptr);
        EXPECT_FALSE(m_output.Errors().empty()) << m_output.Dump();
        EXPECT_EQ(Registry::RegisteredObjectCount(), 0u);
        EXPECT_EQ(Registry::PendingFixupCount(), 0u);
    }
}

}  // namespace
