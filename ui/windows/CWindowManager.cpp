#include "ui/windows/CWindowManager.h"

#include <algorithm>
#include <utility>

#include "camera/LetterboxCamera.h"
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
    // A window may change the screen layout: the letterbox bars come back on.
    LetterboxCamera::KeepInstanceActive();
    // A copy: the hook may register windows, which moves the registrations.
    if (const RegisteredWindow* registered = FindRegistration(windowName); registered != nullptr && registered->onOpen)
        std::function<void()>(registered->onOpen)();
}

void CWindowManager::CloseWindow(std::string_view windowName)
{
    auto open = std::find(m_openWindows.begin(), m_openWindows.end(), windowName);
    if (open == m_openWindows.end())
        return;
    m_openWindows.erase(open);
    if (CallRecorder::IsRecording())
        CallRecorder::Record("CWindowManager.CloseWindow " + std::string(windowName));
    // A copy: the hook may register windows, which moves the registrations.
    if (const RegisteredWindow* registered = FindRegistration(windowName); registered != nullptr && registered->onClose)
        std::function<void()>(registered->onClose)();
}

void CWindowManager::ClearWindowSet() { CallRecorder::Record("CWindowManager.ClearWindowSet"); }

void CWindowManager::CloseAllWindows()
{
    CallRecorder::Record("CWindowManager.CloseAllWindows");
    // A window's close may open or close others; each name is closed once, from a copy.
    const std::vector<std::string> open = m_openWindows;
    for (const std::string& name : open)
        CloseWindow(name);
}

void CWindowManager::MainWindow(std::string_view windowName)
{
    CallRecorder::Record("CWindowManager.MainWindow " + std::string(windowName));
    m_mainWindow = std::string(windowName);
}

void CWindowManager::BringToFront(std::string_view windowName)
{
    CallRecorder::Record("CWindowManager.BringToFront " + std::string(windowName));
    auto open = std::find(m_openWindows.begin(), m_openWindows.end(), windowName);
    if (open != m_openWindows.end())
        std::rotate(open, open + 1, m_openWindows.end());
}

void CWindowManager::RegisterWindow(std::string_view windowName, QuorvEngine::Component* window, std::function<void()> onOpen,
                                    std::function<void()> onClose)
{
    CWindowManager* manager = s_windowManager;
    if (manager == nullptr || window == nullptr)
        return;
    RegisteredWindow entry{std::string(windowName), window, std::move(onOpen), std::move(onClose)};
    for (RegisteredWindow& registered : manager->m_windows)
        if (registered.name == windowName)
        {
            registered = std::move(entry);
            return;
        }
    manager->m_windows.push_back(std::move(entry));
}

const CWindowManager::RegisteredWindow* CWindowManager::FindRegistration(std::string_view windowName) const
{
    for (const RegisteredWindow& registered : m_windows)
        if (registered.name == windowName)
            return registered.window ? &registered : nullptr;  // a destroyed window counts as none
    return nullptr;
}

QuorvEngine::Component* CWindowManager::FindWindow(std::string_view windowName) const
{
    const RegisteredWindow* registered = FindRegistration(windowName);
    return registered != nullptr ? registered->window.get() : nullptr;
}
