#include "screens/FreeRoamWindow.h"

#include "actors/FW_Hotspot.h"
#include "engine/core/Entity.h"
#include "engine/reflect/TypeRegistry.h"
#include "foundation/util/CallRecorder.h"
#include "ui/windows/CWindowManager.h"

QUORV_REGISTER_TYPE(FreeRoamWindow, "FreeRoamWindow", COverlayWindow) {}


void FreeRoamWindow::SetHideUI(bool hide)
{
    s_hideUI = hide;
    CallRecorder::Record(hide ? "FreeRoamWindow.s_hideUI true" : "FreeRoamWindow.s_hideUI false");
}

void FreeRoamWindow::ClearGraffitiNotification() { CallRecorder::Record("FreeRoamWindow.ClearGraffitiNotification"); }

void FreeRoamWindow::AddAllTriggers(const std::vector<FW_Hotspot*>& hotspots)
{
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
