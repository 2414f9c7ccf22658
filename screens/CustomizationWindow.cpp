/*
 * Runs the wardrobe: it lines up the outfits on a dresser, highlights the one the camera faces and
 * sends the story graph on to the mirror or to a change of clothes. SetCustomizationContainerObj
 * binds the dresser and the current graph node, and OnDone releases both. In between,
 * m_bCamAtDefaultObj tells dresser from mirror, and m_bHideUI blocks input while a sequence or a
 * variant choice runs. A bonus item takes a detour through a dialogue choice, whose result reaches
 * OnDLCSelect or OnDLCReturn through the static members.
 */
#include "screens/CustomizationWindow.h"

#include <algorithm>
#include <cmath>

#include "actors/HighlightableObjectBase.h"
#include "camera/CameraInstance.h"
#include "camera/FablewickCameraManager.h"
#include "camera/FollowCamera.h"
#include "engine/core/Entity.h"
#include "engine/core/Transform.h"
#include "engine/reflect/TypeRegistry.h"
#include "engine/render/Camera.h"
#include "engine/ui/UICamera.h"
#include "engine/ui/UITable.h"
#include "foundation/output/Output.h"
#include "foundation/util/CallRecorder.h"
#include "game/catalogue/GameDataManager.h"
#include "foundation/text/OmbrelLanguage.h"
#include "game/master/GameMaster.h"
#include "online/OLSManager.h"
#include "screens/CustomizationContainerObj.h"
#include "screens/CustomizationItem.h"
#include "screens/HoverObjectUI.h"
#include "screens/TutorialWindow.h"
#include "story/ChoiceObject.h"
#include "story/CustomizationGraphObject.h"
#include "story/DialogChoiceGraphObject.h"
#include "story/DialogChoiceObject.h"
#include "story/GameStateManager.h"
#include "story/GameStateModel.h"
#include "story/GraphManager.h"
#include "story/SequenceGraphObject.h"
#include "storydata/OutfitObject.h"
#include "tools/PlotloomClient.h"
#include "ui/input/InputManager.h"
#include "ui/text/OmbrelUiLabel.h"
#include "ui/widgets/ButtonTweener.h"
#include "ui/windows/CUIEventReceiver.h"
#include "ui/windows/CUIManager.h"
#include "ui/windows/CWindowManager.h"

using namespace QuorvEngine;
using BrimorData::GraphObjects::CustomizationGraphObject;
using PlotloomData::GraphObjects::DialogChoiceGraphObject;

QUORV_REGISTER_TYPE(CustomizationWindow, "CustomizationWindow", COverlayWindow)
{
    type.Field("m_backButton", &CustomizationWindow::m_backButton);
    type.Field("m_selectButton", &CustomizationWindow::m_selectButton);
    type.Field("m_doneButton", &CustomizationWindow::m_doneButton);
    type.Field("m_buttonTable", &CustomizationWindow::m_buttonTable);
    type.Field("m_hoverEffect", &CustomizationWindow::m_hoverEffect);
    type.Message("OnSelect", &CustomizationWindow::OnSelect);
    type.Message("OnBackToCustomizationObject", &CustomizationWindow::OnBackToCustomizationObject);
    type.Message("OnDoneButton", &CustomizationWindow::OnDoneButton);
}

namespace {

GameMaster* Master() { return GameMaster::Instance(); }

GameDataManager* GameData()
{
    GameMaster* master = Master();
    return master != nullptr ? master->m_gameDataManager.get() : nullptr;
}

GraphManager* StoryGraph()
{
    GameMaster* master = Master();
    return master != nullptr ? master->m_graphManager.get() : nullptr;
}

std::string OutfitNameKey(int32_t id)
{
    const GameDataManager* data = GameData();
    return data != nullptr ? data->GetOutfitItemName(id) : std::string("Unnamed");
}

void SetVisible(ButtonTweener* button, bool visible)
{
    if (button != nullptr)
        button->entity()->SetActive(visible);
}

}  // namespace

void CustomizationWindow::ResetStatics()
{
    s_DLCChoiceValue = c_dlcBack;
    s_DLCOutfitValue = c_noOutfit;
    s_DLCOutfitSelect = false;
    s_returnedFromDLC = false;
}

// Does its work only while a graph node is bound; otherwise there is no session to undo.
void CustomizationWindow::ResetCustomization()
{
    CallRecorder::Record("CustomizationWindow.ResetCustomization");
    CWindowManager* windows = CWindowManager::Singleton();
    auto* window = windows != nullptr ? windows->GetWindow<CustomizationWindow>(c_windowName) : nullptr;
    if (window != nullptr && window->m_custGraphObj != nullptr)
        window->OnDone(true);
}

