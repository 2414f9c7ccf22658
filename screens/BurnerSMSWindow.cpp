#include "screens/BurnerSMSWindow.h"

#include "engine/reflect/TypeRegistry.h"
#include "storydata/BurnerSMSStartEvent.h"
#include "ui/windows/CWindowManager.h"

QUORV_REGISTER_TYPE(BurnerSMSWindow, "BurnerSMSWindow", QuorvEngine::Component) {}

void BurnerSMSWindow::Awake() { CWindowManager::RegisterWindow(c_windowName, this, {}, &BurnerSMSWindow::Close); }

void BurnerSMSWindow::Close() { BrimorData::TimelineEvents::BurnerSMSStartEvent::Stop(); }
