// The tool viewer's gizmos, handles and path gizmo, driven as the viewer drives them.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "engine/assets/AssetObjects.h"
#include "engine/core/Engine.h"
#include "engine/core/LayerMask.h"
#include "engine/core/Transform.h"
#include "engine/input/Input.h"
#include "engine/platform/Screen.h"
#include "engine/render/Camera.h"
#include "engine/render/GL.h"
#include "engine/render/Renderer.h"
#include "foundation/util/CallRecorder.h"
#include "engine/reflect/TypeRegistry.h"
#include "foundation/data/EditableDataObject.h"
#include "storydata/LocatorInstance.h"
#include "storydata/Path3D.h"
#include "storydata/Path3dEditor.h"
#include "storydata/SceneObjectEditor.h"
#include "support/AllocationCounter.h"
#include "support/ExpectNear.h"
#include "tests/timeline/TimelineFixture.h"
#include "tools/editing/CameraNavigation.h"
#include "tools/PlotloomClient.h"
#include "tools/editing/DebugObjectLibrary.h"
#include "tools/editing/GizmoCameraUpdated.h"
#include "tools/editing/GizmoLibrary.h"
#include "tools/editing/GizmoUtils.h"
#include "tools/editing/ModelDebugObject.h"
#include "tools/editing/ModelGizmo.h"
#include "tools/editing/Path3DGizmo.h"
#include "tools/editing/RotateManipulator.h"
#include "tools/editing/ScaleManipulator.h"
#include "tools/editing/ToolViewerTemplates.h"
#include "tools/editing/TranslateManipulator.h"
#include "ui/input/MouseInfo.h"

namespace {

using QuorvEngine::Entity;
using QuorvEngine::Quaternion;
using QuorvEngine::Vector3;

// A locator's editor that writes down the edits that reach it, with the navigation focus at the time.
class RecordingEditor : public PlotloomData::LocatorInstanceEditor
{
public:
    void SetAttribute(const std::string& propertyName, const std::string& componentName, const QuorvEngine::Value& value,
                      int32_t index) override
    {
        const Vector3* v = value.TryGet<Vector3>();
        calls->push_back("SetAttribute " + propertyName + (v ? " " + Text(*v) : std::string()));
        LocatorInstanceEditor::SetAttribute(propertyName, componentName, value, index);
    }
    void CommitChangeAttribute(Manipulator*) override
    {
        calls->push_back("CommitChangeAttribute at " + Text(boundSceneObject()->localPosition()));
    }
    static std::string Text(const Vector3& v)
    {
        char text[96];
        std::snprintf(text, sizeof text, "(%.2f, %.2f, %.2f)", v.x, v.y, v.z);
        return text;
    }
    std::vector<std::string>* calls = nullptr;
};

// A data object whose stored rotation holds a NaN.
class NanPose : public DataEditor::EditableDataObject
{
    QUORV_TYPE(NanPose, DataEditor::EditableDataObject)

public:
    Quaternion localRotation = Quaternion(NAN, 0.0f, 0.0f, 1.0f);
};

// A move handle that notes its pointer events and the navigation focus when it changes.
class RecordingTranslate : public TranslateManipulator
{
public:
    void MouseDown(int32_t index) override
    {
        calls->push_back("MouseDown(" + std::to_string(index) + ")");
        TranslateManipulator::MouseDown(index);
    }
    void NoteFocus()
    {
        if (focus() != m_noted)
            calls->push_back(std::string("focus ") + (focus() ? "true" : "false"));
        m_noted = focus();
    }
    void MouseDrag(int32_t index) override
    {
        NoteFocus();
        calls->push_back("MouseDrag");
        TranslateManipulator::MouseDrag(index);
    }
    void MouseUp() override
    {
        NoteFocus();
        calls->push_back("MouseUp");
        TranslateManipulator::MouseUp();
    }
    bool focus() const { return nav != nullptr && nav->QuorvHasFocus(); }
    std::vector<std::string>* calls = nullptr;
    ExpandedCameraNavigation* nav = nullptr;

private:
    bool m_noted = false;
};

}  // namespace

QUORV_REGISTER_TYPE(NanPose, "BrimorTest.NanPose", DataEditor::EditableDataObject)
{
    type.Field("localRotation", &NanPose::localRotation);
}

