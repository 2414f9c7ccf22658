/*
 * Keeps the registry of hotspots the player can reach in free roam, gives each one a name label,
 * and turns one of them into a verb menu. AddTrigger and RemoveTrigger fill and empty the shared
 * list, and Update passes it to ChooseInteractHotspot, which scales the labels and hands the best
 * index to ShowInteractUI. Losing input, or the s_hideUI flag, takes this down again through
 * HideUI. The window also runs the message, graffiti and burner notifications, which are
 * remembered in flags while they cannot be shown. Labels come from a pool that must be announced
 * ready before AddTrigger accepts a hotspot.
 */
#include "screens/FreeRoamWindow.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <cmath>
#include <memory>

#include <fmt/format.h>

#include "actors/CharController.h"
#include "audio/ZaltAudioManager.h"
#include "ui/widgets/ButtonTweener.h"
#include "ui/text/OmbrelUiLabel.h"
#include "screens/JournalWindow.h"
#include "game/catalogue/GameDataManager.h"
#include "foundation/text/OmbrelLanguage.h"
#include "engine/ui/UISprite.h"
#include "engine/ui/UITable.h"
#include "ui/widgets/CTweenResetter.h"
#include "engine/ui/EventDelegate.h"
#include "engine/ui/UICamera.h"
#include "engine/physics/BoxCollider.h"
#include "engine/core/LayerMask.h"
#include "camera/BrimorMainCamera.h"
#include "camera/FollowCamera.h"
#include "engine/math/Mathf.h"
#include "engine/math/Quaternion.h"
#include "engine/render/Camera.h"
#include "engine/ui/UIWidget.h"
#include "foundation/output/Output.h"
#include "foundation/util/CEntityPool.h"
#include "screens/InteractToLeaveUI.h"
#include "screens/InteractUI.h"
#include "story/VerbObject.h"
#include "ui/hub/BrimorUI.h"
#include "ui/input/InputManager.h"
#include "ui/windows/CUI3DAnchor.h"
#include "ui/windows/CUIManager.h"
#include "ui/windows/UI3DCamera.h"
#include "ui/widgets/ChoiceUI.h"

#include "actors/FW_Hotspot.h"
#include "actors/HotspotObject.h"
#include "engine/core/Entity.h"
#include "engine/core/Transform.h"
#include "foundation/util/CUtilFunctions.h"
#include "engine/reflect/TypeRegistry.h"
#include "foundation/util/CallRecorder.h"
#include "game/master/GameMaster.h"
#include "screens/HotSpotUI.h"
#include "story/FreeroamGraphObject.h"
#include "story/FreeroamObject.h"
#include "story/GraphManager.h"
#include "ui/windows/CWindowManager.h"

QUORV_REGISTER_TYPE(FreeRoamWindow, "FreeRoamWindow", COverlayWindow)
{
    type.Field("m_interactUI", &FreeRoamWindow::m_interactUI);
    type.Field("m_nameUI", &FreeRoamWindow::m_nameUI);
    type.Field("m_distanceScaleFactor", &FreeRoamWindow::m_distanceScaleFactor);
    type.Field("m_interactToLeave", &FreeRoamWindow::m_interactToLeave);
    type.Field("m_smsNotification", &FreeRoamWindow::m_smsNotification);
    type.Field("m_smsButton", &FreeRoamWindow::m_smsButton);
    // The registered name differs from the member here: the label widget lives in
    // m_smsSenderLabel, while the member m_smsSender holds the sender's text.
    type.Field("m_smsSender", &FreeRoamWindow::m_smsSenderLabel);
    type.Field("m_smsJournal", &FreeRoamWindow::m_smsJournal);
    type.Field("m_smsTables", &FreeRoamWindow::m_smsTables);
    type.Field("m_graffitiAlertNotification", &FreeRoamWindow::m_graffitiAlertNotification);
    type.Field("m_graffitiButton", &FreeRoamWindow::m_graffitiButton);
    type.Field("m_graffitiJournal", &FreeRoamWindow::m_graffitiJournal);
    type.Field("m_graffitiTable", &FreeRoamWindow::m_graffitiTable);
    type.Field("m_graffitiIcon", &FreeRoamWindow::m_graffitiIcon);
    type.Field("m_burnerSMS", &FreeRoamWindow::m_burnerSMS);
    type.Field("m_burnerButton", &FreeRoamWindow::m_burnerButton);
    type.Field("m_burnerLabel", &FreeRoamWindow::m_burnerLabel);
    type.Field("m_burnerTable", &FreeRoamWindow::m_burnerTable);
    // These strings must match the names given to EventDelegate in MakeTapArea and Awake, so a
    // rename has to be made in both places.
    type.Message("NotificationAreaPressed", &FreeRoamWindow::NotificationAreaPressed);
    type.Message("MobileShowBurner", &FreeRoamWindow::MobileShowBurner);
}


// Sets the flag and nothing else. AddTrigger refuses new hotspots from this moment, but what is
// already on screen goes when Update next runs and sees the flag.
void FreeRoamWindow::SetHideUI(bool hide)
{
    s_hideUI = hide;
    CallRecorder::Record(hide ? "FreeRoamWindow.s_hideUI true" : "FreeRoamWindow.s_hideUI false");
}

