#include "save/OmbrelUserManager.h"

#include "foundation/util/CallRecorder.h"

void OmbrelUserManager::Initialize()
{
    CallRecorder::Record("OmbrelUserManager.Initialize");
    s_initialized = true;
    s_signedIn = true;
    onUserChanged.Invoke();
}

void OmbrelUserManager::ResetForTests()
{
    m_userFuncBlocked = false;
    s_initialized = false;
    s_signedIn = false;
    onUserChanged.Clear();
}
