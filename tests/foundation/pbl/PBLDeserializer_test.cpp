#include "foundation/pbl/PBLDeserializer.h"

#include "foundation/data/EditableDataObjectFactory.h"
#include "foundation/data/EditableDataObjectManager.h"
#include "foundation/pbl/DataObjectRegistryHost.h"
#include "foundation/pbl/ProtoReadError.h"
#include "support/CaptureOutput.h"
#include "tests/foundation/pbl/PBLBytes.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <utility>
#include <vector>

using namespace ProtoBufLike;
using BrimorTest::PBLBytes;
using DataEditor::EditableDataObjectManager;
using WT = ProtoBufLike::WireType;

namespace {

class PBLDeserializerTest : public ::testing::Test {
protected:
    void SetUp() override { EditableDataObjectManager::Clear(); }
    void TearDown() override { EditableDataObjectManager::Clear(); }

    BrimorTest::CaptureOutput output;
};

// The registry's host, noting at each registration the parent and grandparent the node had then. A
// node registers once its own chain is read, while its parent is still reading its children.
class ParentRecordingHost : public DataObjectRegistryHost {
public:
    std::vector<std::pair<std::string, std::string>> parentsAtRegistration;  // id, "parent/grandparent"

    bool RegisterObject(QuorvEngine::Reflected& object, std::string& registeredId) override
    {
        if (auto* node = dynamic_cast<DataEditor::EditableDataObjectTreed*>(&object)) {
            std::string chain;
            for (auto* up = node->parent; up != nullptr; up = up->parent)
                chain += (chain.empty() ? "" : "/") + up->GetType().name;
            parentsAtRegistration.emplace_back(node->uniqueId, chain);
        }
        return DataObjectRegistryHost::RegisterObject(object, registeredId);
    }
};

class HostScope {
public:
    explicit HostScope(IPBLObjectHost* host) : m_previous(IPBLObjectHost::SetCurrent(host)) {}
    ~HostScope() { IPBLObjectHost::SetCurrent(m_previous == &DataObjectRegistryHost::Instance() ? nullptr : m_previous); }

private:
    IPBLObjectHost* m_previous;
};

// A tree node's chain with only its id set: the sections of classIds, the root section holding the id.
PBLBytes& TreeNodeChain(PBLBytes& b, std::initializer_list<uint32_t> classIds, std::string_view id)
{
    for (uint32_t classId : classIds) {
        b.Section(classId);
        if (classId == 4)
            b.String(1, id);
        b.EndSection();
    }
    return b.EndObject();
}

} // namespace

TEST_F(PBLDeserializerTest, WorkedExampleReadsOneRegisteredGroup)
{
    const std::vector<uint8_t> bytes = {0x50, 0x42, 0x4C, 0xAA, 0x0B, 0x21, 0x00, 0x05, 0x00,
                                        0x04, 0x0B, 0x02, 0x61, 0x62, 0x00, 0x00};
    std::unique_ptr<EngineData::ObjectGroup> group = PBLDeserializer::DeserializeFromBytes<EngineData::ObjectGroup>(bytes);
    ASSERT_NE(group, nullptr);
    EXPECT_EQ(group->uniqueId, "ab");
    EXPECT_EQ(group->parent, nullptr);
    EXPECT_TRUE(group->m_children.empty());
    EXPECT_EQ(EditableDataObjectManager::GetRegisteredObject("ab"), group.get());
    EXPECT_EQ(output.Count(), 0u) << output.Dump();
}