namespace {

class EditingGizmosTest : public TimelineFixture
{
protected:
    void SetUp() override
    {
        TimelineFixture::SetUp();
        QuorvEngine::Screen::width = 1280;
        QuorvEngine::Screen::height = 720;
        m_cameraNode = Entity::Create("ViewCamera", m_engine->entryScene());
        m_cameraNode->SetTag("MainCamera");
        m_cameraNode->transform()->SetPosition(Vector3(0, 0, -10));
        m_camera = m_cameraNode->AddComponent<QuorvEngine::Camera>();
        MouseInfo::Reset();
    }
    void TearDown() override
    {
        QuorvEngine::Screen::width = 1920;
        QuorvEngine::Screen::height = 1080;
        PlotloomData::PlotloomDataEditor::UseGizmos = false;
        for (Entity* each : m_templates)
            QuorvEngine::DestroyImmediate(each);
        TimelineFixture::TearDown();
    }

    // The cursor, at once (the remote cursor glides otherwise).
    static void Cursor(float x, float y)
    {
        MouseInfo::SetPosition(Vector3(x, y, 0));
        MouseInfo::Update(1.0f);
    }

    // A locator at the origin with an instance, edited by a recording editor.
    RecordingEditor* Locator(PlotloomData::LocatorInstance& spot, std::vector<std::string>& calls)
    {
        spot.nodeName = "Lamp";
        auto* editor = new RecordingEditor();
        spot.m_boundEditor.reset(editor);
        editor->Bind(&spot);
        editor->calls = &calls;
        spot.PostLoadLate();
        spot.InitEnabled(true);
        return editor;
    }

    // An open (or closed) path of count points 1 apart along x, with its gizmo from the library.
    PlotloomData::Path3dEditor* Path(DataEditor::Path3D& path, int32_t count, bool closed)
    {
        if (GizmoLibrary::Singleton == nullptr)
        {
            GizmoLibrary* library = ToolViewerTemplates::MakeGizmoLibrary(*m_cameraNode);
            m_templates.push_back(library->m_gizmoPrefabs[0].prefab.get());
        }
        PlotloomData::PlotloomDataEditor::UseGizmos = true;
        path.nodeName = "Track";
        path.closed = closed;
        path.bezier = std::make_unique<DataEditor::BezierPath3D>();
        for (int32_t i = 0; i < count; ++i)
            path.bezier->points.emplace_back(static_cast<float>(i), 0.0f, 0.0f);
        auto* editor = dynamic_cast<PlotloomData::Path3dEditor*>(path.CreateEditor(PlotloomData::Path3dEditor::StaticType()));
        path.PostLoadLate();
        path.InitEnabled(true);
        return editor;
    }

    static const PathPointData& Sphere(const Path3DGizmo& gizmo, size_t i) { return *(*gizmo.pathPoints())[i]; }