namespace {

// The pool of name labels, made from the window's label template when the window is created; until
// then (and in a layout without a template) a hotspot gets a bare label of its own.
std::unique_ptr<CEntityPool>& NamePool()
{
    static std::unique_ptr<CEntityPool> pool;
    return pool;
}

// A pool of bare labels for a layout without a label template (and before the window is made); it is
// made again when the scene its source lived in has gone.
void MakeBarePool(QuorvEngine::Scene* scene)
{
    // The source is switched off before it gets its label component, and that same label is then
    // added as the pool's first free object, so the source is used as well as copied.
    QuorvEngine::Entity* source = QuorvEngine::Entity::Create("HotSpotUI", scene);
    source->SetActive(false);
    HotSpotUI* label = source->AddComponent<HotSpotUI>();
    NamePool() = std::make_unique<CEntityPool>(source, nullptr, 1, 0);
    NamePool()->Add(label);
}

// Tries twice. A missing pool, or one whose source object has gone, is replaced by a bare pool
// first. If the pool then yields nothing, or something that is not a HotSpotUI, it is dropped so
// the second pass starts from a fresh bare pool. After two failures the result is null, and
// AddTrigger registers the hotspot without a label.
HotSpotUI* TakeLabel(FW_Hotspot& hotspot)
{
    for (int32_t attempt = 0; attempt < 2; ++attempt)
    {
        if (!NamePool() || !NamePool()->m_sourceObject)
            MakeBarePool(hotspot.entity()->scene());
        if (auto* label = dynamic_cast<HotSpotUI*>(NamePool()->GetObject(true)))
            return label;
        NamePool().reset();
    }
    return nullptr;
}

// One log line, formatted in place: registering and leaving happen in play, and a frame allocates nothing.
template <class... Args>
void LogLine(fmt::format_string<Args...> pattern, Args&&... args)
{
    std::array<char, 256> line{};
    const auto end = fmt::format_to_n(line.data(), line.size(), pattern, std::forward<Args>(args)...);
    // format_to_n reports the length the full text would have had, not what was written, so it is
    // capped at the buffer size. A text of 300 characters is logged as its first 256; without the
    // cap the view would run past the array.
    CommonTools::Output::Msg(std::string_view(line.data(), std::min(end.size, line.size())));
}

// A scale written only when it changes: a moved transform makes its widgets fill their geometry again.
void SetScale(QuorvEngine::Transform* transform, const QuorvEngine::Vector3& scale)
{
    if (QuorvEngine::Vector3::Distance(transform->localScale(), scale) > 1e-6f)
        transform->SetLocalScale(scale);
}

// Returns a reference, so a hotspot without an entity needs a string that outlives the call: the
// static empty one.
const std::string& HotspotName(const FW_Hotspot& hotspot)
{
    static const std::string s_none;
    return hotspot.entity() != nullptr ? hotspot.entity()->name() : s_none;
}

// The hotspot's record owns the current free-roam area's boundary verb: the boundary runs it, the
// player never picks it from a label.
bool OnBoundaryNode(const FW_Hotspot& hotspot)
{
    const HotspotObject* record = hotspot.hotspotObject();
    GameMaster* master = GameMaster::Instance();
    if (record == nullptr || master == nullptr || !master->m_graphManager)
        return false;
    // The current graph node need not be a free-roam node. In that case there is no area, and so
    // no boundary hotspot to compare with.
    const auto* node = QuorvEngine::AsRegistered<PlotloomData::GraphObjects::FreeroamGraphObject>(master->m_graphManager->CurrentGraphNode());
    const PlotloomData::FreeroamObject* area = node != nullptr ? node->freeroamObject() : nullptr;
    return area != nullptr && area->m_boundaryHotspotObj == record;
}

const PlotloomData::FreeroamObject* CurrentFreeroamNodeArea()
{
    GameMaster* master = GameMaster::Instance();
    if (master == nullptr || !master->m_graphManager)
        return nullptr;
    const auto* node = QuorvEngine::AsRegistered<PlotloomData::GraphObjects::FreeroamGraphObject>(master->m_graphManager->CurrentGraphNode());
    return node != nullptr ? node->freeroamObject() : nullptr;
}

// The four-iterator form of std::equal also compares lengths, so "door" does not match "doorway".
// The cast to unsigned char matters because std::tolower is undefined for negative values other
// than EOF, which a plain char can hold.
bool EqualsIgnoringCase(std::string_view a, std::string_view b)
{
    return std::equal(a.begin(), a.end(), b.begin(), b.end(), [](char x, char y) {
        return std::tolower(static_cast<unsigned char>(x)) == std::tolower(static_cast<unsigned char>(y));
    });
}


// Asks for the notification's own switch, not whether its parents are on. It can therefore be true
// while the whole window is inactive.
bool Showing(const QuorvEngine::Ref<CTweensResetter>& notification) { return notification && notification->entity()->activeSelf(); }

// Switched on, the group's tweens play in from their start (the resetter rewinds them as it wakes).
void ShowNotification(const QuorvEngine::Ref<CTweensResetter>& notification)
{
    if (notification && !notification->entity()->activeSelf())
        notification->entity()->SetActive(true);
}

// Rewound with its tweens off, then switched off: the next showing plays in from the start. One
// already off was rewound when it went off.
void HideNotification(const QuorvEngine::Ref<CTweensResetter>& notification)
{
    if (!notification || !notification->entity()->activeSelf())
        return;
    notification->ResetTweens(false);
    notification->entity()->SetActive(false);
}

// Tables are laid out again after their texts or sprites change, since the widths of their
// children may have changed. An unset or destroyed table is skipped.
void Relay(const QuorvEngine::Ref<QuorvEngine::UITable>& table)
{
    if (QuorvEngine::UITable* alive = table.get())
        alive->Reposition();
}

}  // namespace

void FreeRoamWindow::SetNamePoolReady(bool ready)
{
    // The flag is set before the listeners run, so a listener may call AddTrigger straight from
    // OnReady without being refused.
    s_namePoolReady = ready;
    if (ready)
        OnReady.Invoke();
}

// Returns false, and changes nothing, for a null hotspot or one without an entity, before the pool
// is ready, while the UI is hidden, for trigger-only hotspots and for the area's boundary hotspot.
// Otherwise the hotspot is registered, even if no label could be found for it.
bool FreeRoamWindow::AddTrigger(FW_Hotspot* hotspot, bool instant)
{
    if (hotspot == nullptr || hotspot->entity() == nullptr || !s_namePoolReady || s_hideUI || hotspot->isOnlyTrigger() ||
        OnBoundaryNode(*hotspot))
        return false;
    // Callers ask HasTrigger first; the registry itself takes what it is given.
    s_currentTriggers.emplace_back(hotspot);
    // A label the hotspot still holds is used again, for example after ResetHotspots, which
    // empties the list but leaves labels with their hotspots. Taking another one would lose track
    // of the first.
    if (!hotspot->m_nameUI)
        hotspot->m_nameUI = QuorvEngine::Ref<HotSpotUI>(TakeLabel(*hotspot));
    if (HotSpotUI* label = hotspot->m_nameUI.get())
    {
        label->SetHotSpot(hotspot, instant);
        label->transform()->SetLocalRotation(QuorvEngine::Quaternion::identity);
    }
    hotspot->Select(false, false);
    LogLine("FreeRoamWindow: hotspot {} registered, label \"{}\"", HotspotName(*hotspot), hotspot->m_friendlyName);
    // The text is joined only while recording, so ordinary play does not pay for building the
    // string.
    if (CallRecorder::IsRecording())
        CallRecorder::Record("FreeRoamWindow.AddTrigger " + HotspotName(*hotspot));
    return true;
}

