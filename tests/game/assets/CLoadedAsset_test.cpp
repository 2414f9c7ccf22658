/*
 * Checks that CLoadedAsset turns the contents it holds into data objects, splits its path into
 * names and lets go of what it holds. The fixture installs a global schema with one class before a
 * test runs, and ProjectBytes writes a project with that same schema, so the bytes the tests read
 * back depend on SetUp. Reading through an asset uses its contents up, while the static
 * DeserializeProto leaves them in place.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/assets/AssetObjects.h"
#include "engine/assets/AssetStore.h"
#include "engine/core/Engine.h"
#include "foundation/data/EditableDataObjectFactory.h"
#include "foundation/data/ProjectObject.h"
#include "foundation/data/ProjectReference.h"
#include "foundation/pbl/PBLSchema.h"
#include "foundation/pbl/ProtoWriter.h"
#include "game/assets/CLoadedAsset.h"
#include "support/CaptureOutput.h"

using namespace QuorvEngine;
using DataEditor::ProjectObject;
using ProtoBufLike::PBLSchema;

namespace {

// A global schema that knows projects by their id and name, as the built data's schema does.
class LoadedAssetTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        auto schema = std::make_unique<PBLSchema>();
        auto project = std::make_unique<ProtoBufLike::PBLClassDesc>();
        project->className = "DataEditor.ProjectObject";
        project->classId = 1;
        AddProperty(*project, 1, "uniqueId");
        AddProperty(*project, 2, "nodeName");
        schema->classDescriptionsDict.emplace(project->className, std::move(project));
        schema->nextClassIndex = 2;
        schema->PostLoad();
        // ProjectBytes dereferences the global schema, so it can be called only after this move.
        PBLSchema::s_globalSchema = std::move(schema);
    }

    void TearDown() override
    {
        // The schema is static state: left in place it would outlive this test and be seen by the
        // next one.
        PBLSchema::s_globalSchema.reset();
        EditableDataObjectFactory::Restart();
    }

    static void AddProperty(ProtoBufLike::PBLClassDesc& desc, int32_t id, const char* name)
    {
        auto property = std::make_unique<ProtoBufLike::PBLPropertyDesc>();
        property->protoId = id;
        property->name = name;
        desc.properties.push_back(std::move(property));
    }

    // "Story" gives a project named "Story" with the id "Story-id". The result is unwrapped
    // unchecked, so the write is taken to succeed, which needs both properties in the schema.
    static std::vector<uint8_t> ProjectBytes(const std::string& name)
    {
        ProjectObject project;
        project.uniqueId = name + "-id";
        project.nodeName = name;
        return ProtoBufLike::ProtoWriter::SerializeToBytes(*PBLSchema::s_globalSchema, project, ProjectObject::StaticType()).value();
    }

    Engine m_engine;
    BrimorTest::CaptureOutput m_output;
};

}  // namespace

TEST_F(LoadedAssetTest, ThePathsEndingChoosesTheReaderAndReadingConsumesTheContents)
{
    // pbl tells whether the path selects the PBL reader. ".bytes" alone does not decide it:
    // "Data/Story.bytes" is read as PBL, but "Data/GameData.et.bytes" is not.
    struct Case
    {
        const char* path;
        bool pbl;
    };
    const Case cases[] = {
        {"Data/Story.pbl", true},      {"Data/Story.pbl.bytes", true}, {"Data/Story.bytes", true},
        {"Data/GameData.et.bytes", false}, {"Data/Story.txt", false},  {"Data/Story.json", false},
    };
    for (const Case& c : cases)
    {
        // PBL bytes are read only on the PBL path; the JSON path wants text and gives none for bytes.
        CLoadedAsset asset;
        asset.CreateFrom(c.path, true);
        asset.m_asset = ProjectBytes("Story");
        std::unique_ptr<ProjectObject> project = asset.Deserialize<ProjectObject>();
        EXPECT_EQ(project != nullptr, c.pbl) << c.path;
        if (project)
        {
            EXPECT_EQ(project->nodeName, "Story");
        }
        // The contents are gone after a read that gave nothing as well as after a good one, so a
        // caller cannot try again with another reader.
        EXPECT_FALSE(asset.HasContents()) << c.path;
        EXPECT_EQ(asset.Deserialize(), nullptr) << "a second read gives nothing: " << c.path;

        // Text on the PBL path is not read as PBL.
        CLoadedAsset text;
        text.CreateFrom(c.path, true);
        text.m_asset = std::string("not read");
        if (c.pbl)
        {
            EXPECT_EQ(text.Deserialize(), nullptr) << c.path;
        }
    }
}

TEST_F(LoadedAssetTest, PblIsReadFromATextAssetAndATypedReadRefusesOtherClasses)
{
    // The store takes the object over; the raw pointer is used until the Unload at the end of the
    // test.
    auto* textAsset = AssetStore::Instance().Add(std::make_unique<TextAsset>("Story", ProjectBytes("Story")), nullptr);
    CLoadedAsset asset;
    asset.CreateFrom("Bundles/Story.pbl.bytes", false);
    asset.m_asset = QuorvEngine::Ref<Object>(textAsset);

    // The static form leaves the contents alone.
    std::unique_ptr<Reflected> peek = CLoadedAsset::DeserializeProto(asset.m_asset);
    ASSERT_NE(dynamic_cast<ProjectObject*>(peek.get()), nullptr);
    peek.reset();
    EXPECT_TRUE(asset.HasContents());

    // A read refused for its type costs the contents too, as the next check shows.
    EXPECT_EQ(asset.Deserialize<DataEditor::ProjectReference>(), nullptr) << "a project is no reference";
    EXPECT_FALSE(asset.HasContents());
    EXPECT_EQ(CLoadedAsset::DeserializeProto(CLoadedAsset::Contents(std::string("text"))), nullptr);
    AssetStore::Instance().Unload(textAsset);
}

TEST_F(LoadedAssetTest, NamesOfThePath)
{
    CLoadedAsset asset;
    asset.CreateFrom("Levels/E1/E1_loc.pbl.bytes", false);
    // This name keeps both endings, while the two getters below drop both: "E1_loc.pbl.bytes"
    // becomes "E1_loc", not "E1_loc.pbl".
    EXPECT_EQ(asset.GetAssetNameOnly(), "E1_loc.pbl.bytes");
    EXPECT_EQ(asset.GetAssetNameWithoutExtension(), "E1_loc");
    EXPECT_EQ(asset.GetPathWithoutExtension(), "Levels/E1/E1_loc");
    asset.CreateFrom("Plain", false);
    EXPECT_EQ(asset.GetAssetNameWithoutExtension(), "Plain");
    EXPECT_EQ(asset.GetPathWithoutExtension(), "Plain");
}

TEST_F(LoadedAssetTest, GettingRidOfEverythingKeepsTheCountAndReleasesResources)
{
    auto* loose = AssetStore::Instance().Add(std::make_unique<TextAsset>("Loose", std::vector<uint8_t>{'x'}), nullptr);
    // A second reference to the same object, which turns false once the resource is unloaded.
    Ref<Object> watched(loose);
    CLoadedAsset asset;
    asset.CreateFrom("Loose", false);
    // Two references are taken so that the count of 2 expected after the clean-up cannot be
    // mistaken for a reset.
    asset.Ref();
    asset.Ref();
    asset.m_asset = QuorvEngine::Ref<Object>(loose);
    asset.m_allAssetLoads["Loose"] = loose;

    EXPECT_EQ(asset.LoadSubAsset("Folder/Loose").get(), loose) << "looked up by its bare name";
    // The map's key is "Loose", so both the folder and the ".txt" ending have to be dropped to
    // find it.
    EXPECT_EQ(asset.FindLoadedSubAsset("Folder/Loose.txt").get(), loose);

    asset.GetRidOfEverything();
    EXPECT_EQ(asset.RefCount(), 2);
    EXPECT_TRUE(asset.m_allAssetLoads.empty());
    EXPECT_TRUE(asset.m_assetPathStr.empty());
    EXPECT_FALSE(asset.HasContents());
    EXPECT_FALSE(watched) << "the resource was unloaded";
}