    Entity* m_cameraNode = nullptr;
    QuorvEngine::Camera* m_camera = nullptr;
    std::vector<Entity*> m_templates;
};

TEST_F(EditingGizmosTest, LibrariesBillboardsAnchorsAndTheCone)
{
    // Tags match in any case; a duplicate is reported and skipped alone, later tags keep theirs.
    Entity* path = Entity::CreateTemplate("PathTemplate");
    Entity* twin = Entity::CreateTemplate("Twin");
    Entity* locator = Entity::CreateTemplate("LocatorTemplate");
    m_templates = {path, twin, locator};
    Entity* node = Entity::Create("Libraries", m_engine->entryScene());
    node->SetActive(false);
    auto* library = node->AddComponent<GizmoLibrary>();
    library->m_gizmoPrefabs = {{"Path3DGizmo", path}, {"path3dgizmo", twin}, {"Locator", locator}};
    auto* debugLibrary = node->AddComponent<DebugObjectLibrary>();
    node->SetActive(true);
    EXPECT_EQ(GizmoLibrary::GetGizmoPrefab("path3dgizmo"), path);
    EXPECT_EQ(GizmoLibrary::GetGizmoPrefab("LOCATOR"), locator);
    EXPECT_EQ(GizmoLibrary::GetGizmoPrefab("Camera"), nullptr);
    EXPECT_TRUE(m_output.HasError("GizmoLibrary: the tag path3dgizmo is listed twice"));

    // Registering twice keeps one entry; releasing an unlisted gizmo does nothing.
    Entity* marker = Entity::Create("Marker", m_engine->entryScene());
    Entity* mesh = Entity::Create("Mesh", m_engine->entryScene());
    mesh->transform()->SetParent(marker->transform(), false);
    mesh->AddComponent<QuorvEngine::MeshRenderer>();
    mesh->transform()->SetLocalRotation(Quaternion::Euler(30, 0, 0));
    marker->SetActive(false);
    auto* gizmo = marker->AddComponent<ModelGizmo>();
    gizmo->billboard = true;
    marker->SetActive(true);
    library->RegisterGlGizmo(gizmo);
    library->RegisterGlGizmo(gizmo);
    library->ReleaseGlGizmo(nullptr);
    EXPECT_EQ(library->registeredGlGizmos().size(), 1u);

    // The billboard faces the camera with its authored tilt, and keeps its turn on the camera itself.
    marker->transform()->SetPosition(Vector3(0, 0, 0));
    Frames(1);
    const Quaternion facing = Quaternion::LookRotation(Vector3(0, 0, -1)) * Quaternion::Euler(30, 0, 0);
    EXPECT_LT(Quaternion::Angle(mesh->transform()->rotation(), facing), 0.01f);
    marker->transform()->SetPosition(m_cameraNode->transform()->position());
    Frames(1);
    EXPECT_LT(Quaternion::Angle(mesh->transform()->rotation(), facing), 0.01f);

    // An actor debug object lists itself while it lives.
    Entity* beams = Entity::Create("Beams", m_engine->entryScene());
    beams->AddComponent<ActorDebugObject>();
    EXPECT_EQ(debugLibrary->registeredGlDebugObjects().size(), 1u);
    QuorvEngine::DestroyImmediate(beams);
    EXPECT_TRUE(debugLibrary->registeredGlDebugObjects().empty());

    // Top right, 20 and 30 pixels in, 5 units out: under pixel (1260, 690).
    Entity* corner = Entity::Create("Corner", m_engine->entryScene());
    auto* anchored = corner->AddComponent<ScreenRelative>();
    anchored->m_screenAnchor = ScreenRelative::ScreenAnchor::kTopRight;
    anchored->m_screenPos = Vector3(20, 30, 5);
    anchored->UpdateDisplay();
    BrimorTest::ExpectNear(m_camera->WorldToScreenPoint(corner->transform()->position()), Vector3(1260, 690, 5), 1e-3f);

    // The cone: ten rim vertices, apex, centre; ten side and ten base triangles.
    const QuorvEngine::Mesh* cone = GizmoUtils::GetConeMesh();
    ASSERT_NE(cone, nullptr);
    EXPECT_EQ(cone, GizmoUtils::GetConeMesh());
    ASSERT_EQ(cone->vertexCount(), 12);
    EXPECT_EQ(cone->triangles().size(), 60u);
    BrimorTest::ExpectNear(cone->vertices()[0], Vector3(0, 0, 0.004f), 1e-7f);
    BrimorTest::ExpectNear(cone->vertices()[10], Vector3(0, 0.01f, 0), 1e-7f);
    const std::vector<int32_t> triangles = cone->triangles();
    EXPECT_EQ(std::vector<int32_t>(triangles.begin(), triangles.begin() + 3), (std::vector<int32_t>{10, 0, 1}));
    EXPECT_EQ(std::vector<int32_t>(triangles.begin() + 27, triangles.begin() + 30), (std::vector<int32_t>{10, 9, 0}));
    EXPECT_EQ(std::vector<int32_t>(triangles.end() - 3, triangles.end()), (std::vector<int32_t>{11, 0, 9}));
    EXPECT_EQ(cone->normals.size(), 12u);
}

TEST_F(EditingGizmosTest, DragsOfTheThreeHandles)
{
    std::vector<std::string> calls;
    PlotloomData::LocatorInstance spot;
    RecordingEditor* editor = Locator(spot, calls);
    ASSERT_NE(editor, nullptr);
    spot.SetLocalRotation(Quaternion::Euler(0, 45, 0));
    Entity* handles = Entity::Create("Handles", m_engine->entryScene());
    auto* translate = ToolViewerTemplates::MakeTranslateManipulator(m_engine->entryScene());
    auto* rotate = ToolViewerTemplates::MakeRotateManipulator(m_engine->entryScene());
    auto* scale = ToolViewerTemplates::MakeScaleManipulator(m_engine->entryScene());
    (void)handles;
    Frames(1);

    // The Y part moves only world y, whatever the object's turn.
    translate->BindToTranslate(&spot);
    Cursor(640, 360);
    translate->MouseDown(2);
    Cursor(700, 420);
    translate->MouseDrag(2);
    const Vector3 moved = translate->transform()->position();
    EXPECT_FLOAT_EQ(moved.x, 0.0f);
    EXPECT_FLOAT_EQ(moved.z, 0.0f);
    EXPECT_GT(moved.y, 0.0f);
    translate->MouseUp();
    EXPECT_EQ(spot.localPosition(), moved);

    // Alt held: nothing moves, but the pressed part still shows the highlight.
    QuorvEngine::Input::script().At(QuorvEngine::Time::frameCount() + 1).KeyPress(QuorvEngine::KeyCode::LeftAlt);
    Frames(1);
    translate->MouseDown(1);
    EXPECT_EQ(translate->m_axisParts[1]->GetComponent<QuorvEngine::Renderer>()->sharedMaterial(), translate->m_selectedMaterial.get());
    Cursor(900, 420);
    translate->MouseDrag(1);
    EXPECT_EQ(translate->transform()->position(), moved);
    translate->MouseUp();
    EXPECT_NE(translate->m_axisParts[1]->GetComponent<QuorvEngine::Renderer>()->sharedMaterial(), translate->m_selectedMaterial.get());
    QuorvEngine::Input::script().At(QuorvEngine::Time::frameCount() + 1).KeyRelease(QuorvEngine::KeyCode::LeftAlt);
    Frames(1);

    // X part, 10 px up: 2 degrees about the object's own negative X axis.
    rotate->BindToRotate(&spot);
    const Quaternion start = spot.localRotation();
    Cursor(100, 100);
    rotate->MouseDown(1);
    rotate->MouseDrag(1);
    Cursor(100, 110);
    rotate->MouseDrag(1);
    EXPECT_LT(Quaternion::Angle(spot.localRotation(), start * Quaternion::AngleAxis(2.0f, Vector3(-1, 0, 0))), 1e-3f);
    rotate->MouseUp();
    // Y part, 10 px right: -2 degrees about its own Y axis.
    const Quaternion second = spot.localRotation();
    Cursor(100, 110);
    rotate->MouseDown(2);
    rotate->MouseDrag(2);
    Cursor(110, 110);
    rotate->MouseDrag(2);
    EXPECT_LT(Quaternion::Angle(spot.localRotation(), second * Quaternion::AngleAxis(-2.0f, Vector3::up)), 1e-3f);
    rotate->MouseUp();
    EXPECT_FALSE(rotate->lastScreen.has_value());
    // The free ring turns about the view direction, before the object's rotation.
    const Quaternion third = spot.localRotation();
    rotate->MouseDown(0);
    rotate->MouseDrag(0);
    Cursor(120, 110);
    rotate->MouseDrag(0);
    EXPECT_LT(Quaternion::Angle(spot.localRotation(), Quaternion::AngleAxis(2.0f, Vector3::forward) * third), 1e-3f);
    rotate->MouseUp();
    // A stored NaN starts the press from the identity, with the warning (a scene object refuses NaN
    // itself, so a plain data object holds it here).
    NanPose pose;
    PlotloomData::PlotloomDataEditor poseEditor;
    poseEditor.Bind(&pose);
    rotate->m_boundObjectEditor = &poseEditor;
    rotate->m_sceneObjectEditor = nullptr;
    rotate->m_boundAttribute = "localRotation";
    rotate->MouseDown(3);
    EXPECT_TRUE(m_output.HasWarning("RotateManipulator.BindToRotate - 'Value' contained NaN; have set to Quaternion.identity"));
    EXPECT_EQ(rotate->m_originalRotate, Quaternion::identity);
    rotate->MouseUp();

    // Free scale, 4 px right: each component up by 1; the parts come back to unit scale.
    spot.SetLocalScale(Vector3(1, 2, 3));
    scale->BindToScale(&spot);
    Cursor(300, 300);
    scale->MouseDown(0);
    Cursor(304, 300);
    scale->MouseDrag(0);
    BrimorTest::ExpectNear(spot.localScale(), Vector3(2, 3, 4), 1e-5f);
    EXPECT_EQ(scale->m_axisParts[0]->transform()->localScale(), Vector3(2, 2, 2));
    scale->MouseUp();
    EXPECT_EQ(scale->m_axisParts[0]->transform()->localScale(), Vector3::one);
    BrimorTest::ExpectNear(scale->m_originalScale, Vector3(2, 3, 4), 1e-5f);

    // A timeline value: with "offset" the handle follows the relation transform when the timeline
    // time moves; with "eyesOffset" the display update leaves it where it is.
    Entity* bone = Entity::Create("Bone", m_engine->entryScene());
    bone->transform()->SetPosition(Vector3(5, 5, 5));
    translate->BindToTranslate(&spot);
    translate->ManipulateTimelineValue(true, bone->transform());
    translate->m_binding = true;
    translate->SetValue(QuorvEngine::Value(Vector3(1, 0, 0)));
    translate->m_binding = false;
    translate->transform()->SetPosition(Vector3::zero);
    for (const char* component : {"eyesOffset", "offset"})
    {
        translate->m_boundComponent = component;
        m_main->UpdateSceneTime(m_main->CurrentTime() + 1.0f, TimelineGamePlayState::Play);
        translate->UpdateDisplayPosition();
    }
    EXPECT_EQ(translate->transform()->position(), Vector3(6, 5, 5));
    translate->m_boundComponent = "eyesOffset";
    translate->transform()->SetPosition(Vector3::zero);
    m_main->UpdateSceneTime(m_main->CurrentTime() + 1.0f, TimelineGamePlayState::Play);
    translate->UpdateDisplayPosition();
    EXPECT_EQ(translate->transform()->position(), Vector3::zero);
    // Released while bound to a component, the handle leaves the scene object where it is.
    const Vector3 before = spot.localPosition();
    translate->ManipulateTimelineValue(false, nullptr);
    translate->MouseDown(1);
    translate->MouseUp();
    EXPECT_EQ(spot.localPosition(), before);
    spot.Unload();
}

TEST_F(EditingGizmosTest, OnePressDragAndReleaseOfTheXPartThroughThePointer)
{
    std::vector<std::string> calls;
    PlotloomData::LocatorInstance spot;
    RecordingEditor* editor = Locator(spot, calls);
    ASSERT_NE(editor, nullptr);
    Entity* clientNode = Entity::Create("Client", m_engine->entryScene());
    clientNode->SetActive(false);
    PlotloomClient* client = clientNode->AddComponent<PlotloomClient>();
    ExpandedCameraNavigation navigation;
    client->m_camNav = &navigation;
    Entity* handleNode = Entity::Create("TranslateManipulator", m_engine->entryScene());
    auto* handle = handleNode->AddComponent<RecordingTranslate>();
    ToolViewerTemplates::BuildHandleParts(*handle, handle->m_axisParts);
    handle->calls = &calls;
    handle->nav = &navigation;
    client->m_translateManipulator = handle;
    clientNode->SetActive(true);
    Frames(1);
    client->BindManipulators(&spot);
    handleNode->SetActive(true);
    client->UpdateManipulators();
    calls.clear();

    // The X part's middle, on the screen; pressed, moved 30 px right over three frames, held one more
    // (the remote cursor follows the device a frame late, as in the viewer), released.
    const Vector3 part = m_camera->WorldToScreenPoint(handle->m_axisParts[1]->transform()->position());
    Cursor(part.x, part.y);
    auto& script = QuorvEngine::Input::script();
    const int32_t frame = static_cast<int32_t>(QuorvEngine::Time::frameCount()) + 1;
    script.At(frame).MouseMove(part.x, part.y).MousePress(0);
    for (int32_t step = 1; step <= 3; ++step)
        script.At(frame + step).MouseMove(part.x + 10.0f * step, part.y);
    script.At(frame + 5).MouseRelease(0);
    for (int32_t i = 0; i < 6; ++i)
    {
        Frames(1);
        const Vector3 mouse = QuorvEngine::Input::mousePosition();
        Cursor(mouse.x, mouse.y);
    }
    const float worldPerPixel = (m_camera->ScreenToWorldPoint(Vector3(part.x + 30, part.y, part.z)) -
                                 m_camera->ScreenToWorldPoint(Vector3(part.x, part.y, part.z))).x;
    ASSERT_FALSE(calls.empty());
    handle->NoteFocus();
    EXPECT_EQ(calls.front(), "MouseDown(1)");
    EXPECT_EQ(calls[1], "focus true");
    EXPECT_EQ(calls[2], "MouseDrag");
    size_t drags = 0;
    size_t writes = 0;
    for (const std::string& call : calls)
    {
        drags += call == "MouseDrag" ? 1 : 0;
        if (call.rfind("SetAttribute localPosition", 0) == 0)
        {
            ++writes;
            EXPECT_NE(call.find(", 0.00, 0.00)"), std::string::npos) << call << ": only x changes";
        }
    }
    EXPECT_EQ(drags, 4u);
    EXPECT_EQ(writes, 3u) << "the first drag step sees the cursor where it was pressed";
    ASSERT_GE(calls.size(), 3u);
    EXPECT_EQ(calls[calls.size() - 3], "MouseUp");
    EXPECT_EQ(calls[calls.size() - 2], "CommitChangeAttribute at " + RecordingEditor::Text(Vector3(worldPerPixel, 0, 0)))
        << "the object's position is set before the commit";
    EXPECT_EQ(calls.back(), "focus false");
    EXPECT_FALSE(navigation.QuorvHasFocus());
    BrimorTest::ExpectNear(spot.localPosition(), Vector3(worldPerPixel, 0, 0), 1e-4f);
    client->m_camNav = nullptr;
    spot.Unload();
}

TEST_F(EditingGizmosTest, PathSpheresSelectionTangentsAndLines)
{
    // Open, 7 points: knots shown large, handles hidden small, point 0 green.
    DataEditor::Path3D open;
    PlotloomData::Path3dEditor* editor = Path(open, 7, false);
    Path3DGizmo* gizmo = editor->pathGizmo();
    ASSERT_NE(gizmo, nullptr);
    ASSERT_EQ(gizmo->pathPoints()->size(), 7u);
    for (size_t i = 0; i < 7; ++i)
    {
        EXPECT_EQ(Sphere(*gizmo, i).entity()->activeSelf(), i % 3 == 0) << i;
        EXPECT_EQ(Sphere(*gizmo, i).transform()->localScale().x, i % 3 == 0 ? 0.5f : 0.25f) << i;
        EXPECT_EQ(Sphere(*gizmo, i).color(), i == 0 ? PathPointData::c_firstPointColor : PathPointData::c_pointColor) << i;
    }
    gizmo->SelectPoint(3, true);
    EXPECT_TRUE(Sphere(*gizmo, 2).entity()->activeSelf());
    EXPECT_TRUE(Sphere(*gizmo, 4).entity()->activeSelf());
    EXPECT_FALSE(TranslateManipulator::ApplyToSceneObject);
    gizmo->SelectPoint(3, false);
    gizmo->SelectPoint(4, true);
    EXPECT_TRUE(Sphere(*gizmo, 2).entity()->activeSelf());
    EXPECT_TRUE(Sphere(*gizmo, 4).entity()->activeSelf());
    EXPECT_EQ(Sphere(*gizmo, 4).color(), PathPointData::c_selectedColor);
    // Indices outside the spheres, below -1 too, are ignored.
    gizmo->SelectPoint(7, true);
    gizmo->SelectPoint(-5, true);
    EXPECT_EQ(Sphere(*gizmo, 4).color(), PathPointData::c_selectedColor);
    // Deselecting the path object paints every sphere in the selection colour.
    gizmo->SelectPoint(-1, false);
    for (size_t i = 0; i < 7; ++i)
        EXPECT_EQ(Sphere(*gizmo, i).color(), PathPointData::c_selectedColor) << i;

    // The curve: 20 pieces a segment, the last exactly on the end knot; two tangent lines.
    gizmo->SelectPoint(3, true);
    QuorvEngine::GL::Reset();
    gizmo->GlRender();
    const auto& lines = QuorvEngine::GL::recordedLines();
    ASSERT_EQ(lines.size(), 42u);
    const QuorvEngine::Matrix4x4 toView = m_camera->worldToCameraMatrix() * gizmo->transform()->localToWorldMatrix();
    EXPECT_EQ(lines[19].end, toView.MultiplyPoint3x4(open.bezier->points[3]));
    EXPECT_EQ(lines[39].end, toView.MultiplyPoint3x4(open.bezier->points[6]));
    EXPECT_EQ(lines[40].color, Path3DGizmo::c_tangentColor);
    EXPECT_EQ(lines[0].color, Path3DGizmo::c_curveColor);
    // Without the gizmo layer in view nothing is drawn.
    m_camera->cullingMask = ~(1 << QuorvEngine::LayerMask::NameToLayer("EditorGizmo"));
    QuorvEngine::GL::Reset();
    gizmo->GlRender();
    EXPECT_TRUE(QuorvEngine::GL::recordedLines().empty());
    m_camera->cullingMask = -1;

    // One point moved: spheres follow without a rebuild. One point more: a rebuild, which names the
    // first new point; a handle left from before names no sphere.
    const PathPointData* first = &Sphere(*gizmo, 0);
    open.bezier->points[1] = Vector3(1, 1, 0);
    EXPECT_EQ(gizmo->BuildPoints(), -1);
    EXPECT_EQ(&Sphere(*gizmo, 0), first);
    EXPECT_EQ(Sphere(*gizmo, 1).transform()->localPosition(), Vector3(1, 1, 0));
    open.bezier->points.insert(open.bezier->points.begin() + 2, Vector3(5, 5, 5));
    EXPECT_EQ(gizmo->BuildPoints(), 2);
    EXPECT_EQ(gizmo->pathPoints()->size(), 8u);
    EXPECT_EQ(gizmo->prevTangent(), nullptr);
    QuorvEngine::GL::Reset();
    gizmo->GlRender();
    EXPECT_EQ(QuorvEngine::GL::recordedLines().size(), 40u) << "8 points: two segments, no tangents";

    // Closed, 7 points: 6 spheres; knot 0's handles are spheres 5 and 1.
    DataEditor::Path3D loop;
    Path3DGizmo* loopGizmo = Path(loop, 7, true)->pathGizmo();
    ASSERT_NE(loopGizmo, nullptr);
    ASSERT_EQ(loopGizmo->pathPoints()->size(), 6u);
    loopGizmo->SelectPoint(0, true);
    EXPECT_EQ(loopGizmo->prevTangent(), &Sphere(*loopGizmo, 5));
    EXPECT_EQ(loopGizmo->nextTangent(), &Sphere(*loopGizmo, 1));
    EXPECT_TRUE(Sphere(*loopGizmo, 5).entity()->activeSelf());

    // No points: no spheres, and nothing to draw but no crash.
    DataEditor::Path3D empty;
    Path3DGizmo* emptyGizmo = Path(empty, 0, false)->pathGizmo();
    ASSERT_NE(emptyGizmo, nullptr);
    EXPECT_EQ(emptyGizmo->pathPoints(), nullptr);
    emptyGizmo->SelectPoint(0, true);
    emptyGizmo->UpdateDisplay();
    open.Unload();
    loop.Unload();
    empty.Unload();
    Frames(1);
}

TEST_F(EditingGizmosTest, BillboardsAndThePathGizmoStepWithoutAllocating)
{
    for (int32_t i = 0; i < 100; ++i)
    {
        Entity* marker = Entity::Create("Marker", m_engine->entryScene());
        marker->transform()->SetPosition(Vector3(static_cast<float>(i), 1, 0));
        Entity* mesh = Entity::Create("Mesh", m_engine->entryScene());
        mesh->transform()->SetParent(marker->transform(), false);
        mesh->AddComponent<QuorvEngine::MeshRenderer>();
        marker->SetActive(false);
        marker->AddComponent<ModelGizmo>()->billboard = true;
        marker->SetActive(true);
    }
    DataEditor::Path3D path;
    PlotloomData::Path3dEditor* editor = Path(path, 7, false);
    ASSERT_NE(editor->pathGizmo(), nullptr);
    // The fixture's call record appends a string per managed call; a normal run records nothing.
    CallRecorder::Install(nullptr);
    Frames(60);
    int64_t allocations = 0;
    for (int32_t frame = 0; frame < 3; ++frame)
    {
        // The path moves each frame, so its spheres follow.
        path.bezier->points[3].y = static_cast<float>(frame);
        m_cameraNode->transform()->SetPosition(Vector3(static_cast<float>(frame), 0, -10));
        BrimorTest::AllocationCounter counter;
        Frames(1);
        allocations += counter.count();
    }
    EXPECT_EQ(allocations, 0);
    EXPECT_EQ(Sphere(*editor->pathGizmo(), 3).transform()->localPosition().y, 2.0f);
    path.Unload();
    Frames(1);
}

}  // namespace