// Works for a hotspot that is not in the list too: its label is still cleared and let go. With the
// reference emptied, the next AddTrigger has to take a label from the pool again.
void FreeRoamWindow::RemoveTrigger(FW_Hotspot* hotspot, bool instant)
{
    if (hotspot == nullptr)
        return;
    // Removes every entry for this hotspot, duplicates included, and sweeps out entries whose
    // hotspot has been destroyed in the same pass.
    std::erase_if(s_currentTriggers, [hotspot](const QuorvEngine::Ref<FW_Hotspot>& held) { return held.get() == hotspot || !held; });
    if (HotSpotUI* label = hotspot->m_nameUI.get())
        label->ClearHotSpot(!instant);
    hotspot->m_nameUI = QuorvEngine::Ref<HotSpotUI>();
    if (hotspot->entity() != nullptr)
        LogLine("FreeRoamWindow: hotspot {} released", HotspotName(*hotspot));
    if (CallRecorder::IsRecording() && hotspot->entity() != nullptr)
        CallRecorder::Record("FreeRoamWindow.RemoveTrigger " + HotspotName(*hotspot));
}

bool FreeRoamWindow::HasTrigger(const FW_Hotspot* hotspot)
{
    // A destroyed hotspot leaves an entry that reads as null, so without the second test a null
    // argument would match it and be reported as registered.
    for (const QuorvEngine::Ref<FW_Hotspot>& held : s_currentTriggers)
        if (held.get() == hotspot && hotspot != nullptr)
            return true;
    return false;
}

// Clears state that outlives a single window. Afterwards AddTrigger refuses hotspots until
// SetNamePoolReady(true) is called again, and listeners of OnReady have to subscribe anew.
void FreeRoamWindow::ResetStatics()
{
    s_currentTriggers.clear();
    NamePool().reset();
    s_namePoolReady = false;
    OnReady.Clear();
}

// The scale is flat up to c_frMinScaleDist, grows in a straight line beyond it, and is held
// between 1 and c_frMaxScale. One unit past the minimum distance gives twice
// c_frDistanceScaleFactor before the clamp.
float FreeRoamWindow::FreeRoamLabelScale(float distance)
{
    return std::clamp(c_frDistanceScaleFactor * (std::max(distance - c_frMinScaleDist, 0.0f) + 1.0f), 1.0f, c_frMaxScale);
}

// Grows with distance past c_minDist and with the field of view, where 30 degrees is neutral.
// Three units past c_minDist, with a factor of 0.25 and a view of 60 degrees, it gives 4 * 0.25 *
// 2 = 2. Unlike the free-roam scale it has no upper or lower bound.
float FreeRoamWindow::FreeLookLabelScale(float distance, float distanceScaleFactor, float fieldOfView)
{
    return (std::max(distance - c_minDist, 0.0f) + 1.0f) * distanceScaleFactor * (fieldOfView / 30.0f);
}

// Degrees around the vertical axis, measured from +z towards +x: (0, 0, 1) gives 0, (1, 0, 0)
// gives 90 and (-1, 0, 0) gives -90. Height is ignored, and a direction that is straight up,
// straight down or zero gives 0.
float FreeRoamWindow::HeadingFromForward(const QuorvEngine::Vector3& direction)
{
    const QuorvEngine::Vector3 flat(direction.x, 0.0f, direction.z);
    if (flat.sqrMagnitude() < 1e-30f)
        return 0.0f;
    return std::atan2(flat.x, flat.z) * QuorvEngine::Mathf::Rad2Deg;
}

// Forgets an alert that is still waiting for the window to be enabled. One already on screen
// stays; HideGraffitiAlertNotification takes that down.
void FreeRoamWindow::ClearGraffitiNotification()
{
    m_shouldShowGraffiti = false;
    CallRecorder::Record("FreeRoamWindow.ClearGraffitiNotification");
}

// Registers the hotspots whose record exists and is enabled; AddTrigger may still turn some of
// them down. The recorded call lists the hotspots that were passed in, not the ones that were
// accepted.
void FreeRoamWindow::AddAllTriggers(const std::vector<FW_Hotspot*>& hotspots)
{
    for (FW_Hotspot* hotspot : hotspots)
        if (hotspot != nullptr && hotspot->hotspotObject() != nullptr && hotspot->hotspotObject()->Enabled())
            AddTrigger(hotspot, false);
    if (!CallRecorder::IsRecording())
        return;
    std::string call = "FreeRoamWindow.AddAllTriggers";
    for (const FW_Hotspot* hotspot : hotspots)
        call += " " + (hotspot->entity() != nullptr ? hotspot->entity()->name() : std::string());
    CallRecorder::Record(call);
}

void FreeRoamWindow::RemoveAllTriggers()
{
    // Last registered first, as many as there were at the start.
    for (size_t count = s_currentTriggers.size(); count > 0 && !s_currentTriggers.empty(); --count)
    {
        FW_Hotspot* last = s_currentTriggers.back().get();
        if (last == nullptr)
            s_currentTriggers.pop_back();
        else
            RemoveTrigger(last, true);
    }
    CallRecorder::Record("FreeRoamWindow.RemoveAllTriggers");
}

void FreeRoamWindow::ResetInteractUI()
{
    CallRecorder::Record("FreeRoamWindow.ResetInteractUI");
    InteractUI* menu = m_interactUI.get();
    if (menu == nullptr)
        return;
    if (ChoiceSelectionUI* choices = menu->m_choiceUI.get())
        choices->UpdateAcceptingInput(true);
    // The hotspot is read before ClearHotSpot, because the menu is about to forget it. Clearing
    // and setting the same hotspot makes the menu take it up afresh.
    if (FW_Hotspot* hotspot = menu->hotSpotObj())
    {
        menu->ClearHotSpot();
        menu->SetHotspot(hotspot);
        GameMaster* master = GameMaster::Instance();
        if (master != nullptr && master->m_inputManager && menu->m_choiceUI)
        {
            const eInputState interact = master->m_inputManager->GetInputState(eGameInput::kInteract);
            // If the interact key is already down or held, there may be no new press for the
            // rebuilt choices to react to, so the interaction is started here.
            if (interact == eInputState::kDown || interact == eInputState::kHeld)
                menu->m_choiceUI->StartInteracting();
        }
    }
}

// Empties the list without touching labels or the verb menu, unlike RemoveAllTriggers, which
// clears each hotspot's label as it goes.
void FreeRoamWindow::ResetHotspots()
{
    s_currentTriggers.clear();
    CallRecorder::Record("FreeRoamWindow.ResetHotspots");
}

