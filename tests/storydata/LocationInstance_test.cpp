/*
 * Takes a location through loading, enabling, hiding and unloading against small hand-built
 * scenes, and checks the state it shares with the rest of the game: the main camera, the active
 * scene, the static default settings and the tool client's base camera. A test usually builds the
 * scene, calls PostLoadLate to bind its single root and choose a camera, and then uses InitEnabled
 * and Enable to pass control back and forth. Scene contents have to be in place before
 * PostLoadLate, because that call reads them. The defaults and the scene pointer are static, so
 * they are reset around each test.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "camera/BrimorMainCamera.h"
#include "camera/CameraUtils.h"
#include "camera/OMColorCorrection.h"
#include "camera/OMScene.h"
#include "camera/VMRPostEffects.h"
#include "effects/LightCullingMaskSet.h"
#include "engine/assets/SceneManager.h"
#include "engine/audio/AudioListener.h"
#include "engine/core/Engine.h"
#include "engine/core/LayerMask.h"
#include "engine/core/Scene.h"
#include "engine/core/Transform.h"
#include "engine/math/Ray.h"
#include "engine/nav/NavMesh.h"
#include "engine/nav/NavMeshSource.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/render/Camera.h"
#include "engine/render/ImageEffects.h"
#include "engine/render/Light.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/PostProcessingBehaviour.h"
#include "engine/render/RenderSettings.h"
#include "foundation/data/EditableDataObjectAsset.h"
#include "save/OmbrelPrefs.h"
#include "storydata/LocationInstance.h"
#include "storydata/LocationModel.h"
#include "tests/timeline/TimelineFixture.h"
#include "tools/PlotloomClient.h"
#include "ui/windows/CUIManager.h"

namespace {

using PlotloomData::LocationInstance;
using QuorvEngine::Camera;
using QuorvEngine::Entity;
using QuorvEngine::Vector3;

// Links a location to its model but creates no scene. A test that never calls MakeSet or creates
// the scene itself therefore sees the location's scene as not loaded.
class LocationInstanceTest : public TimelineFixture
{
protected:
    void SetUp() override
    {
        TimelineFixture::SetUp();
        LocationInstance::ResetForTests();
        m_model.m_sceneAsset = std::make_unique<DataEditor::EditableDataObjectAsset>();
        // Harbour is the file name here, the node name below and the name of the scene that
        // MakeSet creates. The expected warnings carry it too.
        m_model.m_sceneAsset->m_bundleGuidName = "Scenes/Locations/Harbour.quorv";
        m_location.nodeName = "Harbour";
        m_location.location = &m_model;
    }

    void TearDown() override
    {
        LocationInstance::ResetForTests();
        TimelineFixture::TearDown();
    }

    // The location scene "Harbour": one root "Set" carrying the scene settings.
    Entity* MakeSet()
    {
        // AddCamera and the tests put further entities into m_scene, so this has to run before
        // them.
        m_scene = m_engine->CreateScene("Harbour");
        Entity* set = Entity::Create("Set", m_scene);
        set->AddComponent<OMScene>();
        return set;
    }

    // Each camera gets an audio listener, so a test can see which cameras lose theirs. It is
    // parented to an entity of the set because a location scene must have exactly one root.
    Camera* AddCamera(Entity* parent, const std::string& name, const std::string& tag = "Untagged")
    {
        Entity* node = Entity::Create(name, m_scene);
        node->transform()->SetParent(parent->transform(), false);
        node->SetTag(tag);
        node->AddComponent<QuorvEngine::AudioListener>();
        return node->AddComponent<Camera>();
    }

    // The tool client with its base camera, in the entry scene.
    Camera* AddBaseCamera()
    {
        // Set up before it wakes, as the scene file has it, so the client finds its base camera.
        Entity* tool = Entity::Create("Tool", m_engine->entryScene());
        tool->SetActive(false);
        auto* client = tool->AddComponent<PlotloomClient>();
        Entity* node = Entity::Create("BaseCamera", m_engine->entryScene());
        node->SetTag("MainCamera");
        Camera* base = node->AddComponent<Camera>();
        // The colour and the mask are distinctive, so a copy on the location's camera can be
        // recognised. 0x0F keeps the lowest four layers.
        base->backgroundColor = QuorvEngine::Color(0.1f, 0.2f, 0.3f, 1.0f);
        base->cullingMask = 0x0F;
        client->m_fablewickBaseCamera = base;
        tool->SetActive(true);
        return base;
    }

    PlotloomData::LocationModel m_model;
    LocationInstance m_location;
    QuorvEngine::Scene* m_scene = nullptr;
};

TEST_F(LocationInstanceTest, TheCameraTaggedMainCameraWinsAndTheOthersLoseTheirListeners)
{
    Entity* set = MakeSet();
    // Wide is created first, so a choice by order alone would pick it. The tag on Close has to
    // outweigh that.
    Camera* first = AddCamera(set, "Wide");
    Camera* second = AddCamera(set, "Close", "MainCamera");
    // With a base camera present there is no warning about skipped camera settings, which leaves
    // the one about the number of cameras as the single warning counted below.
    AddBaseCamera();
    int32_t changes = 0;
    m_location.LocationCameraChangedEvent.Subscribe(&changes, [&changes] { ++changes; });
    int32_t finished = 0;
    m_location.FinishedLoading.Subscribe(&finished, [&finished] { ++finished; });

    m_location.PostLoadLate();
    EXPECT_EQ(m_location.Instance(), set);
    EXPECT_EQ(m_location.LocationMainCamera(), second);
    EXPECT_EQ(BrimorMainCamera::main(), second);
    EXPECT_FLOAT_EQ(second->nearClipPlane, 0.05f);
    // At once, not at the end of the frame.
    EXPECT_EQ(first->entity()->GetComponent<QuorvEngine::AudioListener>(), nullptr);
    EXPECT_NE(second->entity()->GetComponent<QuorvEngine::AudioListener>(), nullptr);
    EXPECT_EQ(m_output.Warnings().size(), 1u);
    EXPECT_TRUE(m_output.HasWarning("The Harbour location scene contained more than 1 camera. The first camera marked as "
                                    "MainCamera will be used as this location's main camera."));
    EXPECT_EQ(changes, 2);  // none first, then the chosen one
    EXPECT_EQ(finished, 1);
    // The event drops its subscribers once it has fired, so a listener that also wants the next
    // load has to subscribe again.
    EXPECT_TRUE(m_location.FinishedLoading.Empty());
    // The root carries a pointer back to the location, so code that holds only the entity can find
    // its data object.
    EXPECT_EQ(set->GetComponent<SceneObjectPointer>()->SceneObject, &m_location);
    EXPECT_EQ(LocationInstance::s_locationScene.get(), set->GetComponent<OMScene>());
    // The instance stays in the location's own scene.
    EXPECT_EQ(set->scene(), m_scene);
}

TEST_F(LocationInstanceTest, TwoUntaggedCamerasGiveTheFirstAndTheOtherWarning)
{
    Entity* set = MakeSet();
    Camera* first = AddCamera(set, "Wide");
    AddCamera(set, "Close");
    // Neither camera has the tag, so order decides and Wide, created first, is chosen.
    m_location.PostLoadLate();
    EXPECT_EQ(m_location.LocationMainCamera(), first);
    EXPECT_TRUE(m_output.HasWarning("The Harbour location scene contained more than 1 camera. The first camera found will "
                                    "be used as this location's main camera."));
}

TEST_F(LocationInstanceTest, AnAdditiveSceneWithoutCamerasTouchesNeitherTheMainCameraNorTheActiveScene)
{
    Entity* set = MakeSet();
    m_model.additiveScene = true;
    Entity* gameNode = Entity::Create("GameCamera", m_engine->entryScene());
    Camera* gameCamera = gameNode->AddComponent<Camera>();
    // The game already has a main camera here. Without one, the test could not tell an untouched
    // main camera from one that had been reset to none.
    BrimorMainCamera::SetMain(gameCamera);
    QuorvEngine::Scene* active = QuorvEngine::SceneManager::GetActiveScene();
    // Cleared so that the zero count below covers just the load and the enabling calls after it.
    m_output.Clear();

    m_location.PostLoadLate();
    m_location.InitEnabled(true);
    // Switching off and on again must not change the active scene either: an additive location
    // sits beside that scene and does not replace it.
    m_location.Enable(false, nullptr);
    m_location.Enable(true, nullptr);
    EXPECT_EQ(m_location.Instance(), set);
    EXPECT_EQ(m_output.Count(), 0u);
    EXPECT_EQ(m_location.LocationMainCamera(), nullptr);
    EXPECT_EQ(BrimorMainCamera::main(), gameCamera);
    EXPECT_EQ(QuorvEngine::SceneManager::GetActiveScene(), active);

    // Not additive and still without cameras: the warning.
    m_model.additiveScene = false;
    // Called directly instead of through another load. The instance is already bound and only the
    // additive flag has changed, so the warning can be traced to that flag.
    m_location.InitializeLocationMainCameara();
    EXPECT_TRUE(m_output.HasWarning("The Harbour location scene contained no cameras. The default Fablewick camera will "
                                    "be used with this location."));
}

TEST_F(LocationInstanceTest, EnablingAndDisablingHandTheSceneAndTheCameraBackAndForth)
{
    Entity* set = MakeSet();
    Camera* camera = AddCamera(set, "Wide");
    Camera* base = AddBaseCamera();
    Entity* uiNode = Entity::Create("UI3D", m_engine->entryScene());
    CUIManager::s_ui3DCamera = uiNode->AddComponent<UI3DCamera>();
    // The entry scene gets red fog and the location blue, so the default fog settings show which
    // scene they were last read from.
    m_engine->entryScene()->renderSettings.fogColor = QuorvEngine::Color(1, 0, 0, 1);
    m_engine->entryScene()->renderSettings.fogStartDistance = 4.0f;
    m_engine->entryScene()->renderSettings.fogEndDistance = 40.0f;
    m_scene->renderSettings.fogColor = QuorvEngine::Color(0, 0, 1, 1);

    m_location.PostLoadLate();
    // Loading has copied the base camera's look onto the location's camera, even before the
    // location is enabled.
    EXPECT_EQ(camera->backgroundColor, base->backgroundColor);
    EXPECT_EQ(camera->cullingMask, 0x0F);
    m_location.InitEnabled(true);

    m_location.Enable(false, nullptr);
    EXPECT_EQ(QuorvEngine::SceneManager::GetActiveScene(), m_engine->entryScene());
    // The fog defaults are read again from the scene that becomes active. Disabling therefore
    // yields the entry scene's red with 4 and 40, and enabling further down yields the location's
    // blue.
    EXPECT_EQ(LocationInstance::s_defaultFogSettings.m_globalFogColor, QuorvEngine::Color(1, 0, 0, 1));
    EXPECT_EQ(LocationInstance::s_defaultFogSettings.m_globalFogMinDistance, 4.0f);
    EXPECT_EQ(LocationInstance::s_defaultFogSettings.m_globalFogMaxDistance, 40.0f);
    EXPECT_FALSE(camera->entity()->activeSelf());
    EXPECT_TRUE(base->entity()->activeSelf());
    // The tag travels with the active state, so a lookup by tag finds the base camera while the
    // location is off and not while it is on.
    EXPECT_TRUE(base->entity()->CompareTag("MainCamera"));
    EXPECT_EQ(uiNode->parent(), base->entity());

    m_location.Enable(true, nullptr);
    EXPECT_EQ(QuorvEngine::SceneManager::GetActiveScene(), m_scene);
    EXPECT_EQ(LocationInstance::s_defaultFogSettings.m_globalFogColor, QuorvEngine::Color(0, 0, 1, 1));
    EXPECT_TRUE(camera->entity()->activeSelf());
    EXPECT_FALSE(base->entity()->activeSelf());
    EXPECT_TRUE(base->entity()->CompareTag("Untagged"));
    EXPECT_EQ(uiNode->parent(), camera->entity());
    // A new parent alone would not guarantee this: the interface camera has to sit exactly on the
    // camera it follows, with no offset left from the earlier one.
    EXPECT_EQ(uiNode->transform()->localPosition(), Vector3::zero);

    // Hiding the location through its attribute does the same as disabling it.
    m_location.SetAttribute("active", QuorvEngine::Value(false));
    EXPECT_EQ(QuorvEngine::SceneManager::GetActiveScene(), m_engine->entryScene());
    EXPECT_FALSE(camera->entity()->activeSelf());

    // Unloading gives the scene back and clears the game's main camera.
    int32_t changes = 0;
    // Subscribed only now, so the count of one covers the change to no camera during unloading and
    // none of the earlier changes.
    m_location.LocationCameraChangedEvent.Subscribe(&changes, [&changes] { ++changes; });
    m_location.UnloadEarly();
    m_location.Unload();
    EXPECT_EQ(LocationInstance::s_locationScene.get(), nullptr);
    EXPECT_EQ(m_location.LocationMainCamera(), nullptr);
    EXPECT_EQ(changes, 1);
    // Two frames pass before the scene is looked up, as its removal need not be finished when
    // Unload returns.
    Frames(2);
    EXPECT_EQ(QuorvEngine::SceneManager::GetSceneByName("Harbour"), nullptr);
    // The pointer is static and would otherwise outlive the camera that this test created.
    CUIManager::s_ui3DCamera = nullptr;
}

TEST_F(LocationInstanceTest, TheProfileGivesTheDefaultsAndTheCameraShedsTheReplacedEffects)
{
    Entity* set = MakeSet();
    Camera* camera = AddCamera(set, "Wide");
    Entity* node = camera->entity();
    auto* behaviour = node->AddComponent<QuorvEngine::PostProcessingBehaviour>();
    // The behaviour starts disabled, with depth of field on and both the colour strokes and the
    // lookup table off. Loading has to flip all four, so none of the checks can pass on a starting
    // value.
    behaviour->SetEnabled(false);
    QuorvEngine::PostProcessingProfile* profile = QuorvEngine::PostProcessingProfile::Create();
    behaviour->profile = profile;
    profile->depthOfField.enabled = true;
    profile->colorStrokes.enabled = false;
    profile->colorStrokes.lightSrcPos0 = Vector3(1, 2, 3);
    profile->colorStrokes.lightSrcSize0 = Vector3(4, 4, 4);
    // One colour covers three cases: 0.5 is inside the range and scaled, 1.5 is cut to 1 and gives
    // 255, and -1.0 is cut to 0.
    profile->colorStrokes.lightSrcColor0 = QuorvEngine::Color(0.5f, 1.5f, -1.0f, 1.0f);
    // This tie tells the rounding rules apart. 127.5 becomes 128 under half-up as well as
    // half-to-even, but 2.5 would become 3 under half-up.
    profile->colorStrokes.lightSrcColor1 = QuorvEngine::Color(2.5f / 255.0f, 0.0f, 0.0f, 0.0f);
    // In order: enabled, weight 0.8, falloff start 3 and falloff width 9, as the checks on the
    // colour correction defaults show.
    profile->userLut = {false, 0.8f, 3.0f, 9.0f};
    profile->vignette.intensity = 0.3f;
    profile->vignette.smoothness = 0.6f;
    profile->chromaticAberration.intensity = 0.25f;
    OmbrelPrefs::s_prefsInitialized = true;
    // The brightness comes from the stored preferences and not from the profile. Loading writes it
    // into the profile's colour grading.
    OmbrelPrefs::WriteNumber("BrightnessAdjust", 1.25f);
    node->AddComponent<VMRPostEffects>();
    node->AddComponent<OMColorCorrection>();
    node->AddComponent<QuorvEngine::BloomEffect>();
    node->AddComponent<QuorvEngine::SunShaftsEffect>();
    node->AddComponent<QuorvEngine::BlurEffect>();

    m_location.PostLoadLate();
    EXPECT_TRUE(behaviour->enabled());
    EXPECT_FALSE(profile->depthOfField.enabled);
    EXPECT_TRUE(profile->userLut.enabled);
    const auto& strokes = LocationInstance::s_defaultColorStrokesSettings;
    EXPECT_EQ(strokes.m_colorStroke0Position, Vector3(1, 2, 3));
    // The size of 4 set above is not taken over. It becomes zero in the defaults and in the
    // profile itself, while position and colour are kept.
    EXPECT_EQ(strokes.m_colorStroke0Size, Vector3::zero);
    EXPECT_EQ(strokes.m_colorStroke1Size, Vector3::zero);
    EXPECT_EQ(profile->colorStrokes.lightSrcSize0, Vector3::zero);
    EXPECT_TRUE(profile->colorStrokes.enabled);
    // Clamped, times 255, halves to even: 127.5 gives 128, 2.5 gives 2.
    EXPECT_EQ(strokes.m_colorStroke0Color, QuorvEngine::Color32(128, 255, 0, 255));
    EXPECT_EQ(strokes.m_colorStroke1Color.r, 2);
    EXPECT_EQ(LocationInstance::s_defaultColorCorrectionSettings.m_colorCorrectionFalloffStart, 3.0f);
    EXPECT_EQ(LocationInstance::s_defaultColorCorrectionSettings.m_colorCorrectionFalloffWidth, 9.0f);
    EXPECT_EQ(LocationInstance::s_defaultColorCorrectionSettings.m_colorCorrectionWeight, 0.8f);
    EXPECT_EQ(LocationInstance::s_defaultVignetteSettings.m_vignetting, 0.3f);
    EXPECT_EQ(LocationInstance::s_defaultVignetteSettings.m_smoothness, 0.6f);
    EXPECT_EQ(LocationInstance::s_defaultVignetteSettings.m_chromaticAberration, 0.25f);
    EXPECT_EQ(profile->colorGrading.settings.brightnessAdjust, 1.25f);
    EXPECT_TRUE(m_output.HasWarning("The Fablewick base camera was not cached on the PlotloomClient, thus copying "
                                    "camera settings to the location camera is being skipped."));

    // One frame passes first, so that a removal deferred to the end of the frame counts too. The
    // listeners of the spare cameras, by contrast, go at once.
    Frames(1);
    EXPECT_EQ(node->GetComponent<VMRPostEffects>(), nullptr);
    EXPECT_EQ(node->GetComponent<OMColorCorrection>(), nullptr);
    EXPECT_EQ(node->GetComponent<QuorvEngine::BloomEffect>(), nullptr);
    EXPECT_EQ(node->GetComponent<QuorvEngine::SunShaftsEffect>(), nullptr);
    EXPECT_NE(node->GetComponent<QuorvEngine::BlurEffect>(), nullptr);  // not one of the replaced kinds
    EXPECT_NE(node->GetComponent<QuorvEngine::PostProcessingBehaviour>(), nullptr);
}

TEST_F(LocationInstanceTest, WithoutAProfileTheDefaultsStay)
{
    Entity* set = MakeSet();
    AddCamera(set, "Wide");
    // A value planted in advance: a missing profile must leave the earlier defaults standing, and
    // a reset would lose the 0.7.
    LocationInstance::s_defaultVignetteSettings.m_vignetting = 0.7f;
    // AddCamera gives the camera no PostProcessingBehaviour, which is what leads to the error
    // below.
    m_location.PostLoadLate();
    EXPECT_TRUE(m_output.HasError(
        "Error in LocationInstance.ApplyFablewickCameraSettings - could not find PostProcessingBehaviour on main camera."));
    EXPECT_EQ(LocationInstance::s_defaultVignetteSettings.m_vignetting, 0.7f);
}

TEST_F(LocationInstanceTest, TheMainDirectionalLightGetsASecondMaskWithoutTheCharacters)
{
    Entity* set = MakeSet();
    AddCamera(set, "Wide");
    Entity* sunNode = Entity::Create("Sun", m_scene);
    sunNode->transform()->SetParent(set->transform(), false);
    auto* sun = sunNode->AddComponent<QuorvEngine::Light>();
    sun->type = QuorvEngine::LightType::Directional;
    // The link has to exist before the load, because PostLoadLate is where the light gets its mask
    // sets.
    set->GetComponent<OMScene>()->m_mainDirectionalLight = sun;

    m_location.PostLoadLate();
    auto* sets = sunNode->GetComponent<LightCullingMaskSet>();
    ASSERT_NE(sets, nullptr);
    const int32_t characters = QuorvEngine::LayerMask::GetMask({"MainCharacter", "Character", "CharacterEye"});
    ASSERT_EQ(sets->m_maskSets.size(), 2u);
    // -1 has all bits set, so the first mask lights every layer. The second is the same with the
    // three character layers taken out.
    EXPECT_EQ(sets->m_maskSets[0], -1);
    EXPECT_EQ(sets->m_maskSets[1], ~characters);
    // A second set-up keeps the one switcher.
    m_location.SetupLightCullingMaskEvent();
    std::vector<LightCullingMaskSet*> all;
    sunNode->GetComponents(all);
    EXPECT_EQ(all.size(), 1u);
}

TEST_F(LocationInstanceTest, ARayDownOntoTheNavigationMeshColliderHits)
{
    Entity* set = MakeSet();
    AddCamera(set, "Wide");
    Entity* ground = Entity::Create("Ground", m_scene);
    ground->transform()->SetParent(set->transform(), false);
    QuorvEngine::Mesh* square = QuorvEngine::Mesh::Create("Square");
    // A flat 10 by 10 square at height 0. The first triangle's edges, (0, 0, 10) and (10, 0, 10),
    // have the cross product (0, 100, 0), and the second triangle's normal points the same way, so
    // the surface faces up towards the ray.
    square->SetVertices({{-5, 0, -5}, {-5, 0, 5}, {5, 0, 5}, {5, 0, -5}});
    square->SetTriangles({0, 1, 2, 0, 2, 3});
    ground->AddComponent<QuorvEngine::MeshFilter>()->sharedMesh = square;
    ground->AddComponent<QuorvEngine::NavMeshSource>();
    // The navigation mesh has to be built before the load, which turns it into a collider.
    // Asserting here keeps a failed build from looking like a missing collider.
    ASSERT_TRUE(QuorvEngine::NavMesh::BuildForScene(m_scene));

    m_location.PostLoadLate();
    Entity* collider = nullptr;
    for (int32_t i = 0; i < set->transform()->childCount(); ++i)
        if (set->transform()->GetChild(i)->entity()->name() == "NavMeshCollider")
            collider = set->transform()->GetChild(i)->entity();
    ASSERT_NE(collider, nullptr);
    const int32_t groundLayer = QuorvEngine::LayerMask::NameToLayer("GroundRaycast");
    EXPECT_EQ(collider->layer(), groundLayer);
    // Gives the new collider a frame to reach the physics world before the ray is cast.
    Frames(1);
    QuorvEngine::RaycastHit hit;
    // The ray starts above (1, 0, 1), inside the square, and meets the ground after 10 of its 100
    // units. The mask holds the ground layer's bit alone, so a collider on another layer cannot
    // give the hit.
    ASSERT_TRUE(QuorvEngine::Physics::Raycast(QuorvEngine::Ray(Vector3(1, 10, 1), Vector3::down), hit, 100.0f,
                                              1 << groundLayer));
    EXPECT_EQ(hit.collider->entity(), collider);

    // The location record announced again renews the collider rather than adding a second.
    m_location.PropertyChanged("location");
    // No frame runs between the announcement and this count, so the old collider must have left
    // the set at once. One that lingered until the end of the frame would make two.
    int32_t colliders = 0;
    for (int32_t i = 0; i < set->transform()->childCount(); ++i)
        colliders += set->transform()->GetChild(i)->entity()->name() == "NavMeshCollider" ? 1 : 0;
    EXPECT_EQ(colliders, 1);
}

TEST_F(LocationInstanceTest, TheVRBuildParentsTheCameraAndSwitchesTheBlurOff)
{
    Entity* set = MakeSet();
    Camera* camera = AddCamera(set, "Wide");
    // A camera away from the origin shows whether the new parent moves it. The parent stands at
    // zero, so the world position has to stay (0, 2, 0).
    camera->entity()->transform()->SetLocalPosition(Vector3(0, 2, 0));
    auto* blur = camera->entity()->AddComponent<QuorvEngine::BlurEffect>();
    // The option has to be on before the load, which is when the camera gets its extra parent.
    m_master->SetBuildOptions(GameMaster::eBuildOptions::kVR, true);

    m_location.PostLoadLate();
    Entity* vrParent = camera->entity()->parent();
    ASSERT_NE(vrParent, nullptr);
    EXPECT_EQ(vrParent->name(), "VR_Camera_Parent");
    EXPECT_EQ(vrParent->parent(), set);
    EXPECT_EQ(vrParent->transform()->position(), Vector3::zero);
    EXPECT_EQ(camera->entity()->transform()->position(), Vector3(0, 2, 0));
    EXPECT_EQ(CameraUtils::cameraParentObject.get(), vrParent);
    EXPECT_FALSE(blur->enabled());
    // CameraUtils keeps the parent in a static, so it is cleared here to keep it from reaching the
    // next test.
    CameraUtils::cameraParentObject = nullptr;
}

TEST_F(LocationInstanceTest, BadScenesLeaveNothingHalfBuilt)
{
    // Not loaded: no instance, no message, no camera.
    m_location.PostLoadLate();
    EXPECT_EQ(m_location.Instance(), nullptr);
    EXPECT_EQ(m_output.Count(), 0u);

    // Two roots: the message, and still nothing.
    m_scene = m_engine->CreateScene("Harbour");
    Entity* dock = Entity::Create("Dock", m_scene);
    // Dock has a usable camera, so the null main camera below shows that loading stopped before it
    // chose one.
    AddCamera(dock, "Wide");
    Entity::Create("Pier", m_scene);
    m_location.PostLoadLate();
    EXPECT_EQ(m_location.Instance(), nullptr);
    EXPECT_EQ(m_location.LocationMainCamera(), nullptr);
    EXPECT_EQ(LocationInstance::s_locationScene.get(), nullptr);
    EXPECT_TRUE(m_output.HasMsg("Error in SceneObject.CreateInstantiated - tried to instantiate a location instance "
                                "scene, but the scene did not contain exactly one root Entity."));
    // The exact count also rules out follow-up messages, such as one about missing cameras, after
    // the load has given up.
    EXPECT_EQ(m_output.Count(), 1u);

    // No record at all: inert.
    LocationInstance empty;
    // With no model set, loading and creation must leave the location without an instance and
    // unregistered for time changes.
    empty.PostLoadLate();
    empty.PostCreate();
    EXPECT_EQ(empty.Instance(), nullptr);
    EXPECT_FALSE(empty.timeChangedRegistered());
    EXPECT_EQ(empty.sunShaftsCaster(), nullptr);
    // Even a valid location passed to the setter is not kept, so the getter goes on returning
    // null.
    empty.SetSunShaftsCaster(&m_location);
    EXPECT_EQ(empty.sunShaftsCaster(), nullptr);
}

}  // namespace
