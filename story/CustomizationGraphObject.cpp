#include "story/CustomizationGraphObject.h"

#include "actors/ActorInstance.h"
#include "actors/HotspotObject.h"
#include "camera/CameraInstance.h"
#include "engine/reflect/TypeRegistry.h"
#include "foundation/data/EditMarkings.h"
#include "story/DialogChoiceGraphObject.h"
#include "story/SequenceGraphObject.h"
#include "storydata/SceneObject.h"

namespace BrimorData::GraphObjects {

QUORV_REGISTER_TYPE(CustomizationGraphObject, "BrimorData.GraphObjects.CustomizationGraphObject", DataEditor::Graph::EditableDataObjectGraphed)
{
    type.Field("sequenceChanging", &CustomizationGraphObject::sequenceChanging).Mark(std::string(DataEditor::EditPointer::c_name));
    type.Field("sequenceExitDresser", &CustomizationGraphObject::sequenceExitDresser).Mark(std::string(DataEditor::EditPointer::c_name));
    type.Field("sequenceExitMirror", &CustomizationGraphObject::sequenceExitMirror).Mark(std::string(DataEditor::EditPointer::c_name));
    type.Field("sequenceBackFromMirror", &CustomizationGraphObject::sequenceBackFromMirror).Mark(std::string(DataEditor::EditPointer::c_name));
    type.Field("sequenceToMirror", &CustomizationGraphObject::sequenceToMirror).Mark(std::string(DataEditor::EditPointer::c_name));
    type.Field("sequenceToMirrorLoop", &CustomizationGraphObject::sequenceToMirrorLoop).Mark(std::string(DataEditor::EditPointer::c_name));
    type.Field("mainCharacter", &CustomizationGraphObject::mainCharacter).Mark(std::string(DataEditor::EditPointer::c_name));
    type.Field("animatedPropObject", &CustomizationGraphObject::animatedPropObject).Mark(std::string(DataEditor::EditPointer::c_name));
    type.Field("Hotspot", &CustomizationGraphObject::Hotspot).Mark(std::string(DataEditor::EditPointer::c_name));
    type.Field("FreeLookCam", &CustomizationGraphObject::FreeLookCam).Mark(std::string(DataEditor::EditPointer::c_name));
    type.Field("CameraAimLimits", &CustomizationGraphObject::CameraAimLimits);
    type.Field("MouseSensitivityOverride", &CustomizationGraphObject::MouseSensitivityOverride);
    type.Field("JoystickSensitivityOverride", &CustomizationGraphObject::JoystickSensitivityOverride);
    type.Field("MomentumCarrythroughOverride", &CustomizationGraphObject::MomentumCarrythroughOverride);
    type.Field("ReverseLinearControls", &CustomizationGraphObject::ReverseLinearControls);
    type.Field("DLCDialogChoice01", &CustomizationGraphObject::DLCDialogChoice01).Mark(std::string(DataEditor::EditPointer::c_name));
    type.Field("DLCDialogChoice02", &CustomizationGraphObject::DLCDialogChoice02).Mark(std::string(DataEditor::EditPointer::c_name));
    type.Field("DLCDialogChoice03", &CustomizationGraphObject::DLCDialogChoice03).Mark(std::string(DataEditor::EditPointer::c_name));
    type.Field("FlattenLinearControls", &CustomizationGraphObject::FlattenLinearControls);
}

}  // namespace BrimorData::GraphObjects
