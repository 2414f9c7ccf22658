/*
 * Runs the wardrobe node of the story graph: entering it prepares the outfit window, and leaving
 * it picks the cutscene that follows. The outfit window reports progress through m_bIsDone and
 * m_bIsAtMirror, which OnEnter, SkipNode and GetNext read to tell a first visit from a return at
 * the mirror. Static flags of CustomizationWindow carry a detour into the DLC outfit choice across
 * separate entries. GetNext clears the progress when the finished node is consumed, so the next
 * visit starts fresh.
 */
#include "story/CustomizationGraphObject.h"

#include "actors/ActorInstance.h"
#include "actors/HotspotObject.h"
#include "camera/CameraInstance.h"
#include "engine/reflect/TypeRegistry.h"
#include "foundation/data/EditMarkings.h"
#include "actors/FW_Hotspot.h"
#include "engine/core/Entity.h"
#include "game/master/GameMaster.h"
#include "game/master/GameModeManager.h"
#include "screens/CustomizationContainerObj.h"
#include "screens/CustomizationWindow.h"
#include "story/DialogChoiceGraphObject.h"
#include "story/FW_Tag.h"
#include "story/GraphManager.h"
#include "story/TagManager.h"
#include "ui/windows/CWindowManager.h"
#include "story/SequenceGraphObject.h"
#include "storydata/SceneObject.h"

namespace BrimorData::GraphObjects {

namespace {

// The game master's story-graph walker, or none.
GraphManager* StoryGraph()
{
    GameMaster* master = GameMaster::Instance();
    return master != nullptr ? master->m_graphManager.get() : nullptr;
}

}  // namespace

// The progress flags are not registered here: they describe a running visit, not the node's
// authored data.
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

void CustomizationGraphObject::ResetInternalValues()
{
    m_bIsDone = false;
    m_bIsAtMirror = false;
    m_skipNode = false;
}

bool CustomizationGraphObject::SkipNode()
{
    // Skipping applies only between picking an outfit and finishing. m_skipNode remembers it, so
    // that the following GetNext leads to the mirror loop.
    if (m_bIsAtMirror && !m_bIsDone)
    {
        m_skipNode = true;
        return true;
    }
    return false;
}

DataEditor::Graph::EditableDataObjectGraphed* CustomizationGraphObject::GetNext(bool consume)
{
    // A pending skip is checked before the finished state and is used up by this one call; the
    // progress flags stay as they are, because the visit goes on in the loop.
    if (m_skipNode)
    {
        m_skipNode = false;
        return sequenceToMirrorLoop;
    }
    if (m_bIsDone)
    {
        // The exit must be chosen before the reset, which clears m_bIsAtMirror; read afterwards,
        // the choice would fall on the dresser exit.
        PlotloomData::GraphObjects::SequenceGraphObject* exit = m_bIsAtMirror ? sequenceExitMirror : sequenceExitDresser;
        // A look-ahead leaves the progress alone, so the exit taken afterwards is the same one.
        if (consume)
            ResetInternalValues();
        return exit;
    }
    // Neither skipped nor finished: the ordinary graph connections decide.
    return DataEditor::Graph::EditableDataObjectGraphed::GetNext(consume);
}

namespace {

// Looks for the container on the same entity as the given component; a null component, a missing
// entity or a missing container all give null.
CustomizationContainerObj* ContainerOn(const QuorvEngine::Component* component)
{
    QuorvEngine::Entity* node = component != nullptr ? component->entity() : nullptr;
    return node != nullptr ? node->GetComponent<CustomizationContainerObj>() : nullptr;
}

}  // namespace

bool CustomizationGraphObject::OnEnter()
{
    CWindowManager* windows = CWindowManager::WindowManager();
    CustomizationWindow* window = windows != nullptr ? windows->GetWindow<CustomizationWindow>(CustomizationWindow::c_windowName) : nullptr;

    // A DLC outfit selection is open. Any choice value but 3 is handed to the window, whose answer
    // becomes the result of the entry; without a window the node is simply entered. The value 3
    // ends the selection instead and carries on with the normal entry below.
    if (CustomizationWindow::s_DLCOutfitSelect)
    {
        if (CustomizationWindow::s_DLCChoiceValue != 3)
            return window != nullptr ? window->OnDLCSelect() : true;
        if (window != nullptr)
            window->OnDLCReturn();
        CustomizationWindow::s_DLCOutfitSelect = false;
        // Set only for the rest of this entry: the window can see it while it receives its
        // container, and both ways out below clear it again.
        CustomizationWindow::s_returnedFromDLC = true;
    }

    // A skip left over from earlier must not send the next GetNext to the mirror loop.
    m_skipNode = false;
    // An outfit was picked but the visit is not over, so the walker is sent straight to the mirror
    // loop. Returning false here leaves the game mode and the window's container untouched.
    if (m_bIsAtMirror && !m_bIsDone)
    {
        if (GraphManager* graph = StoryGraph())
            graph->SetNextAndExitCurrent(sequenceToMirrorLoop);
        CustomizationWindow::s_returnedFromDLC = false;
        return false;
    }

    GameMaster* master = GameMaster::Instance();
    if (master != nullptr && master->m_gameModeManager)
        master->m_gameModeManager->SetMode(eGameMode::kCustomization);

    if (window != nullptr)
    {
        // The dresser is sought in three steps: the hotspot's own component, then the object its
        // tag refers to, and last the animated prop in the scene. The first two give an
        // FW_Hotspot, whose entity should carry the container; the prop carries the container
        // itself.
        FW_Hotspot* dresser = Hotspot != nullptr ? Hotspot->fwHotspot.get() : nullptr;
        if (dresser == nullptr && Hotspot != nullptr && master != nullptr && master->m_tagManager)
        {
            // The wardrobe asks on its own behalf; the sender only identifies the request.
            m_tagSender = std::make_unique<DataEditor::SceneObject>();
            if (FW_Tag* tag = master->m_tagManager->GetTag(m_tagSender.get(), Hotspot, Hotspot->tagReference))
                dresser = tag->entity() != nullptr ? tag->entity()->GetComponent<FW_Hotspot>() : nullptr;
        }
        if (dresser == nullptr)
        {
            QuorvEngine::Entity* propNode = animatedPropObject != nullptr ? animatedPropObject->Instance() : nullptr;
            // On this path the window is called only when the prop really has a container, so
            // otherwise it keeps what it held. With a dresser found, the call is made even if the
            // container is null.
            if (CustomizationContainerObj* container = propNode != nullptr ? propNode->GetComponent<CustomizationContainerObj>() : nullptr)
                window->SetCustomizationContainerObj(container, animatedPropObject);
        }
        else
            window->SetCustomizationContainerObj(ContainerOn(dresser), animatedPropObject);
    }

    CustomizationWindow::s_returnedFromDLC = false;
    return true;
}

}  // namespace BrimorData::GraphObjects
