/*
 * Brings a location's scene up and down and hands the view over to its camera. Loading makes the
 * instance, marks its root, picks a main camera and prepares it. Enabling makes the location's
 * scene active and swaps the base camera for the location's, and disabling swaps them back. The
 * default looks and the scene settings are static, so locations share them and a later one
 * overwrites an earlier one's. The instance has to exist before the collision and camera steps,
 * which return early without it.
 */
#include "storydata/LocationInstance.h"

#include <filesystem>

#include <fmt/format.h>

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
#include "engine/nav/NavMesh.h"
#include "engine/physics/MeshCollider.h"
#include "engine/reflect/TypeRegistry.h"
#include "engine/render/ImageEffects.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/PostProcessingBehaviour.h"
#include "engine/render/RenderSettings.h"
#include "foundation/data/EditMarkings.h"
#include "foundation/output/Output.h"
#include "frontend/settings/BrimorSettingsManager.h"
#include "game/master/GameMaster.h"
#include "storydata/LocationModel.h"
#include "tools/PlotloomClient.h"
#include "ui/windows/CUIManager.h"

namespace PlotloomData {

using QuorvEngine::Camera;
using QuorvEngine::Entity;
using QuorvEngine::Vector3;
using Output = CommonTools::Output;

QUORV_REGISTER_TYPE(LocationInstance, "PlotloomData.LocationInstance", DataEditor::SceneObject)
{
    type.Field("location", &LocationInstance::location).Mark(std::string(DataEditor::EditPointer::c_name));
    type.Property("sunShaftsCaster", &LocationInstance::sunShaftsCaster, &LocationInstance::SetSunShaftsCaster)
        .Mark(std::string(DataEditor::EditPointer::c_name));
}

namespace {

// Null both when there is no client and when the client has no base camera cached, so callers have
// to check.
Camera* BaseCamera()
{
    PlotloomClient* client = PlotloomClient::Instance();
    return client != nullptr ? client->m_fablewickBaseCamera.get() : nullptr;
}

// Under the parent at its origin, unturned and unscaled.
void ParentAtOrigin(Entity& child, Entity& parent)
{
    // The parent is set first because the three values written after it are relative to that
    // parent.
    QuorvEngine::Transform* transform = child.transform();
    transform->SetParent(parent.transform(), false);
    transform->SetLocalPosition(Vector3::zero);
    transform->SetLocalRotation(QuorvEngine::Quaternion(0.0f, 0.0f, 0.0f, 1.0f));
    transform->SetLocalScale(Vector3::one);
}

// The scene name a scene asset stands for: its bundle name without folder and extension.
std::string SceneName(const LocationModel& model)
{
    // A bundle name of "sets/harbor.bundle" gives "harbor". Only the last extension goes, so
    // "harbor.v2.bundle" gives "harbor.v2". The scene asset must be set, as it is not checked
    // here.
    return std::filesystem::path(model.m_sceneAsset->m_bundleGuidName).stem().string();
}

}  // namespace

LocationInstance::ColorStrokesSettings LocationInstance::s_defaultColorStrokesSettings;
LocationInstance::ColorCorrectionSettings LocationInstance::s_defaultColorCorrectionSettings;
LocationInstance::VignetteSettings LocationInstance::s_defaultVignetteSettings;
LocationInstance::FogSettings LocationInstance::s_defaultFogSettings;
QuorvEngine::Ref<OMScene> LocationInstance::s_locationScene;

void LocationInstance::ResetForTests()
{
    // The statics outlive any single location, so without this a test would start with the looks
    // left by the one before.
    s_defaultColorStrokesSettings = {};
    s_defaultColorCorrectionSettings = {};
    s_defaultVignetteSettings = {};
    s_defaultFogSettings = {};
    s_locationScene = nullptr;
}

// Each entry is a component type that ApplyFablewickCameraSettings looks up on the camera and
// destroys if found. To let a location camera keep an effect, take its type out of this list.
LocationInstance::LocationInstance()
    : m_defaultRemoveScripts{
          &QuorvEngine::PreAlphaDepthOfFieldEffect::StaticType(),
          &QuorvEngine::DepthOfFieldEffect::StaticType(),
          &QuorvEngine::BloomEffect::StaticType(),
          &QuorvEngine::FastBloomEffect::StaticType(),
          &VMRPostEffects::StaticType(),
          &QuorvEngine::ToneMappingColorGradingEffect::StaticType(),
          &OMColorCorrection::StaticType(),
          &QuorvEngine::VignetteAndChromaticAberrationEffect::StaticType(),
          &QuorvEngine::AntiAliasingEffect::StaticType(),
          &QuorvEngine::ScreenSpaceAmbientOcclusionEffect::StaticType(),
          &QuorvEngine::ScreenSpaceAmbientObscuranceEffect::StaticType(),
          &QuorvEngine::SunShaftsEffect::StaticType(),
      }
{
}

void LocationInstance::SetLocationMainCamera(Camera* camera)
{
    m_locationMainCamera = camera;
    BrimorMainCamera::SetMain(camera);
    // Story cameras come closer than the game's usual near plane.
    if (camera != nullptr)
        camera->nearClipPlane = 0.05f;
    // Raised last, so listeners find the field, the game's main camera and the near plane already
    // set. It is raised for a null camera too.
    LocationCameraChangedEvent.Invoke();
}

// --- lifecycle ---

void LocationInstance::PostLoadLate()
{
    // Without a location the base class step is skipped as well, and FinishedLoading keeps its
    // listeners because it is neither raised nor emptied.
    if (location == nullptr)
        return;
    // Comes first because the steps below work on the instance that this call makes.
    CreateInstantiated(location);
    SceneObject::PostLoadLate();
    InitializeCollision();
    InitializeLocationMainCameara();
    Entity* instance = Instance();
    // Must be set before SetupLightCullingMaskEvent, which finds the directional light through it.
    s_locationScene = instance != nullptr ? instance->GetComponent<OMScene>() : nullptr;
    SetupLightCullingMaskEvent();
    FinishedLoading.Invoke();
    FinishedLoading.Clear();
}

void LocationInstance::PostCreate()
{
    if (location == nullptr)
        return;
    // The steps up to the camera match the late load. The scene settings, the culling-mask
    // switcher and FinishedLoading belong to the late load alone.
    CreateInstantiated(location);
    SceneObject::PostCreate();
    InitializeCollision();
    InitializeLocationMainCameara();
}

void LocationInstance::PropertyChanged(const std::string& propertyName)
{
    SceneObject::PropertyChanged(propertyName);
    if (propertyName == "location")
    {
        CreateInstantiated(location);
        // The root may be a different one now, so the pointer back to this object is set again.
        InitializeCollision();
    }
    else if (propertyName == "active")
        SetLocationSceneActive(m_active);
}

void LocationInstance::Enable(bool enable, Timeline* forTimeline)
{
    SceneObject::Enable(enable, forTimeline);
    // Handled before the instance check, because giving back the active scene and the camera does
    // not need the root.
    if (!enable)
    {
        SetLocationSceneActive(false);
        return;
    }
    Entity* instance = Instance();
    if (instance == nullptr)
        return;
    // The object's own flag decides here: enabling an object whose m_active is false still leaves
    // the location camera off and the base camera on.
    SetLocationSceneActive(m_active);
    // Again through the setters, which copy the stored values onto the instance.
    SetLocalPosition(m_internalLocalPosition);
    SetLocalRotation(m_internalLocalRotation);
    SetLocalScale(m_internalLocalScale);
    // Runs after SetLocationSceneActive, which for a location that is not additive has by then
    // recorded the fog defaults from the render settings.
    if (OMScene* settings = instance->GetComponent<OMScene>())
        settings->ApplyFogSettings();
}

void LocationInstance::UnloadEarly()
{
    // The UI camera may hang under the location camera. It has to move back to the base camera
    // before the scene is unloaded, or it would go down with that scene.
    SetLocationMainCameraActive(false);
    s_locationScene = nullptr;
    SceneObject::UnloadEarly();
}

void LocationInstance::Unload()
{
    SceneObject::Unload();
    if (location != nullptr && location->m_sceneAsset)
    {
        const std::string name = SceneName(*location);
        // Collected first: unloading changes the list of scenes.
        std::vector<QuorvEngine::Scene*> matching;
        // Scenes are matched by name alone, so if two loaded scenes are both called "harbor", both
        // are unloaded. Scenes still loading are passed over.
        for (int32_t i = 0; i < QuorvEngine::SceneManager::sceneCount(); ++i)
            if (QuorvEngine::Scene* scene = QuorvEngine::SceneManager::GetSceneAt(i))
                if (scene->isLoaded() && scene->name() == name)
                    matching.push_back(scene);
        for (QuorvEngine::Scene* scene : matching)
            QuorvEngine::SceneManager::UnloadSceneAsync(scene);
    }
    // Clears the game's main camera too and tells listeners of the change, so that nobody goes on
    // using a camera of the unloaded scene.
    SetLocationMainCamera(nullptr);
}

// --- set-up steps ---

void LocationInstance::InitializeCollision()
{
    Entity* instance = Instance();
    if (instance == nullptr)
        return;
    auto* pointer = instance->GetComponent<SceneObjectPointer>();
    // An existing pointer is reused, so running this again on the same root changes the owner and
    // adds no second component.
    if (pointer == nullptr)
        pointer = instance->AddComponent<SceneObjectPointer>();
    pointer->SceneObject = this;
}

void LocationInstance::CreateNavMeshCollider()
{
    Entity* instance = Instance();
    if (instance == nullptr)
        return;
    QuorvEngine::NavMeshTriangulation triangulation = QuorvEngine::NavMesh::CalculateTriangulation();
    // A second set-up (the location record changed) renews the collider instead of adding another.
    QuorvEngine::Transform* root = instance->transform();
    // Runs backwards because destroying a child at once shortens the list. Going forwards,
    // removing child 2 would move child 3 into its place and the loop would step over it.
    for (int32_t i = root->childCount() - 1; i >= 0; --i)
        if (Entity* child = root->GetChild(i)->entity(); child->name() == "NavMeshCollider")
            QuorvEngine::DestroyImmediate(child);
    Entity* node = Entity::Create("NavMeshCollider", instance->scene());
    node->transform()->SetParent(instance->transform(), false);
    node->SetLayer(QuorvEngine::LayerMask::NameToLayer("GroundRaycast"));
    QuorvEngine::Mesh* mesh = QuorvEngine::Mesh::Create("NavMeshCollider");
    // The triangles are indices into the vertices, so the vertices go in first. Both arrays are
    // moved out of the triangulation, which must not be read after this.
    mesh->SetVertices(std::move(triangulation.vertices));
    mesh->SetTriangles(std::move(triangulation.indices));
    node->AddComponent<QuorvEngine::MeshFilter>()->sharedMesh = mesh;
    node->AddComponent<QuorvEngine::MeshCollider>()->SetSharedMesh(mesh);
}

void LocationInstance::InitializeLocationMainCameara()
{
    Entity* instance = Instance();
    if (instance == nullptr)
        return;
    // One camera is simply taken. Among several, the first one tagged "MainCamera" wins, and if
    // none has the tag, the first in the list: of A, B and C with B and C tagged, B is chosen.
    // With no camera nothing is assigned, and only a location that is not additive gets a warning.
    const std::vector<Camera*> cameras = instance->GetComponentsInChildren<Camera>(true);
    const std::string sceneName = instance->scene() != nullptr ? instance->scene()->name() : std::string();
    if (cameras.size() == 1)
        SetLocationMainCamera(cameras.front());
    else if (cameras.size() > 1)
    {
        // Listeners of the camera event hear two changes in this branch, first null and then the
        // chosen camera.
        SetLocationMainCamera(nullptr);
        Camera* chosen = nullptr;
        for (Camera* camera : cameras)
            if (camera->entity()->CompareTag("MainCamera"))
            {
                chosen = camera;
                break;
            }
        if (chosen == nullptr)
        {
            chosen = cameras.front();
            Output::WarningMsg(fmt::format("The {0} location scene contained more than 1 camera. The first camera found will "
                                           "be used as this location's main camera.",
                                           sceneName));
        }
        else
            Output::WarningMsg(fmt::format("The {0} location scene contained more than 1 camera. The first camera marked as "
                                           "MainCamera will be used as this location's main camera.",
                                           sceneName));
        SetLocationMainCamera(chosen);
        // One listener only: the other cameras' go at once, before anything can hear through them.
        for (Camera* camera : cameras)
            if (camera != chosen)
                if (auto* listener = camera->entity()->GetComponent<QuorvEngine::AudioListener>())
                    QuorvEngine::DestroyImmediate(listener);
    }
    else if (location == nullptr || !location->additiveScene)
        Output::WarningMsg(fmt::format("The {0} location scene contained no cameras. The default Fablewick camera will be "
                                       "used with this location.",
                                       sceneName));

    // Read back from the field because the branch without cameras assigns nothing. If no earlier
    // camera is held either, the set-up ends here and the base camera stays in use.
    Camera* mainCamera = LocationMainCamera();
    if (mainCamera == nullptr)
        return;
    GameMaster* master = GameMaster::Instance();
    if (master != nullptr && master->HasBuildOptions(GameMaster::eBuildOptions::kVR))
    {
        Entity* cameraNode = mainCamera->entity();
        // At the world origin, unturned, beside the camera; the camera keeps its place under it.
        Entity* parentNode = Entity::Create("VR_Camera_Parent", cameraNode->scene());
        // The new node has to take over the camera's parent before the camera moves under it. In
        // the opposite order the camera's parent would already be the new node, which would then
        // be attached to itself.
        parentNode->transform()->SetParent(cameraNode->transform()->parent(), true);
        cameraNode->transform()->SetParent(parentNode->transform(), true);
        GameMaster::MoveObjectToEntryScene(parentNode, true);
        if (auto* blur = instance->GetComponentInChildren<QuorvEngine::BlurEffect>(true))
            blur->SetEnabled(false);
        CameraUtils::cameraParentObject = parentNode;
    }
    ApplyFablewickCameraSettings();
}

void LocationInstance::ApplyFablewickCameraSettings()
{
    // Works in three parts that do not depend on each other: the base camera's colour and mask,
    // the post-processing profile, and the removal of replaced effects. A missing base camera or
    // profile is reported and the remaining parts still run.
    Camera* camera = LocationMainCamera();
    if (camera == nullptr)
        return;
    if (Camera* base = BaseCamera())
    {
        camera->backgroundColor = base->backgroundColor;
        camera->cullingMask = base->cullingMask;
    }
    else
        Output::WarningMsg("The Fablewick base camera was not cached on the PlotloomClient, thus copying camera settings "
                           "to the location camera is being skipped.");

    auto* behaviour = camera->entity()->GetComponent<QuorvEngine::PostProcessingBehaviour>();
    // A behaviour without a profile counts as no behaviour, so both cases end in the error message
    // below.
    QuorvEngine::PostProcessingProfile* profile = behaviour != nullptr ? behaviour->profile.get() : nullptr;
    if (profile != nullptr)
    {
        behaviour->SetEnabled(true);
        profile->depthOfField.enabled = false;
        profile->userLut.enabled = true;

        QuorvEngine::ColorStrokesModel& strokes = profile->colorStrokes;
        // The defaults are copied out before the profile is changed below, so they hold the look
        // the location came with.
        ColorStrokesSettings& defaults = s_defaultColorStrokesSettings;
        defaults.m_colorStroke0Position = strokes.lightSrcPos0;
        defaults.m_colorStroke0Size = strokes.lightSrcSize0;
        defaults.m_colorStroke0Color = QuorvEngine::Color32(strokes.lightSrcColor0);
        defaults.m_colorStroke1Position = strokes.lightSrcPos1;
        defaults.m_colorStroke1Size = strokes.lightSrcSize1;
        defaults.m_colorStroke1Color = QuorvEngine::Color32(strokes.lightSrcColor1);
        // Strokes switched off in the profile mean strokes of no size, so story cameras can grow them.
        if (!strokes.enabled)
        {
            defaults.m_colorStroke0Size = Vector3::zero;
            defaults.m_colorStroke1Size = Vector3::zero;
            strokes.lightSrcSize0 = Vector3::zero;
            strokes.lightSrcSize1 = Vector3::zero;
        }
        // Safe to switch on now, since strokes that were off have no size. A profile with strokes
        // off and a size of (2, 2, 2) ends up enabled with (0, 0, 0), and the defaults say the
        // same. Another pass over that unchanged profile records the same zeros.
        strokes.enabled = true;

        // Filled by position: falloff start, falloff width, weight. All three are floats, so a
        // swapped pair would still compile.
        s_defaultColorCorrectionSettings = {profile->userLut.falloffStart, profile->userLut.falloffWidth,
                                            profile->userLut.weight};
        // The third value comes from the chromatic aberration model, not from the vignette.
        s_defaultVignetteSettings = {profile->vignette.intensity, profile->vignette.smoothness,
                                     profile->chromaticAberration.intensity};

        // This is a copy, so the player's brightness reaches the profile only through the
        // SetSettings call.
        QuorvEngine::ColorGradingModel::Settings grading = profile->colorGrading.settings;
        grading.brightnessAdjust = BrimorSettingsManager::BrightnessSettingsManager::GetBrightness();
        profile->colorGrading.SetSettings(grading);
    }
    else
        Output::ErrorMsg(
            "Error in LocationInstance.ApplyFablewickCameraSettings - could not find PostProcessingBehaviour on main camera.");

    // Takes at most one component of each type from the camera's own entity, and skips types that
    // it lacks.
    for (const QuorvEngine::TypeInfo* type : m_defaultRemoveScripts)
        if (QuorvEngine::Component* effect = camera->entity()->GetComponent(*type))
            QuorvEngine::Destroy(effect);
}

void LocationInstance::SetupLightCullingMaskEvent()
{
    OMScene* scene = s_locationScene.get();
    QuorvEngine::Light* light = scene != nullptr ? scene->m_mainDirectionalLight.get() : nullptr;
    // A light that already has the switcher is left alone, so a repeated load neither adds a
    // second one nor takes its masks from a culling mask that was switched meanwhile.
    if (light == nullptr || light->entity()->GetComponent<LightCullingMaskSet>() != nullptr)
        return;
    auto* maskSet = light->entity()->AddComponent<LightCullingMaskSet>();
    const int32_t characters = QuorvEngine::LayerMask::GetMask({"MainCharacter", "Character", "CharacterEye"});
    // Entry 0 is the light's mask as found, entry 1 the same without the character layers. If
    // those layers were bits 1, 2 and 4, a light mask of 15 would give 15 and 8.
    maskSet->m_maskSets = {light->cullingMask, light->cullingMask & ~characters};
}

// --- activation ---

void LocationInstance::SetLocationSceneActive(bool active)
{
    // An additive location leaves the active scene and the fog defaults alone and only switches
    // cameras.
    if (location != nullptr && !location->additiveScene)
    {
        // Switching off goes to the scene at index 0, whichever scene was active before this
        // location.
        if (!active)
            QuorvEngine::SceneManager::SetActiveScene(QuorvEngine::SceneManager::GetSceneAt(0));
        else if (Entity* instance = Instance())
            QuorvEngine::SceneManager::SetActiveScene(instance->scene());
        // Read after the switch, so these are the values in force with the new scene active.
        // Switching off records them as well, which replaces the location's fog with that of the
        // scene at index 0.
        s_defaultFogSettings = {QuorvEngine::RenderSettings::fogColor(), QuorvEngine::RenderSettings::fogStartDistance(),
                                QuorvEngine::RenderSettings::fogEndDistance()};
    }
    SetLocationMainCameraActive(active);
}

void LocationInstance::SetLocationMainCameraActive(bool active)
{
    Camera* camera = LocationMainCamera();
    // A location without a camera of its own stops here, which leaves the base camera on and the
    // UI camera where it is.
    if (camera == nullptr)
        return;
    Entity* cameraNode = camera->entity();
    for (Camera* each : cameraNode->GetComponentsInChildren<Camera>(true))
        each->entity()->SetActive(active);

    Camera* base = BaseCamera();
    if (UI3DCamera* uiCamera = CUIManager::s_ui3DCamera.get())
    {
        Entity* uiNode = uiCamera->entity();
        // The parent is compared first so that a second activation does not reset a UI camera
        // already in place. On the way back a base camera is needed; without one the UI camera
        // stays under the location camera.
        if (active && uiNode->parent() != cameraNode)
            ParentAtOrigin(*uiNode, *cameraNode);
        else if (!active && base != nullptr)
            ParentAtOrigin(*uiNode, *base->entity());
    }
    if (base != nullptr)
    {
        // The base camera gives up its tag while the location camera runs, so a search for
        // "MainCamera" does not land on it.
        base->entity()->SetTag(active ? "Untagged" : "MainCamera");
        base->entity()->SetActive(!active);
    }
}

}  // namespace PlotloomData
