/*
 * Exercises the tree of editable data objects: how children are attached, searched, walked through
 * the load and unload calls, and swapped for a subtree delivered separately. Recorder nodes and
 * RecordingEditor write their calls into a CallLog that the test owns, so the order of a whole
 * walk can be compared as one list. Object ids and reported errors live outside the trees, which
 * is why the fixture holds a RegistryScope and captured output. Node pointers kept by the tests
 * are raw: the parent's m_children owns the nodes, so such a pointer is good only until its node
 * is released or its parent unloaded.
 */
#include <gtest/gtest.h>

#include <regex>

#include "DataTestTypes.h"
#include "engine/reflect/TypeRegistry.h"
#include "foundation/data/EditMarkings.h"
#include "foundation/data/EditableDataObjectSerialized.h"
#include "foundation/data/EditableDataObjectWithAsset.h"
#include "foundation/data/ObjectGroup.h"
#include "foundation/data/PrefabData.h"
#include "foundation/data/SceneData.h"
#include "support/CaptureOutput.h"

namespace DataTest {

QUORV_REGISTER_TYPE(Recorder, "DataTest.Recorder", DataEditor::EditableDataObjectTreed) {}

QUORV_REGISTER_TYPE(Holder, "DataTest.Holder", DataEditor::EditableDataObjectTreed)
{
    using DataEditor::EditPointer;
    // The registered name is what FindMember("target") looks up when the placeholder test queues a
    // fixup, so renaming it here breaks that lookup.
    type.Field("target", &Holder::target).Mark(std::string(EditPointer::c_name));
    type.Field("targets", &Holder::targets).Mark(std::string(EditPointer::c_name));
    type.Field("nested", &Holder::nested);
    type.Field("grid", &Holder::grid);
    type.Field("byKey", &Holder::byKey);
}

QUORV_REGISTER_TYPE(RecordingEditor, "DataTest.RecordingEditor", DataEditor::DataInstanceEditor) {}

// CreateEditor is given only a type, so a test has no chance to hand the new editor a log; it goes
// through this static pointer instead. Set it before creating the editor and back to null before
// the log goes out of scope.
CallLog* RecordingEditor::s_log = nullptr;

// Runs while the editor is being created, so its entry comes before the lifecycle entries. A null
// object is logged as "null" instead of being dereferenced.
void RecordingEditor::BoundData(DataEditor::EditableDataObject* object)
{
    Write("editor:BoundData " + (object != nullptr ? object->nodeName : std::string("null")));
}

}  // namespace DataTest

namespace {

using namespace DataEditor;
using namespace DataTest;

// GoogleTest builds a new fixture for each test and destroys it after the test body has returned.
// Trees that are locals of the body are therefore gone before m_registry ends its scope.
class TreeTest : public ::testing::Test
{
protected:
    RegistryScope m_registry;
    BrimorTest::CaptureOutput m_output;
};

// root
//   a
//     a1
//     a2
//   b
struct SmallTree
{
    // Declared before root so that it is destroyed after it: root and the nodes below it hold a
    // plain pointer to this log.
    CallLog log;
    Recorder root;
    Recorder* a = nullptr;
    Recorder* a1 = nullptr;
    Recorder* a2 = nullptr;
    Recorder* b = nullptr;

