/*
 * Tests how data trees ask for their separate files, take in what is delivered, and how asset
 * references load and give back what they use. A fake loader installs itself as the global
 * instance and only stores each request; a test then plays the loader's part by calling the stored
 * callback with a handle, or with null for a failed load. This split lets a test check the
 * request, change or destroy the node, and only then deliver. The fixture also installs a filename
 * hook and captures the output, through which failures are checked.
 */
#include <gtest/gtest.h>

#include <map>

#include "DataTestTypes.h"
#include "foundation/data/DataObjectHooks.h"
#include "foundation/data/EditableDataObjectAsset.h"
#include "foundation/data/EditableDataObjectSerialized.h"
#include "foundation/data/IDataAssetLoader.h"
#include "support/CaptureOutput.h"

namespace {

using namespace DataEditor;
using namespace DataTest;

// Stands in for the asset loader. Loader handles are opaque to the data objects, so the fake hands
// out addresses of its own records as handles and never lets anything dereference them.
class FakeLoader : public IDataAssetLoader
{
public:
    struct Record
    {
        std::string path;
        std::unique_ptr<EditableDataObjectTreed> tree;
        std::map<std::string, QuorvEngine::Object*> subAssets;
        std::vector<QuorvEngine::Object*> returned;
    };
    struct Request
    {
        std::string path;
        // Kept so that a test chooses when the load finishes, and may run it more than once.
        LoadedCallback callback;
        bool priority = false;
        bool pathSpecified = false;
        bool loadBundleContents = false;
    };

    FakeLoader() { IDataAssetLoader::SetInstance(this); }
    ~FakeLoader() override { IDataAssetLoader::SetInstance(nullptr); }

    // The handle is the record's own address, so the record must stay alive and unmoved for as
    // long as a handle to it is used.
    static CLoadedAsset* Handle(Record& record) { return reinterpret_cast<CLoadedAsset*>(&record); }
    static Record& Of(CLoadedAsset& asset) { return *reinterpret_cast<Record*>(&asset); }

    void LoadAsset(const std::string& path, LoadedCallback callback, bool priority, bool pathSpecified,
                   bool loadBundleContents) override
    {
        requests.push_back(Request{path, std::move(callback), priority, pathSpecified, loadBundleContents});
    }
    // Turns false once DeserializeTree has moved the tree out, and is false from the start for a
    // record that was given none.
    bool HasLoadedObject(CLoadedAsset& asset) override { return Of(asset).tree != nullptr; }
    std::unique_ptr<EditableDataObjectTreed> DeserializeTree(CLoadedAsset& asset) override
    {
        // Ownership passes to the caller and leaves the record's tree null, so a test can tell
        // afterwards whether the tree was taken.
        return std::move(Of(asset).tree);
    }
    QuorvEngine::Ref<QuorvEngine::Object> LoadSubAsset(CLoadedAsset& asset, const std::string& name) override
    {
        auto found = Of(asset).subAssets.find(name);
        return found == Of(asset).subAssets.end() ? nullptr : found->second;
    }
    void UnloadSubAsset(CLoadedAsset& asset, QuorvEngine::Object* object) override
    {
        // Only notes what came back; the object is not destroyed, as it belongs to the test.
        Of(asset).returned.push_back(object);
    }
    std::string AssetPath(const CLoadedAsset& asset) override
    {
        return reinterpret_cast<const Record*>(&asset)->path;
    }

    std::vector<Request> requests;
};

// Replaces the token only at the very start of the name: "{STORY}/part.json" becomes
// "/story/part.json", while "/abs/deeper.json" comes back unchanged.
std::string Expand(std::string_view fileName)
{
    std::string text(fileName);
    const std::string token = "{STORY}";
    if (text.rfind(token, 0) == 0)
        text.replace(0, token.size(), "/story");
    return text;
}

class SeparateTest : public ::testing::Test
{
protected:
    SeparateTest() { DataObjectHooks::SetMakeAbsoluteFilename(&Expand); }
    ~SeparateTest() override { DataObjectHooks::SetMakeAbsoluteFilename(nullptr); }

