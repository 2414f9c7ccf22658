#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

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
    std::vector<HotspotObject*> m_hotspotChildren;
    // Where the camera looked, and the follow camera's aim values, when the free-look area was last left.
    QuorvEngine::Vector3 m_previousFreeLookDirection;
    QuorvEngine::Vector2 m_previousFreeLookAimValues;
    // Activations since load; -1 until loaded.
    int32_t m_runTimes = -1;
    bool m_isSetup = false;

    // The step of the velocity estimate, in seconds.
    static constexpr float c_evaluateCurveVelocityTime = 0.01f;

    // Loading starts the activation count.
    void PostLoadLate() override;
    void PostCreate() override;

    // The hand-over into the area, run by its node on entry.
    void Activate();
    // The hotspots available under the current story state, in child order: active hotspots, and the
    // children of active conditionals whose condition holds.
    std::vector<HotspotObject*> GetAvailableHotspots();
    // Half the curve's slope over the last step before the time; 0 without a curve.
    static float FindVelocityOnCurve(DataEditor::AnimCurveData* curve, float time);

    // Forgets the previous free-look direction and aim values, so that a checkpoint reload starts the
    // free look afresh.
    void ResetValuesForCheckpoint();
    // The hotspots come with the free-roam mode; until then these only record.
    // Re-evaluates the one hotspot of that name.
    void RefreshSpecificHotspot(std::string_view hotspotName);
    // Relinks every hotspot of the area.
    void RefreshCurrentHotspots();
    // Runs the area's mode headers, in child order.
    void EvaluateModeHeader();

    // ---- the area's ambients ----
    // Runs a script as an ambient bound to this area; pausing the others makes it the priority one.
    void HandleEntryObject(EntryObject* script, bool pauseOthers);
    void ResumeTriggeredObjects();
    // Stops the priority ambient and pauses the area's scripts but the one spared.
    void PauseTriggeredObjects(EntryObject* scriptToSpare);
};

}  // namespace PlotloomData
