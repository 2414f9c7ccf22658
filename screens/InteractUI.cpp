/*
 * Shows the verbs of one hotspot as buttons beside it and hands the picked one back to that
 * hotspot. SetHotspot fills the buttons, places the arrow and menu and ties the anchor to the
 * hotspot's point; Update then shows or hides them as that point enters or leaves the view. Picks
 * arrive through the two callbacks set in Awake: ChoiceMade hides the name labels and Interact
 * runs the verb. The state they share is m_hotSpotObj, the anchor's object and m_lastVisible,
 * which goes back to -1 whenever the hotspot is set or cleared.
 */
#include "screens/InteractUI.h"

#include <cmath>

#include <fmt/format.h>
#include <string>

#include "actors/FW_Hotspot.h"
#include "camera/BrimorMainCamera.h"
#include "engine/core/Entity.h"
#include "engine/core/Transform.h"
#include "engine/math/Vector3.h"
#include "engine/reflect/TypeRegistry.h"
#include "engine/ui/UISprite.h"
#include "engine/ui/UISpriteAnimation.h"
#include "foundation/output/Output.h"
#include "foundation/util/CUtilFunctions.h"
#include "game/master/GameMaster.h"
#include "game/master/GameModeManager.h"
#include "screens/FreeRoamWindow.h"
#include "screens/HotSpotUI.h"
#include "screens/HotspotArrow.h"
#include "story/FreeroamObject.h"
#include "story/GraphManager.h"
#include "story/Sequence.h"
#include "story/VerbObject.h"
#include "ui/windows/CUI3DAnchor.h"
#include "ui/windows/CWindowManager.h"

using namespace QuorvEngine;

QUORV_REGISTER_TYPE(InteractUI, "InteractUI", QuorvEngine::Component)
{
    type.Field("m_anchor", &InteractUI::m_anchor);
    type.Field("m_choiceUI", &InteractUI::m_choiceUI);
    type.Field("m_arrow", &InteractUI::m_arrow);
    type.Field("m_arrowAnim", &InteractUI::m_arrowAnim);
    type.Field("m_circleAnim", &InteractUI::m_circleAnim);
}

namespace {

// Gives the current free-roam area only when it is a free-look one, so a null result covers both
// an ordinary area and no area at all. SetHotspot uses it to choose how unused buttons are
// cleared.
const PlotloomData::FreeroamObject* CurrentFreeLookArea()
{
    GameMaster* master = GameMaster::Instance();
    const auto* area = master != nullptr && master->m_graphManager ? master->m_graphManager->GetCurrentMode<PlotloomData::FreeroamObject>()
                                                                     : nullptr;
    return area != nullptr && area->isFreeLook ? area : nullptr;
}

// The angle between two directions in degrees; 0 when either is too short to have one.
float AngleBetween(const Vector3& a, const Vector3& b)
{
    // A vector this short, under about 1e-15 long, has no usable direction. Answering 0 lets
    // CheckOnScreen treat a target at the camera's own position as in front and leave the decision
    // to the viewport test.
    if (a.sqrMagnitude() < 1e-30f || b.sqrMagnitude() < 1e-30f)
        return 0.0f;
    return Vector3::Angle(a, b);
}

}  // namespace

FW_Hotspot* InteractUI::hotSpotObj() const { return m_hotSpotObj.get(); }

void InteractUI::Awake()
{
    if (ChoiceSelectionUI* choices = m_choiceUI.get())
    {
        choices->m_choiceDoneCallback = [this](eInteractMenu choice) { Interact(choice); };
        choices->m_choiceMadeCallback = [this](eInteractMenu choice) { ChoiceMade(choice); };
    }
}

void InteractUI::OnEnable()
{
    FW_Hotspot* hotspot = m_hotSpotObj.get();
    GameMaster* master = GameMaster::Instance();
    const bool freeRoam = master != nullptr && master->m_gameModeManager && master->m_gameModeManager->CurrentMode() == eGameMode::kFreeRoam;
    // A hotspot held from before is set up afresh only in free roam and while it still has its
    // name label; otherwise the menu starts with none.
    if (hotspot != nullptr && hotspot->m_nameUI && freeRoam)
        SetHotspot(hotspot);
    else
        m_hotSpotObj = Ref<FW_Hotspot>();
    m_lastVisible = -1;
}

