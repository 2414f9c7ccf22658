/*
 * Checks what a project does on load and how its typed child search extends into the projects it
 * refers to. PostLoad fills in a missing sheet name and collects the reference nodes;
 * GetChildrenOfType then follows m_referencedProjectObjects, a separate list that these tests fill
 * by hand. Its holders may be empty, may form cycles, and read as null once their project has been
 * destroyed.
 */
#include <gtest/gtest.h>

#include "DataTestTypes.h"
#include "foundation/data/ObjectGroup.h"
#include "foundation/data/ProjectReference.h"
#include "foundation/data/ProjectReferences.h"
#include "support/CaptureOutput.h"

namespace {

using namespace DataEditor;
using namespace DataTest;

// Builds a holder as it stands in a project's list. With null the holder itself exists but is
// empty, which represents a reference that has not loaded; the project is never owned by it.
std::shared_ptr<Ptr<ProjectObject>> Holding(ProjectObject* project)
{
    auto holder = std::make_shared<Ptr<ProjectObject>>();
    if (project != nullptr)
        holder->Set(project);
    return holder;
}

TEST(ProjectObjectTest, TheSheetDefaultsToTheFileNameWithoutItsLastExtension)
{
    // Both kinds of slash end the folder part, and only the last extension is cut:
    // "scene01.dpf_ex.txt" becomes "scene01.dpf_ex". A sheet name that is already set is left
    // alone.
    const struct
    {
        const char* nodeName;
        const char* sheet;
        const char* expected;
    } cases[] = {
        {"Levels/E1/scene01.json", "", "scene01"},
        {"Levels\\E1\\scene01.dpf_ex.txt", "", "scene01.dpf_ex"},
        {"scene01", "", "scene01"},
        {"scene01.json", "kept", "kept"},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.nodeName);
        ProjectObject project;
        project.nodeName = c.nodeName;
        project.localizationSheet = c.sheet;
        project.PostLoad(nullptr);
        EXPECT_EQ(project.localizationSheet, c.expected);
    }
}

TEST(ProjectObjectTest, PostLoadCollectsTheReferencesNodeChildren)
{
    RegistryScope registry;
    ProjectObject project;
    auto* references = AddNode<ProjectReferences>(project, "refs");
    auto* audio = AddNode<ProjectReference>(*references, "audio");
    AddNode<EngineData::ObjectGroup>(*references, "not a reference");
    auto* shared = AddNode<ProjectReference>(*references, "shared");
    project.PostLoad(nullptr);
    // The group between the two references is passed over, and the references keep their order in
    // the list.
    EXPECT_EQ(project.m_referencedProjects, (std::vector<ProjectReference*>{audio, shared}));

    // Without a references node, whatever the loader put there stays.
    ProjectObject bare;
    ProjectReference added;
    bare.m_referencedProjects.push_back(&added);
    // PostLoad must not clear the list when it finds no references node, or entries added earlier
    // would be lost.
    bare.PostLoad(nullptr);
    EXPECT_EQ(bare.m_referencedProjects, (std::vector<ProjectReference*>{&added}));
}

TEST(ProjectObjectTest, ChildrenOfReferencedProjectsFollowTheOwnSkippingEmptyHolders)
{
    RegistryScope registry;
    ProjectObject main;
    ProjectObject second;
    ProjectObject third;
    auto* mine = AddNode<EngineData::ObjectGroup>(main, "mine");
    auto* fromSecond = AddNode<EngineData::ObjectGroup>(second, "second");
    auto* fromThird = AddNode<EngineData::ObjectGroup>(third, "third");
    AddNode<EditableDataObjectTreed>(third, "plain");
    // The first reference has not loaded yet.
    main.m_referencedProjectObjects = {Holding(nullptr), Holding(&second)};
    // main does not refer to third itself; its group is reached only through second.
    second.m_referencedProjectObjects = {Holding(&third)};

    std::vector<EngineData::ObjectGroup*> groups;
    main.GetChildrenOfType(groups);
    // The project's own children come first, then those of the references in depth. The node
    // "plain" is missing because it is not an ObjectGroup.
    EXPECT_EQ(groups, (std::vector<EngineData::ObjectGroup*>{mine, fromSecond, fromThird}));
}

TEST(ProjectObjectTest, ReferencesInACycleEnd)
{
    RegistryScope registry;
    ProjectObject a;
    ProjectObject b;
    auto* inA = AddNode<EngineData::ObjectGroup>(a, "a");
    auto* inB = AddNode<EngineData::ObjectGroup>(b, "b");
    // This covers both a project that lists itself and two that list each other. Starting from a,
    // the search gives a's group, then b's, and does not enter a a second time.
    a.m_referencedProjectObjects = {Holding(&b), Holding(&a)};
    b.m_referencedProjectObjects = {Holding(&a)};

    std::vector<EngineData::ObjectGroup*> fromA;
    a.GetChildrenOfType(fromA);
    EXPECT_EQ(fromA, (std::vector<EngineData::ObjectGroup*>{inA, inB}));
    std::vector<EngineData::ObjectGroup*> fromB;
    b.GetChildrenOfType(fromB);
    // The project that is asked comes first, so the same cycle gives the opposite order from b.
    EXPECT_EQ(fromB, (std::vector<EngineData::ObjectGroup*>{inB, inA}));
}

TEST(ProjectObjectTest, AHolderOfAnUnloadedProjectReadsEmpty)
{
    RegistryScope registry;
    ProjectObject main;
    auto referenced = std::make_unique<ProjectObject>();
    AddNode<EngineData::ObjectGroup>(*referenced, "gone");
    main.m_referencedProjectObjects = {Holding(referenced.get())};
    EXPECT_TRUE(*main.m_referencedProjectObjects[0]);

    // The project is destroyed while its holder stays in the list. The holder has to notice this
    // by itself, since main is not told.
    referenced.reset();
    EXPECT_EQ(main.m_referencedProjectObjects[0]->Get(), nullptr);
    std::vector<EngineData::ObjectGroup*> groups;
    main.GetChildrenOfType(groups);
    EXPECT_TRUE(groups.empty());
}

}  // namespace