void FreeRoamWindow::ResetHotspot(std::string_view hotspotName)
{
    if (CallRecorder::IsRecording())
        CallRecorder::Record("FreeRoamWindow.ResetHotspot " + std::string(hotspotName));
    // The name is compared with the record's tagReference, not with the entity's name. The loop
    // does not stop at the first match, so each registered hotspot with that tag has its label set
    // again, and the menu is rebuilt if it belongs to one of them.
    for (const QuorvEngine::Ref<FW_Hotspot>& held : s_currentTriggers)
    {
        FW_Hotspot* hotspot = held.get();
        const HotspotObject* record = hotspot != nullptr ? hotspot->hotspotObject() : nullptr;
        if (record == nullptr || !EqualsIgnoringCase(record->tagReference, hotspotName))
            continue;
        if (HotSpotUI* label = hotspot->m_nameUI.get())
            label->SetHotSpot(hotspot, true);
        if (m_interactUI && m_interactUI->hotSpotObj() == hotspot)
            ResetInteractUI();
    }
}

// Gives the label back in place of the menu, then empties the menu and switches it off. The label
// has to be reached before ClearHotSpot, since the menu is what leads to the hotspot. The range
// flag in BrimorUI is cleared even when there is no menu.
void FreeRoamWindow::HideInteractUI()
{
    InteractUI* menu = m_interactUI.get();
    if (menu != nullptr)
    {
        if (FW_Hotspot* hotspot = menu->hotSpotObj())
        {
            if (HotSpotUI* label = hotspot->m_nameUI.get())
                label->Visible(true, true);
            LogLine("FreeRoamWindow: verb menu of {} hidden", HotspotName(*hotspot));
        }
        menu->ClearHotSpot();
        menu->entity()->SetActive(false);
    }
    BrimorUI::s_inHotspotRange = false;
    if (CallRecorder::IsRecording())
        CallRecorder::Record("FreeRoamWindow.HideInteractUI");
}

// The shorter way out, used when the window is disabled or reset: the hotspot's label is not shown
// again and the range flag in BrimorUI is left as it is.
void FreeRoamWindow::DropInteractUI()
{
    if (InteractUI* menu = m_interactUI.get())
    {
        menu->ClearHotSpot();
        menu->entity()->SetActive(false);
    }
}

FW_Hotspot* FreeRoamWindow::interactHotspot() const { return m_interactUI ? m_interactUI->hotSpotObj() : nullptr; }

// Logs screen positions for what is showing: the menu's point if its choices are active, then the
// points of labels that are neither hidden nor inactive. The hotspot with the menu normally has
// its label hidden, so it is not listed twice. Nothing is logged without a main camera.
void FreeRoamWindow::LogScreenAnchors() const
{
    const QuorvEngine::Camera* camera = QuorvEngine::Camera::main();
    if (camera == nullptr)
        return;
    const FW_Hotspot* menu = interactHotspot();
    if (menu != nullptr && menu->m_pointAt && m_interactUI && m_interactUI->m_choiceUI && m_interactUI->m_choiceUI->entity()->activeInHierarchy())
    {
        const QuorvEngine::Vector3 screen = camera->WorldToScreenPoint(menu->m_pointAt->transform()->position());
        LogLine("FreeRoamWindow: the verb menu of {} points at ({:.1f}, {:.1f})", HotspotName(*menu), screen.x, screen.y);
    }
    for (const QuorvEngine::Ref<FW_Hotspot>& registered : s_currentTriggers)
    {
        const FW_Hotspot* hotspot = registered.get();
        const HotSpotUI* label = hotspot != nullptr ? hotspot->m_nameUI.get() : nullptr;
        if (label == nullptr || label->isHidden() || !hotspot->m_pointAt || !label->entity()->activeInHierarchy())
            continue;
        const QuorvEngine::Vector3 screen = camera->WorldToScreenPoint(hotspot->m_pointAt->transform()->position());
        LogLine("FreeRoamWindow: the label \"{}\" points at ({:.1f}, {:.1f})", hotspot->m_friendlyName, screen.x, screen.y);
    }
}

// Expects an index into s_currentTriggers as the list stands now; one out of range is ignored, and
// so is an entry whose hotspot has gone. It is called in each frame that has a chosen hotspot, so
// the work below is skipped when nothing has changed.
void FreeRoamWindow::ShowInteractUI(int32_t index)
{
    if (index < 0 || static_cast<size_t>(index) >= s_currentTriggers.size())
        return;
    FW_Hotspot* hotspot = s_currentTriggers[static_cast<size_t>(index)].get();
    InteractUI* menu = m_interactUI.get();
    if (hotspot == nullptr || menu == nullptr || hotspot->isOnlyTrigger())
        return;
    // While the prompt for leaving an interaction is up, the verb menu gives way to it, whichever
    // hotspot was chosen.
    if (m_inInteractToLeave)
    {
        HideInteractUI();
        return;
    }
    if (ChoiceSelectionUI* choices = menu->m_choiceUI.get())
        choices->UpdateAcceptingInput(true);
    const QuorvEngine::Entity* anchored = menu->m_anchor ? menu->m_anchor->m_anchorObj.get() : nullptr;
    // The menu is set up again if it belongs to another hotspot, or if this hotspot's point has
    // become a different object from the one the menu is anchored to. Otherwise it is left alone,
    // so a menu in use is not rebuilt every frame.
    if (hotspot->m_pointAt.get() != anchored || menu->hotSpotObj() != hotspot)
    {
        menu->SetHotspot(hotspot);
        menu->entity()->SetActive(true);
        // Logged only if the menu really holds the hotspot after SetHotspot.
        if (menu->hotSpotObj() == hotspot)
        {
            // Formatted in a buffer of its own: the menu changes in play.
            fmt::memory_buffer line;
            fmt::format_to(std::back_inserter(line), "FreeRoamWindow: verb menu of {}:", HotspotName(*hotspot));
            for (const PlotloomData::VerbObject* verb : hotspot->m_activeVerbs)
                if (verb != nullptr)
                    fmt::format_to(std::back_inserter(line), " {}=\"{}\"", verb->verbPosition(), verb->nodeName);
            CommonTools::Output::Msg(std::string_view(line.data(), line.size()));
        }
    }
    // The menu stands in for the label; told once, not every frame.
    if (HotSpotUI* label = hotspot->m_nameUI.get(); label != nullptr && !label->isHidden())
        label->Visible(false, true);
}

void FreeRoamWindow::ShowNames()
{
    for (const QuorvEngine::Ref<FW_Hotspot>& held : s_currentTriggers)
        if (FW_Hotspot* hotspot = held.get())
            if (HotSpotUI* label = hotspot->m_nameUI.get())
                label->Visible(true, true);
}

