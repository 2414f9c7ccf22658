/*
 * Carries the values of a story camera to the engine cameras that show it: the main one while the
 * control mode is kMain, and the picture-in-picture one while the registry names this instance. A
 * single changed property travels through PropertyChanged to a table keyed by property name; a
 * change of role sends the whole set through ApplyValues. On a tick, TimeChanged works out the
 * fade and PostTimeChange mixes the active shakes into one offset and writes the shaken pose.
 * Collected shakes, fades and timelines are raw pointers in reused lists that own nothing.
 */
#include "camera/CameraInstance.h"

#include <cmath>

#include "camera/BrimorMainCamera.h"
#include "camera/CameraHandheldEvent.h"
#include "camera/CameraLookAtEvent.h"
#include "camera/CameraShakeEvent.h"
#include "camera/CameraTransitionEvent.h"
#include "camera/CameraUtils.h"
#include "engine/core/Transform.h"
#include "engine/reflect/EngineTypes.h"
#include "engine/reflect/TypeRegistry.h"
#include "foundation/data/EditMarkings.h"
#include "foundation/pbl/ProtoAttributes.h"
#include "game/master/GameMaster.h"
#include "game/master/GameModeManager.h"
#include "story/Sequence.h"
#include "timeline/TimelineManager.h"
#include "tools/editing/CameraNavigation.h"
#include "tools/PlotloomClient.h"
#include "ui/hub/BrimorUI.h"

