/*
 * Checks how a level's content is put together while it loads and let go when it unloads. A test
 * writes levels or bundles from small JSON or PBL projects, has the level manager switch to them,
 * and then looks at the level, the registry of objects by id and the counts of loaded projects and
 * assets. Helper types, registered by name so that the project data can ask for them, record
 * controller changes and unloads or throw on purpose. Their records are static lists that outlive
 * the objects, so they have to be cleared before a test relies on their contents.
 */
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "actors/ActorInstance.h"
#include "actors/ActorModel.h"
#include "actors/CharController.h"
#include "camera/FollowCamera.h"
#include "engine/assets/AssetStore.h"
#include "engine/core/Engine.h"
#include "engine/core/Time.h"
#include "engine/reflect/TypeRegistry.h"
#include "foundation/data/EditableDataObjectManager.h"
#include "foundation/data/EditableDataObjectAsset.h"
#include "foundation/data/EditableDataObjectSerialized.h"
#include "foundation/files/MyBinaryWriter.h"
#include "foundation/pbl/PBLGameSchema.h"
#include "foundation/pbl/ProtoWriter.h"
#include "game/assets/CLoadedAsset.h"
#include "game/master/GameModeManager.h"
#include "storydata/AssetProject.h"
#include "storydata/PropInstance.h"
#include "storydata/SceneProject.h"
#include "tests/game/levels/LevelFixture.h"
#include "timeline/AnimSceneData.h"
#include "timeline/BundledBakedAnimData.h"

using DataEditor::EditableDataObjectManager;
using PlotloomData::SceneProject;
using namespace QuorvEngine;

namespace LevelTest {

// A controller that notes in which frame it was switched on and off.
class RecordingController : public CharController
{
    QUORV_TYPE(RecordingController, CharController)

public:
    struct Change
    {
        std::string rig;
        bool enabled;
        int32_t frame;
    };
    // Static because the controllers are made inside the actors' late load, where a test has no
    // chance to hand them a list. Entries stand in the order of the changes, and the frame numbers
    // let a test measure the distance between them.
    static inline std::vector<Change> s_changes;

protected:
    void OnEnable() override { s_changes.push_back({entity()->name(), true, Time::frameCount()}); }
    void OnDisable() override { s_changes.push_back({entity()->name(), false, Time::frameCount()}); }
};

// An actor that gets its rig in its late load, as authored: the rig's active state and whether its
// controller is enabled.
class RiggedActor : public PlotloomData::ActorInstance
{
    QUORV_TYPE(RiggedActor, PlotloomData::ActorInstance)

public:
    bool rigActive = false;
    bool controllerEnabled = false;

    void PostLoadLate() override
    {
        ActorInstance::PostLoadLate();
        // If the base class has already provided an instance, it is kept and no second rig is
        // made.
        if (m_instance)
            return;
        Entity* rig = Entity::Create("Rig_" + nodeName, Engine::Current()->entryScene());
        // The rig stays inactive until its controller has the authored enabled state. Building it
        // therefore adds no switch-on entry of its own, which matters because the actor test
        // expects exactly one such entry for each rig.
        rig->SetActive(false);
        auto* controller = rig->AddComponent<RecordingController>();
        controller->SetEnabled(controllerEnabled);
        rig->SetActive(rigActive);
        m_instance = rig;
        m_controller = controller;
    }
};

// A scene project whose unloading fails.
class FailingSceneProject : public SceneProject
{
    QUORV_TYPE(FailingSceneProject, SceneProject)

public:
    void UnloadEarly() override
    {
        // The base unload runs before the throw, so this project's own clean-up is done and the
        // test looks purely at how the caller copes with the exception.
        SceneProject::UnloadEarly();
        throw std::runtime_error("the quay will not let go");
    }
};

// A scene project that notes that its unloading ran.
class NotingSceneProject : public SceneProject
{
    QUORV_TYPE(NotingSceneProject, SceneProject)

public:
    // Holds names rather than pointers, because it is read after the projects have been unloaded.
    // The fixture does not clear it; the test that uses it does.
    static inline std::vector<std::string> s_unloaded;