TEST_F(PBLDeserializerTest, ProjectTreeSetsParentsBeforePropertiesAndRegistersEveryNode)
{
    // project P > group G > scene object S (with a keyable property and an event track), then a
    // second child R, a project reference.
    PBLBytes b;
    b.Open().Section(42).String(1, "sheet").EndSection().Section(16).EndSection();
    b.Section(5).OpenProperty(1).Varint(2);
    {
        b.Section(33).EndSection().Section(5).OpenProperty(1).Varint(1);
        {
            b.Section(17).Bool(4, false);
            b.OpenProperty(1).Section(18).Real(1, 1.5f).Real(3, -2.0f).EndSection().EndObject().Close();
            b.OpenProperty(7).Varint(1).Text("glow");
            b.Section(251).String(1, "Light").String(2, "intensity").Int(3, 0).EndSection().EndObject();
            b.Close();
            b.OpenProperty(6).Varint(1).Section(39).Int(1, -3).EndSection().Section(4).String(1, "T").EndSection().EndObject().Close();
            b.EndSection();
            TreeNodeChain(b, {16, 5, 4}, "S");
        }
        b.Close().EndSection().Section(4).String(1, "G").EndSection().EndObject();
        b.Section(41).String(1, "bundle").String(2, "export").EndSection();
        TreeNodeChain(b, {5, 4}, "R");
    }
    b.Close().String(2, "Project").EndSection().Section(4).String(1, "P").EndSection().EndObject().Close();

    ParentRecordingHost host;
    const HostScope scope(&host);
    std::unique_ptr<DataEditor::ProjectObject> project = PBLDeserializer::DeserializeFromBytes<DataEditor::ProjectObject>(b);
    ASSERT_NE(project, nullptr) << output.Dump();
    EXPECT_EQ(output.Count(), 0u) << output.Dump();
    EXPECT_EQ(project->localizationSheet, "sheet");
    EXPECT_EQ(project->nodeName, "Project");
    ASSERT_EQ(project->m_children.size(), 2u);
    auto* group = dynamic_cast<EngineData::ObjectGroup*>(project->m_children[0].get());
    auto* reference = dynamic_cast<DataEditor::ProjectReference*>(project->m_children[1].get());
    ASSERT_NE(group, nullptr);
    ASSERT_NE(reference, nullptr);
    EXPECT_EQ(reference->bundleFile, "bundle");
    EXPECT_EQ(reference->exportFile, "export");
    ASSERT_EQ(group->m_children.size(), 1u);
    auto* scene = dynamic_cast<DataEditor::SceneObject*>(group->m_children[0].get());
    ASSERT_NE(scene, nullptr);
    EXPECT_EQ(scene->parent, group);
    EXPECT_EQ(group->parent, project.get());
    EXPECT_FALSE(scene->active());
    EXPECT_EQ(scene->localPosition().x, 1.5f);
    EXPECT_EQ(scene->localPosition().y, 0.0f);
    EXPECT_EQ(scene->localPosition().z, -2.0f);
    ASSERT_EQ(scene->keyablePropertiesValues.count("glow"), 1u);
    EXPECT_EQ(scene->keyablePropertiesValues["glow"]->className(), "Light");
    EXPECT_EQ(scene->keyablePropertiesValues["glow"]->propertyName(), "intensity");
    ASSERT_EQ(scene->eventTracks.size(), 1u);
    EXPECT_EQ(scene->eventTracks[0]->index, -3);

    // Each node knew its whole chain of parents when it was complete, while its parent was still being
    // read: parents are set before properties.
    const std::vector<std::pair<std::string, std::string>> expected = {
        {"S", "ObjectGroup/ProjectObject"}, {"G", "ProjectObject"}, {"R", "ProjectObject"}, {"P", ""}};
    EXPECT_EQ(host.parentsAtRegistration, expected);
    for (const char* id : {"P", "G", "S", "R", "T"})
        EXPECT_NE(EditableDataObjectManager::GetRegisteredObject(id), nullptr) << id;
}

TEST_F(PBLDeserializerTest, ReferencesResolveNowOrThroughTheFixupPass)
{
    DataEditor::SceneObject notANode;
    notANode.uniqueId = "scene";
    EditableDataObjectManager::RegisterObject(&notANode);

    // A connection from a registered object of the wrong class to a node that is not loaded yet.
    PBLBytes b;
    b.Open().Section(36).Int(1, 2).String(2, "scene").Int(3, -1).String(4, "later").EndSection();
    b.Section(4).String(1, "c").EndSection().EndObject().Close();
    auto connection = PBLDeserializer::DeserializeFromBytes<DataEditor::Graph::EditableDataObjectGraphedConnection>(b);
    ASSERT_NE(connection, nullptr) << output.Dump();
    EXPECT_EQ(connection->fromProp, 2);
    EXPECT_EQ(connection->toProp, -1);
    EXPECT_EQ(connection->from, nullptr);  // registered, but no graph node
    EXPECT_EQ(connection->to, nullptr);
    EXPECT_EQ(EditableDataObjectManager::PendingFixupCount(), 1u);

    DataEditor::Graph::EditableDataObjectGraphed node;
    node.uniqueId = "later";
    EditableDataObjectManager::RegisterObject(&node);
    EXPECT_TRUE(EditableDataObjectManager::FixupPointers());
    EXPECT_EQ(connection->to, &node);
    EXPECT_EQ(connection->from, nullptr);
    connection.reset();
}

