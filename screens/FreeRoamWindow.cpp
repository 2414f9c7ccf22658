#include "screens/FreeRoamWindow.h"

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

QUORV_REGISTER_TYPE(FreeRoamWindow, "FreeRoamWindow", COverlayWindow) {}


void FreeRoamWindow::SetHideUI(bool hide)
{
    s_hideUI = hide;
    CallRecorder::Record(hide ? "FreeRoamWindow.s_hideUI true" : "FreeRoamWindow.s_hideUI false");
}

namespace {

// Name labels not handed out; a label whose scene has unloaded is dropped when met.
std::vector<QuorvEngine::Ref<HotSpotUI>>& FreeLabels()
{
    static std::vector<QuorvEngine::Ref<HotSpotUI>> labels;
    return labels;
}

HotSpotUI* TakeLabel(FW_Hotspot& hotspot)
{
    auto& labels = FreeLabels();
    while (!labels.empty())
    {
        HotSpotUI* label = labels.back().get();
        labels.pop_back();
        if (label != nullptr)
            return label;
    }
    QuorvEngine::Entity* entity = QuorvEngine::Entity::Create("HotSpotUI", hotspot.entity()->scene());
    return entity->AddComponent<HotSpotUI>();
}

// The hotspot's record owns the current free-roam area's boundary verb: the boundary runs it, the
// player never picks it from a label.
bool OnBoundaryNode(const FW_Hotspot& hotspot)
{
    const HotspotObject* record = hotspot.hotspotObject();
    GameMaster* master = GameMaster::Instance();
    if (record == nullptr || master == nullptr || !master->m_graphManager)
        return false;
    const auto* node = QuorvEngine::AsRegistered<PlotloomData::GraphObjects::FreeroamGraphObject>(master->m_graphManager->CurrentGraphNode());
    const PlotloomData::FreeroamObject* area = node != nullptr ? node->freeroamObject() : nullptr;
    return area != nullptr && area->m_boundaryHotspotObj == record;
}

}  // namespace

void FreeRoamWindow::SetNamePoolReady(bool ready)
{
    s_namePoolReady = ready;
    if (ready)
        OnReady.Invoke();
}

bool FreeRoamWindow::AddTrigger(FW_Hotspot* hotspot, bool /*instant*/)
{
    if (hotspot == nullptr || hotspot->entity() == nullptr || !s_namePoolReady || s_hideUI || hotspot->isOnlyTrigger() ||
        OnBoundaryNode(*hotspot))
        return false;
    if (!HasTrigger(hotspot))
        s_triggers.emplace_back(hotspot);
    if (!hotspot->m_nameUI)
        hotspot->m_nameUI = QuorvEngine::Ref<HotSpotUI>(TakeLabel(*hotspot));
    hotspot->Select(false, false);
    if (CallRecorder::IsRecording())
        CallRecorder::Record("FreeRoamWindow.AddTrigger " + hotspot->entity()->name());
    return true;
}

void FreeRoamWindow::RemoveTrigger(FW_Hotspot* hotspot, bool instant)
{
    if (hotspot == nullptr)
        return;
    std::erase_if(s_triggers, [hotspot](const QuorvEngine::Ref<FW_Hotspot>& held) { return held.get() == hotspot || !held; });
    if (HotSpotUI* label = hotspot->m_nameUI.get())
    {
        label->Visible(false, instant);
        FreeLabels().emplace_back(label);
    }
    hotspot->m_nameUI = QuorvEngine::Ref<HotSpotUI>();
    if (CallRecorder::IsRecording() && hotspot->entity() != nullptr)
        CallRecorder::Record("FreeRoamWindow.RemoveTrigger " + hotspot->entity()->name());
}

bool FreeRoamWindow::HasTrigger(const FW_Hotspot* hotspot)
{
    for (const QuorvEngine::Ref<FW_Hotspot>& held : s_triggers)
        if (held.get() == hotspot && hotspot != nullptr)
            return true;
    return false;
}

void FreeRoamWindow::ResetStatics()
{
    s_triggers.clear();
    FreeLabels().clear();
    s_namePoolReady = false;
    OnReady.Clear();
}

void FreeRoamWindow::ClearGraffitiNotification() { CallRecorder::Record("FreeRoamWindow.ClearGraffitiNotification"); }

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

void FreeRoamWindow::RemoveAllTriggers() { CallRecorder::Record("FreeRoamWindow.RemoveAllTriggers"); }

