#include "game/content/DLCManagerBase.h"

#include "foundation/util/CallRecorder.h"
#include "save/OmbrelUserManager.h"

DLCManagerBase::~DLCManagerBase() { OmbrelUserManager::onUserChanged.Unsubscribe(this, &DLCManagerBase::HandleUserChanged); }

void DLCManagerBase::Init(OnNewDLCInstalled callback)
{
    CallRecorder::Record("DLCManagerBase.Init");
    m_dlcInstalledCB = std::move(callback);
    OmbrelUserManager::onUserChanged.Subscribe(this, &DLCManagerBase::HandleUserChanged);
}

void DLCManagerBase::Update()
{
    CallRecorder::Record("DLCManagerBase.Update");
    if (!m_pendingIngestPackages.empty() && m_dlcInstalledCB && m_dlcInstalledCB(m_pendingIngestPackages))
        m_pendingIngestPackages.clear();
}