void InteractUI::SetHotspot(FW_Hotspot* hotSpot)
{
    ChoiceSelectionUI* choices = m_choiceUI.get();
    bool anyButton = false;
    // One button that exists is enough to go on; a list holding only empty references counts as no
    // buttons.
    if (choices != nullptr)
        for (const Ref<ChoiceUI>& button : choices->m_choices)
            anyButton = anyButton || static_cast<bool>(button);
    if (!anyButton)
    {
        CommonTools::Output::ErrorMsg("SetHotspot() - m_choiceUI is null or m_choiceUI.m_choices is null or no choices.");
        ClearHotSpot();
        return;
    }
    if (!m_anchor)
    {
        CommonTools::Output::ErrorMsg("SetHotspot() - m_anchor is null.");
        ClearHotSpot();
        return;
    }
    if (hotSpot == nullptr)
    {
        ClearHotSpot();
        return;
    }
    // The earlier hotspot is deselected before its reference is overwritten. Setting the same
    // hotspot again skips this, so it is not switched off and on.
    if (FW_Hotspot* previous = m_hotSpotObj.get(); previous != nullptr && previous != hotSpot)
        previous->Select(false, true);
    m_hotSpotObj = Ref<FW_Hotspot>(hotSpot);
    m_anchor->m_anchorObj = hotSpot->m_pointAt;

    auto setUpVerb = [this, choices](const PlotloomData::VerbObject* verb) {
        // The verb's own position picks the button, not its place in the list. Verbs at positions
        // 0 and 2 therefore leave button 1 cleared, and of two verbs with the same position the
        // later one is what the button shows.
        const int32_t slot = verb->verbPosition();
        ChoiceUI* button = choices->Button(slot);
        if (button == nullptr)
        {
            // A verb placed outside the four buttons has nowhere to go.
            CommonTools::Output::ErrorMsg("InteractUI: verb " + verb->nodeName + " of " + (m_hotSpotObj ? m_hotSpotObj->entity()->name() : std::string()) +
                                          " has position " + std::to_string(slot) + ", outside the four buttons; it is left out");
            return static_cast<ChoiceUI*>(nullptr);
        }
        // The layout's underline is the plate behind a verb: shown with it, gone with a cleared button.
        button->Setup(verb->nodeName, verb->localizationKey, verb->LocalizationSheet(), choices->m_reqMouseClick, true);
        return button;
    };

    GameMaster* master = GameMaster::Instance();
    if (const PlotloomData::FreeroamObject* area = CurrentFreeLookArea())
    {
        // Buttons are cleared before any verb is laid out, or those the new hotspot does not use
        // would keep the last one's verbs. The area decides between FullClear and Clear.
        for (const Ref<ChoiceUI>& button : choices->m_choices)
            if (ChoiceUI* choice = button.get())
            {
                if (area->hideUnusedVerbButtons)
                    choice->FullClear();
                else
                    choice->Clear();
            }
        // In a free-look area a hotspot without verbs gets no menu. ClearHotSpot undoes the
        // selection and the anchor set above.
        if (hotSpot->m_activeVerbs.empty())
        {
            ClearHotSpot();
            return;
        }
        for (const PlotloomData::VerbObject* verb : hotSpot->m_activeVerbs)
            if (verb != nullptr)
                setUpVerb(verb);
    }
    else
    {
        for (const Ref<ChoiceUI>& button : choices->m_choices)
            if (ChoiceUI* choice = button.get())
                choice->Clear();
        if (master != nullptr && master->IsQuorvWalkTestWorld())
        {
            if (ChoiceUI* first = choices->Button(0))
                first->Setup("Test", std::string(), "global", choices->m_reqMouseClick);
        }
        else
        {
            for (const PlotloomData::VerbObject* verb : hotSpot->m_activeVerbs)
                if (verb != nullptr)
                    if (ChoiceUI* button = setUpVerb(verb))
                        button->ShowKey(false, true);
        }
    }

    const HotspotArrow::Kind& kind = HotspotArrow::KindOf(hotSpot->m_arrow);
    if (UISprite* arrow = m_arrow.get())
    {
        // The order matters here: the sprite is set before SizeOf reads the arrow, and the new
        // scale is set before AnchorOffset reads it back. When Place finds no placement, the
        // arrow's scale and the menu's position stay as they were.
        CUtilFunctions::SetSprite(arrow, kind.sprite, true);
        HotspotArrow::SetAnimationPrefix(m_arrowAnim.get(), kind);
        const HotspotArrow::Placement placement =
            HotspotArrow::Place(hotSpot->m_pivot, kind, HotspotArrow::SizeOf(*arrow), hotSpot->m_arrowScale, hotSpot->m_choiceScale, s_offset,
                                arrow->transform()->localScale().z, true);
        if (placement.placed)
        {
            arrow->transform()->SetLocalScale(placement.arrowScale);
            choices->transform()->SetLocalPosition(placement.position);
        }
        m_anchor->m_offset = HotspotArrow::AnchorOffset(kind, arrow->transform()->localScale(), hotSpot->m_UIOffsetHorizontal);
    }
    // The menu stands in for the label: its arrow and circle go on from the frame the label's arrow showed.
    const HotSpotUI* label = hotSpot->m_nameUI.get();
    const int32_t frame = label != nullptr && label->m_arrowAnim ? label->m_arrowAnim->frameIndex() : 0;
    if (UISpriteAnimation* arrowAnim = m_arrowAnim.get())
        arrowAnim->SetFrameIndex(frame);
    if (UISpriteAnimation* circleAnim = m_circleAnim.get())
        circleAnim->SetFrameIndex(frame);
    // Comes after the anchor's object and offset are both set, so that the menu is moved with the
    // new values.
    m_anchor->UpdatePosition();
    const float C = hotSpot->m_choiceScale;
    choices->transform()->SetLocalScale(Vector3(C, C, C));
    // Neither 0 nor 1 equals -1, so the next Update that can judge the view applies its answer
    // even if it is the same as for the last hotspot.
    m_lastVisible = -1;
    hotSpot->Select(true, false);
}