void FreeRoamWindow::ResetInteractUI() { CallRecorder::Record("FreeRoamWindow.ResetInteractUI"); }

void FreeRoamWindow::ResetHotspots() { CallRecorder::Record("FreeRoamWindow.ResetHotspots"); }

void FreeRoamWindow::ResetHotspot(std::string_view hotspotName)
{
    if (CallRecorder::IsRecording())
        CallRecorder::Record("FreeRoamWindow.ResetHotspot " + std::string(hotspotName));
}

void FreeRoamWindow::HideInteractUI() { CallRecorder::Record("FreeRoamWindow.HideInteractUI"); }

namespace {

// A switchable child object under the window, off to begin with.
QuorvEngine::Entity* MakePart(QuorvEngine::Entity* window, const char* name)
{
    QuorvEngine::Entity* part = QuorvEngine::Entity::Create(name, window->scene());
    part->transform()->SetParent(window->transform(), false);
    part->SetActive(false);
    return part;
}

bool Showing(const QuorvEngine::Ref<QuorvEngine::Entity>& part) { return part && part->activeSelf(); }

void Show(const QuorvEngine::Ref<QuorvEngine::Entity>& part, bool show)
{
    if (part)
        part->SetActive(show);
}

}  // namespace

void FreeRoamWindow::Awake()
{
    COverlayWindow::Awake();
    if (!m_interactUI)
        m_interactUI = MakePart(entity(), "InteractUI");
    if (!m_smsNotification)
        m_smsNotification = MakePart(entity(), "SMSNotification");
    if (!m_graffitiAlertNotification)
        m_graffitiAlertNotification = MakePart(entity(), "GraffitiAlertNotification");
}

void FreeRoamWindow::ShowBurnerNotification()
{
    m_burnerShouldShow = true;
    CWindowManager* windows = CWindowManager::Singleton();
    if (windows != nullptr && windows->IsWindowOpen(this) && AcceptingInput())
        m_burnerShowing = true;
    CallRecorder::Record("FreeRoamWindow.ShowBurnerNotification");
}

void FreeRoamWindow::HideBurner(bool clearShouldShow)
{
    m_burnerShowing = false;
    if (clearShouldShow)
        m_burnerShouldShow = false;
    CallRecorder::Record("FreeRoamWindow.HideBurner");
}

void FreeRoamWindow::ShowSMSNotification(std::string_view senderName)
{
    m_smsSender = CUtilFunctions::ToTitleCase(senderName);
    Show(m_smsNotification, true);
    if (CallRecorder::IsRecording())
        CallRecorder::Record("FreeRoamWindow.ShowSMSNotification " + m_smsSender);
}

void FreeRoamWindow::HideSMSNotification(bool checkBurner)
{
    Show(m_smsNotification, false);
    if (checkBurner && m_burnerShouldShow)
        ShowBurnerNotification();
    CallRecorder::Record("FreeRoamWindow.HideSMSNotification");
}

void FreeRoamWindow::ShowGraffitiAlertNotification()
{
    Show(m_graffitiAlertNotification, true);
    CallRecorder::Record("FreeRoamWindow.ShowGraffitiAlertNotification");
}

void FreeRoamWindow::HideGraffitiAlertNotification(bool checkBurner)
{
    Show(m_graffitiAlertNotification, false);
    if (checkBurner && m_burnerShouldShow)
        ShowBurnerNotification();
    CallRecorder::Record("FreeRoamWindow.HideGraffitiAlertNotification");
}

void FreeRoamWindow::ShowInteractToLeave(std::string_view text, std::string_view /*textKey*/, std::string_view /*textSheet*/,
                                         FW_Hotspot* /*hotspot*/)
{
    m_interactToLeaveText = text;
    if (CallRecorder::IsRecording())
        CallRecorder::Record("FreeRoamWindow.ShowInteractToLeave " + m_interactToLeaveText);
}

void FreeRoamWindow::HideInteractToLeave()
{
    m_interactToLeaveText.clear();
    CallRecorder::Record("FreeRoamWindow.HideInteractToLeave");
}

bool FreeRoamWindow::SMSNotificationShowing() const { return Showing(m_smsNotification); }

bool FreeRoamWindow::GraffitiAlertShowing() const { return Showing(m_graffitiAlertNotification); }

bool FreeRoamWindow::InteractPromptShowing() const { return Showing(m_interactUI); }
