/*
 * Builds three kinds of record by hand, sends them through streamlined JSON and back, and then
 * checks what the PBL writer does with the same kinds. The JSON tests serialise a source object,
 * read a copy from the text and compare the two by serialising both again. The PBL test writes
 * each record as a root, then one of them inside a tree that is read back. The object registry is
 * static state shared by the tests, so it is emptied around each test and before each read.
 * Captured output accumulates until it is cleared, which decides what each later check on it
 * covers.
 */
#include "actors/BoneWeight.h"
#include "actors/BoneWeightSet.h"
#include "camera/TestCameraEvent.h"
#include "camera/WorkspaceCameraSettings.h"
#include "foundation/data/EditableDataObjectManager.h"
#include "foundation/data/ObjectGroup.h"
#include "foundation/json/JsonFormTestSupport.h"
#include "foundation/json/JsonSerializer.h"
#include "foundation/pbl/PBLDeserializer.h"
#include "foundation/pbl/PBLGameSchema.h"
#include "foundation/pbl/ProtoWriter.h"
#include "support/CaptureOutput.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

namespace {

using DataEditor::JsonFormat;
using DataEditor::JsonSerializer;
using Registry = DataEditor::EditableDataObjectManager;

// Records that story data may hold in its JSON form only: the PBL class table gives them no id, so
// they load and write back in JSON, and in PBL they are unknown.
class RecordRoundTrip : public ::testing::Test {
protected:
    void SetUp() override { Registry::Clear(); }
    void TearDown() override { Registry::Clear(); }

    // The copy carries the same uniqueId values as the source, which is still alive in the caller,
    // so the registry is emptied before the read. The clear also comes ahead of the serialising,
    // so the text is made with an empty registry.
    template <class T>
    std::unique_ptr<T> ThroughJson(const T& object)
    {
        Registry::Clear();
        return JsonSerializer::DeserializeJsonObject<T>(JsonSerializer::SerializeObject(object, JsonFormat::kStreamlined));
    }

    // Sees only what the serialiser writes: a member missing from both texts goes unnoticed. The
    // tests therefore also check some members directly.
    static void ExpectSameJson(const QuorvEngine::Reflected& expected, const QuorvEngine::Reflected& actual)
    {
        const std::string left = JsonSerializer::SerializeObject(expected, JsonFormat::kStreamlined);
        const std::string right = JsonSerializer::SerializeObject(actual, JsonFormat::kStreamlined);
        EXPECT_TRUE(JsonTest::SameJsonText(left, right)) << left << "\n----\n" << right;
    }