TEST_F(PBLDeserializerTest, SceneObjectKeysOfAModeAreAddedNowOrByTheFixupPass)
{
    DataEditor::SceneObject early;
    early.uniqueId = "early";
    EditableDataObjectManager::RegisterObject(&early);

    // A mode whose events table names a registered scene object and one that comes later in the file.
    PBLBytes b;
    b.Open().Section(30).OpenProperty(1).Varint(2);
    b.Text("early").Open().Varint(1).Varint(0).Close();   // one absent event
    b.Text("child").Open().Varint(0).Close();
    b.Close().EndSection().Section(17).EndSection().Section(16).EndSection();
    b.Section(5).OpenProperty(1).Varint(1);
    TreeNodeChain(b, {17, 16, 5, 4}, "child");
    b.Close().EndSection().Section(4).String(1, "mode").EndSection().EndObject().Close();

    auto mode = PBLDeserializer::DeserializeFromBytes<DataEditor::ModeObject>(b);
    ASSERT_NE(mode, nullptr) << output.Dump();
    ASSERT_EQ(mode->timelineEventsPerSceneObject.size(), 1u);
    ASSERT_EQ(mode->timelineEventsPerSceneObject.count(&early), 1u);
    ASSERT_EQ(mode->timelineEventsPerSceneObject[&early].size(), 1u);
    EXPECT_EQ(mode->timelineEventsPerSceneObject[&early][0], nullptr);

    EXPECT_TRUE(EditableDataObjectManager::FixupPointers()) << output.Dump();
    auto* child = dynamic_cast<DataEditor::SceneObject*>(mode->m_children.at(0).get());
    ASSERT_NE(child, nullptr);
    EXPECT_EQ(mode->timelineEventsPerSceneObject.size(), 2u);
    EXPECT_EQ(mode->timelineEventsPerSceneObject.count(child), 1u);
    mode.reset();
}

TEST_F(PBLDeserializerTest, UnknownAndParentOnlyFirstIdsAreSkippedWithAWarning)
{
    // 16 is accepted only as a parent section; 6, 26 and 391 have no row; 37 is parent-only.
    for (uint32_t classId : {16u, 6u, 26u, 391u, 37u, 1u}) {
        BrimorTest::CaptureOutput captured;
        PBLBytes b;
        b.Open().Section(classId).String(1, "x").EndSection().Section(4).String(1, "x").EndSection().EndObject().Close();
        EXPECT_EQ(PBLDeserializer::DeserializeFromBytes(b), nullptr) << classId;
        EXPECT_EQ(captured.Warnings(), std::vector<std::string>{"Warning unknown class " + std::to_string(classId)});
        EXPECT_EQ(EditableDataObjectManager::RegisteredObjectCount(), 0u);
    }

    // In a child list (no sizes there) the unknown element is passed over section by section and the
    // next child is read.
    PBLBytes b;
    b.Open().Section(5).OpenProperty(1).Varint(3);
    b.Section(16).Bool(1, true).EndSection().Section(5).EndSection().Section(4).String(1, "skipped").EndSection().EndObject();
    b.Varint(0);  // an absent child
    TreeNodeChain(b, {33, 5, 4}, "kept");
    b.Close().EndSection().Section(4).String(1, "root").EndSection().EndObject().Close();
    BrimorTest::CaptureOutput captured;
    auto root = PBLDeserializer::DeserializeFromBytes<DataEditor::EditableDataObjectTreed>(b);
    ASSERT_NE(root, nullptr) << captured.Dump();
    EXPECT_EQ(captured.Warnings(), std::vector<std::string>{"Warning unknown class 16"});
    ASSERT_EQ(root->m_children.size(), 3u);
    EXPECT_EQ(root->m_children[0], nullptr);
    EXPECT_EQ(root->m_children[1], nullptr);
    ASSERT_NE(root->m_children[2], nullptr);
    EXPECT_EQ(root->m_children[2]->uniqueId, "kept");
    EXPECT_EQ(root->m_children[2]->parent, root.get());
    EXPECT_EQ(EditableDataObjectManager::GetRegisteredObject("skipped"), nullptr);
}