    SmallTree()
    {
        // The root is a member and does not pass through Add, so its name and log are set by hand.
        root.nodeName = "root";
        root.log = &log;
        a = Add(root, "a");
        a1 = Add(*a, "a1");
        a2 = Add(*a, "a2");
        b = Add(root, "b");
    }
    // Attaches a Recorder below the parent and connects it to the shared log. The returned pointer
    // does not own the node.
    Recorder* Add(EditableDataObjectTreed& parent, const std::string& name)
    {
        Recorder* node = AddNode<Recorder>(parent, name);
        node->log = &log;
        return node;
    }
};

// AddChild takes over ownership and places the child: -1 appends, 0 puts it in front. It does not
// touch the child's parent pointer, so code that calls it directly has to set the parent itself.
TEST_F(TreeTest, AddChildAppendsOrInsertsAndLeavesTheParentToTheCaller)
{
    EditableDataObjectTreed root;
    auto first = std::make_unique<EditableDataObjectTreed>();
    auto front = std::make_unique<EditableDataObjectTreed>();
    // The raw pointers are taken before the moves, because the unique_ptrs are empty afterwards.
    auto* firstRaw = first.get();
    auto* frontRaw = front.get();
    root.AddChild(std::move(first), -1);
    root.AddChild(std::move(front), 0);
    ASSERT_EQ(root.m_children.size(), 2u);
    EXPECT_EQ(root.m_children[0].get(), frontRaw);
    EXPECT_EQ(root.m_children[1].get(), firstRaw);
    EXPECT_EQ(firstRaw->parent, nullptr);

    // An index past the end is reported and the child appended rather than lost.
    auto late = std::make_unique<EditableDataObjectTreed>();
    auto* lateRaw = late.get();
    // With two children, positions 0 to 2 are allowed, 2 being the place just after the last
    // child. Index 7 lies outside that range, and the message names both the index and the range.
    root.AddChild(std::move(late), 7);
    EXPECT_EQ(root.m_children.back().get(), lateRaw);
    EXPECT_TRUE(m_output.HasError("index 7 is outside 0..2"));
}

// RemoveChild looks only at the direct children. It hands the node back to the caller, or returns
// null and leaves the list as it was.
TEST_F(TreeTest, RemoveChildOfAStrangerChangesNothing)
{
    SmallTree tree;
    Recorder stranger;
    EXPECT_EQ(tree.root.RemoveChild(&stranger), nullptr);
    EXPECT_EQ(tree.root.RemoveChild(tree.a1), nullptr);  // a grandchild is no child
    EXPECT_EQ(tree.root.m_children.size(), 2u);

    // The result keeps b alive, so tree.b may still be compared on the next line. Being declared
    // after tree, it is also destroyed before the log that b points to.
    std::unique_ptr<EditableDataObjectTreed> removed = tree.root.RemoveChild(tree.b);
    EXPECT_EQ(removed.get(), tree.b);
    EXPECT_EQ(tree.root.m_children.size(), 1u);
}

TEST_F(TreeTest, FullPathNameJoinsTheNamesFromTheRoot)
{
    SmallTree tree;
    EXPECT_EQ(tree.root.FullPathName(), "root");
    EXPECT_EQ(tree.a1->FullPathName(), "root|a|a1");
    tree.a->nodeName.clear();
    // An empty name still gets its separator: "root", "" and "a1" join to "root||a1", so the
    // number of levels can still be read from the path.
    EXPECT_EQ(tree.a1->FullPathName(), "root||a1");
}

TEST_F(TreeTest, TypedSearches)
{
    ProjectObject project;
    project.nodeName = "project";
    auto* group = AddNode<EngineData::ObjectGroup>(project, "group");
    auto* inner = AddNode<EngineData::ObjectGroup>(*group, "inner");
    auto* prefab = AddNode<EngineData::PrefabData>(*inner, "prefab");
    auto* scene = AddNode<EngineData::SceneData>(project, "scene");

    std::vector<EngineData::ObjectGroup*> before;
    std::vector<EngineData::ObjectGroup*> after;
    // The two searches collect the same nodes in different orders. This one adds a node before
    // what lies below it, giving group, inner; GetDescendentsOfType adds the deeper nodes first,
    // giving inner, group.
    project.GetChildrenOfTypeRecursively(before);
    project.GetDescendentsOfType(after);
    EXPECT_EQ(before, (std::vector<EngineData::ObjectGroup*>{group, inner}));
    EXPECT_EQ(after, (std::vector<EngineData::ObjectGroup*>{inner, group}));

    std::vector<EditableDataObjectWithAsset*> withAsset;
    // Only direct children count, and a derived class matches its base: scene is found as an
    // object with an asset, while prefab, two groups down, is left out.
    project.GetChildrenOfType(withAsset);
    EXPECT_EQ(withAsset, (std::vector<EditableDataObjectWithAsset*>{scene}));

    EXPECT_EQ(project.GetChild(EditableDataObjectWithAsset::StaticType()), scene);
    EXPECT_EQ(project.GetChild("group"), group);
    // Names are compared with their case, so "Group" does not find "group".
    EXPECT_EQ(project.GetChild("Group"), nullptr);
    // Depth first: the prefab inside the first child comes before the later scene.
    EXPECT_EQ(project.GetChildRecursive(EditableDataObjectWithAsset::StaticType()), prefab);

    EXPECT_EQ(prefab->GetAncestor(nullptr), nullptr);
    // The search goes upwards and stops at the nearest match. Both inner and group would fit;
    // inner comes first.
    EXPECT_EQ(prefab->GetAncestor(&EngineData::ObjectGroup::StaticType()), inner);
    EXPECT_EQ(prefab->GetAncestorOfType<ProjectObject>(), &project);
    // Unlike the searches above, this one also considers the object it is called on: project has
    // no parent, yet it finds itself.
    EXPECT_EQ(project.GetAncestorOfBaseType(ProjectObject::StaticType()), &project);
    // The prefab lies below group, and GetAncestor does not look downwards.
    EXPECT_EQ(group->GetAncestor(&EngineData::PrefabData::StaticType()), nullptr);
}

// A parent is called before its children, and the children in list order. Each pass covers the
// whole tree before the next begins, so the log reads as four complete walks.
TEST_F(TreeTest, LifecycleReachesEveryNodeInTreeOrder)
{
    SmallTree tree;
    CallLog editorLog;
    RecordingEditor::s_log = &editorLog;
    // The editor's log must already be set here, since BoundData is written during this call. Only
    // node a gets an editor, so each editor entry below comes from a.
    tree.a->CreateEditor(RecordingEditor::StaticType());

    tree.root.PostLoad(nullptr);
    tree.root.PostLoadLate();
    tree.root.PostCreate();
    tree.root.UnloadEarly();
    // SetupBehaviorComponents follows directly after a node's own PostLoadLate and before its
    // children are reached. A child can therefore not count on being loaded late when its parent
    // sets up its components.
    EXPECT_EQ(tree.log, (CallLog{"root:PostLoad", "a:PostLoad", "a1:PostLoad", "a2:PostLoad", "b:PostLoad",
                                 "root:PostLoadLate", "root:SetupBehaviorComponents", "a:PostLoadLate",
                                 "a:SetupBehaviorComponents", "a1:PostLoadLate", "a1:SetupBehaviorComponents",
                                 "a2:PostLoadLate", "a2:SetupBehaviorComponents", "b:PostLoadLate",
                                 "b:SetupBehaviorComponents", "root:PostCreate", "a:PostCreate", "a1:PostCreate",
                                 "a2:PostCreate", "b:PostCreate", "root:UnloadEarly", "a:UnloadEarly",
                                 "a1:UnloadEarly", "a2:UnloadEarly", "b:UnloadEarly"}));
    // UnloadEarly leaves no entry in the editor's log, although it has already run on the tree.
    EXPECT_EQ(editorLog, (CallLog{"editor:BoundData a", "editor:PostLoad", "editor:PostLoadLate", "editor:PostCreate"}));
    EXPECT_TRUE(tree.root.Destroying && tree.a1->Destroying && tree.b->Destroying);

    tree.log.clear();
    // Taken before Unload, because tree.a1 dangles afterwards. The weak pointer can report the
    // node's end without touching its memory.
    std::weak_ptr<const void> a1Alive = tree.a1->LifeToken();
    tree.root.Unload();
    EXPECT_EQ(tree.log, (CallLog{"root:Unload", "a:Unload", "a1:Unload", "a2:Unload", "b:Unload"}));
    EXPECT_EQ(editorLog.back(), "editor:Unload");
    // The tree let go of its children: they are gone with the list.
    EXPECT_TRUE(tree.root.m_children.empty());
    EXPECT_TRUE(a1Alive.expired());
    // editorLog is a local of this test; the static pointer would otherwise outlive it.
    RecordingEditor::s_log = nullptr;
}

TEST_F(TreeTest, PostLoadLateSetsTheOwningProject)
{
    ProjectObject project;
    auto* group = AddNode<EngineData::ObjectGroup>(project, "group");
    auto* leaf = AddNode<EditableDataObjectTreed>(*group, "leaf");
    EditableDataObjectTreed loose;

    // The project names itself as owner and the value reaches nodes two levels down. An object
    // with no project above it keeps null.
    project.PostLoadLate();
    loose.PostLoadLate();
    EXPECT_EQ(project.m_owningProject, &project);
    EXPECT_EQ(group->m_owningProject, &project);
    EXPECT_EQ(leaf->m_owningProject, &project);
    EXPECT_EQ(loose.m_owningProject, nullptr);
}

TEST_F(TreeTest, WalkReachesChildrenAddedOrMovedDuringItAndSkipsNone)
{
    SmallTree tree;
    Recorder* c = tree.Add(tree.root, "c");
    // While a is visited it removes its next sibling, puts a new node at the front and one at the end;
    // the walk must still reach c and both new nodes, each once.
    tree.a->onPostLoad = [&tree](Recorder& self) {
        EditableDataObjectTreed& root = *self.parent;
        // The removed node is destroyed when this callback returns, still unvisited. That is why b
        // is missing from the expected log, and tree.b must not be used after the walk.
        std::unique_ptr<EditableDataObjectTreed> removed = root.RemoveChild(tree.b);
        EXPECT_NE(removed, nullptr);
        auto front = std::make_unique<Recorder>();
        front->nodeName = "front";
        front->log = &tree.log;
        root.AddChild(std::move(front), 0);
        auto end = std::make_unique<Recorder>();
        end->nodeName = "end";
        end->log = &tree.log;
        root.AddChild(std::move(end), -1);
    };
    // a1 removes itself from its parent's list while it is being visited; the caller keeps it alive.
    std::unique_ptr<EditableDataObjectTreed> keptA1;
    // Storing the returned pointer is essential: dropping it would destroy the node while its own
    // callback is still running.
    tree.a1->onPostLoad = [&keptA1](Recorder& self) { keptA1 = self.parent->RemoveChild(&self); };

    tree.root.PostLoad(nullptr);
    (void)c;
    // After a's callback the root's list is front, a, c, end. The walk first finishes a's
    // children, where a2 is still reached although a1 has left the list. It then takes front,
    // which now stands before a, does not visit a again, and goes on to c and end.
    EXPECT_EQ(tree.log, (CallLog{"root:PostLoad", "a:PostLoad", "a1:PostLoad", "a2:PostLoad", "front:PostLoad",
                                 "c:PostLoad", "end:PostLoad"}));
    EXPECT_NE(keptA1, nullptr);
}

TEST_F(TreeTest, UnloadClearsTheParentOfEveryNode)
{
    EditableDataObjectTreed root;
    auto* child = AddNode<EditableDataObjectTreed>(root, "child", "child-id");
    auto* grandchild = AddNode<EditableDataObjectTreed>(*child, "grandchild", "grandchild-id");
    EditableDataObjectManager::RegisterObject(child);
    EditableDataObjectManager::RegisterObject(grandchild);

    // A child taken out first keeps living with its new owner, its parent cleared by its own Unload.
    std::unique_ptr<EditableDataObjectTreed> kept = root.RemoveChild(child);
    // Unload empties the child's own list, which destroys the grandchild, but the child itself
    // lives on in kept.
    kept->Unload();
    EXPECT_EQ(kept->parent, nullptr);
    EXPECT_TRUE(kept->m_children.empty());
    // The destroyed grandchild left the registry; nothing there points at freed memory.
    EXPECT_EQ(EditableDataObjectManager::GetRegisteredObject("grandchild-id"), nullptr);
    // Unloading does not take an object out of the registry: the child's id still finds it while
    // kept holds it.
    EXPECT_EQ(EditableDataObjectManager::GetRegisteredObject("child-id"), child);
}

// ReplaceSeparate searches the tree for the placeholder that the given subtree belongs to and puts
// the subtree in its place. It takes ownership only when it succeeds.
TEST_F(TreeTest, ReplaceSeparateFindsThePlaceholderTwoLevelsDown)
{
    EditableDataObjectTreed root;
    root.nodeName = "root";
    auto* group = AddNode<EngineData::ObjectGroup>(root, "group");
    auto* level = AddNode<EngineData::ObjectGroup>(*group, "level");
    // The placeholder and the subtree share the name "sub" and the id "sub-id". The object made
    // further down, named "elsewhere", has no counterpart in the tree.
    auto* placeholder = AddNode<EditableDataObjectSerialized>(*level, "sub", "sub-id");
    EditableDataObjectManager::RegisterObject(placeholder);

    // The delivered subtree carries the placeholder's id; it was read while that id was taken.
    auto subtree = std::make_unique<Holder>();
    subtree->nodeName = "sub";
    subtree->uniqueId = "sub-id";
    auto* inside = AddNode<EditableDataObjectTreed>(*subtree, "inside", "inside-id");
    Holder* subtreeRaw = subtree.get();
    EditableDataObjectManager::RegisterObject(subtreeRaw);
    EditableDataObjectManager::RegisterObject(inside);
    // A pointer elsewhere waits for an id only the new subtree provides.
    Holder waiting;
    // The fixup is tied to the member target of waiting, so waiting has to stay alive until the id
    // is resolved.
    EditableDataObjectManager::AddPendingFixup(
        EditableDataObjectManager::FixupEntry::Member("sub-id", waiting, *Holder::StaticType().FindMember("target")));

    std::unique_ptr<EditableDataObjectTreed> nothing = std::make_unique<EditableDataObjectTreed>();
    nothing->nodeName = "elsewhere";
    EXPECT_FALSE(root.ReplaceSeparate(nothing, nullptr));
    EXPECT_NE(nothing, nullptr);  // still the caller's
    EXPECT_EQ(level->m_children.size(), 1u);

    // ReplaceSeparate empties the caller's pointer through a reference to a unique_ptr of the base
    // class. A unique_ptr<Holder> cannot bind to that, so ownership is moved into one of the right
    // type first.
    std::unique_ptr<EditableDataObjectTreed> given(subtree.release());
    EXPECT_TRUE(root.ReplaceSeparate(given, nullptr));
    EXPECT_EQ(given, nullptr);
    // Still one child: the subtree took the placeholder's position and was not added beside it.
    ASSERT_EQ(level->m_children.size(), 1u);
    EXPECT_EQ(level->m_children[0].get(), subtreeRaw);
    EXPECT_EQ(subtreeRaw->parent, level);
    // The placeholder is gone and its id now names the delivered subtree.
    EXPECT_EQ(EditableDataObjectManager::GetRegisteredObject("sub-id"), subtreeRaw);
    // Nothing in this test assigns target directly; the pending fixup was resolved as part of the
    // replacement.
    EXPECT_EQ(waiting.target, subtreeRaw);
    EXPECT_EQ(subtreeRaw->FullPathName(), "root|group|level|sub");
}

TEST_F(TreeTest, DataObjectBasics)
{
    EditableDataObject object;
    object.overridesDLC = true;
    // Setting the field does not change the answer: on the base class OverrideDLC returns false
    // even with overridesDLC true.
    EXPECT_FALSE(object.OverrideDLC());
    EXPECT_FALSE(object.Registerable());

    object.GenerateUniqueId();
    const std::string first = object.uniqueId;
    // This is the form of a random (version 4) UUID in lowercase: the third group starts with 4
    // and the fourth with 8, 9, a or b.
    EXPECT_TRUE(std::regex_match(first, std::regex("[0-9a-f]{8}-[0-9a-f]{4}-4[0-9a-f]{3}-[89ab][0-9a-f]{3}-[0-9a-f]{12}")))
        << first;
    object.GenerateUniqueId();
    // A second call replaces an id that is already there, so anything that refers to the object by
    // its old id would lose it.
    EXPECT_NE(object.uniqueId, first);

    // Only editor classes become editors.
    EXPECT_EQ(object.CreateEditor(EngineData::ObjectGroup::StaticType()), nullptr);
    EXPECT_TRUE(m_output.HasError("EngineData.ObjectGroup cannot be created as an editor"));
    DataInstanceEditor* editor = object.CreateEditor(RecordingEditor::StaticType());
    ASSERT_NE(editor, nullptr);
    // The link runs both ways: the object holds the editor in m_boundEditor, and the editor points
    // back at the object.
    EXPECT_EQ(editor->m_boundObj, &object);
    EXPECT_EQ(object.m_boundEditor.get(), editor);
}

TEST_F(TreeTest, ClassesAreRegisteredWithTheirMembersAndMarkings)
{
    auto& registry = QuorvEngine::TypeRegistry::Instance();
    const struct
    {
        const char* name;
        const char* base;
        // Lists only what the class itself registers, in order of registration. SceneData, for
        // example, has m_sceneAsset and additiveScene here but not stripAndRelink, which belongs
        // to its base. Registering a new member means adding it to its row.
        std::vector<std::string> ownMembers;
    } cases[] = {
        {"DataEditor.EditableDataObject", "System.Object", {"uniqueId", "nodeName", "overridesDLC"}},
        {"DataEditor.EditableDataObjectTreed", "DataEditor.EditableDataObject", {"parent", "m_children"}},
        {"DataEditor.EditableDataObjectWithAsset", "DataEditor.EditableDataObjectTreed", {"stripAndRelink"}},
        {"DataEditor.EditableDataObjectSerialized", "DataEditor.EditableDataObjectTreed", {"exportFilename"}},
        {"EngineData.ObjectGroup", "DataEditor.EditableDataObjectTreed", {}},
        {"EngineData.PrefabData", "DataEditor.EditableDataObjectWithAsset", {"m_prefabAsset"}},
        {"EngineData.SceneData", "DataEditor.EditableDataObjectWithAsset", {"m_sceneAsset", "additiveScene"}},
        {"DataEditor.EditableDataObjectAsset", "System.Object", {"m_resourcename", "m_bundleGuidName", "m_bundledAsset"}},
        {"DataEditor.ProjectObject", "DataEditor.EditableDataObjectWithAsset", {"localizationSheet"}},
        {"DataEditor.ProjectReferences", "DataEditor.EditableDataObjectTreed", {}},
        {"DataEditor.ProjectReference", "DataEditor.EditableDataObjectTreed", {"bundleFile", "exportFile"}},
        {"DataEditor.DataInstanceEditor", "System.Object", {}},
        {"DataEditor.KeyablePropertyValue", "System.Object", {"className", "propertyName", "propertyType", "propertyValue"}},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        const QuorvEngine::TypeInfo* type = registry.Find(c.name);
        // The ASSERT forms leave the test at once, because the lines that follow dereference these
        // pointers.
        ASSERT_NE(type, nullptr);
        ASSERT_NE(type->base, nullptr);
        EXPECT_EQ(type->base->fullName, c.base);
        std::vector<std::string> members;
        for (const QuorvEngine::MemberInfo* member : type->ownMembers())
            members.push_back(member->name());
        EXPECT_EQ(members, c.ownMembers);
        // Creating by name has to give an object that reports the very same TypeInfo, which ties
        // the registered name, the factory and the class together.
        std::unique_ptr<QuorvEngine::Reflected> made = registry.Create(c.name);
        ASSERT_NE(made, nullptr);
        EXPECT_EQ(&made->GetType(), type);
    }

    const QuorvEngine::MemberInfo* parent = EditableDataObjectTreed::StaticType().FindMember("parent");
    ASSERT_NE(parent, nullptr);
    // The parent is a mere reference, while the elements of m_children are owned. Ownership runs
    // down the tree only, so a parent and its child never own each other.
    EXPECT_EQ(parent->type().holding, QuorvEngine::Holding::kReference);
    EXPECT_TRUE(parent->HasMarking(EditPointer::c_name));
    ASSERT_NE(parent->FindMarking(EditGroupsAttribute::c_name), nullptr);
    EXPECT_EQ(parent->FindMarking(EditGroupsAttribute::c_name)->Arg(0).AsString(), "Parents");
    EXPECT_EQ(EditableDataObjectTreed::StaticType().FindMember("m_children")->type().element->holding,
              QuorvEngine::Holding::kOwned);
    // A fresh asset reference comes from the bundle being read.
    EXPECT_TRUE(EditableDataObjectAsset().bundledAsset());
}

}  // namespace