    // Constructed with the fixture, so it is already capturing when SetUp runs.
    BrimorTest::CaptureOutput m_output;
};

TEST_F(RecordRoundTrip, ABoneWeightSetKeepsItsWeightsInJson)
{
    PlotloomData::BoneWeightSet set;
    set.uniqueId = "set";
    set.nodeName = "Hands";
    set.boneCount = 2;
    // Both weights are exact in binary, so the float comparison further down can be exact.
    for (auto [id, bone, weight] : {std::tuple{"left", "hand_l", 0.25f}, std::tuple{"right", "hand_r", 0.75f}}) {
        auto child = std::make_unique<PlotloomData::BoneWeight>();
        child->uniqueId = id;
        child->nodeName = bone;
        child->boneName = bone;
        child->Weight = weight;
        // The child goes straight into m_children, so the back pointer is set by hand. It does not
        // own the set, which lives on the stack.
        child->parent = &set;
        set.m_children.push_back(std::move(child));
    }

    std::unique_ptr<PlotloomData::BoneWeightSet> json = ThroughJson(set);
    ASSERT_NE(json, nullptr) << m_output.Dump();
    ExpectSameJson(set, *json);
    // The JSON comparison comes first, so it sees the set as the read left it. m_weights is
    // examined only after this call; its keys are the bone texts such as hand_r, not uniqueIds
    // such as right.
    json->PostLoad(nullptr);
    ASSERT_EQ(json->m_weights.size(), 2u);
    EXPECT_EQ(json->m_weights.at("hand_r")->Weight, 0.75f);
    EXPECT_EQ(json->m_weights.at("hand_r")->parent, json.get());
    // A weight taken out of the set takes its entry with it.
    std::unique_ptr<DataEditor::EditableDataObjectTreed> left = json->RemoveChild(json->m_weights.at("hand_l"));
    ASSERT_NE(left, nullptr);
    EXPECT_EQ(json->m_weights.count("hand_l"), 0u);
    EXPECT_EQ(json->m_weights.size(), 1u);
    // The detached weight goes first, then the set, both ahead of the output checks, so that a
    // warning or error raised by their destruction fails the test.
    left.reset();
    json.reset();
    EXPECT_TRUE(m_output.Warnings().empty()) << m_output.Dump();
    EXPECT_TRUE(m_output.Errors().empty()) << m_output.Dump();
}

TEST_F(RecordRoundTrip, ATestCameraEventAndASavedAuthoringViewComeBackWholeInJson)
{
    PlotloomData::TestCameraEvent event;
    event.uniqueId = "test-event";
    event.nodeName = "Probe";
    event.startTime = 1.5f;
    event.duration = 2.0f;
    event.startOffset = 0.25f;

    PlotloomData::Workspace::WorkspaceCameraSettings view;
    view.Position = QuorvEngine::Vector3(1.0f, 2.0f, -3.0f);
    view.Rotation = QuorvEngine::Quaternion::AngleAxis(30.0f, QuorvEngine::Vector3(0.0f, 1.0f, 0.0f));
    view.FocalLength = 35.0f;
    view.OrbitPosition = QuorvEngine::Vector3(0.0f, 0.5f, 4.0f);
    view.OrbitRotation = QuorvEngine::Quaternion::AngleAxis(-10.0f, QuorvEngine::Vector3(1.0f, 0.0f, 0.0f));

    std::unique_ptr<PlotloomData::TestCameraEvent> readEvent = ThroughJson(event);
    ASSERT_NE(readEvent, nullptr) << m_output.Dump();
    EXPECT_EQ(readEvent->duration, 2.0f);
    ExpectSameJson(event, *readEvent);
    // The first copy is gone before the next ThroughJson empties the registry.
    readEvent.reset();

    std::unique_ptr<PlotloomData::Workspace::WorkspaceCameraSettings> readView = ThroughJson(view);
    ASSERT_NE(readView, nullptr) << m_output.Dump();
    EXPECT_EQ(readView->FocalLength, 35.0f);
    EXPECT_EQ(readView->OrbitRotation, view.OrbitRotation);
    ExpectSameJson(view, *readView);
    EXPECT_TRUE(m_output.Warnings().empty()) << m_output.Dump();
    EXPECT_TRUE(m_output.Errors().empty()) << m_output.Dump();
}

// The PBL writer has no class description for them: as the root of a write, the error and the magic
// alone; inside a tree, the error of a member of an undescribed class, and the element's place is kept
// as an absent object, so that the list's count stays right.
TEST_F(RecordRoundTrip, InPblTheRecordsHaveNoClassAndAreNotWritten)
{
    const std::unique_ptr<ProtoBufLike::PBLSchema> schema = ProtoBufLike::PBLGameSchema::Build();
    ASSERT_NE(schema, nullptr) << m_output.Dump();
    PlotloomData::BoneWeightSet set;
    set.uniqueId = "set";
    PlotloomData::TestCameraEvent event;
    event.uniqueId = "event";
    PlotloomData::Workspace::WorkspaceCameraSettings view;
    // The pointers refer to the locals above. The names are the short type names the writer puts
    // in its message, without namespace.
    const std::vector<std::pair<const QuorvEngine::Reflected*, std::string>> roots = {
        {&set, "BoneWeightSet"}, {&event, "TestCameraEvent"}, {&view, "WorkspaceCameraSettings"}};
    for (const auto& [record, name] : roots) {
        SCOPED_TRACE(name);
        m_output.Clear();
        EXPECT_EQ(schema->GetClassDesc(record->GetType()), nullptr);
        const auto bytes = ProtoBufLike::ProtoWriter::SerializeToBytes(*schema, *record, record->GetType());
        // An undescribed root still yields a byte vector, so having a value does not mean success;
        // callers have to look at hadErrors or the logged error.
        ASSERT_TRUE(bytes.has_value());
        EXPECT_EQ(*bytes, (std::vector<uint8_t>{0x50, 0x42, 0x4C, 0xAA}));
        EXPECT_TRUE(ProtoBufLike::ProtoWriter::Serialize(*schema, *record, record->GetType()).hadErrors());
        EXPECT_TRUE(m_output.HasError("Error, root type not in schema " + name)) << m_output.Dump();
    }

    // A set among a tree node's children: the child list is of a class the schema has, the set is not.
    DataEditor::EditableDataObjectTreed root;
    // The undescribed set goes in first and the described group second. Were the set's place
    // dropped, the group would come back at index 0 and the list would hold one element instead of
    // two.
    root.uniqueId = "root";
    auto child = std::make_unique<PlotloomData::BoneWeightSet>();
    child->uniqueId = "set";
    child->parent = &root;
    root.m_children.push_back(std::move(child));
    auto group = std::make_unique<EngineData::ObjectGroup>();
    group->uniqueId = "group";
    group->parent = &root;
    root.m_children.push_back(std::move(group));
    m_output.Clear();
    const auto bytes = ProtoBufLike::ProtoWriter::SerializeToBytes(*schema, root, root.GetType());
    ASSERT_TRUE(bytes.has_value());
    // Comparing the whole list also proves that the group and the root raised no error.
    EXPECT_EQ(m_output.Errors(), std::vector<std::string>{
                                     "Error writing property DataEditor.EditableDataObjectTreed.m_children undefined type BoneWeightSet"});
    // The root and its children are still alive with the ids about to be read again.
    Registry::Clear();
    m_output.Clear();
    auto back = ProtoBufLike::PBLDeserializer::DeserializeFromBytes<DataEditor::EditableDataObjectTreed>(*bytes);
    ASSERT_NE(back, nullptr) << m_output.Dump();
    ASSERT_EQ(back->m_children.size(), 2u);
    // Code that walks a child list read from PBL must expect null elements.
    EXPECT_EQ(back->m_children[0], nullptr);
    ASSERT_NE(back->m_children[1], nullptr);
    EXPECT_EQ(back->m_children[1]->uniqueId, "group");
    // The absent element is reported when written, not when read.
    EXPECT_TRUE(m_output.Count() == 0u) << m_output.Dump();
    // The children point back at root, so they are released while it still exists.
    root.m_children.clear();
    m_output.Clear();
}

}  // namespace