// Null stands for "nothing highlighted" (-1) and also covers an index left over from a longer row,
// so callers test the result and not the index.
CustomizationItem* CustomizationWindow::CurrentItem() const
{
    if (m_currentItemIndex < 0 || m_currentItemIndex >= static_cast<int32_t>(m_Items.size()))
        return nullptr;
    return m_Items[static_cast<size_t>(m_currentItemIndex)].get();
}

// Keeps the item and the prop part linked to it in the same highlight state. An index outside the
// row is ignored, so -1 may be passed in.
void CustomizationWindow::SelectItem(int32_t index, bool select)
{
    if (index < 0 || index >= static_cast<int32_t>(m_Items.size()))
        return;
    if (CustomizationItem* item = m_Items[static_cast<size_t>(index)].get())
        item->Select(select);
    const auto link = m_internalToPropLink.find(index);
    if (link != m_internalToPropLink.end() && link->second)
        link->second->UISelect(select);
}

// ---- binding and the item row ----

void CustomizationWindow::SetCustomizationContainerObj(CustomizationContainerObj* container, DataEditor::SceneObject* prop)
{
    if (CallRecorder::IsRecording())
        CallRecorder::Record(std::string("CustomizationWindow.SetCustomizationContainerObj ") +
                             (container != nullptr && container->entity() != nullptr ? container->entity()->name() : "none"));
    // Binds only when no dresser is held. A call with the held dresser refreshes the camera,
    // provided the view is at the dresser or on its way back. A different dresser is not taken up
    // until OnDone has let go of the old one.
    if (!m_containerObj)
    {
        m_bHideUI = false;
        UpdateUIButtons();
        GraphManager* graph = StoryGraph();
        m_custGraphObj = graph != nullptr ? AsRegistered<CustomizationGraphObject>(graph->CurrentGraphNode()) : nullptr;
        if (m_custGraphObj != nullptr)
            m_custGraphObj->ResetInternalValues();
        m_bCamAtDefaultObj = true;
        m_containerObj = Ref<CustomizationContainerObj>(container);
        UpdateUIButtons();
        // The items must be in place before the camera is set up, because the camera is locked to
        // the line from the first to the last of them.
        InitializeItems(prop);
        SetupFreeLookCamera();
    }
    else if (m_containerObj.get() == container && (m_bCamAtDefaultObj || m_bBackToDresser))
    {
        SetupFreeLookCamera();
        if (m_bBackToDresser)
        {
            m_usesMouse = false;
            ShowLabel(true);
            if (HoverObjectUI* label = m_hoverEffect.get())
                label->UpdateSprite();
            SetVisible(m_doneButton.get(), false);
            SetVisible(m_selectButton.get(), false);
            if (m_buttonTable)
                m_buttonTable->Reposition();
        }
        // Cleared only after the block above has used it, so the return from the mirror is handled
        // once.
        m_bBackToDresser = false;
    }
    UpdateHighlightedItem();
    const GameDataManager* data = GameData();
    // Replaces the "no outfit" left by InitializeItems with the outfit worn now, against which
    // OnSelect and OnDLCSelect decide whether clothes have to be changed.
    m_prevSelectedIndex = data != nullptr ? data->GetCurrentOutfitID() : c_noOutfit;
}

DialogChoiceGraphObject* CustomizationWindow::DLCChoiceNode(int32_t index) const
{
    if (m_custGraphObj == nullptr)
        return nullptr;
    // Indices count from 0 while the node's choices count from 01, so index 2 gives
    // DLCDialogChoice03. Any other index gives null, which CheckDestinationDialogChoices treats as
    // unavailable.
    switch (index)
    {
    case 0: return m_custGraphObj->DLCDialogChoice01;
    case 1: return m_custGraphObj->DLCDialogChoice02;
    case 2: return m_custGraphObj->DLCDialogChoice03;
    default: return nullptr;
    }
}

