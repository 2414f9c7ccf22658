#pragma once

#include <cstdint>
#include <string_view>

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

    // Forgets the previous free-look direction and aim values, so that a checkpoint reload starts the
    // free look afresh. The free-look state comes with the free-roam mode.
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
