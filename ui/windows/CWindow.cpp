/*
 * Gives a screen its basic life as a window: it registers itself with the window manager when it
 * wakes, and later asks that manager for opening and closing instead of changing its own state.
 * The manager answers through hooks such as OnOpen, _Close and SetAcceptingInput, so a request and
 * its effect form a round trip. A small button component at the end turns clicks into manager
 * commands. Without a manager the requests quietly do nothing.
 */
#include "ui/windows/CWindow.h"

#include "camera/LetterboxCamera.h"
#include "engine/core/Entity.h"
#include "engine/reflect/TypeRegistry.h"
#include "ui/windows/CWindowManager.h"

using namespace QuorvEngine;

QUORV_REGISTER_ENUM(eWindowType, "eWindowType")
{
    type.Add("kBase", eWindowType::kBase).Add("kOverlay", eWindowType::kOverlay).Add("kModal", eWindowType::kModal);
}

QUORV_REGISTER_TYPE(CWindow, "CWindow", Component)
{
    type.Field("m_panel", &CWindow::m_panel);
    type.Field("m_ignoreDepth", &CWindow::m_ignoreDepth);
    type.Field("m_usesMouse", &CWindow::m_usesMouse);
    type.Field("m_mouseColor", &CWindow::m_mouseColor);
    type.Field("m_blockPause", &CWindow::m_blockPause);
    type.Field("m_onlySelfCanClose", &CWindow::m_onlySelfCanClose);
    type.Field("m_acceptingInput", &CWindow::m_acceptingInput);
}

QUORV_REGISTER_TYPE(COverlayWindow, "COverlayWindow", CWindow) {}

QUORV_REGISTER_TYPE(CModalWindow, "CModalWindow", CWindow)
{
    type.Field("m_messageOnClick", &CModalWindow::m_messageOnClick);
    type.Field("m_closeOnBGClicked", &CModalWindow::m_closeOnBGClicked);
}

const std::string& CWindow::WindowName() const
{
    static const std::string s_none;
    return entity() != nullptr ? entity()->name() : s_none;
}

// Walks the reflected type and then its bases, so a class derived from either named window keeps
// its panel too. The match is on the registered type name, so renaming one of those types changes
// the answer.
bool CWindow::KeepsTemplatePanel() const
{
    for (const TypeInfo* t = &GetType(); t != nullptr; t = t->base)
        if (t->name == "MobileHUDWindow" || t->name == "TutorialWindow")
            return true;
    return false;
}

void CWindow::Awake()
{
    Entity* self = entity();
    if (CWindowManager* windows = CWindowManager::Singleton())
    {
        // The name has to be cleaned before AddWindow, which uses it as the registry key:
        // "Shop(Clone)" is registered as "Shop".
        self->SetName(CWindowManager::WithoutClone(self->name()));
        windows->AddWindow(this);
    }
    if (!m_panel)
    {
        UIPanel* panel = self->GetComponent<UIPanel>();
        m_panel = panel != nullptr ? panel : self->AddComponent<UIPanel>();
    }
    if (m_panel && !KeepsTemplatePanel())
    {
        m_panel->clipping = UIPanel::Clipping::ConstrainButDontClip;
        m_panel->SetRect(0.0f, 0.0f, c_panelWidth, c_panelHeight);
    }
}

// An override of Open is reached from here as well as by direct calls, so it must cope with an
// entity that is already active.
void CWindow::OnEnable() { Open(); }

void CWindow::OpenWindow(bool reopen)
{
    if (CWindowManager* windows = CWindowManager::Singleton())
        windows->OpenWindow(this, reopen);
}

void CWindow::OnOpen()
{
    LetterboxCamera::KeepInstanceActive();
    if (CWindowManager* windows = CWindowManager::Singleton())
        windows->ResetBackTimer();
}

void CWindow::Open() { entity()->SetActive(true); }

// The manager judges a close by looking at the entity afterwards: an override that leaves it
// active, with the component enabled, refuses the close.
void CWindow::_Close() { entity()->SetActive(false); }

void CWindow::CloseWindow()
{
    if (CWindowManager* windows = CWindowManager::Singleton())
        windows->CloseWindow(this);
}

// A window without a panel reports depth 0, and SetDisplayDepth then changes nothing.
int32_t CWindow::DisplayDepth() const { return m_panel ? m_panel->depth() : 0; }

void CWindow::SetDisplayDepth(int32_t depth)
{
    if (m_panel)
        m_panel->SetDepth(depth);
}

// The flag is stored before the hook runs, so UpdateAcceptingInput reads the new value. The hook
// runs even when the value has not changed.
void CWindow::SetAcceptingInput(bool accepting)
{
    m_acceptingInput = accepting;
    UpdateAcceptingInput();
}

QUORV_REGISTER_ENUM(eWindowMessageType, "eWindowMessageType")
{
    using E = eWindowMessageType;
    type.Add("kOpenWindow", E::kOpenWindow)
        .Add("kResetWindow", E::kResetWindow)
        .Add("kCloseWindow", E::kCloseWindow)
        .Add("kCloseLastWindow", E::kCloseLastWindow)
        .Add("kCloseAllWindows", E::kCloseAllWindows)
        .Add("kOpenPrevWindowSet", E::kOpenPrevWindowSet)
        .Add("kMessageOpenWindows", E::kMessageOpenWindows);
}

QUORV_REGISTER_TYPE(CWindowMessage, "CWindowMessage", Component)
{
    type.Field("m_type", &CWindowMessage::m_type);
    type.Field("m_parameter", &CWindowMessage::m_parameter);
    type.Message("OnClick", &CWindowMessage::OnClick);
}

void CWindowMessage::OnClick()
{
    CWindowManager* windows = CWindowManager::Singleton();
    if (windows == nullptr)
        return;
    // A copy: the command may destroy this component with its window.
    const std::string parameter = m_parameter;
    switch (m_type)
    {
    case eWindowMessageType::kOpenWindow:
        windows->OpenWindow(parameter, false);
        break;
    case eWindowMessageType::kResetWindow:
        windows->ResetWindow(parameter);
        break;
    case eWindowMessageType::kCloseWindow:
        windows->CloseWindow(std::string_view(parameter));
        break;
    case eWindowMessageType::kCloseLastWindow:
        windows->CloseLastWindow();
        break;
    case eWindowMessageType::kCloseAllWindows:
        windows->CloseAllWindows();
        break;
    case eWindowMessageType::kOpenPrevWindowSet:
        windows->OpenPrevWindowSet();
        break;
    case eWindowMessageType::kMessageOpenWindows:
        windows->MessageOpenWindows(parameter);
        break;
    }
}
