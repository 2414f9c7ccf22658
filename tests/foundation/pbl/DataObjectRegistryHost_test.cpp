#include "foundation/pbl/DataObjectRegistryHost.h"

#include "foundation/data/EditableDataObjectAsset.h"
#include "foundation/data/EditableDataObjectFactory.h"
#include "foundation/data/EditableDataObjectManager.h"
#include "foundation/data/EditableDataObjectTreed.h"
#include "foundation/pbl/PBLSchema.h"
#include "foundation/pbl/ProtoReflectingReader.h"
#include "foundation/pbl/ProtoWriter.h"
#include "support/CaptureOutput.h"

#include "engine/reflect/TypeRegistry.h"

#include <gtest/gtest.h>

using namespace ProtoBufLike;
using DataEditor::EditableDataObjectManager;

// Story-like data objects, read through the game's own registry.
namespace PBLDataTest {

// A plain object held by a data object, with a pointer of its own.
class Holder : public QuorvEngine::Reflected {
    QUORV_TYPE(Holder, QuorvEngine::Reflected)

public:
    DataEditor::EditableDataObject* target = nullptr;
};

class StoryNode : public DataEditor::EditableDataObjectTreed {
    QUORV_TYPE(StoryNode, DataEditor::EditableDataObjectTreed)

public:
    StoryNode* buddy = nullptr;
    std::unique_ptr<Holder> holder;
    std::unique_ptr<DataEditor::EditableDataObjectAsset> asset;
};

QUORV_REGISTER_TYPE(Holder, "PBLDataTest.Holder", QuorvEngine::Reflected)
{
    type.Field("target", &Holder::target);
}

QUORV_REGISTER_TYPE(StoryNode, "PBLDataTest.StoryNode", DataEditor::EditableDataObjectTreed)
{
    type.Field("buddy", &StoryNode::buddy);
    type.Field("holder", &StoryNode::holder);
    type.Field("asset", &StoryNode::asset);
}

} // namespace PBLDataTest

namespace {

void AddProperty(PBLClassDesc& desc, int32_t id, const char* name, const char* referenceType = "")
{
    auto property = std::make_unique<PBLPropertyDesc>();
    property->protoId = id;
    property->name = name;
    property->referenceType = referenceType;
    desc.properties.push_back(std::move(property));
}

// A schema as a file gives it, numbering inherited members in the class that uses them.
std::unique_ptr<PBLSchema> MakeSchema()
{
    auto schema = std::make_unique<PBLSchema>();
    auto node = std::make_unique<PBLClassDesc>();
    node->className = "PBLDataTest.StoryNode";
    node->classId = 1;
    AddProperty(*node, 1, "uniqueId");
    AddProperty(*node, 2, "nodeName");
    AddProperty(*node, 3, "m_children");
    AddProperty(*node, 4, "buddy", "PBLDataTest.StoryNode");
    AddProperty(*node, 5, "holder");
    AddProperty(*node, 6, "asset");
    auto holder = std::make_unique<PBLClassDesc>();
    holder->className = "PBLDataTest.Holder";
    holder->classId = 2;
    AddProperty(*holder, 1, "target", "DataEditor.EditableDataObject");
    auto asset = std::make_unique<PBLClassDesc>();
    asset->className = "DataEditor.EditableDataObjectAsset";
    asset->classId = 3;
    AddProperty(*asset, 1, "m_bundleGuidName");
    schema->classDescriptionsDict.emplace(node->className, std::move(node));
    schema->classDescriptionsDict.emplace(holder->className, std::move(holder));
    schema->classDescriptionsDict.emplace(asset->className, std::move(asset));
    schema->nextClassIndex = 4;
    schema->PostLoad();
    return schema;
}

std::unique_ptr<PBLDataTest::StoryNode> MakeNode(const char* id)
{
    auto node = std::make_unique<PBLDataTest::StoryNode>();
    node->uniqueId = id;
    node->nodeName = id;
    return node;
}

// root { a (buddy b), b (buddy a) }, root.holder.target = root, a.asset names "clip".
std::vector<uint8_t> WriteTree(const PBLSchema& schema)
{
    auto root = MakeNode("root");
    auto a = MakeNode("a");
    auto b = MakeNode("b");
    a->buddy = b.get();
    b->buddy = a.get();
    a->asset = std::make_unique<DataEditor::EditableDataObjectAsset>();
    a->asset->m_bundleGuidName = "clip";
    root->holder = std::make_unique<PBLDataTest::Holder>();
    root->holder->target = root.get();
    root->m_children.push_back(std::move(a));
    root->m_children.push_back(std::move(b));
    std::vector<uint8_t> bytes = ProtoWriter::SerializeToBytes(schema, *root, root->GetType()).value();
    // The written tree goes away again: what is read below is only what the bytes hold.
    root.reset();
    EditableDataObjectFactory::Restart();
    return bytes;
}

std::vector<DataEditor::EditableDataObjectAsset*> s_assetsRead;
void RecordAsset(DataEditor::EditableDataObjectAsset& asset, CLoadedAsset*)
{
    s_assetsRead.push_back(&asset);
}

} // namespace