bool CustomizationWindow::CheckDestinationDialogChoices(const DialogChoiceGraphObject* choice)
{
    const PlotloomData::DialogChoiceObject* dialog = choice != nullptr ? choice->dialogChoice() : nullptr;
    if (dialog == nullptr)
        return false;
    GameMaster* master = Master();
    const GameStateManager* state = master != nullptr ? master->m_gameStateManager.get() : nullptr;
    for (PlotloomData::ChoiceObject* option : dialog->m_choices)
    {
        // An option in the down position does not count, so a choice that offers nothing else is
        // unavailable.
        if (option == nullptr || option->preferredChoice == PlotloomData::ChoiceObject::eChoicePositions::kDown)
            continue;
        // An option without a condition is enough by itself. A conditional one needs the game
        // state manager, and without it counts as not met.
        if (!option->conditional || (state != nullptr && state->EvaluateConditional(option->conditional.get())))
            return true;
    }
    return false;
}

void CustomizationWindow::InitializeItems(DataEditor::SceneObject* prop)
{
    m_Items.clear();
    m_internalToPropLink.clear();
    CustomizationContainerObj* container = m_containerObj.get();
    if (container == nullptr)
        return;
    // Without a standing point the container's own transform supplies the axis and the origin.
    const Transform* point = container->m_charTransformObj ? container->m_charTransformObj->transform() : container->transform();
    const Vector3 right = point->right();
    const Vector3 origin = point->position();
    std::vector<float> along;
    for (CustomizationItem* item : container->entity()->GetComponentsInChildren<CustomizationItem>(true))
    {
        // Asked afresh, since the available outfits may differ from those found when the item
        // woke; an item that passes is switched on below even if Awake had hidden it.
        if (!item->ShouldShow())
            continue;
        if (item->isDLCItem && !CheckDestinationDialogChoices(DLCChoiceNode(item->DLCDialogChoiceObjectIndex)))
            continue;
        item->entity()->SetActive(true);
        // The signed distance along the right axis gives the place in the row. With the axis along
        // x and the origin at x = 2, items at x = 3, 1 and 2.5 get 1, -1 and 0.5 and end up in the
        // order second, third, first.
        const float value = Vector3::Dot(right, item->transform()->position() - origin);
        // After equal ones: the order found is kept among items at one place along the row.
        const auto at = std::upper_bound(along.begin(), along.end(), value);
        // The position is taken as a number before the insert, which may invalidate the iterator.
        // The same number is used for m_Items, which keeps the two lists parallel.
        const auto index = at - along.begin();
        along.insert(at, value);
        m_Items.insert(m_Items.begin() + index, Ref<CustomizationItem>(item));
    }
    if (Entity* propNode = prop != nullptr ? prop->Instance() : nullptr)
    {
        std::vector<HighlightableObjectBase*> candidates = propNode->GetComponentsInChildren<HighlightableObjectBase>(false);
        // The outfit items are highlightable objects too; left in, an item below the prop could be
        // linked to itself.
        std::erase_if(candidates, [](const HighlightableObjectBase* part) { return dynamic_cast<const CustomizationItem*>(part) != nullptr; });
        // Going along the row, each item takes the nearest part still free, and that part is then
        // removed so that no two items share one. With items at 0 and 1 and parts at 0.9 and 3,
        // the first item gets 0.9 and the second gets 3. Items left when the parts run out have no
        // link, which SelectItem allows for.
        for (size_t i = 0; i < m_Items.size() && !candidates.empty(); ++i)
        {
            const Vector3 at = m_Items[i]->transform()->position();
            size_t best = 0;
            for (size_t c = 1; c < candidates.size(); ++c)
                if ((candidates[c]->transform()->position() - at).magnitude() < (candidates[best]->transform()->position() - at).magnitude())
                    best = c;
            m_internalToPropLink[static_cast<int32_t>(i)] = Ref<HighlightableObjectBase>(candidates[best]);
            candidates.erase(candidates.begin() + static_cast<std::ptrdiff_t>(best));
        }
    }
    std::string order;
    for (const Ref<CustomizationItem>& item : m_Items)
        order += (order.empty() ? "" : ", ") + (item->isDLCItem ? std::string(c_dlcOutfitGroupNameKey) : OutfitNameKey(item->m_outfitVariable));
    CommonTools::Output::Msg("CustomizationWindow: {0} items along the dresser: {1}", m_Items.size(), order);
    m_prevSelectedIndex = c_noOutfit;
    // Does nothing while no item is current; an index kept from before gets its label and
    // highlight again on the rebuilt row.
    SetHighlightedItem(-1);
}