namespace PlotloomData {

QUORV_REGISTER_ENUM(CameraInstance::eBlurSamples, "PlotloomData.CameraInstance+eBlurSamples")
{
    using E = CameraInstance::eBlurSamples;
    type
        .Add("kOff", E::kOff)
        .Add("kCamera_Default", E::kCamera_Default)
        .Add("k8", E::k8)
        .Add("k16", E::k16)
        .Add("k32", E::k32)
        .Add("k64", E::k64)
        .Add("k128", E::k128)
        .Add("k256", E::k256);
}

QUORV_REGISTER_ENUM(CameraInstance::eCameraControl, "PlotloomData.CameraInstance+eCameraControl")
{
    using E = CameraInstance::eCameraControl;
    type.Add("kNone", E::kNone).Add("kMain", E::kMain);
}

// fadeValue, dofVisualize and colorCorrectionDebug are pushed to the camera but not registered
// here; the fade is worked out anew by ApplyCameraTransitions.
QUORV_REGISTER_TYPE(CameraInstance, "PlotloomData.CameraInstance", DataEditor::SceneObject)
{
    type.Field("m_internalOrbitPosition", &CameraInstance::m_internalOrbitPosition);
    // The same member is registered a second time under its name without the prefix, with the
    // prefixed name given as the alias. Both entries point at one variable, so a write through
    // either is seen through the other. The orthographic size and the colour strokes below follow
    // the same pattern.
    ProtoBufLike::ProtoAliasAttribute::MarkOn(type.Field("orbitPosition", &CameraInstance::m_internalOrbitPosition), "m_internalOrbitPosition");
    type.Field("focalLength", &CameraInstance::focalLength);
    type.Field("useDepthOfField", &CameraInstance::useDepthOfField);
    type.Field("focalDistance", &CameraInstance::focalDistance);
    // Fields marked deprecated stay registered, so they can still be reached by name although
    // ApplyValues sends none of them to the camera.
    type.Field("focalSize", &CameraInstance::focalSize)
        .Mark(std::string(DataEditor::EditDeprecateAttribute::c_name));
    type.Field("aperture", &CameraInstance::aperture);
    type.Field("maxBlurDistance", &CameraInstance::maxBlurDistance)
        .Mark(std::string(DataEditor::EditDeprecateAttribute::c_name));
    type.Field("nearBlur", &CameraInstance::nearBlur).Mark(std::string(DataEditor::EditDeprecateAttribute::c_name));
    type.Field("nearBlurOverlapSize", &CameraInstance::nearBlurOverlapSize)
        .Mark(std::string(DataEditor::EditDeprecateAttribute::c_name));
    type.Field("renderBeforeAlpha", &CameraInstance::renderBeforeAlpha);
    type.Field("colorCorrectionFalloffStart", &CameraInstance::colorCorrectionFalloffStart);
    type.Field("colorCorrectionFalloffWidth", &CameraInstance::colorCorrectionFalloffWidth);
    type.Field("colorCorrectionWeight", &CameraInstance::colorCorrectionWeight);
    type.Field("clippingNear", &CameraInstance::clippingNear);
    type.Field("clippingFar", &CameraInstance::clippingFar);
    type.Field("blurSamples", &CameraInstance::blurSamples);
    type.Field("orthographic", &CameraInstance::orthographic);
    type.Field("m_orthoSize", &CameraInstance::m_orthoSize);
    ProtoBufLike::ProtoAliasAttribute::MarkOn(type.Field("orthographicSize", &CameraInstance::m_orthoSize), "m_orthoSize");
    type.Field("useCustomVignette", &CameraInstance::useCustomVignette);
    type.Field("vignetting", &CameraInstance::vignetting);
    type.Field("blurredCorners", &CameraInstance::blurredCorners)
        .Mark(std::string(DataEditor::EditDeprecateAttribute::c_name));
    type.Field("blurDistance", &CameraInstance::blurDistance)
        .Mark(std::string(DataEditor::EditDeprecateAttribute::c_name));
    type.Field("chromaticAberration", &CameraInstance::chromaticAberration);
    type.Field("useCustomGlobalFog", &CameraInstance::useCustomGlobalFog);
    type.Field("globalFogColor", &CameraInstance::globalFogColor);
    type.Field("globalFogMinDistance", &CameraInstance::globalFogMinDistance);
    type.Field("globalFogMaxDistance", &CameraInstance::globalFogMaxDistance);
    type.Field("dofFocalLength", &CameraInstance::dofFocalLength);
    type.Field("kernelSize", &CameraInstance::kernelSize);
    type.Field("useColorStrokes", &CameraInstance::useColorStrokes);
    type.Field("m_colorStroke0Color", &CameraInstance::m_colorStroke0Color);
    ProtoBufLike::ProtoAliasAttribute::MarkOn(type.Field("colorStroke0Color", &CameraInstance::m_colorStroke0Color), "m_colorStroke0Color");
    type.Field("m_colorStroke1Color", &CameraInstance::m_colorStroke1Color);
    ProtoBufLike::ProtoAliasAttribute::MarkOn(type.Field("colorStroke1Color", &CameraInstance::m_colorStroke1Color), "m_colorStroke1Color");
    type.Field("smoothness", &CameraInstance::smoothness);
    type.Field("m_colorStroke0Position", &CameraInstance::m_colorStroke0Position);
    ProtoBufLike::ProtoAliasAttribute::MarkOn(type.Field("colorStroke0Position", &CameraInstance::m_colorStroke0Position), "m_colorStroke0Position");
    type.Field("m_colorStroke0Size", &CameraInstance::m_colorStroke0Size);
    ProtoBufLike::ProtoAliasAttribute::MarkOn(type.Field("colorStroke0Size", &CameraInstance::m_colorStroke0Size), "m_colorStroke0Size");
    type.Field("m_colorStroke1Position", &CameraInstance::m_colorStroke1Position);
    ProtoBufLike::ProtoAliasAttribute::MarkOn(type.Field("colorStroke1Position", &CameraInstance::m_colorStroke1Position), "m_colorStroke1Position");
    type.Field("m_colorStroke1Size", &CameraInstance::m_colorStroke1Size);
    ProtoBufLike::ProtoAliasAttribute::MarkOn(type.Field("colorStroke1Size", &CameraInstance::m_colorStroke1Size), "m_colorStroke1Size");
}

}  // namespace PlotloomData