    void UnloadEarly() override
    {
        SceneProject::UnloadEarly();
        s_unloaded.push_back(nodeName);
    }
};

// The quoted name is what the JSON nodes carry in "$type". Change one without the other and the
// reader can no longer find the class.
QUORV_REGISTER_TYPE(NotingSceneProject, "LevelTest.NotingSceneProject", SceneProject) {}
QUORV_REGISTER_TYPE(RecordingController, "LevelTest.RecordingController", CharController) {}
QUORV_REGISTER_TYPE(RiggedActor, "LevelTest.RiggedActor", PlotloomData::ActorInstance)
{
    // These field names must match the keys that Rigged() writes, since the values reach the actor
    // through them before its late load builds the rig.
    type.Field("rigActive", &RiggedActor::rigActive);
    type.Field("controllerEnabled", &RiggedActor::controllerEnabled);
}
QUORV_REGISTER_TYPE(FailingSceneProject, "LevelTest.FailingSceneProject", SceneProject) {}

}  // namespace LevelTest

namespace {

using LevelTest::RecordingController;

// A scene header without objects whose one sequence id tells the files apart.
std::string BakedHeader(const std::string& sequenceId)
{
    BakedAnims::AnimSceneData scene;
    scene.m_dataVersion = 2;
    // The count has to agree with the two lists below: one sequence, so one id and one offset.
    scene.m_numSequences = 1;
    scene.m_sequenceIds = {sequenceId};
    scene.m_sequenceOffsets = {0};
    MyBinaryWriter writer;
    scene.Write(writer);
    // Built from the iterator range so that zero bytes inside the binary header are kept; a
    // conversion from a char pointer would stop at the first one.
    return std::string(writer.bytes().begin(), writer.bytes().end());
}

// Builds one JSON node as text. The more argument is pasted in directly after the name and so must
// begin with a comma, while children is a comma-separated list of finished nodes without brackets.
// Nothing is escaped, so the arguments must not hold bare quotes or backslashes. Node("T", "a",
// "B") gives {"$type":"T","uniqueId":"a","nodeName":"B","m_children":[]}.
std::string Node(const std::string& type, const std::string& id, const std::string& name, const std::string& more = "",
                 const std::string& children = "")
{
    return R"({"$type":")" + type + R"(","uniqueId":")" + id + R"(","nodeName":")" + name + R"(")" + more +
           R"(,"m_children":[)" + children + "]}";
}

// Stands in a project's children where a separately stored object of the same node name belongs.
// The export name is derived from the node name, so "Crate" gives "Crate.txt"; the object's own
// file in the level may be called something else, as gull.txt is for GullModel.
std::string Placeholder(const std::string& id, const std::string& name)
{
    return Node("DataEditor.EditableDataObjectSerialized", id, name, R"(,"exportFilename":")" + name + R"(.txt")");
}

std::string Rigged(const std::string& id, const std::string& name, bool active, bool enabled)
{
    // The first piece is wrapped in std::string because a literal and the char pointer chosen by
    // the conditional cannot be added to each other.
    return Node("LevelTest.RiggedActor", id, name,
                std::string(R"(,"rigActive":)") + (active ? "true" : "false") + R"(,"controllerEnabled":)" + (enabled ? "true" : "false"));
}

class LevelContentTest : public BrimorTest::LevelFixture
{
protected:
    void SetUp() override
    {
        LevelFixture::SetUp();
        // Cleared after the base set-up, so that nothing recorded while the game starts can count
        // as part of the test.
        RecordingController::s_changes.clear();
    }

    void TearDown() override
    {
        LevelFixture::TearDown();
        // Cleared after the base tear-down, which may itself switch controllers off and add
        // entries.
        RecordingController::s_changes.clear();
    }

