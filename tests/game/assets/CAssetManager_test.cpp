/*
 * Checks CAssetManager's loading, sharing and unloading of story projects against files written to
 * disk by the tests themselves. A test writes its projects through the global PBL schema, queues
 * them with Load, lets ServeAll carry the requests out, then inspects the recorded answers and the
 * manager's table. The schema must be installed before a project is written, which SetUp takes
 * care of. Answers collect in m_answers in the order the callbacks run, so tests that look at a
 * second phase either clear that list or count on from it.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/reflect/TypeRegistry.h"
#include "foundation/data/EditableDataObjectAsset.h"
#include "foundation/data/EditableDataObjectManager.h"
#include "foundation/data/EditableDataObjectSerialized.h"
#include "foundation/data/ProjectReference.h"
#include "foundation/data/ProjectReferences.h"
#include "foundation/pbl/PBLSchema.h"
#include "foundation/pbl/ProtoWriter.h"
#include "game/assets/CAssetManager.h"
#include "tests/game/assets/AssetLoaderFixture.h"

using DataEditor::EditableDataObjectManager;
using DataEditor::ProjectObject;
using DataEditor::ProjectReference;
using DataEditor::ProjectReferences;
using ProtoBufLike::PBLSchema;
using QuorvEngine::Value;

// A story node holding an asset reference, as scene objects do.
namespace AssetManagerTest {
class PropNode : public DataEditor::EditableDataObjectTreed
{
    QUORV_TYPE(PropNode, DataEditor::EditableDataObjectTreed)

public:
    std::unique_ptr<DataEditor::EditableDataObjectAsset> prop;
};

QUORV_REGISTER_TYPE(PropNode, "AssetManagerTest.PropNode", DataEditor::EditableDataObjectTreed)
{
    // The field name is the same one that UsePblSchema lists for this class; keep the two in step
    // when renaming.
    type.Field("prop", &PropNode::prop);
}
}  // namespace AssetManagerTest

namespace {

// Story projects on disk, and a record of every answer the project manager gives.
class CAssetManagerTest : public BrimorTest::AssetLoaderFixture
{
protected:
    // Holds copies of names instead of project pointers, so an answer stays readable after its
    // project has been unloaded.
    struct Answer
    {
        std::string project;  // node name, or "none"
        std::string param;
        // Filled by probing for A to D in that order, so the list is alphabetical and says nothing
        // about the order in which projects were loaded.
        std::vector<std::string> loadedThen;  // the table's projects when the answer came, by node name
    };

    void SetUp() override
    {
        // The base fixture is set up first, then the schema; WriteProjectWith dereferences the
        // global schema, so no project can be written before this has run.
        AssetLoaderFixture::SetUp();
        UsePblSchema();
    }

    // The schema the built data would carry for projects and their references.
    static void UsePblSchema()
    {
        auto schema = std::make_unique<PBLSchema>();
        uint32_t classId = 1;
        auto describe = [&](const char* className, std::vector<const char*> members) {
            auto desc = std::make_unique<ProtoBufLike::PBLClassDesc>();
            desc->className = className;
            desc->classId = classId++;
            // Property ids start again at 1 for each class and follow the listed order:
            // ProjectReference gets uniqueId 1, nodeName 2, bundleFile 3, exportFile 4. Reordering
            // a list therefore changes the ids.
            int32_t id = 1;
            for (const char* member : members)
            {
                auto property = std::make_unique<ProtoBufLike::PBLPropertyDesc>();
                property->protoId = id++;
                property->name = member;
                desc->properties.push_back(std::move(property));
            }
            schema->classDescriptionsDict.emplace(desc->className, std::move(desc));
        };
        describe("DataEditor.ProjectObject", {"uniqueId", "nodeName", "m_children"});
        describe("DataEditor.ProjectReferences", {"uniqueId", "nodeName", "m_children"});
        describe("DataEditor.ProjectReference", {"uniqueId", "nodeName", "bundleFile", "exportFile"});
        describe("DataEditor.EditableDataObjectSerialized", {"uniqueId", "nodeName", "exportFilename"});
        describe("AssetManagerTest.PropNode", {"uniqueId", "nodeName", "prop"});
        describe("DataEditor.EditableDataObjectAsset", {"m_resourcename", "m_bundleGuidName", "m_bundledAsset"});
        // classId was raised after each description, so six classes take ids 1 to 6 and the next
        // free index is 7.
        schema->nextClassIndex = classId;
        schema->PostLoad();
        // Ownership moves to the global here, so the local pointer is empty afterwards and
        // PostLoad has to be called before this line.
        PBLSchema::s_globalSchema = std::move(schema);
    }

    // A project file named name.pbl in the data folder, referencing the other projects by their files.
    std::string WriteProject(const std::string& name, const std::vector<std::string>& references = {})
    {
        // The bundle part stays empty, so a reference names just its export file. Only the path is
        // formed here, which is why a test may write A before the B it refers to, or never write B
        // at all.
        std::vector<std::pair<std::string, std::string>> files;
        for (const std::string& reference : references)
            files.emplace_back("", ProjectPath(reference));
        return WriteProjectWith(name, files, {});
    }

    // The same with references given as (bundle file, export file), and further children.
    std::string WriteProjectWith(const std::string& name, const std::vector<std::pair<std::string, std::string>>& references,
                                 DataEditor::EditableDataObjectTreed::ChildList children)
    {
        ProjectObject project;
        // Ids are derived from the project name, so they stay distinct across projects: A
        // referencing B yields A-id, A-refs and A-ref-B. The tests look objects up by these
        // strings.
        project.uniqueId = name + "-id";
        project.nodeName = name;
        // With no references the group is left out altogether, instead of being written empty.
        if (!references.empty())
        {
            auto group = std::make_unique<ProjectReferences>();
            group->uniqueId = name + "-refs";
            group->nodeName = "References";
            for (const auto& [bundleFile, exportFile] : references)
            {
                auto node = std::make_unique<ProjectReference>();
                // The node is named after the export file without folder or extension, so
                // data/B.pbl gives B. Two references with the same stem in one project would get
                // the same uniqueId.
                node->nodeName = std::filesystem::path(exportFile).stem().string();
                node->uniqueId = name + "-ref-" + node->nodeName;
                node->bundleFile = bundleFile;
                node->exportFile = exportFile;
                group->m_children.push_back(std::move(node));
            }
            project.m_children.push_back(std::move(group));
        }
        // The list was taken by value, so the nodes now belong to the local project and are
        // destroyed with it on return; what remains is the file.
        for (auto& child : children)
            project.m_children.push_back(std::move(child));
        const std::string path = ProjectPath(name);
        std::filesystem::create_directories(Path("data"));
        ProtoBufLike::ProtoWriter::SerializeToFile(*PBLSchema::s_globalSchema, project, ProjectObject::StaticType(), path);
        return path;
    }

    std::string ProjectPath(const std::string& name) const { return Path("data/" + name + ".pbl"); }

    CAssetManager::ProjectLoadedCallback Record()
    {
        // The callback captures the fixture, so it must not run after the test has ended. A null
        // project is a valid answer and is recorded as "none".
        return [this](ProjectObject* project, const Value& param) {
            Answer answer{project != nullptr ? project->nodeName : "none", param.AsString(), {}};
            // The table is probed while the callback is running, which is what lets a test tell
            // that references were in before the answer and not merely by the end of ServeAll.
            // Projects with other names, such as B_ex, are not noticed.
            for (const char* name : {"A", "B", "C", "D"})
                if (Manager().GetLoadedProject(ProjectPath(name)) != nullptr)
                    answer.loadedThen.push_back(name);
            m_answers.push_back(std::move(answer));
        };
    }

    static CAssetManager& Manager() { return CAssetManager::Singleton(); }

    // Passes the fixed parameter "request", so a test can recognise it when it comes back in the
    // answer. The holder is optional.
    void Load(const std::string& path, CAssetManager::ProjectHolder holder = nullptr)
    {
        CAssetManager::LoadProject(path, Record(), std::move(holder), nullptr, Value("request"), true);
    }

    std::vector<Answer> m_answers;
};

}  // namespace

TEST_F(CAssetManagerTest, AProjectCallsBackOnceAfterAllItsReferencesAreIn)
{
    const std::string a = WriteProject("A", {"B", "C"});
    WriteProject("B");
    WriteProject("C");
    // The holder is shared between the test and the load, so the test can read the project from it
    // once the answer has come.
    auto holder = std::make_shared<DataEditor::Ptr<ProjectObject>>();
    Load(a, holder);
    ServeAll();

    ASSERT_EQ(m_answers.size(), 1u) << m_output.Dump();
    EXPECT_EQ(m_answers[0].project, "A");
    EXPECT_EQ(m_answers[0].param, "request");
    EXPECT_EQ(m_answers[0].loadedThen, (std::vector<std::string>{"A", "B", "C"}));
    ProjectObject* project = holder->Get();
    ASSERT_NE(project, nullptr);
    ASSERT_EQ(project->m_referencedProjectObjects.size(), 2u);
    EXPECT_EQ(project->m_referencedProjectObjects[0]->Get()->nodeName, "B");
    EXPECT_EQ(project->m_referencedProjectObjects[1]->Get()->nodeName, "C");
    // The counter has reached the number of references, two, which is the point where A may be
    // reported.
    EXPECT_EQ(project->m_loadedReferenceProjects, 2);
    EXPECT_EQ(Manager().GetProjectFilename(project), a);
    // The explicit string_view selects the lookup by unique id; the line before looks up by
    // project pointer.
    EXPECT_EQ(Manager().GetProjectFilename(std::string_view("A-id")), a);
    EXPECT_NE(EditableDataObjectManager::GetRegisteredObject("B-id"), nullptr);

    // Unloading takes the references, the registered objects and the file handles with it.
    m_calls.Clear();
    CAssetManager::UnloadProject(project);
    // The holder notices that the project is gone, while the raw project pointer does not and must
    // not be followed from here on.
    EXPECT_FALSE(*holder);
    EXPECT_EQ(Manager().LoadedProjectCount(), 0u);
    for (const char* id : {"A-id", "A-refs", "A-ref-B", "B-id", "C-id"})
        EXPECT_EQ(EditableDataObjectManager::GetRegisteredObject(id), nullptr) << id;
    EXPECT_EQ(m_loader->HandlesInUse(), 0u);
    EXPECT_TRUE(m_calls.Has("TimelineManager.PurgeTimeChangedEventsFromAll")) << m_calls.Dump();
}

TEST_F(CAssetManagerTest, AReferencedProjectReportsOnlyAfterItsOwnReferences)
{
    // A chain of two levels: A names just B, and B names C. Having C in the snapshot shows that A
    // waited for B's own references too, and the single answer shows that B and C do not report to
    // the caller.
    const std::string a = WriteProject("A", {"B"});
    WriteProject("B", {"C"});
    WriteProject("C");
    Load(a);
    ServeAll();
    ASSERT_EQ(m_answers.size(), 1u) << m_output.Dump();
    EXPECT_EQ(m_answers[0].project, "A");
    EXPECT_EQ(m_answers[0].loadedThen, (std::vector<std::string>{"A", "B", "C"}));
}

TEST_F(CAssetManagerTest, ALoadedProjectAnswersAtOnceAndStaysUntilItsLastHolderUnloadsIt)
{
    const std::string a = WriteProject("A");
    Load(a);
    ServeAll();
    ASSERT_EQ(m_answers.size(), 1u);
    ProjectObject* project = Manager().GetLoadedProject(a);
    ASSERT_NE(project, nullptr);
    ASSERT_NE(project->m_loadedAsset, nullptr);

    // ServeAll is deliberately not called after this, so the second answer has to be given inside
    // LoadProject itself.
    Load(a);
    ASSERT_EQ(m_answers.size(), 2u) << "answered before LoadProject returned";
    EXPECT_EQ(m_answers[1].project, "A");
    EXPECT_EQ(project->m_loadedAsset->RefCount(), 2);

    // Two loads gave a count of 2. The first unload lowers it to 1 and the project stays; the
    // second takes the last hold and removes it. After that the test goes by the table, not by the
    // old pointer.
    CAssetManager::UnloadProjectByFileName(a);
    EXPECT_EQ(Manager().GetLoadedProject(a), project) << "another holder still uses it";
    EXPECT_EQ(project->m_loadedAsset->RefCount(), 1);
    CAssetManager::UnloadProjectByFileName(a);
    EXPECT_EQ(Manager().GetLoadedProject(a), nullptr);
    EXPECT_EQ(m_loader->HandlesInUse(), 0u);
}

TEST_F(CAssetManagerTest, TwoLoadsOfOneFileQueuedTogetherShareOneProject)
{
    const std::string a = WriteProject("A");
    Load(a);
    // Asked for before anything is served, so the project is not yet in the table and the
    // immediate answer of the previous test cannot apply.
    Load(a);
    ServeAll();
    ASSERT_EQ(m_answers.size(), 2u);
    EXPECT_EQ(m_answers[0].project, "A");
    EXPECT_EQ(m_answers[1].project, "A");
    EXPECT_EQ(Manager().LoadedProjectCount(), 1u);
    EXPECT_EQ(m_loader->HandlesInUse(), 1u) << "the second file read gave its handle back";
    // Both loads hold the shared project, so there is one unload for each.
    CAssetManager::UnloadProjectByFileName(a);
    CAssetManager::UnloadProjectByFileName(a);
    EXPECT_EQ(Manager().LoadedProjectCount(), 0u);
    EXPECT_EQ(m_loader->HandlesInUse(), 0u);
}

TEST_F(CAssetManagerTest, AMissingProjectFileCallsBackWithoutAProject)
{
    // No such file is written. The caller still gets its answer, with a null project and its own
    // parameter, so it is not left waiting.
    Load(ProjectPath("Missing"));
    ServeAll();
    ASSERT_EQ(m_answers.size(), 1u);
    EXPECT_EQ(m_answers[0].project, "none");
    EXPECT_EQ(m_answers[0].param, "request");
    EXPECT_TRUE(m_output.HasError("asset is null")) << m_output.Dump();

    // A reference found nowhere still counts in, so its referencing project completes.
    m_answers.clear();
    const std::string a = WriteProject("A", {"Gone"});
    Load(a);
    ServeAll();
    ASSERT_EQ(m_answers.size(), 1u) << m_output.Dump();
    EXPECT_EQ(m_answers[0].project, "A");
}

TEST_F(CAssetManagerTest, UnloadAllUnloadsEveryProjectByItsFileName)
{
    for (const char* name : {"A", "B", "C"})
        Load(WriteProject(name));
    ServeAll();
    ASSERT_EQ(Manager().LoadedProjectCount(), 3u);
    // Cleared so that the messages checked next come from PrintLoadedProjects and not from
    // loading.
    m_output.Clear();
    Manager().PrintLoadedProjects();
    EXPECT_TRUE(m_output.HasMsg("Still Loaded projects: 3"));
    EXPECT_TRUE(m_output.HasMsg("--- B"));

    Manager().UnloadAll();
    EXPECT_EQ(Manager().LoadedProjectCount(), 0u);
    EXPECT_EQ(m_loader->HandlesInUse(), 0u);
    m_output.Clear();
    Manager().PrintLoadedProjects();
    // Compares the whole list of messages, so a leftover "---" line for a project would fail the
    // test.
    EXPECT_EQ(m_output.Infos(), std::vector<std::string>{"Still Loaded projects: 0"});
}

TEST_F(CAssetManagerTest, AReferenceAddedToALoadedProjectIsLoadedAndCallsTheRootBackAgain)
{
    const std::string a = WriteProject("A");
    const std::string b = WriteProject("B");
    Load(a);
    ServeAll();
    ASSERT_EQ(m_answers.size(), 1u);

    // With null as the first argument, the root is identified by its file name. The callback given
    // to the earlier Load is used again, taking the answers from one to two.
    Manager().AddReferenceToLoadedProject(nullptr, a, "", b);
    ServeAll();
    ASSERT_EQ(m_answers.size(), 2u) << m_output.Dump();
    EXPECT_EQ(m_answers[1].project, "A");
    EXPECT_EQ(m_answers[1].param, "") << "the root is called back with no parameter";
    EXPECT_TRUE(m_output.HasMsg("project has an external json file: " + b));
    ProjectObject* root = Manager().GetLoadedProject(a);
    ASSERT_EQ(root->m_referencedProjects.size(), 1u);
    EXPECT_EQ(root->m_referencedProjectObjects[0]->Get(), Manager().GetLoadedProject(b));

    // The added reference goes with its root.
    CAssetManager::UnloadProjectByFileName(a);
    EXPECT_EQ(Manager().LoadedProjectCount(), 0u);

    // The root was unloaded just above, so its file name no longer matches a loaded project and
    // the call throws.
    EXPECT_THROW(Manager().AddReferenceToLoadedProject(nullptr, a, "", b), std::invalid_argument);
}

TEST_F(CAssetManagerTest, TheManagerIsASingletonTheShutdownForgets)
{
    CAssetManager& first = CAssetManager::Singleton();
    EXPECT_EQ(CAssetManager::Instance(), &first);
    const auto& registered = SingletonManager::Singleton().managedSingletons();
    EXPECT_NE(std::find(registered.begin(), registered.end(), &first), registered.end());
    SingletonManager::Shutdown();
    // Instance reports null after the shutdown instead of creating a new manager. The reference
    // taken at the start must not be used any more.
    EXPECT_EQ(CAssetManager::Instance(), nullptr);
}

TEST_F(CAssetManagerTest, SeparateSubtreesAndAssetReferencesComeThroughTheLoader)
{
    // The separately stored subtree: a references group standing in for any tree node.
    ProjectReferences subtree;
    subtree.uniqueId = "sub-id";
    subtree.nodeName = "Sub";
    const std::string subPath = Path("data/Sub.pbl");
    std::filesystem::create_directories(Path("data"));
    ProtoBufLike::ProtoWriter::SerializeToFile(*PBLSchema::s_globalSchema, subtree, ProjectReferences::StaticType(), subPath);
    WriteFile(Path("Resources/Props/Chair.txt"), "a chair");
    // Refreshed after the text file is written, so the file is already on disk when the resources
    // are looked through.
    QuorvEngine::Resources::Refresh();

    DataEditor::EditableDataObjectTreed::ChildList children;
    auto placeholder = std::make_unique<DataEditor::EditableDataObjectSerialized>();
    placeholder->uniqueId = "placeholder-id";
    placeholder->nodeName = "SubPlaceholder";
    // The placeholder carries just the path of the subtree file. The loaded project is later
    // searched for Sub, the node name stored in that file, not for SubPlaceholder.
    placeholder->exportFilename = subPath;
    children.push_back(std::move(placeholder));
    auto prop = std::make_unique<AssetManagerTest::PropNode>();
    prop->uniqueId = "prop-id";
    prop->nodeName = "Prop";
    prop->prop = std::make_unique<DataEditor::EditableDataObjectAsset>();
    // The resource is named relative to the Resources folder and without extension:
    // Resources/Props/Chair.txt becomes Props/Chair.
    prop->prop->m_bundleGuidName = "Props/Chair";
    children.push_back(std::move(prop));
    const std::string a = WriteProjectWith("A", {}, std::move(children));

    Load(a);
    ServeAll();
    ProjectObject* project = Manager().GetLoadedProject(a);
    ASSERT_NE(project, nullptr) << m_output.Dump();
    EXPECT_NE(project->GetChild("Sub"), nullptr) << "the subtree file was loaded and attached";
    EXPECT_NE(EditableDataObjectManager::GetRegisteredObject("sub-id"), nullptr);

    ASSERT_EQ(project->m_referencedAssets.size(), 1u) << "asset references read are recorded with the project";
    DataEditor::EditableDataObjectAsset* asset = project->m_referencedAssets[0];
    auto* chair = dynamic_cast<QuorvEngine::TextAsset*>(asset->m_asset.get());
    ASSERT_NE(chair, nullptr);
    EXPECT_EQ(chair->text(), "a chair");

    // Copied out first because the asset reference belongs to the project and goes with it. The
    // copy does not keep the text asset alive; it turns false once the asset is released.
    QuorvEngine::Ref<QuorvEngine::Object> watched = asset->m_asset;
    CAssetManager::UnloadProjectByFileName(a);
    EXPECT_FALSE(watched) << "the project's asset references were released";
}

TEST_F(CAssetManagerTest, AReferenceReadFromItsExportTakesOverItsBundleByName)
{
    // The bundle is a scene bundle, which stays open for the project to take over.
    const std::string bundle = Path("data/B.bytes");
    WriteBundle(bundle, {{"Hall.scene.json", R"({"roots":[{"name":"HallRoot"}]})"}});
    // The reference below gives both a bundle and an export file, and the project ends up
    // registered under the export's path.
    const std::string exported = WriteProject("B_ex");
    const std::string a = WriteProjectWith("A", {{bundle, exported}}, {});

    Load(a);
    ServeAll();
    ASSERT_EQ(m_answers.size(), 1u) << m_output.Dump();
    EXPECT_EQ(m_answers[0].project, "A");
    EXPECT_TRUE(CAssetManager::WaitingAssets().empty()) << "the waiting bundle was taken over";
    EXPECT_FALSE(m_output.HasError("m_assetBundle is null")) << m_output.Dump();

    // The bundle was asked for first, with priority, then the export file.
    const std::vector<std::string> infos = m_output.Infos();
    const auto bundleAt = std::find(infos.begin(), infos.end(), "Loading Specified: " + bundle);
    const auto exportAt = std::find(infos.begin(), infos.end(), "Loading Specified: " + exported);
    // Both messages must be found before their positions are compared. A missing export message
    // would give end(), which lies after any found bundle message, so the order check alone would
    // pass.
    ASSERT_NE(bundleAt, infos.end());
    ASSERT_NE(exportAt, infos.end());
    EXPECT_LT(bundleAt, exportAt);
    ASSERT_NE(Manager().GetLoadedProject(exported), nullptr);
}