void CustomizationWindow::SetupFreeLookCamera()
{
    if (s_returnedFromDLC || m_custGraphObj == nullptr)
        return;
    GameMaster* master = Master();
    FollowCamera* camera = master != nullptr ? master->followCamera() : nullptr;
    // Stored even when null, so the later users of m_FollowCam each test it before they touch the
    // camera.
    m_FollowCam = Ref<FollowCamera>(camera);
    if (camera == nullptr)
        return;
    camera->m_isCustomizationFreeLook = true;
    PlotloomData::CameraInstance* freeLook = m_custGraphObj->FreeLookCam;
    camera->SetDrivenCam(freeLook);
    if (Entity* node = freeLook != nullptr ? freeLook->Instance() : nullptr)
        camera->LockCameraToPoint(node->transform()->localPosition());
    camera->SetRotationPivotLimit(m_custGraphObj->CameraAimLimits);
    // The guard matters because front and back of an empty vector are undefined. A single item
    // gives a line whose two ends coincide.
    if (!m_Items.empty())
        camera->LockCameraToLine(m_Items.front()->transform()->position(), m_Items.back()->transform()->position(),
                                 m_custGraphObj->ReverseLinearControls, m_custGraphObj->FlattenLinearControls);
    if (freeLook != nullptr)
    {
        if (camera->m_camera != nullptr)
            camera->m_camera->focalLength = freeLook->focalLength;
        camera->SetDesiredStartFocalLength(freeLook->focalLength);
    }
    if (PlotloomClient* client = PlotloomClient::Instance(); client != nullptr && camera->m_camera != nullptr)
        client->camMgr.ActivateCamera(camera->m_camera);
    camera->SetDrivableValues(m_custGraphObj->MouseSensitivityOverride, m_custGraphObj->JoystickSensitivityOverride,
                              m_custGraphObj->MomentumCarrythroughOverride, camera->m_camMomentumMax);
}

// ---- highlight and label ----

void CustomizationWindow::UpdateHighlightedItem()
{
    // At the mirror no outfit may stay highlighted, so the state is cleared on each call instead
    // of searching for a winner.
    if (m_custGraphObj != nullptr && m_custGraphObj->m_bIsAtMirror)
    {
        UnHighlightItems();
        m_selectHighlight = false;
        return;
    }
    const Camera* camera = Camera::main();
    int32_t winner = -1;
    if (camera != nullptr)
    {
        const Vector3 eye = camera->transform()->position();
        const Vector3 forward = camera->transform()->forward();
        // The dot product of two unit vectors is the cosine of the angle between them, so a higher
        // value is closer to the centre of the view: an offset of (1, 0, 2) with forward (0, 0, 1)
        // gives about 0.89, an item straight ahead gives 1. Starting from the threshold rules out
        // items too far to the side, and on a tie the earlier item in the row is kept.
        float best = c_highlightDot;
        for (size_t i = 0; i < m_Items.size(); ++i)
        {
            const CustomizationItem* item = m_Items[i].get();
            if (item == nullptr || !item->CanHighlight())
                continue;
            const Vector3 toItem = item->transform()->position() - eye;
            const float distance = toItem.magnitude();
            // An item at the camera's own position has no direction; the zero vector avoids the
            // division and gives a dot of 0.
            const Vector3 direction = distance > 1e-5f ? toItem / distance : Vector3::zero;
            const float dot = Vector3::Dot(direction, forward);
            if (dot > best)
            {
                best = dot;
                winner = static_cast<int32_t>(i);
            }
        }
    }
    // Without a winner the last highlight stays, so looking between two items does not make the
    // label vanish.
    if (winner >= 0 && winner != m_currentItemIndex)
    {
        const int32_t previous = m_currentItemIndex;
        // The new index has to be stored first: SetHighlightedItem compares it with the previous
        // one and reads the new item through CurrentItem.
        m_currentItemIndex = winner;
        SetHighlightedItem(previous);
        if (m_selectHighlight)
            if (HoverObjectUI* label = m_hoverEffect.get())
            {
                label->Chosen();
                CommonTools::Output::Msg("CustomizationWindow: the label plays its chosen effect");
            }
    }
    // Dropped whether or not the effect played, so a request never carries over to a later
    // highlight.
    m_selectHighlight = false;
}

