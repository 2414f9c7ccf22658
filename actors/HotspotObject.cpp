/*
 * Runs the story side of a scene hotspot: switches its collider, gathers the verbs on offer and
 * carries out the one picked. The verb walk and the consuming of conditions both work on the same
 * tree of verbs and conditionals, one going down it and the other up. Interact reaches the story
 * graph, the game state and the camera through the GameMaster singleton, and needs a free-roam
 * node to be current in the graph. The tutorial window is one static handle shared by every
 * hotspot record.
 */
#include "actors/HotspotObject.h"

#include "actors/CharAnimSet.h"
#include "actors/CharController.h"
#include "actors/FW_Hotspot.h"
#include "camera/FollowCamera.h"
#include "engine/core/Entity.h"
#include "engine/core/InvariantText.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider.h"
#include "engine/reflect/TypeRegistry.h"
#include "foundation/data/ProjectObject.h"
#include "foundation/output/Output.h"
#include "foundation/util/CallRecorder.h"
#include "game/master/GameMaster.h"
#include "game/master/GameModeManager.h"
#include "save/OmbrelUserManager.h"
#include "screens/FreeRoamWindow.h"
#include "screens/TutorialWindow.h"
#include "story/ConditionalObject.h"
#include "story/EntryObject.h"
#include "story/FWConditionalCommand.h"
#include "story/FreeroamGraphObject.h"
#include "story/FreeroamObject.h"
#include "story/GameStateManager.h"
#include "story/GameStateModel.h"
#include "story/GraphManager.h"
#include "story/VOObject.h"
#include "story/VerbObject.h"
#include "ui/windows/CWindowManager.h"

namespace {

using PlotloomData::ConditionalObject;
using PlotloomData::VerbObject;
using PlotloomData::GraphObjects::FreeroamGraphObject;

// The game master's story-graph walker, or none.
GraphManager* StoryGraph()
{
    GameMaster* master = GameMaster::Instance();
    return master != nullptr ? master->m_graphManager.get() : nullptr;
}

FreeroamGraphObject* CurrentFreeroamNode()
{
    GraphManager* graph = StoryGraph();
    // A current node of another type also gives null, which Interact treats as not being in free
    // roam.
    return graph != nullptr ? QuorvEngine::AsRegistered<FreeroamGraphObject>(graph->CurrentGraphNode()) : nullptr;
}

GameStateModel* CurrentModel()
{
    GameMaster* master = GameMaster::Instance();
    GameStateManager* state = master != nullptr ? master->m_gameStateManager.get() : nullptr;
    return state != nullptr ? state->GetCurrentModel() : nullptr;
}

QuorvEngine::Collider* ColliderOf(const FW_Hotspot* hotspot)
{
    // A missing hotspot, node or collider all give null, so callers need a single test.
    return hotspot != nullptr && hotspot->entity() != nullptr ? hotspot->entity()->GetComponent<QuorvEngine::Collider>() : nullptr;
}

// Turns the follow camera to the hotspot and holds the character and the HUD until the hotspot's
// point-at callback lets go. Without an anchor nothing is held, so the player stays free to move.
void PointAtHotspot(FW_Hotspot& hotspot)
{
    // The look-at anchor wins when both are set; the point-at one is the fallback.
    QuorvEngine::Entity* anchor = hotspot.m_lookAt ? hotspot.m_lookAt.get() : hotspot.m_pointAt.get();
    if (anchor == nullptr)
    {
        CommonTools::Output::ErrorMsg("HotspotObject Error: Hotspot {0} has no ui anchor object in its 'Point At' or 'Look At' Fields!",
                                      hotspot.entity() != nullptr ? hotspot.entity()->name() : std::string());
        return;
    }
    FreeRoamWindow::SetHideUI(true);
    GameMaster* master = GameMaster::Instance();
    FollowCamera* camera = master != nullptr ? master->followCamera() : nullptr;
    if (camera != nullptr)
    {
        // The callback runs later, so it captures a handle instead of the reference: a hotspot
        // destroyed before the turn ends is skipped, not called.
        QuorvEngine::Ref<FW_Hotspot> held(&hotspot);
        camera->PointAt(anchor->transform()->position(), &hotspot, [held] {
            if (FW_Hotspot* alive = held.get())
                alive->FinishedPointAtAmbient();
        });
        camera->m_isInteractionBlocked = true;
    }
    if (master != nullptr && master->m_gameModeManager)
        master->m_gameModeManager->isDebug = true;
}

}  // namespace

