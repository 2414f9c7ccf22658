#pragma once

#include <memory>

#include "engine/math/Vector2.h"
#include "engine/math/Vector4.h"
#include "story/EditableDataObjectGraphed.h"
#include "storydata/SceneObject.h"

class HotspotObject;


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

    // ---- progress, written by the outfit window ----
    // The player finished.
    bool m_bIsDone = false;
    // An outfit was picked: the character is at the mirror or on the way to it.
    bool m_bIsAtMirror = false;
    // The node was passed through at the mirror.
    bool m_skipNode = false;
    void ResetInternalValues();

    // At the mirror and not done: passed through to the mirror loop.
    bool SkipNode() override;
    bool OnEnter() override;
    bool ShouldExit() override { return m_bIsDone; }
    void OnExit() override {}
    DataEditor::Graph::EditableDataObjectGraphed* GetNext(bool consume) override;

private:
    // The empty sender of the dresser's tag request; kept, as the tag manager may answer it later.
    std::unique_ptr<DataEditor::SceneObject> m_tagSender;
};

}  // namespace BrimorData::GraphObjects