// Ids the class table gives no row: in a child list each object is passed over, section by section,
// with its warning, and the sibling after it is read. 77, 80, 233 and 234 are the ids of records that
// load from the JSON form only (bone-weight sets, saved authoring views, the empty test camera event),
// each written here as that record's chain would be.
TEST_F(PBLDeserializerTest, AnObjectOfAClassWithoutARowIsSkippedAndItsSiblingRead)
{
    const auto vector = [](PBLBytes& b, uint32_t id) {
        b.OpenProperty(id).Section(18).Real(1, 1.0f).Real(2, 2.0f).EndSection().EndObject().Close();
    };
    const std::vector<std::pair<uint32_t, std::function<void(PBLBytes&)>>> unknown = {
        {6, [](PBLBytes& b) { b.Section(6).String(1, "six").EndSection().Section(4).String(1, "u6").EndSection().EndObject(); }},
        {26, [](PBLBytes& b) { b.Section(26).Int(3, -4).EndSection().Section(4).String(1, "u26").EndSection().EndObject(); }},
        {77, [](PBLBytes& b) {
             b.Section(77).String(1, "hand_l").Real(2, 0.25f).EndSection().Section(5).String(2, "Left").EndSection();
             b.Section(4).String(1, "u77").EndSection().EndObject();
         }},
        {80, [](PBLBytes& b) {
             b.Section(80).Int(1, 2).EndSection().Section(5).OpenProperty(1).Varint(1);
             b.Section(77).EndSection().Section(5).EndSection().Section(4).String(1, "u80child").EndSection().EndObject();
             b.Close().EndSection().Section(4).String(1, "u80").EndSection().EndObject();
         }},
        {233, [&vector](PBLBytes& b) {
             b.Section(233);
             vector(b, 1);
             b.Real(3, 35.0f).EndSection().EndObject();
         }},
        {234, [](PBLBytes& b) {
             b.Section(234).EndSection().Section(45).Real(1, 2.0f).EndSection().Section(44).Real(1, 1.5f).EndSection();
             b.Section(4).String(1, "u234").EndSection().EndObject();
         }},
    };
    for (const auto& [classId, write] : unknown) {
        SCOPED_TRACE(classId);
        EditableDataObjectManager::Clear();
        PBLBytes b;
        b.Open().Section(5).OpenProperty(1).Varint(2);
        write(b);
        TreeNodeChain(b, {33, 5, 4}, "next");
        b.Close().EndSection().Section(4).String(1, "root").EndSection().EndObject().Close();
        BrimorTest::CaptureOutput captured;
        auto root = PBLDeserializer::DeserializeFromBytes<DataEditor::EditableDataObjectTreed>(b);
        ASSERT_NE(root, nullptr) << captured.Dump();
        EXPECT_EQ(captured.Warnings(), std::vector<std::string>{"Warning unknown class " + std::to_string(classId)});
        EXPECT_TRUE(captured.Errors().empty()) << captured.Dump();
        ASSERT_EQ(root->m_children.size(), 2u);
        EXPECT_EQ(root->m_children[0], nullptr);
        ASSERT_NE(root->m_children[1], nullptr);
        EXPECT_EQ(root->m_children[1]->uniqueId, "next");
        EXPECT_EQ(root->m_children[1]->parent, root.get());
        EXPECT_EQ(root->uniqueId, "root");
        // Nothing of the skipped object was registered; the sibling and the root were.
        EXPECT_EQ(EditableDataObjectManager::RegisteredObjectCount(), 2u);
    }
}

