#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/core/Routine.h"

#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "engine/math/Vector4.h"
#include "engine/reflect/TypeBuilder.h"
#include "screens/OverlayCookie.h"
#include "storydata/ModeObject.h"

namespace DataEditor::Graph {
class EditableDataObjectGraphed;
}  // namespace DataEditor::Graph

namespace PlotloomData {
class CameraInstance;
class EntryObject;
class VerbObject;
}  // namespace PlotloomData

namespace DataEditor {
class AnimCurveData;
}  // namespace DataEditor

class HotspotObject;
class FW_Hotspot;
class FW_Tag;
class FollowCamera;

namespace PlotloomData {
class ActorInstance;
class LightInstance;
class PropInstance;
class ModeHeaderObject;
}  // namespace PlotloomData

namespace PlotloomData {

// The mode of a free-roam area: camera settings, view overlay and the exit it leads to.
class FreeroamObject : public DataEditor::ModeObject
{
    QUORV_TYPE(FreeroamObject, DataEditor::ModeObject)

public:
    enum class eLockType : int32_t
    {
        kNone = 0,
        kPoint = 1,
        kHead = 2,
    };
    QUORV_DECLARE_NESTED_TYPE(eLockType)

    float transitionTime = 0.0f;
    float transitionMaxSpeed = 0.0f;
    bool isFreeLook = false;
    OverlayCookie::eCookieChoices overlayCookie = OverlayCookie::eCookieChoices::kNone;
    eLockType lockTypeEnum = eLockType::kNone;
    QuorvEngine::Vector3 lockPosition;
    float focalLengthOverride = 0.0f;
    bool canExitWithKey = false;
    DataEditor::Graph::EditableDataObjectGraphed* defaultExitTarget = nullptr;
    bool doesModifyCamera = false;
    QuorvEngine::Vector2 mouseSensitivityOverride;
    QuorvEngine::Vector2 joystickSensitivityOverride;
    float momentumCarrythrough = 0.0f;
    QuorvEngine::Vector3 initialAimDirection;
    QuorvEngine::Vector4 cameraAimLimits;
    CameraInstance* freeroamCamera = nullptr;
    float momentumMax = 0.0f;
    bool hideUnusedVerbButtons = false;

    // ---- run-time state ----
    HotspotObject* m_boundaryHotspotObj = nullptr;
    VerbObject* m_boundaryVerb = nullptr;
    // The linked scene hotspot components by their tag's friendly name, and the linked records in link
    // order.
    std::unordered_map<std::string, QuorvEngine::Ref<FW_Hotspot>> m_linkableHotspots;
    std::vector<HotspotObject*> m_hotspotChildren;
    // The game master's follow camera, read again on each use.
    QuorvEngine::Ref<FollowCamera> m_followCamLink;
    // Where the camera looked, and the follow camera's aim values, when the free-look area was last left.
    QuorvEngine::Vector3 m_previousFreeLookDirection;
    QuorvEngine::Vector2 m_previousFreeLookAimValues;
    // Activations since load; -1 until loaded.
    int32_t m_runTimes = -1;
    bool m_isSetup = false;
    // Scratch lists of the hand-over, emptied after use.
    std::vector<LightInstance*> m_LightInstTemp;
    std::vector<PropInstance*> m_PropInstTemp;
    std::vector<ActorInstance*> m_actorChildrenTempList;
    std::vector<ModeHeaderObject*> m_headerObjectTempList;

    // The running delay that shows the free-roam screen again after a hand-over; one for the program.
    static inline QuorvEngine::Coroutine s_waitToEnableFreeroamUICoroutine;
    // The step of the velocity estimate, in seconds.
    static constexpr float c_evaluateCurveVelocityTime = 0.01f;

    // Loading links the hotspots and starts the activation count.
    void PostLoadLate() override;
    void PostCreate() override;
    // Switching the area off hands the camera back and unlinks the hotspots.
    void Enable(bool enable, Timeline* forTimeline) override;
    // Authoring edits reach the follow camera while this area is the current one.
    void PropertyChanged(const std::string& propertyName) override;
    void UpdatePropertyFromString(const std::string& propertyName);
    // A tag registered after this area asked for it: links the hotspot record to the node's component.
    bool LinkUpTaggedObject(DataEditor::EditableDataObject* dataObject, QuorvEngine::Entity* sceneNode) override;

    // The hand-over into the area, run by its node on entry.
    void Activate();
    // The hotspots available under the current story state, in child order: active hotspots, and the
    // children of active conditionals whose condition holds.
    std::vector<HotspotObject*> GetAvailableHotspots();
    // The linked scene components of the linked records, in link order.
    std::vector<FW_Hotspot*> GetAssociatedFWHotspots() const;
    // Half the curve's slope over the last step before the time; 0 without a curve.
    static float FindVelocityOnCurve(DataEditor::AnimCurveData* curve, float time);

    // Forgets the previous free-look direction and aim values, so that a checkpoint reload starts the
    // free look afresh.
    void ResetValuesForCheckpoint();
    // Links the available hotspots afresh and finds the boundary verb.
    void UpdateLocalHotspots();
    void LinkHotspot(HotspotObject* hotspot, FW_Tag* tag);
    void LinkHotspotObjects();
    void UnLinkHotspotObjects();
    void ReLinkHotspotObjects();
    // Re-evaluates the one hotspot of that name (any letter case).
    void RefreshSpecificHotspot(std::string_view hotspotName);
    // Relinks every hotspot of the area.
    void RefreshCurrentHotspots();
    // The character touched the area's boundary: the boundary verb, when there is one, is used.
    void TriggerBoundary();
    // Runs the area's mode headers, in child order.
    void EvaluateModeHeader();
    // Shows the free-roam screen again a moment after a hand-over that moves the camera on its own.
    static QuorvEngine::Routine CR_WaitToEnableFreeroamUI();

    // ---- the area's ambients ----
    // Runs a script as an ambient bound to this area; pausing the others makes it the priority one.
    void HandleEntryObject(EntryObject* script, bool pauseOthers);
    void ResumeTriggeredObjects();
    // Stops the priority ambient and pauses the area's scripts but the one spared.
    void PauseTriggeredObjects(EntryObject* scriptToSpare);

private:
    void ActivateLinkedHotspots(bool activate);
    void ApplyLock(FollowCamera& follow);
    void UpdateDrivenFollowCamValues();
    QuorvEngine::Vector3 EstimateCameraVelocity(CameraInstance& active, DataEditor::ModeObject* sequence) const;
};

}  // namespace PlotloomData