void FreeRoamWindow::HideNames()
{
    for (const QuorvEngine::Ref<FW_Hotspot>& held : s_currentTriggers)
        if (FW_Hotspot* hotspot = held.get())
            if (HotSpotUI* label = hotspot->m_nameUI.get())
                label->Visible(false, false);
    // The menu can still hold a hotspot that is no longer in the list, for example after
    // ResetHotspots, so its label is reached through the menu as well.
    if (FW_Hotspot* hotspot = interactHotspot())
        if (HotSpotUI* label = hotspot->m_nameUI.get())
            label->Visible(false, true);
}

// The menu goes first: HideInteractUI turns its hotspot's label back on, and RemoveAllTriggers
// then clears that label with the rest. The burner notification keeps its pending flag, so
// CheckBurnerSMS can bring it back later.
void FreeRoamWindow::HideUI()
{
    HideInteractUI();
    RemoveAllTriggers();
    HideBurner(false);
}

void FreeRoamWindow::Update()
{
    if (s_hideUI)
    {
        // HideUI runs only if something is left to take down; otherwise a hidden UI would repeat
        // the teardown, and its recorded calls, in every frame.
        if (!s_currentTriggers.empty() || interactHotspot() != nullptr || BurnerShowing())
            HideUI();
        return;
    }
    if (!AcceptingInput())
        return;
    GameMaster* master = GameMaster::Instance();
    QuorvEngine::Camera* mainCamera = BrimorMainCamera::main();
    // The 3D UI camera takes over the main camera's field of view, so that anchored UI is
    // projected with the same angle as the world. It is written only when the two differ.
    if (UI3DCamera* ui3D = CUIManager::s_ui3DCamera.get(); ui3D != nullptr && ui3D->m_camera && mainCamera != nullptr &&
                                                           ui3D->m_camera->fieldOfView != mainCamera->fieldOfView)
        ui3D->m_camera->fieldOfView = mainCamera->fieldOfView;

    // The free-look area's own key leaves it by its default exit.
    if (s_isFreeLook && master != nullptr && master->m_inputManager &&
        master->m_inputManager->GetInputState(eGameInput::kActionRight) == eInputState::kDown)
    {
        const PlotloomData::FreeroamObject* area = CurrentFreeroamNodeArea();
        auto* node = QuorvEngine::AsRegistered<PlotloomData::GraphObjects::FreeroamGraphObject>(master->m_graphManager->CurrentGraphNode());
        if (area != nullptr && node != nullptr && area->canExitWithKey && area->defaultExitTarget != nullptr)
        {
            master->m_graphManager->m_continuousPlayMode = true;
            // This only marks the exit on the node and sets the graph to continuous play; the
            // window itself is not closed here.
            node->m_exitGraphObject = area->defaultExitTarget;
        }
    }

    // A picked verb runs once its button has played out, even when its hotspot is released or another
    // comes nearer meanwhile (the key that picks also steps her, and can turn her away): the player chose
    // it. The choice goes on once the verb has run.
    const bool pickUnderWay = m_interactUI && m_interactUI->hotSpotObj() != nullptr && m_interactUI->PickUnderWay();
    if (!pickUnderWay)
    {
        // Choosing needs the follow camera, which ChooseInteractHotspot uses without checking, so
        // the test here must stay. Without hotspots or camera the menu is hidden, but only if it
        // still holds a hotspot or is switched on.
        if (!s_currentTriggers.empty() && master != nullptr && master->followCamera() != nullptr)
            ChooseInteractHotspot();
        else if (interactHotspot() != nullptr || (m_interactUI && m_interactUI->entity()->activeSelf()))
            HideInteractUI();
    }

    // With no burner message pending, CheckBurnerSMS keeps the notification off. With one pending,
    // a tap noted by MobileShowBurner is used up here, so one tap opens the burner once.
    if (!m_shouldShowBurner)
        CheckBurnerSMS();
    else if (m_openBurnerTapped)
    {
        m_openBurnerTapped = false;
        if (master != nullptr && master->m_brimorUI)
            master->m_brimorUI->OpenBurnerSMS();
    }
}

// Goes through all registered hotspots, scales their labels, and picks the one closest to the
// centre of the camera's view among those that qualify. The caller must make sure that GameMaster
// and its follow camera exist.
void FreeRoamWindow::ChooseInteractHotspot()
{
    InteractUI* menu = m_interactUI.get();
    // A layout without a verb menu has nothing to show the choice in.
    if (menu == nullptr || !menu->m_choiceUI)
        return;
    GameMaster* master = GameMaster::Instance();
    const FollowCamera* follow = master->followCamera();
    const QuorvEngine::Camera* mainCamera = BrimorMainCamera::main();
    const float fieldOfView = mainCamera != nullptr ? mainCamera->fieldOfView : 60.0f;
    const CharController* character = master->mainCharacter();
    const QuorvEngine::Vector3 cameraPosition = follow->transform()->position();
    const QuorvEngine::Vector3 cameraForward = follow->forward();

    // The widest angle from the view direction that still counts, in degrees. In free look it is a
    // third of the field of view, so 60 gives 20. In free roam 180 lets in nearly everything, and
    // reach decides instead.
    float limit = s_isFreeLook ? fieldOfView / 3.0f : 180.0f;
    float menuScale = menu->transform()->localScale().x;
    int32_t chosen = -1;
    float freeLookScale = 1.0f;
    QuorvEngine::Vector3 chosenMenuScale = menu->transform()->localScale();
    for (size_t i = 0; i < s_currentTriggers.size(); ++i)
    {
        FW_Hotspot* hotspot = s_currentTriggers[i].get();
        if (hotspot == nullptr || !hotspot->m_pointAt)
            continue;
        const QuorvEngine::Vector3 point = hotspot->m_pointAt->transform()->position();
        const float d = QuorvEngine::Vector3::Distance(cameraPosition, point);
        HotSpotUI* label = hotspot->m_nameUI.get();
        if (s_isFreeLook)
        {
            freeLookScale = FreeLookLabelScale(d, m_distanceScaleFactor, fieldOfView);
            if (label != nullptr)
                SetScale(label->transform(), QuorvEngine::Vector3(freeLookScale, freeLookScale, 1.0f));
            menuScale = 1.0f;
        }
        else
        {
            float c = 1.0f;
            if (label != nullptr)
            {
                c = FreeRoamLabelScale(d);
                SetScale(label->transform(), QuorvEngine::Vector3(c, c, 1.0f));
            }
            // The menu follows the label scale of the hotspot it already belongs to. Until the
            // loop meets that hotspot, menuScale is the scale the menu has now.
            if (hotspot == menu->hotSpotObj())
                menuScale = c;
        }
        const QuorvEngine::Vector3 toPoint = point - cameraPosition;
        // An angle needs two directions with length. With the camera right on the point, or
        // without a forward direction, the hotspot counts as dead ahead at 0 degrees.
        const float e = cameraForward.sqrMagnitude() < 1e-30f || toPoint.sqrMagnitude() < 1e-30f
                            ? 0.0f
                            : QuorvEngine::Vector3::Angle(cameraForward, toPoint);
        bool qualifies = e < limit;
        // The heading runs from the hotspot to the camera, so the hotspot judges from which side
        // it is being looked at.
        if (qualifies && hotspot->usesAngleInteract())
            qualifies = hotspot->GetAngleInteractValid(HeadingFromForward(cameraPosition - point));
        if (!qualifies)
            continue;
        if (s_isFreeLook)
        {
            chosenMenuScale = QuorvEngine::Vector3(freeLookScale, freeLookScale, 1.0f);
        }
        else
        {
            // Either the camera or the main character being close enough will do. Without a
            // character, only the camera's distance counts.
            const bool inReach = d < hotspot->m_interactDistanceOverride ||
                                 (character != nullptr &&
                                  QuorvEngine::Vector3::Distance(character->transform()->position(), point) < hotspot->m_interactDistanceOverride);
            if (!inReach)
                continue;
            chosenMenuScale = QuorvEngine::Vector3(menuScale, menuScale, 1.0f);
        }
        chosen = static_cast<int32_t>(i);
        // Each pick narrows the limit to its own angle, so a later hotspot must be strictly closer
        // to the centre. Angles of 12, 15 and 7 degrees pick the first, pass over the second and
        // end on the third; on a tie the earlier one stays. The limit must not move before the
        // reach test, or a hotspot out of reach would shut out one within it.
        limit = e;
    }
    if (chosen < 0)
    {
        if (interactHotspot() != nullptr || menu->entity()->activeSelf())
            HideInteractUI();
        return;
    }
    SetScale(menu->transform(), chosenMenuScale);
    ShowInteractUI(chosen);
}