void CustomizationWindow::SetHighlightedItem(int32_t previous)
{
    if (m_Items.empty() || previous == m_currentItemIndex)
        return;
    if (previous != -1)
        SelectItem(previous, false);
    CustomizationItem* item = CurrentItem();
    if (item == nullptr)
        return;
    m_labelKey = item->isDLCItem ? std::string(c_dlcOutfitGroupNameKey) : OutfitNameKey(item->m_outfitVariable);
    m_labelAnchor = item->m_AnchorObj;
    ShowLabel(true);
    if (HoverObjectUI* label = m_hoverEffect.get())
        label->Initialize(m_labelAnchor.get(), m_labelKey, m_labelKey, eUIPivot::kBottomRight);
    CommonTools::Output::Msg("CustomizationWindow: highlights item {0}, \"{1}\"", m_currentItemIndex, m_labelKey);
    if (const Camera* camera = Camera::main(); camera != nullptr && m_labelAnchor)
    {
        const Vector3 screen = camera->WorldToScreenPoint(m_labelAnchor->transform()->position());
        const Rect pixels = camera->pixelRect();
        CommonTools::Output::Msg("CustomizationWindow: the label points at ({0:.0f}, {1:.0f}) of {2:.0f} x {3:.0f}", screen.x, screen.y,
                                 pixels.width, pixels.height);
    }
    SelectItem(m_currentItemIndex, true);
}

void CustomizationWindow::ShowLabel(bool shown)
{
    // Remembered separately from the entity's state, because UpdateUIButtons may hide the label
    // for other reasons and needs to know whether it was wanted.
    m_labelShown = shown;
    if (HoverObjectUI* label = m_hoverEffect.get())
    {
        label->entity()->SetActive(shown);
        label->SetEnabled(shown);
    }
}

void CustomizationWindow::ClearLabel()
{
    m_labelKey.clear();
    m_labelAnchor = nullptr;
    if (HoverObjectUI* label = m_hoverEffect.get())
        label->ClearHoverObject();
    ShowLabel(false);
}

void CustomizationWindow::UnHighlightItems()
{
    // The index is forgotten only at the dresser with no variant choice pending. Update calls this
    // every frame while the interface is hidden, yet OnDLCSelect still needs the current item
    // during the choice, and DoChangeOutfit needs it after the dresser has been left.
    if (m_bCamAtDefaultObj && !s_DLCOutfitSelect)
        m_currentItemIndex = -1;
    ClearLabel();
    for (size_t i = 0; i < m_Items.size(); ++i)
        SelectItem(static_cast<int32_t>(i), false);
}

// ---- choosing ----

void CustomizationWindow::TellTutorialInteracting()
{
    if (TutorialWindow* tutorial = CWindowManager::Find<TutorialWindow>())
        tutorial->SetInteracting(true, false);
}

// Requires a bound graph node, which is dereferenced untested at the end; both callers check it
// first. The item's highlight goes, but m_currentItemIndex is kept for DoChangeOutfit.
void CustomizationWindow::LeaveDresser(CustomizationItem* item)
{
    m_bHideUI = true;
    if (FollowCamera* camera = m_FollowCam.get())
    {
        camera->m_isCustomizationFreeLook = false;
        camera->SetDrivenCam(nullptr);
    }
    m_bCamAtDefaultObj = false;
    for (size_t i = 0; i < m_Items.size(); ++i)
        if (m_Items[i].get() == item)
            SelectItem(static_cast<int32_t>(i), false);
    ClearLabel();
    UpdateUIButtons();
    m_custGraphObj->m_bIsAtMirror = true;
}

