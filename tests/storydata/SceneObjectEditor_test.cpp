/*
 * Attaches editors to data objects and checks the gizmos they place in the scene and the edits
 * made through them. An editor is created before its object is loaded, and the gizmo appears
 * during loading if the global UseGizmos switch is on and the library has a template for the
 * editor's tag. A path point is edited through the editor's SetAttribute, which adjusts the
 * neighbouring handles and keeps the gizmo's spheres and the bound move handle in step. The
 * closing table test checks which editor type each data class is given.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/Transform.h"
#include "engine/reflect/TypeRegistry.h"
#include "foundation/data/ObjectGroup.h"
#include "storydata/BoundPath3dEditorPointer.h"
#include "storydata/LightInstance.h"
#include "storydata/LocatorInstance.h"
#include "storydata/Path3D.h"
#include "storydata/Path3dEditor.h"
#include "storydata/SceneObjectEditor.h"
#include "tests/timeline/TimelineFixture.h"
#include "tools/editing/GizmoLibrary.h"
#include "tools/editing/Path3DGizmo.h"
#include "tools/editing/ToolViewerTemplates.h"
#include "tools/editing/TranslateManipulator.h"
#include "tools/PlotloomClient.h"

namespace {

using PlotloomData::Path3dEditor;
using PlotloomData::PlotloomDataEditor;
using PlotloomData::SceneObjectEditor;
using QuorvEngine::Entity;
using QuorvEngine::Value;
using QuorvEngine::Vector3;

// Gives each test a gizmo library with a locator and a path template and nothing else; the test
// for a missing tag relies on there being no entry for lights.
class SceneObjectEditorTest : public TimelineFixture
{
protected:
    void SetUp() override
    {
        TimelineFixture::SetUp();
        PlotloomDataEditor::UseGizmos = true;
        Entity* locator = Entity::CreateTemplate("LocatorGizmo");
        // A scale other than 1 lets a test see that the placed gizmo keeps its template's scale.
        locator->transform()->SetLocalScale(Vector3(0.5f, 0.5f, 0.5f));
        locator->AddComponent<ModelGizmo>();
        Entity* path = ToolViewerTemplates::MakePathGizmoTemplate();
        m_templates = {locator, path};
        Entity* libraryNode = Entity::Create("GizmoLibrary", m_engine->entryScene());
        // The node is inactive while the library is added and filled, so the library becomes
        // active with its list complete.
        libraryNode->SetActive(false);
        auto* library = libraryNode->AddComponent<GizmoLibrary>();
        // The second key is in lower case while the path editor's tag is Path3DGizmo. The path
        // tests do get their gizmo, so the lookup must not depend on case.
        library->m_gizmoPrefabs = {{"Locator", locator}, {"path3dgizmo", path}};
        libraryNode->SetActive(true);
    }

    void TearDown() override
    {
        // The switch is global and outlives the fixture, so it is put back for the tests that run
        // later.
        PlotloomDataEditor::UseGizmos = false;
        for (Entity* each : m_templates)
            QuorvEngine::DestroyImmediate(each);
        TimelineFixture::TearDown();
    }

    // A path along x with anchors at 0, 3, 6 and 9 and its editor, loaded.
    Path3dEditor* LoadPath(DataEditor::Path3D& path, bool closed)
    {
        path.nodeName = "Track";
        // Only the flag is set: the first and last points of a closed path still lie 9 apart until
        // one of them is edited.
        path.closed = closed;
        path.bezier = std::make_unique<DataEditor::BezierPath3D>();
        for (int32_t i = 0; i <= 9; ++i)
            path.bezier->points.emplace_back(static_cast<float>(i), 0.0f, 0.0f);
        // The editor has to exist before the load steps below, since they are what makes it place
        // its gizmo. The returned pointer is borrowed, and the tests do not delete it.
        auto* editor = dynamic_cast<Path3dEditor*>(path.CreateEditor(Path3dEditor::StaticType()));
        path.PostLoadLate();
        path.InitEnabled(true);
        return editor;
    }

    std::vector<Entity*> m_templates;
};

TEST_F(SceneObjectEditorTest, TheGizmoShowsOnlyWhileTheObjectIsShown)
{
    PlotloomData::LocatorInstance spot;
    spot.nodeName = "Doorway";
    auto* editor = dynamic_cast<SceneObjectEditor*>(spot.CreateEditor(PlotloomData::LocatorInstanceEditor::StaticType()));
    ASSERT_NE(editor, nullptr);
    spot.PostLoadLate();
    spot.InitEnabled(true);
    Entity* gizmo = editor->gizmo();
    ASSERT_NE(gizmo, nullptr);
    // The gizmo hangs below the object's instance, which is how it moves along with it.
    EXPECT_EQ(gizmo->parent(), spot.Instance());
    EXPECT_EQ(gizmo->transform()->localScale(), Vector3(0.5f, 0.5f, 0.5f));
    ASSERT_NE(editor->boundGizmo(), nullptr);
    EXPECT_EQ(editor->boundGizmo()->boundSceneObject(), editor);
    editor->EnableGizmo();
    EXPECT_TRUE(gizmo->activeSelf());

    // Two separate switches hide the gizmo, the object's active attribute and Enable. Each is
    // turned off and on by itself, with the other left on.
    spot.SetAttribute("active", Value(false));
    EXPECT_FALSE(gizmo->activeSelf());
    spot.SetAttribute("active", Value(true));
    EXPECT_TRUE(gizmo->activeSelf());
    spot.Enable(false, nullptr);
    EXPECT_FALSE(gizmo->activeSelf());
    spot.Enable(true, nullptr);
    EXPECT_TRUE(gizmo->activeSelf());

    // Moves go through the object's checks and the gizmo follows.
    editor->SetLocalPosition(Vector3(1, 2, 3));
    EXPECT_EQ(spot.localPosition(), Vector3(1, 2, 3));
    EXPECT_EQ(gizmo->transform()->localPosition(), Vector3(1, 2, 3));

    // Unloading clears the editor's own pointer; the local one taken before must not be used any
    // more.
    spot.Unload();
    EXPECT_EQ(editor->gizmo(), nullptr);
    Frames(1);
}

TEST_F(SceneObjectEditorTest, GizmosOffPlaceNothingAndAMissingTagIsReported)
{
    PlotloomDataEditor::UseGizmos = false;
    PlotloomData::LightInstance lamp;
    lamp.nodeName = "Lamp";
    auto* editor = dynamic_cast<SceneObjectEditor*>(lamp.CreateEditor(PlotloomData::LightInstanceEditor::StaticType()));
    lamp.PostLoadLate();
    EXPECT_EQ(editor->gizmo(), nullptr);
    // With the switch off, the absent light template is not even looked for, so no message is
    // logged.
    EXPECT_EQ(m_output.Count(), 0u);

    PlotloomDataEditor::UseGizmos = true;
    // Called directly because the load has already passed. The failure is logged and both gizmo
    // pointers stay null, so an editor without a gizmo is a normal state that callers have to
    // allow for.
    editor->CreateEditorGizmo();
    EXPECT_EQ(editor->gizmo(), nullptr);
    EXPECT_EQ(editor->boundGizmo(), nullptr);
    EXPECT_TRUE(m_output.HasError("Error in SceneObjectEditor.CreateEditorGizmo - gizmo tag Light not found in gizmo library"));
    lamp.UnloadEarly();
}

TEST_F(SceneObjectEditorTest, DraggingAPathPointKeepsItsHandlesSmooth)
{
    DataEditor::Path3D path;
    Path3dEditor* editor = LoadPath(path, false);
    ASSERT_NE(editor, nullptr);
    const std::vector<Vector3>& points = path.bezier->points;

    // An anchor carries both its handles.
    editor->SetAttribute("bezier", "points", Value(Vector3(4, 0, 0)), 3);
    EXPECT_EQ(points[2], Vector3(3, 0, 0));
    EXPECT_EQ(points[3], Vector3(4, 0, 0));
    EXPECT_EQ(points[4], Vector3(5, 0, 0));
    EXPECT_EQ(points[1], Vector3(1, 0, 0));
    EXPECT_EQ(points[5], Vector3(5, 0, 0));

    // A handle mirrors the opposite one through its anchor.
    editor->SetAttribute("bezier", "points", Value(Vector3(4, 1, 0)), 4);
    EXPECT_EQ(points[4], Vector3(4, 1, 0));
    EXPECT_EQ(points[2], Vector3(4, -1, 0));
    // The first handle of an open path moves alone.
    editor->SetAttribute("bezier", "points", Value(Vector3(1, 1, 0)), 1);
    EXPECT_EQ(points[1], Vector3(1, 1, 0));
    EXPECT_EQ(points[8], Vector3(8, 0, 0));

    // The same place again changes nothing.
    int32_t before = 0;
    for (const Vector3& p : points)
        before += p.y != 0.0f ? 1 : 0;
    editor->SetAttribute("bezier", "points", Value(points[6]), 6);
    int32_t after = 0;
    for (const Vector3& p : points)
        after += p.y != 0.0f ? 1 : 0;
    EXPECT_EQ(after, before);
}

TEST_F(SceneObjectEditorTest, OnAClosedPathTheFirstAndLastPointsMoveTogether)
{
    DataEditor::Path3D path;
    Path3dEditor* editor = LoadPath(path, true);
    const std::vector<Vector3>& points = path.bezier->points;
    // Point 0 moves by (0, 0, 2) and handle 1 goes with it. The last point is set to the same
    // place rather than moved by the same step, so it travels much further and brings handle 8
    // along.
    editor->SetAttribute("bezier", "points", Value(Vector3(0, 0, 2)), 0);
    EXPECT_EQ(points[0], Vector3(0, 0, 2));
    EXPECT_EQ(points[9], Vector3(0, 0, 2));
    EXPECT_EQ(points[8], Vector3(-1, 0, 2));  // moved with the last point, by (-9, 0, 2)
    EXPECT_EQ(points[1], Vector3(1, 0, 2));

    // Handle 1 mirrors the second-to-last point through anchor 0.
    editor->SetAttribute("bezier", "points", Value(Vector3(1, 1, 2)), 1);
    EXPECT_EQ(points[8], Vector3(-1, -1, 2));

    // A loop of one point is its own last point: the edit ends.
    DataEditor::Path3D lone;
    lone.bezier = std::make_unique<DataEditor::BezierPath3D>();
    lone.bezier->points = {Vector3(0, 0, 0)};
    lone.closed = true;
    auto* loneEditor = dynamic_cast<Path3dEditor*>(lone.CreateEditor(Path3dEditor::StaticType()));
    // Index 0 is both ends at once, so passing the edit on to the other end would lead back to the
    // same point. The path was never loaded, so the edit has to work on the data alone.
    loneEditor->SetAttribute("bezier", "points", Value(Vector3(1, 0, 0)), 0);
    EXPECT_EQ(lone.bezier->points[0], Vector3(1, 0, 0));
}

TEST_F(SceneObjectEditorTest, ThePathGizmoFollowsThePointsAndTheMoveHandleStaysBound)
{
    Entity* tool = Entity::Create("Tool", m_engine->entryScene());
    // The client supplies the move handle that is bound to a path point further down.
    PlotloomClient* client = tool->AddComponent<PlotloomClient>();
    DataEditor::Path3D path;
    Path3dEditor* editor = LoadPath(path, false);
    Path3DGizmo* gizmo = editor->pathGizmo();
    ASSERT_NE(gizmo, nullptr);
    // Announcing the curve has the gizmo lay out its spheres, one for each of the ten points,
    // handles included.
    path.PropertyChanged("bezier");
    ASSERT_NE(gizmo->pathPoints(), nullptr);
    ASSERT_EQ(gizmo->pathPoints()->size(), 10u);
    Entity* handle4 = (*gizmo->pathPoints())[4]->entity();
    ASSERT_NE(handle4, nullptr);
    EXPECT_EQ(handle4->GetComponent<PlotloomData::BoundPath3dEditorPointer>()->Editor, editor);
    // Index 3 is an anchor, and anchors are drawn at the knot scale.
    EXPECT_EQ((*gizmo->pathPoints())[3]->transform()->localScale().x, PathPointData::c_knotPointScale);
    // Handles show with their selected anchor only.
    EXPECT_FALSE(handle4->activeSelf());
    // Handle 4 belongs to anchor 3, so it appears and disappears with the selection of that index.
    editor->Select(3, true);
    EXPECT_EQ(editor->m_selectedComponentIndex, 3);
    EXPECT_TRUE(handle4->activeSelf());
    editor->Select(3, false);
    EXPECT_FALSE(handle4->activeSelf());

    // The path object selected binds the handle to it; its point then keeps the binding through edits.
    TranslateManipulator* handle = client->m_translateManipulator.get();
    ASSERT_NE(handle, nullptr);
    // The order matters: the handle is bound to the whole path first, and the second call then
    // points it at point 6 while the path remains its bound object.
    handle->BindToTranslate(&path);
    editor->BindTranslateManipulator(handle, 6);
    EXPECT_EQ(handle->m_boundObject, &path);
    EXPECT_EQ(handle->m_value, Vector3(6, 0, 0));
    // Point 6 carries only its own handles, 5 and 7, so sphere 4 stays at (4, 0, 0). Sphere 6 and
    // the handle's value both take the new place without another bind.
    editor->SetAttribute("bezier", "points", Value(Vector3(6, 2, 0)), 6);
    EXPECT_EQ(handle4->transform()->localPosition(), Vector3(4, 0, 0));
    EXPECT_EQ((*gizmo->pathPoints())[6]->transform()->localPosition(), Vector3(6, 2, 0));
    EXPECT_EQ(handle->m_value, Vector3(6, 2, 0));

    // A longer path rebuilds the spheres; unloading lets the move handle go.
    path.AddLastPoint(Vector3(12, 0, 0));
    EXPECT_EQ(gizmo->pathPoints()->size(), 13u);
    path.Unload();
    // Without this release the move handle would keep pointing at a path that has been unloaded.
    EXPECT_EQ(handle->m_boundObject, nullptr);
    Frames(1);
}

}  // namespace

namespace {

// The viewer finds each data class's editor through the editors' markings; a class without an editor
// of its own gets its nearest base's, and data outside the scene gets none.
TEST_F(SceneObjectEditorTest, EachDataClassFindsItsEditorThroughTheMarking)
{
    const struct
    {
        const char* dataClass;
        const char* editor;
        const char* gizmoTag;
        const char* debugTag;
    } cases[] = {
        {"DataEditor.SceneObject", "PlotloomData.SceneObjectEditor", "", ""},
        {"PlotloomData.PropInstance", "PlotloomData.SceneObjectEditor", "", ""},
        {"PlotloomData.LightInstance", "PlotloomData.LightInstanceEditor", "Light", ""},
        {"PlotloomData.LocatorInstance", "PlotloomData.LocatorInstanceEditor", "Locator", ""},
        {"DataEditor.Path3D", "PlotloomData.Path3dEditor", "Path3DGizmo", ""},
        {"PlotloomData.ActorInstance", "PlotloomData.ActorInstanceEditor", "ActorGizmo", "Actor"},
        {"PlotloomData.CameraInstance", "PlotloomData.CameraInstanceEditor", "Camera", ""},
        {"PlotloomData.ActorLookatEvent", "PlotloomData.ActorLookatEventEditor", "", ""},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.dataClass);
        // Classes are found by their full registered name, so a class missing from the registry
        // fails here, before its editor is looked at.
        const QuorvEngine::TypeInfo* dataClass = QuorvEngine::TypeRegistry::Instance().Find(c.dataClass);
        ASSERT_NE(dataClass, nullptr);
        const QuorvEngine::TypeInfo* editorType = DataEditor::DataInstanceEditor::EditorTypeFor(*dataClass);
        ASSERT_NE(editorType, nullptr);
        EXPECT_EQ(editorType->fullName, c.editor);
        std::unique_ptr<QuorvEngine::Reflected> made = QuorvEngine::TypeRegistry::Instance().Create(c.dataClass);
        // The registry's result keeps ownership in made; this is only a view of it as a data
        // object, valid until the end of the pass.
        auto* object = dynamic_cast<DataEditor::EditableDataObject*>(made.get());
        ASSERT_NE(object, nullptr);
        auto* editor = dynamic_cast<PlotloomDataEditor*>(object->CreateEditor(*editorType));
        ASSERT_NE(editor, nullptr);
        // The editor is bound to its object as soon as it is created, with no load in between.
        EXPECT_EQ(editor->m_boundObj, object);
        EXPECT_EQ(editor->GizmoTag(), c.gizmoTag);
        EXPECT_EQ(editor->DebugObjectTag(), c.debugTag);
    }
    // Null is a regular answer, so a caller has to check it before creating an editor from it.
    EXPECT_EQ(DataEditor::DataInstanceEditor::EditorTypeFor(EngineData::ObjectGroup::StaticType()), nullptr);
}

}  // namespace
