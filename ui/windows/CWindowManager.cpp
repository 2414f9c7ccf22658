#include "ui/windows/CWindowManager.h"

#include <algorithm>

#include "engine/reflect/TypeRegistry.h"
#include "foundation/util/CallRecorder.h"

QUORV_REGISTER_TYPE(CWindowManager, "CWindowManager", QuorvEngine::Component) {}

void CWindowManager::Awake() { s_windowManager = this; }

void CWindowManager::OnDestroy()
{
    if (s_windowManager == this)
        s_windowManager = nullptr;
}

bool CWindowManager::IsWindowOpen(std::string_view windowName) const
{
    return std::find(m_openWindows.begin(), m_openWindows.end(), windowName) != m_openWindows.end();
}

void CWindowManager::OpenWindow(std::string_view windowName, bool reopen)
{
    if (IsWindowOpen(windowName) && !reopen)
        return;
    if (CallRecorder::IsRecording())
        CallRecorder::Record("CWindowManager.OpenWindow " + std::string(windowName) + (reopen ? " reopen" : ""));
    if (!IsWindowOpen(windowName))
        m_openWindows.emplace_back(windowName);
}

void CWindowManager::CloseWindow(std::string_view windowName)
{
    auto open = std::find(m_openWindows.begin(), m_openWindows.end(), windowName);
    if (open == m_openWindows.end())
        return;
    m_openWindows.erase(open);
    if (CallRecorder::IsRecording())
        CallRecorder::Record("CWindowManager.CloseWindow " + std::string(windowName));
}