void CustomizationWindow::OnSelect()
{
    const CUIManager* ui = CUIManager::Instance();
    if ((ui != nullptr && ui->PopupEnabled()) || m_custGraphObj == nullptr)
        return;
    CustomizationItem* item = CurrentItem();
    if (item == nullptr)
        return;
    GraphManager* graph = StoryGraph();
    if (item->isDLCItem)
    {
        const int32_t index = item->DLCDialogChoiceObjectIndex;
        DialogChoiceGraphObject* choice = DLCChoiceNode(index);
        if (index >= c_dlcBack || index < 0)
            CommonTools::Output::ErrorMsg("CustomizationWindow.OnSelect: DLC Choice Object Index was out of range: {0}", index);
        else if (choice == nullptr)
            CommonTools::Output::ErrorMsg(
                "CustomizationWindow.OnSelect: DLC Choice at index {0} was not defined on graph object, or graph object was null", index);
        else if (CheckDestinationDialogChoices(choice))
        {
            // Set before the graph moves on: it makes UnHighlightItems keep the current item and
            // stops Update from taking input until the choice is answered. The choice value starts
            // at c_dlcBack until something else is picked.
            s_DLCOutfitSelect = true;
            s_DLCChoiceValue = c_dlcBack;
            m_bHideUI = true;
            ClearLabel();
            UpdateUIButtons();
            CommonTools::Output::Msg("CustomizationWindow: the bonus item opens its variant choice {0}", choice->nodeName);
            if (graph != nullptr)
                graph->SetNextAndExitCurrent(choice);
            if (FollowCamera* camera = m_FollowCam.get())
                camera->m_isInteractionBlocked = true;
            m_selectHighlight = true;
        }
        else
            return;
        TellTutorialInteracting();
        return;
    }
    LeaveDresser(item);
    // Must be worked out before m_prevSelectedIndex is overwritten below. It compares name keys
    // and not ids, so two ids with the same name key lead straight to the mirror without a swap,
    // whereas OnDLCSelect compares the ids themselves.
    const bool sameOutfit = OutfitNameKey(item->m_outfitVariable) == OutfitNameKey(m_prevSelectedIndex);
    CommonTools::Output::Msg("CustomizationWindow: selects \"{0}\", {1}", OutfitNameKey(item->m_outfitVariable),
                             sameOutfit ? "the outfit worn: straight to the mirror" : "a change of clothes");
    if (graph != nullptr)
        graph->SetNextAndExitCurrent(sameOutfit ? m_custGraphObj->sequenceToMirror : m_custGraphObj->sequenceChanging);
    if (!sameOutfit)
        if (GameDataManager* data = GameData())
            data->SwapOutfits(item->m_outfitVariable, false);
    m_prevSelectedIndex = item->m_outfitVariable;
    TellTutorialInteracting();
}

// Returns false once a variant has been applied and the graph sent on, and true when there was
// nothing to apply: no choice pending, no current item, no graph node or a variant list of the
// wrong length.
bool CustomizationWindow::OnDLCSelect()
{
    CallRecorder::Record("CustomizationWindow.OnDLCSelect");
    if (!s_DLCOutfitSelect)
        return true;
    s_DLCOutfitSelect = false;
    if (FollowCamera* camera = m_FollowCam.get())
        camera->m_isInteractionBlocked = false;
    CustomizationItem* item = CurrentItem();
    if (item == nullptr || item->DLCChoiceVariables.size() != CustomizationItem::c_numVariants || m_custGraphObj == nullptr)
        return true;
    // Pulls a stray value into range before it is used as an index: -2 becomes 0, and anything
    // above c_dlcBack becomes c_dlcBack. This relies on c_dlcBack being smaller than
    // c_numVariants.
    s_DLCChoiceValue = std::clamp(s_DLCChoiceValue, 0, c_dlcBack);
    s_DLCOutfitValue = item->DLCChoiceVariables[static_cast<size_t>(s_DLCChoiceValue)];
    LeaveDresser(item);
    const bool sameOutfit = s_DLCOutfitValue == m_prevSelectedIndex;
    CommonTools::Output::Msg("CustomizationWindow: variant {0} chosen, outfit {1}{2}", s_DLCChoiceValue, s_DLCOutfitValue,
                             sameOutfit ? ", the outfit worn: straight to the mirror" : "");
    GraphManager* graph = StoryGraph();
    if (graph != nullptr)
        graph->SetNextAndExitCurrent(sameOutfit ? m_custGraphObj->sequenceToMirror : m_custGraphObj->sequenceChanging);
    if (!sameOutfit)
    {
        // The item takes over the chosen variant as its own outfit; its variant list is unchanged,
        // so the other variants can still be picked later.
        item->m_outfitVariable = s_DLCOutfitValue;
        if (GameDataManager* data = GameData())
            data->SwapOutfits(s_DLCOutfitValue, false);
    }
    m_prevSelectedIndex = s_DLCOutfitValue;
    // The view has already left the dresser at this point, so this clears the label and the
    // highlights but keeps the current item.
    UnHighlightItems();
    return false;
}

void CustomizationWindow::OnDLCReturn()
{
    CallRecorder::Record("CustomizationWindow.OnDLCReturn");
    m_bHideUI = false;
    UpdateUIButtons();
    UpdateHighlightedItem();
    if (FollowCamera* camera = m_FollowCam.get())
        camera->m_isInteractionBlocked = false;
    // Forces a new highlight on the next update. OnSelect emptied the label, and if the index
    // stayed, the same item would win again, count as unchanged and keep its empty label.
    m_currentItemIndex = -1;
}