QUORV_REGISTER_TYPE(HotspotObject, "HotspotObject", DataEditor::EditableDataObjectTreed)
{
    type.Field("tagReference", &HotspotObject::tagReference);
    type.Field("m_active", &HotspotObject::m_active);
    type.Field("localizationKey", &HotspotObject::localizationKey);
}

void HotspotObject::ActivateHotspot(bool activate)
{
    m_hotspotActivated = activate;
    // Testing first keeps the text from being built when nothing is recording.
    if (CallRecorder::IsRecording())
        CallRecorder::Record("HotspotObject.ActivateHotspot " + nodeName + (activate ? " true" : " false"));
    FW_Hotspot* hotspot = fwHotspot.get();
    if (hotspot == nullptr)
    {
        CommonTools::Output::ErrorMsg("Error in HotspotObject.ActivateHotspot(), Attempted to activate hotspot when none is attached");
        return;
    }
    QuorvEngine::Collider* collider = ColliderOf(hotspot);
    if (collider == nullptr)
    {
        CommonTools::Output::ErrorMsg("Error in HotspotObject.ActivateHotspot(), FW_Hotspot object does not have collider attached to activate");
        return;
    }
    collider->SetEnabled(activate);
}

bool HotspotObject::Enabled() const
{
    const QuorvEngine::Collider* collider = ColliderOf(fwHotspot.get());
    return collider != nullptr && collider->enabled();
}

// Unlike ActivateHotspot, this leaves m_hotspotActivated alone and says nothing when there is no
// collider. Enabled reads the collider itself, so it can differ from m_hotspotActivated.
void HotspotObject::SetEnabled(bool enabled)
{
    if (QuorvEngine::Collider* collider = ColliderOf(fwHotspot.get()))
        collider->SetEnabled(enabled);
}

std::string HotspotObject::LocalizationSheet() const
{
    return m_owningProject != nullptr ? m_owningProject->localizationSheet : std::string("global");
}

TutorialWindow* HotspotObject::GetTutorialWindow()
{
    // Only a window that was found is kept. While the handle is empty, each call asks the window
    // manager again, so calling this before the window exists does no lasting harm.
    if (!s_tutorialWindow)
        if (CWindowManager* windows = CWindowManager::Singleton())
            s_tutorialWindow = QuorvEngine::Ref<TutorialWindow>(windows->GetWindow<TutorialWindow>(TutorialWindow::c_windowName));
    return s_tutorialWindow.get();
}

// Drops the kept handle, so the next GetTutorialWindow looks the window up afresh.
void HotspotObject::ResetStatics() { s_tutorialWindow = QuorvEngine::Ref<TutorialWindow>(); }

int HotspotObject::GetIndexInParent(const DataEditor::EditableDataObjectTreed* parent, const DataEditor::EditableDataObjectTreed* child)
{
    if (parent == nullptr)
        return -1;
    // The result is the index of the next sibling, which is what AvailableVerbHelper resumes from:
    // the child in slot 1 gives 2. The first child gives 1, so 0 is never returned.
    for (size_t i = 0; i < parent->m_children.size(); ++i)
        if (parent->m_children[i].get() == child)
            return static_cast<int>(i) + 1;
    return -1;
}

// The pair of parent and index is the whole state of the walk. Take a hotspot with children A, C
// and D, where C is a conditional that holds and contains B. From index 0, A is added, then the
// walk enters C at 0 and adds B. At C's end GetIndexInParent gives 2, so it resumes in the hotspot
// at D. The list becomes A, B, D. If C's condition fails, index simply moves on and the list is A,
// D.
std::vector<VerbObject*>& HotspotObject::AvailableVerbHelper(DataEditor::EditableDataObjectTreed* parent, size_t index,
                                                             std::vector<VerbObject*>& verbs)
{
    GameStateModel* model = CurrentModel();
    while (parent != nullptr)
    {
        if (index < parent->m_children.size())
        {
            DataEditor::EditableDataObjectTreed* child = parent->m_children[index].get();
            if (auto* verb = QuorvEngine::AsRegistered<VerbObject>(child))
            {
                if (verb->m_active)
                    verbs.push_back(verb);
            }
            else if (auto* conditional = QuorvEngine::AsRegistered<ConditionalObject>(child);
                     conditional != nullptr && conditional->m_active && conditional->conditional != nullptr &&
                     conditional->conditional->InternalEvaluate(model))
            {
                // Nothing needs saving before going down, because the way back is worked out from
                // the parent links once the conditional's children run out.
                parent = conditional;
                index = 0;
                continue;
            }
            ++index;
            continue;
        }
        // The hotspot bounds the climb, so verbs outside it are not gathered. A walk started
        // inside a conditional still goes on to that conditional's later siblings, up to the
        // hotspot's last child.
        if (QuorvEngine::AsRegistered<HotspotObject>(parent) != nullptr || parent->parent == nullptr)
            return verbs;
        const int after = GetIndexInParent(parent->parent, parent);
        if (after < 0)
        {
            // Nowhere to continue from: what was gathered so far stands.
            CommonTools::Output::ErrorMsg("FW_Hotspot.AvailableVerbHelper: Could not find current parent in parent.parent's context!");
            return verbs;
        }
        parent = parent->parent;
        // The cast relies on the test above, since -1 would turn into a huge index.
        index = static_cast<size_t>(after);
    }
    return verbs;
}