    // Makes the level, hands it to the level manager and waits for the switch to finish. It uses
    // EXPECT because gtest's ASSERT macros need a function returning void, so the pointer comes
    // back even after a failed switch and callers still have to check what was loaded.
    LoadLevel* SwitchTo(const std::string& name)
    {
        LoadLevel* level = MakeLevel(name);
        m_levels->SwitchToLevel(level);
        EXPECT_TRUE(FinishSwitch()) << m_output.Dump();
        return level;
    }
};

TEST_F(LevelContentTest, EveryActorWithAControllerGetsOneFrameOnThenItsAuthoredStateBack)
{
    // The tree mixes rigged actors with plain ones and puts Ferryman one level down, inside the
    // group Crowd. A walk that stayed on the top level would miss him, and one that went breadth
    // first would reach him after Fisher.
    const std::string actors = Rigged("a1", "Harbourmaster", false, false) + "," +
                               Node("PlotloomData.ActorInstance", "p1", "Gull") + "," +
                               Node("DataEditor.SceneObject", "g1", "Crowd", "",
                                    Rigged("a2", "Ferryman", true, false) + "," + Node("PlotloomData.ActorInstance", "p2", "Cat")) +
                               "," + Rigged("a3", "Fisher", false, true);
    WriteLevel("E9_Pier", {{"pier.txt", Node("PlotloomData.SceneProject", "pier", "E9_Pier", "", actors)}});
    SwitchTo("E9_Pier");

    // Switched on one a frame, depth first, then restored together two frames after the last.
    std::vector<RecordingController::Change> on;
    std::vector<RecordingController::Change> off;
    for (const RecordingController::Change& change : RecordingController::s_changes)
        (change.enabled ? on : off).push_back(change);
    // Has to be an ASSERT, as the lines below index into the list.
    ASSERT_EQ(on.size(), 3u);
    EXPECT_EQ(on[0].rig, "Rig_Harbourmaster");
    EXPECT_EQ(on[1].rig, "Rig_Ferryman");
    EXPECT_EQ(on[2].rig, "Rig_Fisher");
    // Gull lies between Harbourmaster and Ferryman in the tree, and Cat between Ferryman and
    // Fisher. The frames still follow one another directly, so an actor without a controller costs
    // no frame.
    EXPECT_EQ(on[1].frame, on[0].frame + 1);
    EXPECT_EQ(on[2].frame, on[1].frame + 1);
    ASSERT_EQ(off.size(), 3u);
    // If Harbourmaster goes on in frame 10, Ferryman follows in 11 and Fisher in 12, and the three
    // go off together in 14. Fisher's controller ends up enabled, so its entry here comes from the
    // rig being hidden again.
    for (const RecordingController::Change& change : off)
        EXPECT_EQ(change.frame, on[2].frame + 2) << change.rig;

    struct Authored
    {
        const char* id;
        bool active;
        bool enabled;
    };
    // The scene project's late load leaves every scene object disabled, its instance hidden, until the
    // project becomes active (this level has no graph to activate it): that is the state put back.
    for (const Authored& authored : {Authored{"a1", false, false}, Authored{"a2", false, false}, Authored{"a3", false, true}})
    {
        auto* actor = EditableDataObjectManager::GetRegisteredObject<PlotloomData::ActorInstance>(authored.id);
        ASSERT_NE(actor, nullptr) << authored.id;
        EXPECT_EQ(actor->m_instance->activeSelf(), authored.active) << authored.id;
        EXPECT_EQ(actor->m_controller->enabled(), authored.enabled) << authored.id;
    }
    // Both lists run in the order of switching on: Harbourmaster, Ferryman, Fisher. Ferryman's rig
    // was authored active but is noted as false, so the states are taken after the scene project
    // has hidden its objects.
    EXPECT_EQ(m_levels->m_actorsInitialActive, (std::vector<bool>{false, false, false}));
    EXPECT_EQ(m_levels->m_controllersInitialActive, (std::vector<bool>{false, false, true}));
    // Three rigged actors, two plain ones and the group make six; the scene project itself is not
    // counted.
    EXPECT_EQ(m_levels->m_sceneObjectsForIteration.size(), 6u);
}

TEST_F(LevelContentTest, SceneProjectsSortStablyAndEachTakesTheSeparatesItHasPlaceFor)
{
    // The files are deliberately out of order, with separate props between the projects. Sorting
    // by node name puts the two Docks before Market, and because their names are equal they must
    // keep their file order, dock-1 before dock-2.
    WriteLevel("E9_Quay", {
                              {"market.txt", Node("PlotloomData.SceneProject", "market", "Market", "", Placeholder("market-crate", "Crate"))},
                              {"lamp.txt", Node("PlotloomData.PropInstance", "lamp", "Lamp")},
                              {"dock1.txt", Node("PlotloomData.SceneProject", "dock-1", "Dock")},
                              {"stray.txt", Node("PlotloomData.PropInstance", "stray", "Stray")},
                              {"dock2.txt", Node("PlotloomData.SceneProject", "dock-2", "Dock", "", Placeholder("dock-lamp", "Lamp"))},
                              {"crate.txt", Node("PlotloomData.PropInstance", "crate", "Crate")},
                          });
    LoadLevel* level = SwitchTo("E9_Quay");

    std::vector<std::string> order;
    for (const SceneProject* sceneProject : level->m_sceneProjects)
        order.push_back(sceneProject->uniqueId);
    EXPECT_EQ(order, (std::vector<std::string>{"dock-1", "dock-2", "market"}));
    // One entry for each of the six files; the placeholders nested in the projects do not add to
    // it.
    EXPECT_EQ(level->m_maniEdos.size(), 6u);

    auto* dock2 = EditableDataObjectManager::GetRegisteredObject<SceneProject>("dock-2");
    auto* market = EditableDataObjectManager::GetRegisteredObject<SceneProject>("market");
    ASSERT_NE(dock2, nullptr);
    ASSERT_NE(market, nullptr);
    // Comparing pointers shows that the separate object itself took the placeholder's position,
    // not a copy of it. The lookup is by node name, which both share, so the type check below is
    // needed to tell that the placeholder is really gone.
    EXPECT_EQ(dock2->GetChild("Lamp"), EditableDataObjectManager::GetRegisteredObject("lamp"));
    EXPECT_EQ(market->GetChild("Crate"), EditableDataObjectManager::GetRegisteredObject("crate"));
    EXPECT_EQ(dynamic_cast<DataEditor::EditableDataObjectSerialized*>(dock2->GetChild("Lamp")), nullptr);
    EXPECT_TRUE(EditableDataObjectManager::GetRegisteredObject<SceneProject>("dock-1")->m_children.empty())
        << "the first Dock has no place for the lamp";
    // The stray one stays with the level, and the second "Dock" is kept under a name of its own.
    EXPECT_NE(EditableDataObjectManager::GetRegisteredObject("stray"), nullptr);
    // Two projects named Dock plus Market. If the second Dock had replaced the first under their
    // common name, the count would be 2.
    EXPECT_EQ(CAssetManager::Singleton().LoadedProjectCount(), 3u);
    EXPECT_TRUE(m_output.HasWarning("a project named Dock is loaded already")) << m_output.Dump();

    // The ids below cover the projects, the adopted props, the replaced placeholders and the stray
    // prop that no project took. An id still registered here could clash with the same object when
    // the level is loaded again.
    m_levels->UnloadCurrentLevel(false);
    for (const char* id : {"market", "lamp", "dock-1", "stray", "dock-2", "crate", "dock-lamp", "market-crate"})
        EXPECT_EQ(EditableDataObjectManager::GetRegisteredObject(id), nullptr) << id;
    EXPECT_EQ(CAssetManager::Singleton().LoadedProjectCount(), 0u);
}

TEST_F(LevelContentTest, AFailingUnloadOfOneSceneProjectDoesNotKeepTheOthers)
{
    // The prefixes A_ and B_ sort the failing project to the front, so its exception comes while
    // the other one is still waiting to be unloaded. The other way round the test would prove
    // nothing.
    WriteLevel("E9_Tide", {
                              {"quay.txt", Node("LevelTest.FailingSceneProject", "quay", "A_Quay", "", Node("PlotloomData.PropInstance", "quay-post", "Post"))},
                              {"market.txt", Node("LevelTest.NotingSceneProject", "market", "B_Market", "", Node("PlotloomData.PropInstance", "market-stall", "Stall"))},
                          });
    LoadLevel* level = SwitchTo("E9_Tide");
    ASSERT_EQ(level->m_sceneProjects.size(), 2u);
    EXPECT_EQ(level->m_sceneProjects.front()->nodeName, "A_Quay");

    // The list is static and the check below compares it as a whole, so an entry from earlier
    // would make it fail.
    LevelTest::NotingSceneProject::s_unloaded.clear();
    m_levels->UnloadCurrentLevel(true);
    EXPECT_TRUE(m_output.HasError("Exception during UnloadCurrentLevel: the quay will not let go")) << m_output.Dump();
    EXPECT_EQ(LevelTest::NotingSceneProject::s_unloaded, std::vector<std::string>{"B_Market"}) << "the second project was unloaded too";
    // The failing project and its child have to leave the registry as well, although the exception
    // cut its unloading short.
    for (const char* id : {"quay", "quay-post", "market", "market-stall"})
        EXPECT_EQ(EditableDataObjectManager::GetRegisteredObject(id), nullptr) << id;
    EXPECT_EQ(CAssetManager::Singleton().LoadedProjectCount(), 0u);
    EXPECT_EQ(m_levels->CurrentLoadedLevel(), nullptr);
    // The steps that follow the projects' unloading must still run after the exception: the
    // current level is cleared and the game is back in the main menu.
    EXPECT_EQ(m_master->m_gameModeManager->CurrentMode(), eGameMode::kMainMenu);
}

// A project of the given class in the PBL form holding one actor model whose rig is a sub-asset of
// the level bundle.
std::string PblProject(const QuorvEngine::TypeInfo& type, const std::string& id, const std::string& name, const std::string& rig)
{
    std::unique_ptr<QuorvEngine::Reflected> made = QuorvEngine::TypeRegistry::Instance().Create(type.fullName);
    // The result of Create stays owned by made; project is just a view of it. The cast gives null
    // both when nothing was created and when the type is no project, and the caller then gets an
    // empty string, as it does when serializing fails.
    auto* project = dynamic_cast<DataEditor::ProjectObject*>(made.get());
    if (project == nullptr)
        return std::string();
    project->uniqueId = id;
    project->nodeName = name;
    auto model = std::make_unique<PlotloomData::ActorModel>();
    // Derived from the project's id, so "right" gives "right-model", the id looked up after the
    // unload.
    model->uniqueId = id + "-model";
    model->nodeName = name + "Model";
    model->m_prefabAsset = std::make_unique<DataEditor::EditableDataObjectAsset>();
    // Holds a bare name such as "rig_left", without folder or ending, while the bundle stores the
    // file as Rigs/rig_left.txt. The reference can be resolved only if the lookup goes by the file
    // name.
    model->m_prefabAsset->m_bundleGuidName = rig;
    project->m_children.push_back(std::move(model));
    const std::unique_ptr<ProtoBufLike::PBLSchema> schema = ProtoBufLike::PBLGameSchema::Build();
    const std::optional<std::vector<uint8_t>> bytes = ProtoBufLike::ProtoWriter::SerializeToBytes(*schema, *project, type);
    return bytes ? std::string(bytes->begin(), bytes->end()) : std::string();
}

TEST_F(LevelContentTest, PblSubAssetsAreFoundByTheirFileNameAndEachProjectKeepsOnlyItsOwnAssets)
{
    // The manifest names the two projects, one path to a line. The rigs are left out of it, so
    // they are reached through the models' references and not as level content.
    WriteBundle("e9_rigs.bytes", {{"stManifest.txt", "Scenes/Left/a_left.pbl.bytes\nScenes/Right/b_right.pbl.bytes\n"},
                                  {"Scenes/Left/a_left.pbl.bytes", PblProject(SceneProject::StaticType(), "left", "A_Left", "rig_left")},
                                  {"Scenes/Right/b_right.pbl.bytes", PblProject(SceneProject::StaticType(), "right", "B_Right", "rig_right")},
                                  {"Rigs/rig_left.txt", "left rig"},
                                  {"Rigs/rig_right.txt", "right rig"}});
    WriteBundle("e9_rigs_loc.bytes", {{"readme.txt", "no texts"}});
    LoadLevel* level = SwitchTo("E9_Rigs");
    ASSERT_EQ(level->m_sceneProjects.size(), 2u) << m_output.Dump();

    for (const SceneProject* sceneProject : level->m_sceneProjects)
    {
        SCOPED_TRACE(sceneProject->nodeName);
        ASSERT_EQ(sceneProject->m_referencedAssets.size(), 1u) << "a list shared between the projects would outlive the first one";
        const DataEditor::EditableDataObjectAsset* asset = sceneProject->m_referencedAssets.front();
        EXPECT_EQ(asset->m_bundleGuidName, sceneProject->nodeName == "A_Left" ? "rig_left" : "rig_right");
        EXPECT_TRUE(asset->m_asset) << "resolved against the level bundle";
    }
    // Unloading the first project must leave the second one's references intact (a sanitizer build
    // catches the use of a freed asset here).
    m_levels->UnloadCurrentLevel(true);
    // The model belongs to the second project, so its absence shows that unloading went on past
    // the first one.
    EXPECT_EQ(EditableDataObjectManager::GetRegisteredObject("right-model"), nullptr);
}

TEST_F(LevelContentTest, AReferencedProjectTakesTheSeparateItHasPlaceFor)
{
    // The placeholder sits in the asset project, not in the scene project. The level keeps asset
    // projects in m_referencedProjects, so separates must be offered to that list too and not just
    // to m_sceneProjects.
    WriteLevel("E9_Slip", {
                              {"slip.txt", Node("PlotloomData.SceneProject", "slip", "Slip")},
                              {"shared.txt", Node("PlotloomData.AssetProject", "slip-shared", "Slip_Shared", "",
                                                  Placeholder("shared-gull", "GullModel"))},
                              {"gull.txt", Node("PlotloomData.PropModel", "gull", "GullModel")},
                          });
    LoadLevel* level = SwitchTo("E9_Slip");
    ASSERT_EQ(level->m_referencedProjects.size(), 1u) << m_output.Dump();
    DataEditor::ProjectObject* shared = level->m_referencedProjects.front();
    EXPECT_EQ(shared->GetChild("GullModel"), EditableDataObjectManager::GetRegisteredObject("gull"));
    EXPECT_EQ(EditableDataObjectManager::GetRegisteredObject("shared-gull"), nullptr) << "the placeholder gave way";

    m_levels->UnloadCurrentLevel(false);
    // Once adopted, the separate object belongs to the shared project's children and has to go
    // when the level does.
    EXPECT_EQ(EditableDataObjectManager::GetRegisteredObject("gull"), nullptr);
}

TEST_F(LevelContentTest, AssetsReadForAReferencedProjectGoWithTheLevel)
{
    WriteBundle("e9_yard.bytes", {{"stManifest.txt", "Scenes/a_yard.pbl.bytes\nShared/yard_shared.pbl.bytes\n"},
                                  {"Scenes/a_yard.pbl.bytes", PblProject(SceneProject::StaticType(), "yard", "A_Yard", "rig_yard")},
                                  {"Shared/yard_shared.pbl.bytes",
                                   PblProject(PlotloomData::AssetProject::StaticType(), "yard-shared", "Yard_Shared", "rig_shared")},
                                  {"Rigs/rig_yard.txt", "yard rig"},
                                  {"Rigs/rig_shared.txt", "shared rig"}});
    WriteBundle("e9_yard_loc.bytes", {{"readme.txt", "no texts"}});
    // Asset references of the sample level itself, so that a switch between two levels is shown.
    SwitchTo("E1_S01_A");
    // The sample level is loaded and unloaded once before the count is taken, so whatever a first
    // load leaves in the store is already part of the baseline and is not mistaken for a leak. The
    // frames give the unloading time to finish.
    m_levels->UnloadCurrentLevel(false);
    Frames(2);
    const size_t storedBefore = QuorvEngine::AssetStore::Instance().count();

    // Two rounds, because the second one reloads the same ids and assets after a switch away.
    // Leftovers of the first round would show up there or in the final count.
    for (int32_t round = 0; round < 2; ++round)
    {
        SCOPED_TRACE(round);
        LoadLevel* level = SwitchTo("E9_Yard");
        ASSERT_EQ(level->m_referencedProjects.size(), 1u) << m_output.Dump();
        const DataEditor::ProjectObject* shared = level->m_referencedProjects.front();
        // An EXPECT followed by a loop, not by front(), so an empty list is reported without being
        // read.
        EXPECT_EQ(shared->m_referencedAssets.size(), 1u) << "the shared project keeps the references read in it";
        for (const DataEditor::EditableDataObjectAsset* asset : shared->m_referencedAssets)
            EXPECT_EQ(asset->m_bundleGuidName, "rig_shared");
        SwitchTo("E1_S01_A");
    }
    m_levels->UnloadCurrentLevel(false);
    // Waits as many frames as before the baseline, so that both counts are taken in the same
    // state.
    Frames(2);
    EXPECT_EQ(QuorvEngine::AssetStore::Instance().count(), storedBefore) << "nothing read for the levels stays loaded";
}

TEST_F(LevelContentTest, AssetReferencesReadInTheJsonFormAreRecordedOnTheirProject)
{
    // The reference is nested in the model with a "$type" of its own. The model is a child of the
    // project, yet the project's list is where the reference must turn up, as it does for projects
    // read in the PBL form.
    const std::string model = Node("PlotloomData.ActorModel", "wharf-model", "WharfModel",
                                   R"(,"m_prefabAsset":{"$type":"DataEditor.EditableDataObjectAsset","m_bundleGuidName":"rig_wharf"})");
    WriteBundle("e9_wharf.bytes", {{"stManifest.txt", "Data/wharf.txt\n"},
                                   {"Data/wharf.txt", Node("PlotloomData.SceneProject", "wharf", "Wharf", "", model)},
                                   {"Rigs/rig_wharf.txt", "wharf rig"}});
    WriteBundle("e9_wharf_loc.bytes", {{"readme.txt", "no texts"}});
    LoadLevel* level = SwitchTo("E9_Wharf");
    ASSERT_EQ(level->m_sceneProjects.size(), 1u) << m_output.Dump();
    const SceneProject* wharf = level->m_sceneProjects.front();
    ASSERT_EQ(wharf->m_referencedAssets.size(), 1u) << "the project gives back what it recorded";
    EXPECT_EQ(wharf->m_referencedAssets.front()->m_bundleGuidName, "rig_wharf");
    EXPECT_TRUE(wharf->m_referencedAssets.front()->m_asset) << "resolved against the level bundle";
}

TEST_F(LevelContentTest, DownloadedBakedAnimationComesBeforeTheLevelBundlesOwn)
{
    // Both level bundles carry baked animation of their own; only the first level has a download.
    for (const auto& [name, lower] : {std::pair<std::string, std::string>{"E9_Baked", "e9_baked"}, {"E9_Inbundle", "e9_inbundle"}})
    {
        // The animation files are tied to the scene project by its lower-cased node name:
        // "E9_Baked" gives anim_e9_baked. The two bundles are built alike, so the sequence id in
        // the header is what tells which source was used.
        WriteBundle(lower + ".bytes", {{"stManifest.txt", "Data/scene.txt\n"},
                                       {"Data/scene.txt", Node("PlotloomData.SceneProject", lower, name)},
                                       {"Anim/anim_" + lower + ".txt", BakedHeader("bundle header")},
                                       {"Anim/anim_" + lower + ".str.bytes", "bundle sequences"}});
        WriteBundle(lower + "_loc.bytes", {{"readme.txt", "no texts"}});
    }
    // Downloads lie in the persistent Bundles folder and name the sequence file with _seq.txt,
    // where the level bundle uses .str.bytes. The folders a/ and b/ differ on purpose: the two
    // files have to be paired by name, not by folder.
    WriteBundle("e9_baked_bakedanim.bytes", {{"a/anim_e9_baked.txt", BakedHeader("downloaded header")}, {"b/anim_e9_baked_seq.txt", "downloaded sequences"}},
                m_folder + "/persistent/Bundles/");

    // Answers "none" when the project is not registered or its provider is of another class, so a
    // failure reads as a plain mismatch instead of ending in a null pointer.
    const auto headerOf = [](const std::string& id) {
        auto* sceneProject = EditableDataObjectManager::GetRegisteredObject<SceneProject>(id);
        auto* data = sceneProject != nullptr ? dynamic_cast<BakedAnims::BundledBakedAnimData*>(sceneProject->m_bakedAnimDataProvider.get()) : nullptr;
        return data != nullptr ? data->sceneHeader().m_sequenceIds.at(0) : std::string("none");
    };
    LoadLevel* downloaded = SwitchTo("E9_Baked");
    EXPECT_EQ(headerOf("e9_baked"), "downloaded header");
    EXPECT_TRUE(downloaded->m_bakedDict.empty()) << "the scene project took its entry";
    EXPECT_TRUE(m_calls.Has("BundledBakedAnimData.Initialize"));

    // With no download for this level its own bundle must serve, and nothing of the download used
    // for the level before may carry over.
    SwitchTo("E9_Inbundle");
    EXPECT_EQ(headerOf("e9_inbundle"), "bundle header");
}

TEST_F(LevelContentTest, TheBakedAnimationKeyDropsOnlyTheNodeNamesLastEnding)
{
    // From "Scenes/E9_Dot.v2.scene" the folder and the ending ".scene" go, and the rest is
    // lower-cased to e9_dot.v2. Cutting at the first dot would leave e9_dot, which matches neither
    // file in the download.
    WriteLevel("E9_Dot", {{"scene.txt", Node("PlotloomData.SceneProject", "dot", "Scenes/E9_Dot.v2.scene")}});
    WriteBundle("e9_dot_bakedanim.bytes", {{"a/anim_e9_dot.v2.txt", BakedHeader("dotted header")}, {"b/anim_e9_dot.v2_seq.txt", "dotted sequences"}},
                m_folder + "/persistent/Bundles/");
    SwitchTo("E9_Dot");
    auto* sceneProject = EditableDataObjectManager::GetRegisteredObject<SceneProject>("dot");
    ASSERT_NE(sceneProject, nullptr) << m_output.Dump();
    auto* data = dynamic_cast<BakedAnims::BundledBakedAnimData*>(sceneProject->m_bakedAnimDataProvider.get());
    ASSERT_NE(data, nullptr) << "the key is anim_e9_dot.v2";
    EXPECT_EQ(data->sceneHeader().m_sequenceIds.at(0), "dotted header");
}

TEST_F(LevelContentTest, TheLevelsOwnFollowCameraIsAdoptedButTheDefaultOneIsNoLevelsCamera)
{
    // The packaged follow camera, loaded at start, is the default one.
    for (int32_t i = 0; i < 30 && m_master->followCamera() == nullptr; ++i)
        Frames(1);
    ASSERT_NE(m_master->followCamera(), nullptr) << "the sample content ships a follow camera";
    // Keeps the entity of the default camera, because followCamera() will return a different one
    // once the level's own has been adopted.
    Entity* standard = m_master->followCamera()->entity();

    SwitchTo("E1_S01_A");
    EXPECT_EQ(m_master->followCamera(), standard->GetComponent<FollowCamera>()) << "no camera of the level's own";
    EXPECT_TRUE(standard->GetComponent<FollowCamera>()->enabled());

    Entity* harbour = Entity::Create("HarbourFollowCamera", m_engine->entryScene());
    // The new camera's entity is inactive, yet the next switch must still find it, so the search
    // cannot be limited to active entities.
    harbour->SetActive(false);
    auto* own = harbour->AddComponent<FollowCamera>();
    // Switches to the same level again, so the added camera is the one difference from the first
    // switch. Adoption happens during the switch, not when the camera is created.
    SwitchTo("E1_S01_A");
    EXPECT_EQ(m_master->followCamera(), own);
    EXPECT_FALSE(standard->GetComponent<FollowCamera>()->enabled());

    // Unloading must hand control back to the default camera and enable it again; it was disabled
    // while the level's own camera was in use.
    m_levels->UnloadCurrentLevel(true);
    EXPECT_EQ(m_master->followCamera(), standard->GetComponent<FollowCamera>());
    EXPECT_TRUE(standard->GetComponent<FollowCamera>()->enabled());
}

}  // namespace