void CustomizationWindow::DoChangeOutfit()
{
    CallRecorder::Record("CustomizationWindow.DoChangeOutfit");
    if (CurrentItem() == nullptr)
        return;
    int32_t value = c_noOutfit;
    // A variant choice still pending supplies its own value; otherwise the manager's current
    // outfit is written, or c_noOutfit if there is none.
    if (m_containerObj && s_DLCOutfitSelect)
        value = s_DLCOutfitValue;
    else if (const GameDataManager* data = GameData(); data != nullptr && data->currentOutfitObject != nullptr)
        value = data->currentOutfitObject->variableValue;
    GameMaster* master = Master();
    GameStateModel* model = master != nullptr && master->m_gameStateManager ? master->m_gameStateManager->GetCurrentModel() : nullptr;
    if (model != nullptr)
    {
        model->SetValue(c_outfitVariable, value, false);
        CommonTools::Output::Msg("CustomizationWindow: {0} = {1}", c_outfitVariable, value);
    }
    ClearLabel();
}

void CustomizationWindow::UnhideUI()
{
    CallRecorder::Record("CustomizationWindow.UnhideUI");
    // Ends the hidden phase begun when the dresser or the mirror was left; from here on Update
    // handles input and highlights again.
    m_bHideUI = false;
    UpdateUIButtons();
}

void CustomizationWindow::OnBackToCustomizationObject()
{
    if (m_custGraphObj == nullptr)
        return;
    // Set before UnHighlightItems, which forgets the current item only when the view counts as at
    // the dresser.
    m_bCamAtDefaultObj = true;
    UnHighlightItems();
    // Lets the next SetCustomizationContainerObj call with the same dresser set up the camera and
    // label again without rebuilding the row.
    m_bBackToDresser = true;
    m_custGraphObj->m_bIsDone = false;
    m_custGraphObj->m_bIsAtMirror = false;
    m_currentItemIndex = -1;
    m_bHideUI = true;
    UpdateUIButtons();
    CommonTools::Output::Msg("CustomizationWindow: back to the dresser");
    if (GraphManager* graph = StoryGraph())
        graph->SetNextAndExitCurrent(m_custGraphObj->sequenceBackFromMirror);
}

void CustomizationWindow::OnDone(bool fullReset)
{
    if (m_custGraphObj == nullptr && !fullReset)
        return;
    m_bHideUI = true;
    UpdateUIButtons();
    UnHighlightItems();
    m_containerObj = nullptr;
    // Kept in a local because the member is needed until the node has been marked and left, and is
    // then cleared before Back.
    CustomizationGraphObject* node = m_custGraphObj;
    if (node != nullptr)
    {
        if (fullReset)
            node->ResetInternalValues();
        else
            node->m_bIsDone = true;
    }
    // Undoes SetupFreeLookCamera: the pivot limits, the locks, the sensitivity values and the
    // driven camera. Skipping one of these would carry wardrobe settings into normal play.
    if (FollowCamera* camera = m_FollowCam.get())
    {
        camera->m_isCustomizationFreeLook = false;
        camera->SetRotationPivotLimit(Vector4(-1.0f, -1.0f, -1.0f, -1.0f));
        camera->AimCamera(Vector3::zero);
        camera->UnlockCamera();
        camera->RevertDrivableValues();
        camera->SetDrivenCam(nullptr);
        // Has to be read before the statics are reset below, or a camera blocked for a variant
        // choice would stay blocked.
        if (s_DLCOutfitSelect)
            camera->m_isInteractionBlocked = false;
    }
    s_DLCChoiceValue = c_dlcBack;
    s_DLCOutfitValue = c_noOutfit;
    s_DLCOutfitSelect = false;
    CommonTools::Output::Msg("CustomizationWindow: done{0}", fullReset ? " (reset)" : "");
    // The graph advances only when the session ends normally at the mirror; a full reset leaves
    // the graph where it is.
    if (!fullReset && node != nullptr && node->m_bIsAtMirror)
        if (GraphManager* graph = StoryGraph())
            graph->SetNextAndExitCurrent(node->GetNext(false));
    m_custGraphObj = nullptr;
    Back();
}

// ---- buttons and input ----