void HotspotObject::Interact(VerbObject* verb, FW_Hotspot* hotspot, bool /*usePointAt*/)
{
    if (verb == nullptr)
        return;
    FreeroamGraphObject* node = CurrentFreeroamNode();
    if (node == nullptr)
    {
        CommonTools::Output::ErrorMsg(
            "Error in FW_Hotspot.Interact(), Could not get current freeroam object in graph. The hotspot should not be interactable if the freeroam is not the current node in the graph");
        return;
    }
    GameMaster* master = GameMaster::Instance();
    // While the character plays the boundary animation the verb is ignored. This return comes
    // before the look counter and the conditions, so nothing is counted or used up.
    if (master != nullptr && master->mainCharacter() != nullptr && master->mainCharacter()->m_baseAnim == CharAnimSet::kBoundary)
        return;

    // Decides two things below: what the tutorial window is told, and whether the look counter
    // goes up.
    const bool isLook = QuorvEngine::EqualsIgnoreCase(verb->localizationKey, "VERB_LOOK");
    if (TutorialWindow* tutorial = GetTutorialWindow();
        tutorial != nullptr && tutorial->isActiveAndEnabled())
        tutorial->SetInteracting(true, isLook);
    GameStateModel* model = CurrentModel();
    if (isLook && model != nullptr)
        ++model->m_looksSinceLastBoundary;

    // Every condition on the way up is one-shot: the innermost goes first.
    for (DataEditor::EditableDataObjectTreed* at = verb; at != nullptr;)
    {
        auto* conditional = at->GetAncestorOfType<ConditionalObject>();
        if (conditional == nullptr)
            break;
        // Done before the verb takes effect, whichever branch follows. A conditional without a
        // condition is passed over and the climb goes on above it.
        if (conditional->conditional != nullptr)
            conditional->conditional->Consume();
        at = conditional->parent;
    }

    // The exit target takes precedence: a verb that has both an exit and an entry script only
    // leaves, and its script is not run.
    if (verb->exitTarget != nullptr)
    {
        if (hotspot != nullptr)
            hotspot->Select(false, false);
        node->m_exitGraphObject = verb->exitTarget;
    }
    else if (auto* script = static_cast<PlotloomData::EntryObject*>(verb->GetChild(PlotloomData::EntryObject::StaticType())))
    {
        if (hotspot != nullptr)
        {
            // Without a hotspot neither the interaction UI is reset nor the camera turned, but the
            // script still runs.
            if (verb->ignoreLookAt)
            {
                CWindowManager* windows = CWindowManager::Singleton();
                if (auto* screen = windows != nullptr ? windows->GetWindow<FreeRoamWindow>(FreeRoamWindow::c_windowName) : nullptr)
                    screen->ResetInteractUI();
            }
            else
                PointAtHotspot(*hotspot);
        }
        // HandleEntryObject is told up front whether the script holds a voice-over step. The
        // traversal is stepped one at a time and stops at the first such step, so a long script is
        // walked to its end only when it has none.
        bool speaks = false;
        PlotloomData::StepTraversal walk = script->LazyTraversal(script);
        for (PlotloomData::TriggerableObject* step = nullptr; walk.Next(step);)
            if (QuorvEngine::AsRegistered<PlotloomData::VOObject>(step) != nullptr)
            {
                speaks = true;
                break;
            }
        if (PlotloomData::FreeroamObject* area = node->freeroamObject())
            area->HandleEntryObject(script, speaks);
    }
    else
        CommonTools::Output::ErrorMsg(
            "Error in FW_Hotspot.Interact(), there is no exitTarget assigned to the interacted verb, nothing will happen when this verb is interacted.");
    // Reached by all three branches, even the one that only reports an error; the early returns
    // above do not count as interactions.
    OmbrelUserManager::AddInteractToNumInteractions();
}