// Acts only when the state changes. Regaining input brings back the menu and the labels that had
// been faded out; losing it hides things in one of two ways, depending on the area.
void FreeRoamWindow::UpdateAcceptingInput()
{
    COverlayWindow::UpdateAcceptingInput();
    const bool accepting = AcceptingInput();
    if (accepting == m_lastAcceptingState)
        return;
    if (accepting)
    {
        if (InteractUI* menu = m_interactUI.get())
        {
            if (menu->m_choiceUI)
                menu->m_choiceUI->UpdateAcceptingInput(true);
            if (menu->hotSpotObj() != nullptr)
                menu->entity()->SetActive(true);
        }
        // Only labels at exactly zero alpha are shown again. The menu's hotspot is among the
        // candidates; ShowInteractUI hides its label again when it is next chosen.
        for (const QuorvEngine::Ref<FW_Hotspot>& held : s_currentTriggers)
            if (FW_Hotspot* hotspot = held.get())
                if (HotSpotUI* label = hotspot->m_nameUI.get(); label != nullptr && label->m_widget && label->m_widget->alpha() == 0.0f)
                    label->Visible(true, false);
        s_hideUI = false;
    }
    else
    {
        const PlotloomData::FreeroamObject* area = CurrentFreeroamNodeArea();
        // In a free-look area the menu and labels are only hidden, so the hotspots stay registered
        // and the accepting branch can show them again. Elsewhere they are released, and must be
        // added again once input is back and s_hideUI is false.
        if (area != nullptr && area->isFreeLook)
        {
            if (m_interactUI)
                m_interactUI->entity()->SetActive(false);
            for (const QuorvEngine::Ref<FW_Hotspot>& held : s_currentTriggers)
                if (FW_Hotspot* hotspot = held.get())
                    if (HotSpotUI* label = hotspot->m_nameUI.get())
                        label->Visible(false, true);
        }
        else
        {
            s_hideUI = true;
            HideUI();
        }
    }
    m_lastAcceptingState = accepting;
    // Comes last because CheckBurnerSMS reads s_hideUI, which the branches above may just have
    // changed.
    CheckBurnerSMS();
}

void FreeRoamWindow::ResetWindow()
{
    COverlayWindow::ResetWindow();
    RemoveAllTriggers();
    DropInteractUI();
    m_shouldShowSMS = false;
    HideSMSNotification(true);
    HideGraffitiAlertNotification(true);
    // Must follow the two calls above: each of them ends in CheckBurnerSMS, which could show a
    // pending burner message again. This hides it and forgets it.
    HideBurner(true);
}

void FreeRoamWindow::OnEnable()
{
    COverlayWindow::OnEnable();
    if (m_shouldShowSMS)
    {
        ShowSMSNotification();
        m_shouldShowSMS = false;
    }
    else
        HideSMSNotification(false);
    if (m_shouldShowGraffiti)
    {
        // Cleared before the call, because ShowGraffitiAlertNotification sets the flag again if
        // the window is still not active in the hierarchy. Clearing it afterwards would lose the
        // alert.
        m_shouldShowGraffiti = false;
        ShowGraffitiAlertNotification();
    }
    else
        HideGraffitiAlertNotification(false);
    ShowNames();
    HideInteractToLeave();
}

void FreeRoamWindow::OnDisable() { DropInteractUI(); }

namespace {

// A switchable child object under the window, off to begin with.
// The notification's tap area: a 400 by 400 button on the UI layer over it.
void MakeTapArea(FreeRoamWindow& window, QuorvEngine::Entity* notification, const char* name)
{
    QuorvEngine::Entity* area = QuorvEngine::Entity::Create(name, notification->scene());
    area->transform()->SetParent(notification->transform(), false);
    area->SetLayer(QuorvEngine::LayerMask::NameToLayer("UI"));
    area->AddComponent<QuorvEngine::BoxCollider>()->SetSize(QuorvEngine::Vector3(400.0f, 400.0f, 0.0f));
    area->AddComponent<ButtonTweener>()->m_callback = QuorvEngine::EventDelegate(&window, "NotificationAreaPressed");
}

QuorvEngine::Entity* MakePart(QuorvEngine::Entity* window, const char* name)
{
    QuorvEngine::Entity* part = QuorvEngine::Entity::Create(name, window->scene());
    part->transform()->SetParent(window->transform(), false);
    part->SetActive(false);
    return part;
}

// A notification for a layout without one: a group of no tweens, shown and hidden all the same.
QuorvEngine::Ref<CTweensResetter> MakeNotification(QuorvEngine::Entity* window, const char* name)
{
    return QuorvEngine::Ref<CTweensResetter>(MakePart(window, name)->AddComponent<CTweensResetter>());
}

}  // namespace