namespace PlotloomData {

using QuorvEngine::Camera;
using QuorvEngine::Quaternion;
using QuorvEngine::Vector3;

namespace {

// Used both by the single focal length push and by ApplyValues; the two must agree, or the field
// of view would jump between an edit and a full apply.
constexpr float c_viewHeight = 1280.0f;
// Largest difference allowed per component, not for the vector as a whole.
constexpr float c_poseTolerance = 0.0001f;

// Gives null while there is no client. The pointer leads into the client object itself, so it is
// fetched anew for each use and not stored.
FablewickCameraManager* Registry()
{
    PlotloomClient* client = PlotloomClient::Instance();
    return client != nullptr ? &client->camMgr : nullptr;
}

Camera* PIPCamera()
{
    FablewickCameraManager* registry = Registry();
    return registry != nullptr ? registry->pipCamera.get() : nullptr;
}

bool Near(const Vector3& a, const Vector3& b)
{
    return std::fabs(a.x - b.x) <= c_poseTolerance && std::fabs(a.y - b.y) <= c_poseTolerance &&
           std::fabs(a.z - b.z) <= c_poseTolerance;
}

bool Near(const Quaternion& a, const Quaternion& b)
{
    return std::fabs(a.x - b.x) <= c_poseTolerance && std::fabs(a.y - b.y) <= c_poseTolerance &&
           std::fabs(a.z - b.z) <= c_poseTolerance && std::fabs(a.w - b.w) <= c_poseTolerance;
}

}  // namespace

// Maps a property name to the call that sends this value to a camera. The table is built once, on
// the first call, and shared by all instances: its functions capture nothing and get the instance
// and the camera as arguments. The keys must match the names handed to PropertyChanged.
const std::unordered_map<std::string, CameraInstance::SetFunc>& CameraInstance::s_setFuncs()
{
    using C = CameraInstance;
    static const std::unordered_map<std::string, SetFunc> funcs = {
        {"localPosition", [](C& c, Camera* cam) { CameraUtils::SetCameraPosition(cam, c.ShakenPosition()); }},
        {"localRotation", [](C& c, Camera* cam) { CameraUtils::SetCameraRotation(cam, c.ShakenRotation()); }},
        {"focalLength", [](C& c, Camera* cam) { CameraUtils::SetCameraFOVFromFocalLength(cam, c.focalLength, c_viewHeight); }},
        {"clippingNear", [](C& c, Camera* cam) { CameraUtils::SetCameraNearClip(cam, c.clippingNear); }},
        {"clippingFar", [](C& c, Camera* cam) { CameraUtils::SetCameraFarClip(cam, c.clippingFar); }},
        {"orthographicSize", [](C& c, Camera* cam) { CameraUtils::SetCameraOrthographicSize(cam, c.m_orthoSize); }},
        {"fadeValue", [](C& c, Camera* cam) { CameraUtils::SetCameraFadeValue(cam, c.fadeValue, c.fadeColor); }},
        {"useColorStrokes",
         [](C& c, Camera* cam) {
             // Sends the six stroke values along with the switch. The single stroke entries below
             // do nothing while the switch is off, so values edited in that time reach the camera
             // only here, when it is turned on.
             CameraUtils::SetCameraColorStrokesValues(cam, c.useColorStrokes, c.m_colorStroke0Position, c.m_colorStroke0Size,
                                                      c.m_colorStroke0Color, c.m_colorStroke1Position, c.m_colorStroke1Size,
                                                      c.m_colorStroke1Color);
         }},
        {"colorStroke0Position", [](C& c, Camera* cam) { if (c.useColorStrokes) CameraUtils::SetCameraColorStrokesPosition0(cam, c.m_colorStroke0Position); }},
        {"colorStroke0Size", [](C& c, Camera* cam) { if (c.useColorStrokes) CameraUtils::SetCameraColorStrokesSize0(cam, c.m_colorStroke0Size); }},
        {"colorStroke0Color", [](C& c, Camera* cam) { if (c.useColorStrokes) CameraUtils::SetCameraColorStrokesColor0(cam, c.m_colorStroke0Color); }},
        {"colorStroke1Position", [](C& c, Camera* cam) { if (c.useColorStrokes) CameraUtils::SetCameraColorStrokesPosition1(cam, c.m_colorStroke1Position); }},
        {"colorStroke1Size", [](C& c, Camera* cam) { if (c.useColorStrokes) CameraUtils::SetCameraColorStrokesSize1(cam, c.m_colorStroke1Size); }},
        {"colorStroke1Color", [](C& c, Camera* cam) { if (c.useColorStrokes) CameraUtils::SetCameraColorStrokesColor1(cam, c.m_colorStroke1Color); }},
        {"useDepthOfField", [](C& c, Camera* cam) { CameraUtils::SetCameraDOFActive(cam, c.useDepthOfField); }},
        {"dofVisualize", [](C& c, Camera* cam) { CameraUtils::SetCameraDOFVisualizeActive(cam, c.dofVisualize); }},
        {"focalDistance", [](C& c, Camera* cam) { CameraUtils::SetCameraDOFFocalDist(cam, c.focalDistance); }},
        {"dofFocalLength", [](C& c, Camera* cam) { CameraUtils::SetCameraDOFFocalLength(cam, c.dofFocalLength); }},
        {"aperture", [](C& c, Camera* cam) { CameraUtils::SetCameraDOFAperture(cam, c.aperture); }},
        {"kernelSize", [](C& c, Camera* cam) { CameraUtils::SetCameraDOFKernelSize(cam, c.kernelSize); }},
        {"renderBeforeAlpha", [](C& c, Camera* cam) { CameraUtils::SetCameraDOFRenderBeforeAlpha(cam, c.renderBeforeAlpha); }},
        {"colorCorrectionDebug", [](C& c, Camera* cam) { CameraUtils::SetCameraCCDebug(cam, c.colorCorrectionDebug); }},
        {"colorCorrectionFalloffStart", [](C& c, Camera* cam) { CameraUtils::SetCameraCCFallofStart(cam, c.colorCorrectionFalloffStart); }},
        {"colorCorrectionFalloffWidth", [](C& c, Camera* cam) { CameraUtils::SetCameraCCFallofWidth(cam, c.colorCorrectionFalloffWidth); }},
        {"colorCorrectionWeight", [](C& c, Camera* cam) { CameraUtils::SetCameraCCFallofWeight(cam, c.colorCorrectionWeight); }},
        {"useCustomVignette",
         [](C& c, Camera* cam) {
             // Same rule as for the strokes: the single vignette entries are held back while the
             // switch is off, so turning it on has to bring all three values.
             CameraUtils::SetCameraVignetteAndChromaticAberrationValues(cam, c.useCustomVignette, c.vignetting, c.smoothness,
                                                                        c.chromaticAberration);
         }},
        {"vignetting", [](C& c, Camera* cam) { if (c.useCustomVignette) CameraUtils::SetCameraVignetting(cam, c.vignetting); }},
        {"smoothness", [](C& c, Camera* cam) { if (c.useCustomVignette) CameraUtils::SetCameraSmoothness(cam, c.smoothness); }},
        {"chromaticAberration", [](C& c, Camera* cam) { if (c.useCustomVignette) CameraUtils::SetCameraChromaticAberration(cam, c.chromaticAberration); }},
        {"useCustomGlobalFog",
         [](C& c, Camera* cam) {
             // Unlike strokes and vignette, the single fog entries are not held back while the
             // switch is off; they pass the switch along and leave the choice to CameraUtils.
             CameraUtils::SetCameraGlobalFogValues(cam, c.useCustomGlobalFog, c.globalFogColor, c.globalFogMinDistance,
                                                   c.globalFogMaxDistance);
         }},
        {"globalFogColor", [](C& c, Camera* cam) { CameraUtils::SetCameraGlobalFogColor(cam, c.globalFogColor, c.useCustomGlobalFog); }},
        {"globalFogMinDistance", [](C& c, Camera* cam) { CameraUtils::SetCameraGlobalFogMinDistance(cam, c.globalFogMinDistance, c.useCustomGlobalFog); }},
        {"globalFogMaxDistance", [](C& c, Camera* cam) { CameraUtils::SetCameraGlobalFogMaxDistance(cam, c.globalFogMaxDistance, c.useCustomGlobalFog); }},
    };
    return funcs;
}

// The override transition exists from the start, so ApplyCameraTransitions can add it to its list
// without testing for null.
CameraInstance::CameraInstance() : m_camTransOverride(std::make_unique<CameraTransitionEvent>())
{
    // The lists a playing sequence fills every frame (its shakes, its fades, the timelines it searches)
    // have their room from the start, so that the first shake or fade of a sequence takes nothing from
    // the heap mid-play.
    m_cameraShakes.reserve(8);
    m_transitionEvents.reserve(8);
    m_timelinesToSearch.reserve(4);
}

// Defaulted here, where the header of CameraTransitionEvent is included, because destroying the
// unique_ptr needs the complete type.
CameraInstance::~CameraInstance() = default;

bool CameraInstance::IsPIPInstance() const
{
    FablewickCameraManager* registry = Registry();
    return registry != nullptr && registry->pipCameraInstance() == this;
}

// Holds back pushes by property name while the object is inactive, while m_updatingFromCamNav is
// set, or during debug flying. The flag keeps values written on behalf of the navigation from
// being sent back to the camera. A missing game master or mode manager does not suppress anything.
bool CameraInstance::PushesSuppressed() const
{
    if (!active() || m_updatingFromCamNav)
        return true;
    GameMaster* master = GameMaster::Instance();
    return master != nullptr && master->m_gameModeManager != nullptr && master->m_gameModeManager->isDebugFlying;
}

void CameraInstance::PushProperty(const std::string& propertyName, Camera* cam)
{
    if (PushesSuppressed())
        return;
    const auto& funcs = s_setFuncs();
    // A name without an entry is passed over silently. For example, the orthographic size goes out
    // under orthographicSize, while m_orthoSize finds nothing.
    if (auto it = funcs.find(propertyName); it != funcs.end())
        it->second(*this, cam);
}

void CameraInstance::PropertyChanged(const std::string& propertyName)
{
    DataEditor::SceneObject::PropertyChanged(propertyName);
    // The two roles are tested separately because one instance can hold both at once, in which
    // case the value goes to both cameras.
    if (m_cameraControlMode == eCameraControl::kMain)
        PushProperty(propertyName, BrimorMainCamera::main());
    if (IsPIPInstance())
        PushProperty(propertyName, PIPCamera());
}

void CameraInstance::SetControlMode(eCameraControl mode)
{
    if (mode == m_cameraControlMode)
        return;
    // Stored before the values are applied, since ApplyValues reaches UpdateShake and
    // ApplyPosRotValues, and both look at the mode. Leaving kMain writes nothing to the main
    // camera; it keeps its last values until something else writes to it.
    m_cameraControlMode = mode;
    if (mode == eCameraControl::kMain && active())
        ApplyValues(BrimorMainCamera::main());
    if (IsPIPInstance() && active())
        ApplyValues(PIPCamera());
}

void CameraInstance::ApplyPosRotValues(Camera* cam)
{
    CameraUtils::SetCameraPosition(cam, ShakenPosition());
    CameraUtils::SetCameraRotation(cam, ShakenRotation());
    // The orbit object belongs to the navigation of the main camera, so filling the
    // picture-in-picture camera from an instance that is not kMain must not move it.
    if (m_cameraControlMode != eCameraControl::kMain || CameraNavigation::s_instance == nullptr)
        return;
    CameraNavigation::s_instance->ApplyOrbitObjectPos(m_internalOrbitPosition);
}

void CameraInstance::ApplyValues(Camera* cam)
{
    const Timeline* main = TimelineManager::GetTimeline();
    // Without a main timeline the shake and the fades are evaluated at time zero.
    const float now = main != nullptr ? main->CurrentTime() : 0.0f;
    // The shake is brought up to this time before the pose is read through ShakenPosition and
    // ShakenRotation. It is not forced, so a repeated call at the same time keeps the offsets and
    // does not advance a hand-held event's own clock again.
    UpdateShake(now, false);
    ApplyPosRotValues(cam);
    // A null navigation makes the cast give null too, so the block is skipped both without a
    // navigation and with one of another kind.
    if (m_cameraControlMode == eCameraControl::kMain)
        if (auto* expanded = dynamic_cast<ExpandedCameraNavigation*>(CameraNavigation::s_instance))
        {
            expanded->lockToTopDown = lockedToTopDown;
            // The camera has just received this instance's pose, so the navigation is told that it
            // holds no changes of its own.
            expanded->m_cameraValuesDirty = false;
        }
    CameraUtils::SetCameraViewValues(cam, focalLength, clippingFar, clippingNear, orthographic, m_orthoSize, c_viewHeight);
    CameraUtils::SetCameraColorStrokesValues(cam, useColorStrokes, m_colorStroke0Position, m_colorStroke0Size, m_colorStroke0Color,
                                             m_colorStroke1Position, m_colorStroke1Size, m_colorStroke1Color);
    CameraUtils::SetCameraDOFValues(cam, useDepthOfField, dofVisualize, focalDistance, dofFocalLength, aperture, kernelSize,
                                    renderBeforeAlpha);
    CameraUtils::SetCameraCCValues(cam, colorCorrectionDebug, colorCorrectionFalloffStart, colorCorrectionFalloffWidth,
                                   colorCorrectionWeight);
    CameraUtils::SetCameraVignetteAndChromaticAberrationValues(cam, useCustomVignette, vignetting, smoothness, chromaticAberration);
    CameraUtils::SetCameraGlobalFogValues(cam, useCustomGlobalFog, globalFogColor, globalFogMinDistance, globalFogMaxDistance);
    // Uses the same time as the shake above, so that fade and pose of one apply belong to the same
    // moment.
    ApplyCameraTransitions(cam, now);
}

// Writes the values once. It does not register the instance: whether later changes follow to that
// camera is decided by IsPIPInstance alone.
void CameraInstance::SetAsPIPCamera()
{
    if (Camera* pip = PIPCamera())
        ApplyValues(pip);
}

// Turns only the engine cameras; the instance's own rotation stays as it was, so the next push of
// the pose replaces the result.
void CameraInstance::SetLookAt(const Vector3& point)
{
    if (!active())
        return;
    if (m_cameraControlMode == eCameraControl::kMain)
        CameraUtils::SetCameraLookAt(BrimorMainCamera::main(), point);
    if (IsPIPInstance())
        CameraUtils::SetCameraLookAt(PIPCamera(), point);
}

// Compares with the shaken pose, because that is what gets written to the camera; comparing with
// the plain one would report a difference during a shake. Only position and rotation count, not
// the lens or effects. With the tolerance above, an x that is off by 0.00005 still matches and one
// off by 0.001 does not. An override transform replaces the camera's, but the camera must still be
// given.
bool CameraInstance::CheckControllableValuesMatch(Camera* cam, const QuorvEngine::Transform* overrideTrans) const
{
    if (cam == nullptr)
        return false;
    const QuorvEngine::Transform* pose = overrideTrans != nullptr ? overrideTrans : cam->transform();
    if (pose == nullptr)
        return false;
    return Near(pose->localPosition(), ShakenPosition()) && Near(pose->localRotation(), ShakenRotation());
}

// Resets projection, lens, clip planes and position to the shared defaults. Rotation and effect
// values are not assigned here.
void CameraInstance::InitValues()
{
    orthographic = false;
    lockedToTopDown = false;
    clippingNear = s_clipNear;
    clippingFar = s_clipFar;
    focalLength = s_focalLength;
    SetLocalPosition(s_defaultPosition);
    m_orthoSize = s_orthoSize;
}

// --- shake ---

void CameraInstance::CollectShakeEvent(DataEditor::TimelineDurationEvent& event, float time)
{
    // The list belongs to one time only. The first event of another time empties it, so shakes of
    // two moments are never mixed.
    if (m_cameraShakeDictionaryTime != time)
    {
        m_cameraShakes.clear();
        m_cameraShakeDictionaryTime = time;
    }
    // One entry per id: an event reached a second time, say through two timelines, takes over its
    // slot instead of counting twice. The ids are compared by value, though the key is a pointer
    // into the event, which spares a copy of the id but ties the entry to the event's life.
    for (auto& [id, stored] : m_cameraShakes)
        if (*id == event.uniqueId)
        {
            stored = &event;
            return;
        }
    m_cameraShakes.emplace_back(&event.uniqueId, &event);
}

void CameraInstance::CollectShakesOf(const Timeline* timeline)
{
    // A timeline owned by a sequence brings the events listed for that sequence; one without an
    // owner falls back to this camera's current events.
    PlotloomData::Sequence* sequence = timeline->OwningSequence();
    EventList* events = sequence != nullptr ? GetTimelineEventsForMode(sequence)
                                            : timelineEvents();
    if (events == nullptr)
        return;
    // Each timeline judges its events by its own clock, which need not show the time UpdateShake
    // was called with.
    const float time = timeline->CurrentTime();
    for (auto& owned : *events)
    {
        auto* duration = QuorvEngine::AsRegistered<DataEditor::TimelineDurationEvent>(owned.get());
        if (duration == nullptr || !duration->enabled() || !duration->Active(time))
            continue;
        // Passes the time the list is already marked with, not the timeline's own. With the main
        // timeline at 12.0 and another at 3.5, passing 3.5 would make CollectShakeEvent throw away
        // what the main one had just added.
        if (QuorvEngine::AsRegistered<CameraShakeEvent>(duration) != nullptr ||
            QuorvEngine::AsRegistered<CameraHandheldEvent>(duration) != nullptr)
            CollectShakeEvent(*duration, m_cameraShakeDictionaryTime);
    }
}

void CameraInstance::UpdateShake(float t, bool force)
{
    // Only the main camera shakes. An unchanged time returns early unless forced, which is how an
    // edited shake value shows while the story is paused.
    if ((t == m_currentShakeTime && !force) || m_cameraControlMode != eCameraControl::kMain || timelineEvents() == nullptr)
        return;
    // When OnShakeEvent has already collected events for exactly this time, that list is used as
    // it is and the timelines are not searched.
    if (m_cameraShakeDictionaryTime != t)
    {
        m_cameraShakeDictionaryTime = t;
        m_cameraShakes.clear();
        m_timelinesToSearch.clear();
        if (const Timeline* main = TimelineManager::GetTimeline())
            m_timelinesToSearch.push_back(main);
        if (const Timeline* continuous = TimelineManager::continuousTimeline())
            m_timelinesToSearch.push_back(continuous);
        // May add a timeline that is already in the list; its events are then found twice but
        // stored once, thanks to the check by id.
        for (const Timeline* used : TimelineManager::UsedTimelines())
            m_timelinesToSearch.push_back(used);
        for (const Timeline* timeline : m_timelinesToSearch)
            CollectShakesOf(timeline);
    }

    Vector3 position;
    Vector3 euler;
    float weight = 0.0f;
    for (auto& [id, event] : m_cameraShakes)
    {
        // The cross fade weighs the event against the others. A hand-held event has also scaled
        // its offsets by its own blend.
        const float w = event->crossFade();
        if (auto* shake = QuorvEngine::AsRegistered<CameraShakeEvent>(event))
        {
            shake->GenerateShakeOffsets();
            position += shake->currentShake * w;
        }
        else if (auto* handheld = QuorvEngine::AsRegistered<CameraHandheldEvent>(event))
        {
            handheld->GenerateShakeOffsets();
            position += handheld->m_positionOffset * w;
            euler += handheld->m_rotationOffset * w;
        }
        else
            continue;
        weight += w;
    }
    // Divides only when the weights add up to more than one, so overlapping shakes average instead
    // of piling up, while a lone shake can still fade in. Two full shakes of 0.2 and 0.4 give 0.6
    // / 2 = 0.3; a single 0.2 at weight 0.5 stays 0.1 and is not scaled back to 0.2.
    if (weight > 1.0f)
    {
        position = position / weight;
        euler = euler / weight;
    }
    m_currentShakePosition = position;
    // The angles are summed and averaged as Euler degrees and turned into a quaternion once, at
    // the end.
    m_currentShakeRotation = Quaternion::Euler(euler);
    m_currentShakeTime = t;
    // Marks the list as belonging to no time, as -1 equals no time from zero up. Without this, a
    // forced run at the same time would skip the search and find the emptied list, and the shake
    // would vanish.
    m_cameraShakeDictionaryTime = -1.0f;
    m_cameraShakes.clear();
}

// --- fades ---

void CameraInstance::ApplyCameraTransitions(Camera* cam, float t)
{
    m_transitionEvents.clear();
    if (EventList* events = timelineEvents())
        for (auto& owned : *events)
            if (auto* transition = QuorvEngine::AsRegistered<CameraTransitionEvent>(owned.get());
                transition != nullptr && transition->enabled() && transition->Active(t))
                m_transitionEvents.push_back(transition);
    // Added last, so that an active event of the timeline, if there is one, still supplies the
    // colour.
    if (m_usedCameraTransOverrideThisFrame)
        m_transitionEvents.push_back(m_camTransOverride.get());

    if (!m_transitionEvents.empty())
    {
        // The colour comes from the first transition and only the strength is averaged: values of
        // 1.0 and 0.5 give 0.75. The list is not empty here, so the division is sound.
        fadeColor = m_transitionEvents.front()->fadeColor;
        float sum = 0.0f;
        for (const CameraTransitionEvent* transition : m_transitionEvents)
            sum += transition->fadeValue;
        fadeValue = sum / static_cast<float>(m_transitionEvents.size());
        PushProperty("fadeValue", cam);
    }
    else if (!m_sceneTransition)
    {
        // With no transition left, the fade goes back to none and opaque black. While
        // m_sceneTransition is set this is skipped and the present fade stays.
        fadeValue = 0.0f;
        fadeColor = QuorvEngine::Color(0.0f, 0.0f, 0.0f, 1.0f);
        PushProperty("fadeValue", cam);
    }
    // The UI gets the fade directly, so it is updated even when PushProperty was suppressed for
    // the camera.
    GameMaster* master = GameMaster::Instance();
    if (master != nullptr && master->m_brimorUI != nullptr)
        master->m_brimorUI->UpdateFade(fadeValue, fadeColor);
}

// --- the tick ---

void CameraInstance::TimeChanged(Timeline::TimelineInfo info)
{
    DataEditor::SceneObject::TimeChanged(info);
    if (m_cameraControlMode == eCameraControl::kMain)
        ApplyCameraTransitions(BrimorMainCamera::main(), info.CurrentTime);
    // Cleared after the transitions have used it and whatever the control mode, so an override
    // lasts one tick unless it is set again.
    m_usedCameraTransOverrideThisFrame = false;
}

void CameraInstance::PostTimeChange(Timeline::TimelineInfo info)
{
    DataEditor::SceneObject::PostTimeChange(info);
    GameMaster* master = GameMaster::Instance();
    if (!active() || master == nullptr || master->m_gameModeManager == nullptr)
        return;
    const eGameMode mode = master->m_gameModeManager->CurrentMode();
    // In these modes the story camera leaves the main camera's pose alone and does not work out a
    // shake.
    if (mode == eGameMode::kFreeRoam || mode == eGameMode::kCustomization)
        return;
    UpdateShake(info.CurrentTime, false);
    if (m_cameraControlMode != eCameraControl::kMain)
        return;
    // Reached also when UpdateShake returned early because the time stood still; the pose is then
    // written again with the offsets already held.
    CameraUtils::SetCameraPosition(BrimorMainCamera::main(), ShakenPosition());
    CameraUtils::SetCameraRotation(BrimorMainCamera::main(), ShakenRotation());
}

// --- lifecycle ---

void CameraInstance::OnLookAtEvent(DataEditor::TimelineDurationEvent&, const Timeline::TimelineInfo&)
{
    // The pose comes from the keyed position and rotation; look-at events stay authored data.
}

// Only collects. The offsets are computed later by UpdateShake, which takes this list over if it
// runs for the same time.
void CameraInstance::OnShakeEvent(DataEditor::TimelineDurationEvent& event, const Timeline::TimelineInfo& info)
{
    CollectShakeEvent(event, info.CurrentTime);
}

// Both kinds of shake share one handler, since UpdateShake tells them apart by type when it mixes
// them.
void CameraInstance::RegisterHandlers()
{
    RegisterEventHandler(CameraLookAtEvent::StaticType(), EventHandler::Of<&CameraInstance::OnLookAtEvent>(this));
    RegisterEventHandler(CameraShakeEvent::StaticType(), EventHandler::Of<&CameraInstance::OnShakeEvent>(this));
    RegisterEventHandler(CameraHandheldEvent::StaticType(), EventHandler::Of<&CameraInstance::OnShakeEvent>(this));
}

// Loading and creating take the same steps around their base call, so an instance has its handlers
// whichever way it came to be. A step added to one of the two belongs in the other as well.
void CameraInstance::PostLoadLate()
{
    CreateInstance();
    DataEditor::SceneObject::PostLoadLate();
    RegisterHandlers();
}

void CameraInstance::PostCreate()
{
    CreateInstance();
    DataEditor::SceneObject::PostCreate();
    RegisterHandlers();
}

void CameraInstance::Unload()
{
    DataEditor::SceneObject::Unload();
    // The lists point at events and timelines they do not own, so they are emptied here lest a
    // pointer outlive what it refers to. Clearing a vector keeps its reserved room.
    m_transitionEvents.clear();
    m_cameraShakes.clear();
    m_timelinesToSearch.clear();
}

}  // namespace PlotloomData
