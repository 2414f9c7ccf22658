#include "screens/BurnerSMSWindow.h"

#include "engine/reflect/TypeRegistry.h"
#include "storydata/BurnerSMSStartEvent.h"
#include "ui/windows/CWindowManager.h"

QUORV_REGISTER_TYPE(BurnerSMSWindow, "BurnerSMSWindow", CModalWindow) {}


void BurnerSMSWindow::_Close()
{
    CModalWindow::_Close();
    BrimorData::TimelineEvents::BurnerSMSStartEvent::Stop();
}