TEST_F(PBLDeserializerTest, ChainChecksFollowTheNumbering)
{
    struct Case {
        const char* name;
        PBLBytes bytes;
        std::vector<std::string> warnings;
        std::vector<std::string> infos;
        bool idRead;
    };
    std::vector<Case> cases;
    {
        // A scene object whose data names the tree node as its parent: the expected parent is named in
        // the warning, and the tree and root sections are still read.
        PBLBytes b;
        b.Open().Section(17).Bool(5, false).EndSection().Section(5).String(2, "name").EndSection();
        b.Section(4).String(1, "x").EndSection().EndObject().Close();
        cases.push_back({"different parent", b,
                         {"Warning, class DataEditor.EditableDataObjectWithAsset has a different parent than the data "
                          "description. This may cause problems"},
                         {},
                         true});
    }
    {
        // The chain ends early: what was read stays.
        PBLBytes b;
        b.Open().Section(33).EndSection().Section(5).EndSection().EndObject().Close();
        cases.push_back({"chain ends early",
                         b,
                         {"Warning, class DataEditor.EditableDataObject has a different parent than the data description. "
                          "This may cause problems",
                          "Warning unknown class ID 0"},
                         {},
                         false});
    }
    {
        // A root followed by one more section: a plain message, and the section is passed over.
        PBLBytes b;
        b.Open().Section(33).EndSection().Section(5).EndSection().Section(4).String(1, "x").EndSection();
        b.Section(25).String(1, "ignored").EndSection().EndObject().Close();
        cases.push_back({"root with a parent", b, {},
                         {"Warning, class DataEditor.EditableDataObject has no defined parent, this code should be unreachable"},
                         true});
    }
    {
        // A section of a class the object is not, holding none of that class's properties, is passed
        // over and its chain followed: an asset record (root) instead of the tree node.
        PBLBytes b;
        b.Open().Section(33).EndSection().Section(25).Header(9, WT::kVarint).Varint(1).EndSection().EndObject().Close();
        cases.push_back({"unrelated section without its properties", b,
                         {"Warning, class DataEditor.EditableDataObjectTreed has a different parent than the data "
                          "description. This may cause problems"},
                         {},
                         false});
    }
    {
        // An unknown class in the chain: its section and the rest are passed over.
        PBLBytes b;
        b.Open().Section(33).EndSection().Section(6).String(1, "a").EndSection().Section(4).EndSection().EndObject().Close();
        cases.push_back({"unknown parent", b,
                         {"Warning, class DataEditor.EditableDataObjectTreed has a different parent than the data "
                          "description. This may cause problems",
                          "Warning unknown class 6"},
                         {},
                         false});
    }
    for (Case& c : cases) {
        BrimorTest::CaptureOutput captured;
        std::unique_ptr<QuorvEngine::Reflected> object = PBLDeserializer::DeserializeFromBytes(c.bytes);
        auto* data = dynamic_cast<DataEditor::EditableDataObject*>(object.get());
        ASSERT_NE(data, nullptr) << c.name << "\n" << captured.Dump();
        EXPECT_EQ(captured.Warnings(), c.warnings) << c.name;
        EXPECT_EQ(captured.Infos(), c.infos) << c.name;
        // An object whose root section went unread has no id, which the registry reports.
        EXPECT_EQ(captured.Errors().size(), c.idRead ? 0u : 1u) << c.name << "\n" << captured.Dump();
        EXPECT_EQ(data->uniqueId, c.idRead ? "x" : "") << c.name;
    }
}

TEST_F(PBLDeserializerTest, BlockCameraChainIsSevenSectionsLong)
{
    PBLBytes b;
    b.Open().EmptyChain({232, 231, 138, 17, 16, 5, 4}).Close();
    std::unique_ptr<QuorvEngine::Reflected> camera = PBLDeserializer::DeserializeFromBytes(b);
    ASSERT_NE(camera, nullptr) << output.Dump();
    EXPECT_EQ(camera->GetType().fullName, "PlotloomData.Workspace.BlockCamera");
    // Every section is the one the numbering expects (the registry only notes the missing id).
    EXPECT_TRUE(output.Warnings().empty()) << output.Dump();
}

TEST_F(PBLDeserializerTest, ValueObjectsAreReadAsValues)
{
    // Quaternion: w first; an empty section is all zeros, not the identity.
    for (bool empty : {false, true}) {
        PBLBytes q(false);
        q.Open().Section(19);
        if (!empty)
            q.Real(1, 0.5f).Real(2, 1.0f).Real(3, 2.0f).Real(4, 3.0f);
        q.EndSection().EndObject().Close();
        ProtoReader reader(q.bytes());
        reader.SetPos(0);
        const QuorvEngine::Value value = PBLDeserializer::ReadObject(reader, true, nullptr);
        const QuorvEngine::Quaternion* rotation = value.TryGet<QuorvEngine::Quaternion>();
        ASSERT_NE(rotation, nullptr);
        EXPECT_EQ(rotation->w, empty ? 0.0f : 0.5f);
        EXPECT_EQ(rotation->x, empty ? 0.0f : 1.0f);
        EXPECT_EQ(rotation->y, empty ? 0.0f : 2.0f);
        EXPECT_EQ(rotation->z, empty ? 0.0f : 3.0f);
    }

    // A colour's bytes, read with their headers' wire kinds.
    PBLBytes c(false);
    c.Open().Section(69).Int(1, 10).Int(2, 20).Header(3, WT::k32bit).Raw({30, 0, 0, 0}).Int(4, 255).EndSection().EndObject().Close();
    ProtoReader reader(c.bytes());
    reader.SetPos(0);
    const QuorvEngine::Value color = PBLDeserializer::ReadObject(reader, true, nullptr);
    ASSERT_NE(color.TryGet<QuorvEngine::Color32>(), nullptr);
    EXPECT_EQ(color.TryGet<QuorvEngine::Color32>()->b, 30);
    EXPECT_EQ(color.TryGet<QuorvEngine::Color32>()->a, 255);
}