// Fills the gaps in the layout first: the menu, the notifications and the leave prompt are made if
// the layout has none, so the code after each check can use them without testing again.
void FreeRoamWindow::Awake()
{
    COverlayWindow::Awake();
    if (!m_interactUI)
    {
        QuorvEngine::Entity* menu = MakePart(entity(), "InteractUI");
        m_interactUI = QuorvEngine::Ref<InteractUI>(menu->AddComponent<InteractUI>());
    }
    m_interactUI->entity()->SetActive(false);
    if (!m_smsNotification)
        m_smsNotification = MakeNotification(entity(), "SMSNotification");
    if (!m_graffitiAlertNotification)
        m_graffitiAlertNotification = MakeNotification(entity(), "GraffitiAlertNotification");
    if (!m_burnerSMS)
        m_burnerSMS = MakeNotification(entity(), "BurnerNotification");
    MakeTapArea(*this, m_smsNotification->entity(), "SMS_MobileCollider");
    MakeTapArea(*this, m_graffitiAlertNotification->entity(), "Graffiti_MobileCollider");
    if (ButtonTweener* burner = m_burnerSMS->GetComponent<ButtonTweener>())
        burner->m_callback = QuorvEngine::EventDelegate(this, "MobileShowBurner");
    if (!m_interactToLeave)
        m_interactToLeave = QuorvEngine::Ref<InteractToLeaveUI>(MakePart(entity(), "InteractToLeave")->AddComponent<InteractToLeaveUI>());
    // Starting from the present state keeps the first UpdateAcceptingInput from taking it for a
    // change.
    m_lastAcceptingState = AcceptingInput();

    // The label pool: the template is the first free label, then its copies; more are made when all
    // are in use.
    if (HotSpotUI* name = m_nameUI.get())
    {
        name->entity()->SetActive(false);
        QuorvEngine::Transform* parent = name->transform()->parent();
        // Replaces any bare pool made earlier. The template itself is added next to the copies,
        // which is why the log line counts one more than c_numNames. Readiness is announced last,
        // when the pool is already filled for listeners that register at once.
        NamePool() = std::make_unique<CEntityPool>(name->entity(), parent, c_numNames, 0);
        NamePool()->Add(name);
        NamePool()->AddObjects(c_numNames);
        CommonTools::Output::Msg("FreeRoamWindow: " + std::to_string(c_numNames + 1) + " name labels pooled");
        SetNamePoolReady(true);
    }
    HideSMSNotification(true);
    HideGraffitiAlertNotification(true);
    HideBurner(true);
    s_smsParams = ZaltAudioManager::ZaltPlayParams("SMS_Alert", ZaltAudioManager::GLOBAL_AUDIO, nullptr, ZaltAudioManager::ePriorityLevel::High, 1.0f,
                                                   0, 1.0f, false, std::string(), 0.0f, std::string(), std::string(), nullptr);
    QuorvEngine::UICamera::onSchemeChange.SubscribeOnce(this, &FreeRoamWindow::SetControlType);
    // The event reports changes only, so the sprites for the current control scheme are set once
    // by hand.
    SetControlType();
}

void FreeRoamWindow::OnDestroy()
{
    // Without this the static event would keep calling a window that no longer exists.
    QuorvEngine::UICamera::onSchemeChange.Unsubscribe(this, &FreeRoamWindow::SetControlType);
    COverlayWindow::OnDestroy();
}

void FreeRoamWindow::ShowBurnerNotification()
{
    // Remembered first, so a message that cannot be shown now is picked up by a later
    // CheckBurnerSMS.
    m_shouldShowBurner = true;
    if (entity()->activeInHierarchy() && !s_hideUI && AcceptingInput())
        ShowBurner();
    CallRecorder::Record("FreeRoamWindow.ShowBurnerNotification");
}

void FreeRoamWindow::ShowBurner()
{
    if (Showing(m_burnerSMS))
        return;
    ShowNotification(m_burnerSMS);
    Relay(m_burnerTable);
    CommonTools::Output::Msg("FreeRoamWindow: burner phone notification shown");
}

// Passing false takes the notification off the screen but leaves it pending; passing true also
// forgets it.
void FreeRoamWindow::HideBurner(bool clearShouldShow)
{
    HideNotification(m_burnerSMS);
    if (clearShouldShow)
        m_shouldShowBurner = false;
    if (CallRecorder::IsRecording())
        CallRecorder::Record("FreeRoamWindow.HideBurner");
}

// The burner notification gives way while a message or graffiti alert is still waiting for the
// window to be enabled, and while input is off or the UI hidden. It is hidden without being
// forgotten, so it returns at a later check.
void FreeRoamWindow::CheckBurnerSMS()
{
    if (!m_shouldShowBurner || !AcceptingInput() || s_hideUI || m_shouldShowSMS || m_shouldShowGraffiti)
        HideBurner(false);
    else
        ShowBurner();
}

// Only notes the tap; Update opens the burner.
void FreeRoamWindow::MobileShowBurner() { m_openBurnerTapped = true; }

void FreeRoamWindow::ShowSMSNotification(std::string_view senderName)
{
    // A sender without a line of its own is shown by its name.
    const std::string localised = OmbrelLanguage::Has(senderName) ? OmbrelLanguage::Get(senderName) : std::string(senderName);
    m_smsSender = CUtilFunctions::ToTitleCase(localised);
    if (OmbrelUiLabel* label = m_smsSenderLabel.get())
        label->SetText(m_smsSender);
    // In an inactive window the notification waits for OnEnable. There is one flag and one stored
    // name, so if two senders arrive in the meantime, a single notification appears with the later
    // name.
    if (entity()->activeInHierarchy())
        ShowSMSNotification();
    else
        m_shouldShowSMS = true;
    if (CallRecorder::IsRecording())
        CallRecorder::Record("FreeRoamWindow.ShowSMSNotification " + m_smsSender);
}

