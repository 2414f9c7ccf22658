#pragma once

#include <string>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/events/Event.h"
#include "engine/math/Color.h"
#include "engine/math/Color32.h"
#include "engine/math/Vector3.h"
#include "engine/render/Camera.h"
#include "storydata/LocationLookSettings.h"
#include "storydata/SceneObject.h"

class OMScene;

namespace QuorvEngine {
struct TypeInfo;
}

namespace PlotloomData {

class LocationModel;

// A story location: a level scene of its own whose single root becomes this object's instance. While
// the object is enabled its scene is the active one and its camera the game's main camera, prepared for
// story use: the tool's base camera settings copied on, the profile's colour strokes, colour correction,
// vignette and the scene's fog recorded as the defaults story cameras fall back on, the image effects
// that the story camera layer replaces stripped, and the main directional light given a culling-mask
// switcher.
class LocationInstance : public DataEditor::SceneObject
{
    QUORV_TYPE(LocationInstance, DataEditor::SceneObject)

public:
    using ColorStrokesSettings = LocationColorStrokesSettings;
    using ColorCorrectionSettings = LocationColorCorrectionSettings;
    using VignetteSettings = LocationVignetteSettings;
    struct FogSettings
    {
        QuorvEngine::Color m_globalFogColor;
        float m_globalFogMinDistance = 0.0f;
        float m_globalFogMaxDistance = 0.0f;
    };

    // One set for the process: the last location that ran the matching step wins.
    static ColorStrokesSettings s_defaultColorStrokesSettings;
    static ColorCorrectionSettings s_defaultColorCorrectionSettings;
    static VignetteSettings s_defaultVignetteSettings;
    static FogSettings s_defaultFogSettings;
    // The scene settings on the location's root, or none.
    static QuorvEngine::Ref<OMScene> s_locationScene;
    static void ResetForTests();

    LocationInstance();

    // The sun-shafts caster is read from old data and dropped.
    DataEditor::SceneObject* sunShaftsCaster() const { return nullptr; }
    void SetSunShaftsCaster(DataEditor::SceneObject*) {}

    QuorvEngine::Camera* LocationMainCamera() const { return m_locationMainCamera.get(); }
    // Also the game's main camera; a camera given keeps a near clip plane of 0.05.
    void SetLocationMainCamera(QuorvEngine::Camera* camera);

    void SetLocationSceneActive(bool active);
    void SetLocationMainCameraActive(bool active);
    void InitializeLocationMainCameara();
    void ApplyFablewickCameraSettings();
    void SetupLightCullingMaskEvent();
    // A pointer back to this object on the root only.
    void InitializeCollision();
    void StaticBatch() {}
    // The collider that tap-to-walk rays hit: a child "NavMeshCollider" on the layer "GroundRaycast" over
    // the navigation mesh's triangles.
    void CreateNavMeshCollider();

    void PostLoadLate() override;
    void PostCreate() override;
    void Unload() override;
    void UnloadEarly() override;
    void PropertyChanged(const std::string& propertyName) override;
    bool LivesInActiveScene() const override { return true; }
    void Enable(bool enable, Timeline* forTimeline) override;

    LocationModel* location = nullptr;
    QuorvEngine::Ref<QuorvEngine::Camera> m_locationMainCamera;
    // Raised every time the main camera is assigned.
    QuorvEngine::Event<> LocationCameraChangedEvent;
    // Raised once at the end of the late load, then emptied.
    QuorvEngine::Event<> FinishedLoading;
    // The image effects a location camera sheds.
    std::vector<const QuorvEngine::TypeInfo*> m_defaultRemoveScripts;
};

}  // namespace PlotloomData