TEST(DataObjectRegistryHost, TreeRegistersResolvesAndLinksThroughTheGameRegistry)
{
    const std::unique_ptr<PBLSchema> schema = MakeSchema();
    const std::vector<uint8_t> bytes = WriteTree(*schema);
    s_assetsRead.clear();
    EditableDataObjectFactory::SetAssetReadHandler(&RecordAsset);

    BrimorTest::CaptureOutput output;
    std::unique_ptr<PBLDataTest::StoryNode> root =
        ProtoReflectingReader::DeserializeFromBytes<PBLDataTest::StoryNode>(schema.get(), bytes);
    EditableDataObjectFactory::SetAssetReadHandler(nullptr);
    ASSERT_NE(root, nullptr) << output.Dump();
    ASSERT_EQ(root->m_children.size(), 2u);
    auto* a = dynamic_cast<PBLDataTest::StoryNode*>(root->m_children[0].get());
    auto* b = dynamic_cast<PBLDataTest::StoryNode*>(root->m_children[1].get());
    ASSERT_NE(a, nullptr);
    ASSERT_NE(b, nullptr);

    EXPECT_EQ(EditableDataObjectManager::RegisteredObjectCount(), 3u);
    EXPECT_EQ(EditableDataObjectManager::GetRegisteredObject("a"), a);
    EXPECT_EQ(a->parent, root.get());
    EXPECT_EQ(b->parent, root.get());
    // b came after a, so its pointer hit at once; a's and the holder's wait for the pass.
    EXPECT_EQ(b->buddy, a);
    EXPECT_EQ(a->buddy, nullptr);
    EXPECT_EQ(root->holder->target, nullptr);
    EXPECT_EQ(EditableDataObjectManager::PendingFixupCount(), 2u);
    EXPECT_TRUE(EditableDataObjectManager::FixupPointers());
    EXPECT_EQ(a->buddy, b);
    EXPECT_EQ(root->holder->target, root.get());

    // The asset reference went to the project manager once the read was complete.
    ASSERT_EQ(s_assetsRead.size(), 1u);
    EXPECT_EQ(s_assetsRead[0], a->asset.get());

    // The tree leaves the registry when it goes.
    root.reset();
    EXPECT_EQ(EditableDataObjectManager::RegisteredObjectCount(), 0u);
}

TEST(DataObjectRegistryHost, FailedReadsLeaveTheRegistryAndQueueAsTheyWere)
{
    const std::unique_ptr<PBLSchema> schema = MakeSchema();
    const std::vector<uint8_t> bytes = WriteTree(*schema);
    auto outside = MakeNode("outside");
    EditableDataObjectManager::RegisterObject(outside.get());

    BrimorTest::CaptureOutput output;
    for (std::size_t length = 5; length < bytes.size(); ++length) {
        std::vector<uint8_t> cut(bytes.begin(), bytes.begin() + static_cast<std::ptrdiff_t>(length));
        cut[4] = static_cast<uint8_t>(length - 5);  // the root's size fits the cut, so the read gets deep
        EXPECT_EQ(ProtoReflectingReader::DeserializeFromBytes(schema.get(), cut), nullptr) << length;
        EXPECT_EQ(EditableDataObjectManager::RegisteredObjectCount(), 1u) << length;
        EXPECT_EQ(EditableDataObjectManager::PendingFixupCount(), 0u) << length;
    }
    // A root of another class than the one wanted is dropped with all it registered.
    EXPECT_EQ(ProtoReflectingReader::DeserializeFromBytes<PBLDataTest::Holder>(schema.get(), bytes), nullptr);
    EXPECT_EQ(EditableDataObjectManager::RegisteredObjectCount(), 1u);
    EXPECT_EQ(EditableDataObjectManager::PendingFixupCount(), 0u);
    EditableDataObjectFactory::Restart();
}
