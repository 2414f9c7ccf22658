/*
 * Unhides the wardrobe window's controls when the marker starts. The window is looked up by name
 * each time, and without a window manager or that window only the base start has run.
 */
#include "storydata/CustomizationUIEvent.h"

#include "engine/reflect/TypeRegistry.h"
#include "screens/CustomizationWindow.h"
#include "ui/windows/CWindowManager.h"

namespace BrimorData::TimelineEvents {

QUORV_REGISTER_TYPE(CustomizationUIEvent, "BrimorData.TimelineEvents.CustomizationUIEvent", DataEditor::MarkerEvent)
{
}

void CustomizationUIEvent::Started()
{
    DataEditor::MarkerEvent::Started();
    if (const CWindowManager* windows = CWindowManager::WindowManager())
        if (CustomizationWindow* wardrobe = windows->GetWindow<CustomizationWindow>(CustomizationWindow::c_windowName))
            wardrobe->UnhideUI();
}

}  // namespace BrimorData::TimelineEvents
