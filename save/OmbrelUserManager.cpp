#include "save/OmbrelUserManager.h"

#include "foundation/util/CallRecorder.h"
#include "online/OLSManager.h"

void OmbrelUserManager::Initialize()
{
    CallRecorder::Record("OmbrelUserManager.Initialize");
    s_initialized = true;
    s_signedIn = true;
    UserChangedOrInitialized();
    onUserChanged.Invoke();
}

void OmbrelUserManager::UserChangedOrInitialized()
{
    if (HasValidUser())
        OLSManager::ReInitialize();
    OLSManager::UpdateTyrmStatusForUserChange(false, true);
}

void OmbrelUserManager::ResetForTests()
{
    m_userFuncBlocked = false;
    s_initialized = false;
    s_signedIn = false;
    s_currentSceneStat.clear();
    onUserChanged.Clear();
}

void OmbrelUserManager::SetCurrentSceneStat(std::string_view sceneName)
{
    s_currentSceneStat = std::string(sceneName);
    CallRecorder::Record("OmbrelUserManager.SetCurrentSceneStat " + s_currentSceneStat);
}

void OmbrelUserManager::SetCurrentUserPresence(eUserPresenceEntries entry)
{
    if (!HasValidUser())
        return;
    CallRecorder::Record(entry == eUserPresenceEntries::GameModeString ? "OmbrelUserManager.SetCurrentUserPresence GameModeString"
                                                                       : "OmbrelUserManager.SetCurrentUserPresence PlayingLevelString");
}

void OmbrelUserManager::SetCompletedEpisodesFromCurrent() { CallRecorder::Record("OmbrelUserManager.SetCompletedEpisodesFromCurrent"); }
