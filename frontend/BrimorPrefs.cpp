#include "frontend/BrimorPrefs.h"

#include "foundation/util/CallRecorder.h"
#include "save/OmbrelPrefs.h"
#include "story/GameStateManager.h"

void BrimorPrefs::InitDefaults()
{
    CallRecorder::Record("BrimorPrefs.InitDefaults");
    OmbrelPrefs::s_defaultsWritten = false;
    OmbrelPrefs::WriteNumber(GameStateManager::c_currentSlotKey, 0.0f);
    OmbrelPrefs::s_defaultsWritten = true;
    OmbrelPrefs::onPrefsInitialized.SubscribeOnce(&BrimorPrefs::CalledOnPrefsChange);
}

void BrimorPrefs::CalledOnPrefsChange() { CallRecorder::Record("BrimorPrefs.CalledOnPrefsChange"); }