TEST_F(PBLDeserializerTest, ElementsOfAnotherClassBecomeNoneAndTheirRegistrationsGo)
{
    // A scene object's event tracks: a track, an absent one, a group (no track) with a child of its
    // own, another track. The list keeps its stored length.
    PBLBytes b;
    b.Open().Section(17).OpenProperty(6).Varint(4);
    b.Section(39).EndSection().Section(4).String(1, "t1").EndSection().EndObject();
    b.Varint(0);
    b.Section(33).EndSection().Section(5).OpenProperty(1).Varint(1);
    TreeNodeChain(b, {33, 5, 4}, "inner");
    b.Close().EndSection().Section(4).String(1, "group").EndSection().EndObject();
    b.Section(39).EndSection().Section(4).String(1, "t2").EndSection().EndObject();
    b.Close().EndSection();
    TreeNodeChain(b, {16, 5, 4}, "scene");
    b.Close();

    auto scene = PBLDeserializer::DeserializeFromBytes<DataEditor::SceneObject>(b);
    ASSERT_NE(scene, nullptr) << output.Dump();
    ASSERT_EQ(scene->eventTracks.size(), 4u);
    EXPECT_NE(scene->eventTracks[0], nullptr);
    EXPECT_EQ(scene->eventTracks[1], nullptr);
    EXPECT_EQ(scene->eventTracks[2], nullptr);
    EXPECT_NE(scene->eventTracks[3], nullptr);
    EXPECT_EQ(EditableDataObjectManager::GetRegisteredObject("group"), nullptr);
    EXPECT_EQ(EditableDataObjectManager::GetRegisteredObject("inner"), nullptr);
    EXPECT_EQ(EditableDataObjectManager::GetRegisteredObject("t2"), scene->eventTracks[3].get());
    EXPECT_EQ(EditableDataObjectManager::RegisteredObjectCount(), 3u);
}

TEST_F(PBLDeserializerTest, DamagedDataFailsWholeAndLeavesNothingBehind)
{
    // A tree whose last child is damaged in various ways after two good children registered and
    // queued a fix-up.
    const auto tree = [](const std::function<void(PBLBytes&)>& last) {
        PBLBytes b;
        b.Open().Section(5).OpenProperty(1).Varint(3);
        TreeNodeChain(b, {33, 5, 4}, "one");
        b.Section(36).String(4, "missing").EndSection().Section(4).String(1, "two").EndSection().EndObject();
        last(b);
        b.Close().EndSection().Section(4).String(1, "root").EndSection().EndObject().Close();
        return b;
    };
    struct Case {
        const char* name;
        PBLBytes bytes;
    };
    const std::vector<Case> cases = {
        {"value missing", tree([](PBLBytes& b) { b.Section(17).OpenProperty(1).Close().EndSection().EmptyChain({16, 5, 4}); })},
        {"value of another class",
         tree([](PBLBytes& b) { b.Section(17).OpenProperty(1).EmptyChain({50}).Close().EndSection().EmptyChain({16, 5, 4}); })},
        {"known property in a section the object lacks",
         tree([](PBLBytes& b) { b.Section(33).EndSection().Section(25).String(1, "r").EndSection().EndObject(); })},
        {"key twice", tree([](PBLBytes& b) {
             b.Section(17).OpenProperty(7).Varint(2);
             b.Text("k").EmptyChain({251}).Text("k").EmptyChain({251});
             b.Close().EndSection().EmptyChain({16, 5, 4});
         })},
        {"count beyond the data", tree([](PBLBytes& b) { b.Section(17).OpenProperty(6).Varint(1u << 30).Close(); })},
        {"cut short", tree([](PBLBytes& b) { b.Section(17).Header(1, WT::kVarLen).Varint(40); })},
    };
    for (const Case& c : cases) {
        BrimorTest::CaptureOutput captured;
        EXPECT_EQ(PBLDeserializer::DeserializeFromBytes(c.bytes), nullptr) << c.name;
        EXPECT_TRUE(captured.HasError("Error deserializing from bytes")) << c.name << "\n" << captured.Dump();
        EXPECT_EQ(EditableDataObjectManager::RegisteredObjectCount(), 0u) << c.name;
        EXPECT_EQ(EditableDataObjectManager::PendingFixupCount(), 0u) << c.name;
    }

    // Every shorter prefix of a good file fails the same way.
    const PBLBytes good = tree([](PBLBytes& b) { TreeNodeChain(b, {17, 16, 5, 4}, "three"); });
    for (std::size_t length = 0; length < good.bytes().size(); ++length) {
        BrimorTest::CaptureOutput captured;
        const std::vector<uint8_t> cut(good.bytes().begin(), good.bytes().begin() + static_cast<std::ptrdiff_t>(length));
        EXPECT_EQ(PBLDeserializer::DeserializeFromBytes(cut), nullptr) << length;
        EXPECT_FALSE(captured.Errors().empty()) << length;
        EXPECT_EQ(EditableDataObjectManager::RegisteredObjectCount(), 0u) << length;
        EXPECT_EQ(EditableDataObjectManager::PendingFixupCount(), 0u) << length;
    }
    EXPECT_NE(PBLDeserializer::DeserializeFromBytes(good), nullptr);
}