    // Members are destroyed in reverse order, so the loader and its stored callbacks go first and
    // the registry is cleared last.
    RegistryScope m_registry;
    BrimorTest::CaptureOutput m_output;
    FakeLoader m_loader;
};

TEST_F(SeparateTest, EverySeparateFileInTheTreeIsRequestedAndDeliveredBelowItsNode)
{
    EditableDataObjectTreed root;
    root.nodeName = "root";
    auto* placeholder = AddNode<EditableDataObjectSerialized>(root, "part");
    placeholder->exportFilename = "{STORY}/part.json";
    auto* group = AddNode<EditableDataObjectTreed>(root, "group");
    auto* deeper = AddNode<EditableDataObjectSerialized>(*group, "deeper");
    deeper->exportFilename = "/abs/deeper.json";
    // Has no filename, so it yields the error checked below instead of a third request.
    AddNode<EditableDataObjectSerialized>(*group, "unnamed");

    root.LoadSeparates(true, nullptr);
    ASSERT_EQ(m_loader.requests.size(), 2u);
    EXPECT_EQ(m_loader.requests[0].path, "/story/part.json");
    EXPECT_TRUE(m_loader.requests[0].priority && m_loader.requests[0].pathSpecified &&
                m_loader.requests[0].loadBundleContents);
    EXPECT_EQ(m_loader.requests[1].path, "/abs/deeper.json");
    EXPECT_TRUE(m_output.HasError("Trying to load a separate file with no filename!"));

    // The delivered subtree becomes the node's last child, fixed up and post-loaded.
    CallLog log;
    FakeLoader::Record record;
    record.path = "/story/part.json";
    auto delivered = std::make_unique<Recorder>();
    delivered->nodeName = "delivered";
    delivered->log = &log;
    Holder* holder = AddNode<Holder>(*delivered, "holder");
    // Moving the unique_ptr leaves the nodes where they are, so the holder pointer stays valid.
    record.tree = std::move(delivered);
    auto target = std::make_unique<EditableDataObject>();
    target->uniqueId = "t";
    EditableDataObjectManager::RegisterObject(target.get());
    // Queued before the delivery: the holder's target is still null here and is filled while the
    // callback runs.
    EditableDataObjectManager::AddPendingFixup(
        EditableDataObjectManager::FixupEntry::Member("t", *holder, *Holder::StaticType().FindMember("target")));

    EXPECT_TRUE(m_loader.requests[0].callback(FakeLoader::Handle(record)));
    // Root already had "part" and "group", so the delivered tree makes three: it is added beside
    // the placeholder, which stays in place.
    ASSERT_EQ(root.m_children.size(), 3u);
    auto* added = root.m_children.back().get();
    EXPECT_EQ(added->nodeName, "delivered");
    EXPECT_EQ(added->parent, &root);
    EXPECT_EQ(holder->target, target.get());
    EXPECT_EQ(log, (CallLog{"delivered:PostLoad"}));
    EXPECT_EQ(root.separateAssets, (std::vector<CLoadedAsset*>{FakeLoader::Handle(record)}));

    // An asset with nothing in it is only recorded; a failed load is reported.
    FakeLoader::Record empty;
    EXPECT_TRUE(m_loader.requests[1].callback(FakeLoader::Handle(empty)));
    EXPECT_EQ(group->separateAssets.size(), 1u);
    // Still just "deeper" and "unnamed", as there was no tree to add.
    EXPECT_EQ(group->m_children.size(), 2u);
    // The callback returns true for a failed load as well; only the error tells the two apart,
    // naming the node by its path from the root.
    EXPECT_TRUE(m_loader.requests[1].callback(nullptr));
    EXPECT_TRUE(m_output.HasError("a separate file of root|group could not be loaded"));
}

TEST_F(SeparateTest, ADeliveryForANodeThatIsGoneIsDropped)
{
    // Held on the heap so that it can be destroyed between the request and the delivery.
    auto root = std::make_unique<EditableDataObjectTreed>();
    root->LoadSeparate("{STORY}/late.json", false, nullptr);
    ASSERT_EQ(m_loader.requests.size(), 1u);
    EXPECT_FALSE(m_loader.requests[0].pathSpecified);
    root.reset();

    FakeLoader::Record record;
    record.tree = std::make_unique<EditableDataObjectTreed>();
    EXPECT_TRUE(m_loader.requests[0].callback(FakeLoader::Handle(record)));
    EXPECT_NE(record.tree, nullptr);  // never taken
}

TEST_F(SeparateTest, AssetReferences)
{
    QuorvEngine::Object texture;
    FakeLoader::Record bundle;
    bundle.path = "Bundles/level.bytes";
    bundle.subAssets["wall"] = &texture;

    EditableDataObjectAsset fromBundle;
    fromBundle.m_bundleGuidName = "wall";
    fromBundle.LoadAsset(FakeLoader::Handle(bundle));
    EXPECT_EQ(fromBundle.m_asset.get(), &texture);
    fromBundle.UnloadAsset();
    // Exactly one object is handed back, the one LoadSubAsset gave out, and both the object and
    // the handle are then forgotten.
    EXPECT_EQ(bundle.returned, (std::vector<QuorvEngine::Object*>{&texture}));
    EXPECT_EQ(fromBundle.m_asset.get(), nullptr);
    EXPECT_EQ(fromBundle.m_loadedAsset, nullptr);

    EditableDataObjectAsset missing;
    // The bundle holds only "wall", so the lookup gives null and the error names both the asset
    // and the bundle's path.
    missing.m_bundleGuidName = "floor";
    missing.LoadAsset(FakeLoader::Handle(bundle));
    EXPECT_EQ(m_output.Errors(), (std::vector<std::string>{"############### floor was not loaded from Bundles/level.bytes"}));

    // A scene is only marked, and nothing is given back for it.
    EditableDataObjectAsset scene;
    scene.m_bundleGuidName = "Scenes/level.quorv";
    scene.LoadAsset(FakeLoader::Handle(bundle));
    EXPECT_TRUE(scene.m_isSceneAsset);
    EXPECT_EQ(scene.m_loadedAsset, FakeLoader::Handle(bundle));
    scene.UnloadAsset();
    // The one entry is the texture returned earlier by the first reference.
    EXPECT_EQ(bundle.returned.size(), 1u);

    // The error about "floor" is still captured, and the checks below compare whole lists.
    m_output.Clear();
    EditableDataObjectAsset unnamed;
    unnamed.LoadAsset(nullptr);
    EXPECT_EQ(m_output.Warnings(), (std::vector<std::string>{"Resource Name Empty"}));
    EXPECT_TRUE(m_output.Errors().empty());

    EditableDataObjectAsset noResource;
    noResource.m_resourcename = "No/Such/Resource";
    noResource.LoadAsset(nullptr);
    EXPECT_EQ(m_output.Errors(), (std::vector<std::string>{"############### " + std::string() + " was not loaded from "}));
}

// Uses no fixture, because SeparateTest would install a loader; with none set, the request ends in
// an error that names the file.
TEST(SeparateWithoutLoaderTest, RequestsWithoutALoaderAreReported)
{
    BrimorTest::CaptureOutput output;
    EditableDataObjectTreed node;
    node.LoadSeparate("x.json", true, nullptr);
    EXPECT_TRUE(output.HasError("no asset loader to load x.json"));
}

}  // namespace