void CustomizationWindow::UpdateUIButtons()
{
    const bool controller = UICamera::currentScheme() == UICamera::ControlScheme::Controller;
    for (ButtonTweener* button : {m_backButton.get(), m_selectButton.get(), m_doneButton.get()})
        if (button != nullptr)
            button->SetControlType();
    SetVisible(m_backButton.get(), !m_bCamAtDefaultObj && !m_bHideUI);
    if (controller)
    {
        SetVisible(m_selectButton.get(), m_bCamAtDefaultObj && !m_bHideUI);
        if (HoverObjectUI* label = m_hoverEffect.get())
            label->UpdateSprite();
    }
    // At the dresser with the interface visible, back and done are off, the mouse is not used and
    // the label may show. At the mirror back and done are on, the mouse is used and the label is
    // off. With m_bHideUI set, all of these are off.
    if (m_bCamAtDefaultObj || m_bBackToDresser)
    {
        m_usesMouse = false;
        SetVisible(m_doneButton.get(), false);
        SetVisible(m_selectButton.get(), false);
    }
    else
    {
        m_usesMouse = !m_bHideUI;
        SetVisible(m_doneButton.get(), !m_bHideUI);
    }
    // Comes after the visibility changes, so the table arranges the buttons as they now stand.
    if (m_buttonTable)
        m_buttonTable->Reposition();
    if (HoverObjectUI* label = m_hoverEffect.get())
    {
        const bool active = m_bCamAtDefaultObj && !m_bHideUI && m_labelShown;
        label->entity()->SetActive(active);
        label->SetEnabled(active);
    }
}

void CustomizationWindow::UpdateAcceptingInput()
{
    for (ButtonTweener* button : {m_backButton.get(), m_selectButton.get(), m_doneButton.get()})
        if (button != nullptr)
            button->SetEnabled(AcceptingInput());
}

void CustomizationWindow::OnOpen()
{
    COverlayWindow::OnOpen();
    // Unsubscribing first keeps a reopened window from being subscribed twice, as closing does not
    // remove the subscription; OnDestroy does.
    UICamera::onSchemeChange.Unsubscribe(this, &CustomizationWindow::UpdateUIButtons);
    UICamera::onSchemeChange.Subscribe(this, &CustomizationWindow::UpdateUIButtons);
    UpdateUIButtons();
    OLSManager::UpdateTyrmStatusForUserChange(true, false);
    // The callback captures a bare this, so _Close has to clear it again.
    if (CUIEventReceiver* tap = m_hoverEffect ? m_hoverEffect->m_mobileTapReciever.get() : nullptr)
        tap->m_selectCallback = [this](CUIEventReceiver* receiver) { OnSelectMobile(receiver); };
}

void CustomizationWindow::_Close()
{
    if (CUIEventReceiver* tap = m_hoverEffect ? m_hoverEffect->m_mobileTapReciever.get() : nullptr)
        tap->m_selectCallback = nullptr;
    COverlayWindow::_Close();
}

void CustomizationWindow::OnSelectMobile(CUIEventReceiver* /*receiver*/) { OnSelect(); }

void CustomizationWindow::Awake()
{
    COverlayWindow::Awake();
    ClearLabel();
    OmbrelLanguage::RegisterLanguageChanged(this, &CustomizationWindow::UpdateUIButtons);
}

void CustomizationWindow::OnDestroy()
{
    UICamera::onSchemeChange.Unsubscribe(this, &CustomizationWindow::UpdateUIButtons);
    OmbrelLanguage::UnregisterLanguageChanged(this, &CustomizationWindow::UpdateUIButtons);
    COverlayWindow::OnDestroy();
}

void CustomizationWindow::Update()
{
    // While hidden or not accepting input, the highlights are cleared every frame and no key is
    // read.
    if (m_bHideUI || !AcceptingInput())
    {
        UnHighlightItems();
        return;
    }
    GameMaster* master = Master();
    const InputManager* input = master != nullptr ? master->m_inputManager.get() : nullptr;
    if (input != nullptr && !s_DLCOutfitSelect)
    {
        if (UICamera::currentScheme() != UICamera::ControlScheme::Mouse)
        {
            // A press that also counts as interact is ignored. Otherwise select means choosing at
            // the dresser and returning to the dresser at the mirror, where the back key finishes
            // the session.
            if (input->GetInputState(eGameInput::kMenuSelect) == eInputState::kDown &&
                input->GetInputState(eGameInput::kInteract) != eInputState::kDown)
            {
                if (m_bCamAtDefaultObj)
                    OnSelect();
                else
                    OnBackToCustomizationObject();
            }
            else if (!m_bCamAtDefaultObj && input->GetInputState(eGameInput::kMenuBack) == eInputState::kDown)
                OnDone(false);
        }
        else if (m_bCamAtDefaultObj && input->GetInputState(eGameInput::kActionDown) == eInputState::kDown)
            OnSelect();
    }
    UpdateHighlightedItem();
}
