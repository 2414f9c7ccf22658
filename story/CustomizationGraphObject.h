#pragma once

#include "engine/math/Vector2.h"
#include "engine/math/Vector4.h"
#include "story/EditableDataObjectGraphed.h"

class HotspotObject;

namespace DataEditor {
class SceneObject;
}  // namespace DataEditor

namespace PlotloomData {
class ActorInstance;
class CameraInstance;
}  // namespace PlotloomData

namespace PlotloomData::GraphObjects {
class DialogChoiceGraphObject;
class SequenceGraphObject;
}  // namespace PlotloomData::GraphObjects

namespace BrimorData::GraphObjects {

// The wardrobe node: the cutscenes around changing outfits and the outfit window's camera settings.
class CustomizationGraphObject : public DataEditor::Graph::EditableDataObjectGraphed
{
    QUORV_TYPE(CustomizationGraphObject, DataEditor::Graph::EditableDataObjectGraphed)

public:
    PlotloomData::GraphObjects::SequenceGraphObject* sequenceChanging = nullptr;
    PlotloomData::GraphObjects::SequenceGraphObject* sequenceExitDresser = nullptr;
    PlotloomData::GraphObjects::SequenceGraphObject* sequenceExitMirror = nullptr;
    PlotloomData::GraphObjects::SequenceGraphObject* sequenceBackFromMirror = nullptr;
    PlotloomData::GraphObjects::SequenceGraphObject* sequenceToMirror = nullptr;
    PlotloomData::GraphObjects::SequenceGraphObject* sequenceToMirrorLoop = nullptr;
    PlotloomData::ActorInstance* mainCharacter = nullptr;
    DataEditor::SceneObject* animatedPropObject = nullptr;
    HotspotObject* Hotspot = nullptr;
    PlotloomData::CameraInstance* FreeLookCam = nullptr;
    QuorvEngine::Vector4 CameraAimLimits;
    QuorvEngine::Vector2 MouseSensitivityOverride;
    QuorvEngine::Vector2 JoystickSensitivityOverride;
    float MomentumCarrythroughOverride = 0.0f;
    bool ReverseLinearControls = false;
    PlotloomData::GraphObjects::DialogChoiceGraphObject* DLCDialogChoice01 = nullptr;
    PlotloomData::GraphObjects::DialogChoiceGraphObject* DLCDialogChoice02 = nullptr;
    PlotloomData::GraphObjects::DialogChoiceGraphObject* DLCDialogChoice03 = nullptr;
    bool FlattenLinearControls = false;
};

}  // namespace BrimorData::GraphObjects