TEST_F(PBLDeserializerTest, EntryPointRefusesWhatIsNoObject)
{
    EXPECT_EQ(PBLDeserializer::DeserializeFromBytes(std::vector<uint8_t>{'n', 'o', 'p', 'e', 1}), nullptr);
    EXPECT_TRUE(output.HasError("Error, attempting to deserialize something that isn't protobuffer data"));

    BrimorTest::CaptureOutput quiet;
    // A size of 0 reads no class id; a class id of 0 is no object.
    EXPECT_EQ(PBLDeserializer::DeserializeFromBytes(PBLBytes().Varint(0).Varint(33).bytes()), nullptr);
    EXPECT_EQ(PBLDeserializer::DeserializeFromBytes(PBLBytes().Varint(1).Varint(0).bytes()), nullptr);
    EXPECT_EQ(quiet.Count(), 0u) << quiet.Dump();

    // Nesting past the limit ends the read instead of the stack.
    PBLBytes deep;
    deep.Open();
    for (int i = 0; i < 300; ++i)
        deep.Section(5).OpenProperty(1).Varint(1);
    deep.Varint(0);
    for (int i = 0; i <= 300; ++i)
        deep.Close();
    EXPECT_EQ(PBLDeserializer::DeserializeFromBytes(deep.bytes()), nullptr);
    EXPECT_TRUE(quiet.HasError("Error deserializing from bytes"));
}

TEST_F(PBLDeserializerTest, BundledAssetRecordsAreHandedOverAfterTheRead)
{
    static std::vector<std::string> s_handed;
    s_handed.clear();
    EditableDataObjectFactory::SetAssetReadHandler(
        [](DataEditor::EditableDataObjectAsset& asset, CLoadedAsset*) { s_handed.push_back(asset.m_bundleGuidName); });

    const auto prefab = [](std::string_view bundleName, bool bundled) {
        PBLBytes b;
        b.Open().Section(34).OpenProperty(1).Section(25).String(1, "res").String(2, bundleName).Bool(3, bundled);
        b.EndSection().EndObject().Close().EndSection();
        TreeNodeChain(b, {16, 5, 4}, "p");
        return b.Close();
    };
    auto bundled = PBLDeserializer::DeserializeFromBytes<EngineData::PrefabData>(prefab("a/b.prefab", true));
    ASSERT_NE(bundled, nullptr);
    ASSERT_NE(bundled->m_prefabAsset, nullptr);
    EXPECT_EQ(bundled->m_prefabAsset->m_resourcename, "res");
    bundled.reset();
    EXPECT_NE(PBLDeserializer::DeserializeFromBytes(prefab("", true)), nullptr);
    EXPECT_NE(PBLDeserializer::DeserializeFromBytes(prefab("c.prefab", false)), nullptr);
    EditableDataObjectFactory::SetAssetReadHandler(nullptr);
    EXPECT_EQ(s_handed, std::vector<std::string>{"a/b.prefab"});
}