void InteractUI::ClearHotSpot()
{
    // The hotspot is told first, while the reference to it is still held.
    if (FW_Hotspot* hotspot = m_hotSpotObj.get())
        hotspot->Select(false, true);
    m_hotSpotObj = Ref<FW_Hotspot>();
    if (CUI3DAnchor* anchor = m_anchor.get())
        anchor->m_anchorObj = Ref<Entity>();
    m_lastVisible = -1;
}

bool InteractUI::CheckOnScreen()
{
    const CUI3DAnchor* anchor = m_anchor.get();
    const Entity* target = anchor != nullptr ? anchor->m_anchorObj.get() : nullptr;
    const Camera* camera = target != nullptr ? BrimorMainCamera::main() : nullptr;
    if (camera == nullptr)
        return false;
    const Vector3 toTarget = target->transform()->position() - camera->transform()->position();
    const float angle = AngleBetween(camera->transform()->forward(), toTarget);
    const Vector3 viewport = camera->WorldToViewportPoint(target->transform()->position());
    // Both tests are needed: a point behind the camera can still project to viewport coordinates
    // between 0 and 1, and the angle rules that out. A point exactly on the edge, such as x = 1,
    // counts as out of view.
    return angle < 90.0f && viewport.x > 0.0f && viewport.x < 1.0f && viewport.y > 0.0f && viewport.y < 1.0f;
}

void InteractUI::Update()
{
    // Without a main camera there is nothing to judge the menu's place by; it stays as it is.
    if (!m_anchor || !m_anchor->m_anchorObj || BrimorMainCamera::main() == nullptr)
        return;
    const bool visible = CheckOnScreen();
    if (static_cast<int32_t>(visible) == m_lastVisible)
        return;
    // A verb already picked runs once its button has played out; hiding the menu then would drop the
    // pick (the forward key that picks the top verb also steps her, which can carry the anchor off the view).
    if (!visible && PickUnderWay())
        return;
    m_lastVisible = visible ? 1 : 0;
    if (m_arrow)
        m_arrow->entity()->SetActive(visible);
    if (m_choiceUI)
        m_choiceUI->entity()->SetActive(visible);
    if (FW_Hotspot* hotspot = m_hotSpotObj.get())
        hotspot->Select(visible, visible);
}

bool InteractUI::PickUnderWay() const
{
    if (const ChoiceSelectionUI* choices = m_choiceUI.get())
        for (const Ref<ChoiceUI>& button : choices->m_choices)
            if (button && button->m_waitingForTween && button->m_tweeningCR)
                return true;
    return false;
}

void InteractUI::ChoiceMade(eInteractMenu /*choice*/)
{
    CWindowManager* windows = CWindowManager::Singleton();
    if (auto* window = windows != nullptr ? windows->GetWindow<FreeRoamWindow>(FreeRoamWindow::c_windowName) : nullptr)
        window->HideNames();
}

void InteractUI::Interact(eInteractMenu choice)
{
    if (FW_Hotspot* hotspot = m_hotSpotObj.get())
    {
        const char* verbName = "";
        // The search only finds a name for the log. The hotspot receives the button's number and
        // is called even when no verb matches, in which case the logged name is empty.
        for (const PlotloomData::VerbObject* verb : hotspot->m_activeVerbs)
            if (verb != nullptr && verb->verbPosition() == static_cast<int32_t>(choice))
                verbName = verb->nodeName.c_str();
        CommonTools::Output::Msg(fmt::format("InteractUI: {} runs \"{}\" (button {})", hotspot->entity()->name(), verbName, static_cast<int32_t>(choice)));
        hotspot->Interact(static_cast<FW_Hotspot::eInteractMenu>(choice));
    }
}