// Uses the sender name stored by the other overload, which must have run before. The tables are
// laid out after the group is switched on, and the alert sound plays even if the notification was
// already showing.
void FreeRoamWindow::ShowSMSNotification()
{
    ShowNotification(m_smsNotification);
    for (const QuorvEngine::Ref<QuorvEngine::UITable>& table : m_smsTables)
        Relay(table);
    CommonTools::Output::Msg("FreeRoamWindow: new message notification from " + m_smsSender);
    if (ZaltAudioManager* audio = ZaltAudioManager::Singleton())
    {
        ZaltAudioManager::PlayToken* token = nullptr;
        audio->PlaySound(s_smsParams, token, 0, 0, -1.0f, false);
    }
}

void FreeRoamWindow::HideSMSNotification(bool checkBurner)
{
    HideNotification(m_smsNotification);
    if (checkBurner)
        CheckBurnerSMS();
    CallRecorder::Record("FreeRoamWindow.HideSMSNotification");
}

void FreeRoamWindow::ShowGraffitiAlertNotification()
{
    CallRecorder::Record("FreeRoamWindow.ShowGraffitiAlertNotification");
    if (!entity()->activeInHierarchy())
    {
        m_shouldShowGraffiti = true;
        return;
    }
    GameMaster* master = GameMaster::Instance();
    // Without game data the episode is -1, which takes the journal wording and the graffiti icon
    // below.
    const int32_t episode = master != nullptr && master->m_gameDataManager ? master->m_gameDataManager->currentEpisodeNumber() : -1;
    std::string key = "GLOBAL_CODE_JOURNAL";
    if (episode > 3)
    {
        // A photo before the map is found points nowhere: never shown.
        if (master == nullptr || !master->m_brimorUI || !master->m_brimorUI->TreasureMapUnlocked())
        {
            m_shouldShowGraffiti = false;
            return;
        }
        key = "GLOBAL_CODE_MAP";
        if (QuorvEngine::UISprite* icon = m_graffitiIcon.get())
        {
            icon->SetSpriteName("Icon_Photo");
            icon->SetDimensions(83, 83);
        }
    }
    else if (QuorvEngine::UISprite* icon = m_graffitiIcon.get())
    {
        icon->SetSpriteName("graffiti_marker");
        icon->SetDimensions(78, 84);
    }
    if (OmbrelUiLabel* label = m_graffitiJournal.get())
    {
        label->SetText("Journal");
        label->SetTextKey(key);
    }
    ShowNotification(m_graffitiAlertNotification);
    Relay(m_graffitiTable);
    CommonTools::Output::Msg("FreeRoamWindow: new " + std::string(episode > 3 ? "photo" : "graffiti") + " notification");
}

void FreeRoamWindow::HideGraffitiAlertNotification(bool checkBurner)
{
    HideNotification(m_graffitiAlertNotification);
    if (checkBurner)
        CheckBurnerSMS();
    CallRecorder::Record("FreeRoamWindow.HideGraffitiAlertNotification");
}

// One press deals with one notification. If both are showing, the message goes first and the
// graffiti alert waits for the next press.
void FreeRoamWindow::NotificationAreaPressed()
{
    GameMaster* master = GameMaster::Instance();
    CWindowManager* windows = CWindowManager::Singleton();
    if (windows == nullptr)
        return;
    auto* journal = windows->GetWindow<JournalWindow>(JournalWindow::c_windowName);
    if (Showing(m_smsNotification))
    {
        // The tab is chosen before the window opens, so the journal comes up on the messages.
        if (journal != nullptr)
            journal->SetCurrentTab(JournalWindow::eJournalTab::kSMS);
        HideSMSNotification(true);
        windows->OpenWindow(JournalWindow::c_windowName, false);
        return;
    }
    if (!Showing(m_graffitiAlertNotification) || master == nullptr || !master->m_gameDataManager)
        return;
    if (master->m_gameDataManager->currentEpisodeNumber() == 4)
    {
        // While the map is still locked, the press does nothing and the alert stays up.
        if (master->m_brimorUI && master->m_brimorUI->TreasureMapUnlocked())
        {
            windows->OpenWindow("TreasureMapWindow", false);
            HideGraffitiAlertNotification(true);
        }
        return;
    }
    if (journal != nullptr)
        journal->SetCurrentTab(JournalWindow::eJournalTab::kGraffiti);
    HideGraffitiAlertNotification(true);
    windows->OpenWindow(JournalWindow::c_windowName, false);
}

// Runs on each change of control scheme and once from Awake. It swaps the button sprites for the
// ones of the current scheme, then lays out the message and graffiti tables around them.
void FreeRoamWindow::SetControlType()
{
    if (OmbrelUiLabel* label = m_smsJournal.get())
    {
        label->SetText("Journal");
        label->SetTextKey("GLOBAL_CODE_JOURNAL");
    }
    if (m_smsButton)
        BrimorUI::SetSprite(m_smsButton.get(), eGameInput::kOpenJournal, true);
    if (m_graffitiButton)
        BrimorUI::SetSprite(m_graffitiButton.get(), eGameInput::kOpenJournal, true);
    if (m_burnerButton)
        BrimorUI::SetSprite(m_burnerButton.get(), eGameInput::kOpenBurner, true);
    for (const QuorvEngine::Ref<QuorvEngine::UITable>& table : m_smsTables)
        Relay(table);
    Relay(m_graffitiTable);
}

void FreeRoamWindow::ShowInteractToLeave(std::string_view text, std::string_view textKey, std::string_view textSheet, FW_Hotspot* hotspot)
{
    if (InteractToLeaveUI* prompt = m_interactToLeave.get())
        prompt->Setup(text, textKey, textSheet, hotspot);
    // Set even when there is no prompt object. From here on ShowInteractUI hides the verb menu
    // until HideInteractToLeave clears the flag, which OnEnable also does.
    m_inInteractToLeave = true;
    if (CallRecorder::IsRecording())
        CallRecorder::Record("FreeRoamWindow.ShowInteractToLeave " + std::string(text));
}

void FreeRoamWindow::HideInteractToLeave()
{
    if (InteractToLeaveUI* prompt = m_interactToLeave.get())
        prompt->Clear();
    m_inInteractToLeave = false;
    CallRecorder::Record("FreeRoamWindow.HideInteractToLeave");
}

bool FreeRoamWindow::SMSNotificationShowing() const { return Showing(m_smsNotification); }

bool FreeRoamWindow::GraffitiAlertShowing() const { return Showing(m_graffitiAlertNotification); }

bool FreeRoamWindow::BurnerShowing() const { return Showing(m_burnerSMS); }

// Reads the menu's own switch, so it can be true while the window around it is inactive.
bool FreeRoamWindow::InteractPromptShowing() const { return m_interactUI && m_interactUI->entity()->activeSelf(); }
