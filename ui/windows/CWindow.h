#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/math/Color.h"
#include "engine/reflect/TypeBuilder.h"
#include "engine/ui/UIPanel.h"

// How the window manager stacks a window. The numbers are stored in templates.
enum class eWindowType : int32_t
{
    // Opening it closes the windows of the current set and starts a new set; closing it drops its set.
    kBase = 0,
    // Joins the current set on top; the windows below keep their input.
    kOverlay = 1,
    // Joins the current set on top and takes the input from the windows below it.
    kModal = 2,
};
QUORV_DECLARE_TYPE(eWindowType)

// Every screen is a window: a component on the root of its template, drawn by one panel, opened,
// stacked and closed only through the window manager. The manager asks each window what it is and
// calls the hooks below; screens override the hooks and call the base where they extend it.
class CWindow : public QuorvEngine::Component
{
    QUORV_TYPE(CWindow, QuorvEngine::Component)

public:
    // The panel that draws the window; found or added when the window is created.
    QuorvEngine::Ref<QuorvEngine::UIPanel> m_panel;
    // The manager never shifts this window's depths.
    bool m_ignoreDepth = false;
    // The window wants the soft cursor, tinted with m_mouseColor while it decides the cursor.
    bool m_usesMouse = false;
    QuorvEngine::Color m_mouseColor = QuorvEngine::Color(1.0f, 1.0f, 1.0f, 1.0f);
    // While open, pausing and the journal are blocked.
    bool m_blockPause = false;
    // The shared popup refuses outside closing requests while set.
    bool m_onlySelfCanClose = false;
    // Written by the manager after every change of the current set.
    bool m_acceptingInput = true;

    // The window's name: its entity's name, which by convention is its class name.
    const std::string& WindowName() const;

    // ---- what the manager asks ----
    virtual eWindowType WindowType() const { return eWindowType::kBase; }
    // A window's kind is fixed by its class: writing it changes nothing.
    virtual void SetWindowType(eWindowType /*type*/) {}
    virtual bool DarkenBackground() const { return false; }
    virtual bool ColliderEnabled() const { return true; }
    // Nothing consults it.
    virtual bool PauseAnimations() const { return false; }
    // The message sent to the open windows when the background behind this window is clicked.
    virtual std::string_view MessageOnClick() const { return {}; }
    // While open, the window stays the top of its set: a window opened or brought to the front while
    // it is up goes in under it, so it keeps the input, the back key and the top depth until it closes.
    virtual bool KeepsTopOfSet() const { return false; }

    // ---- hooks ----
    // Asks the manager to open this window.
    virtual void OpenWindow(bool reopen);
    // Keeps the letterbox bars on and makes the back key wait its guard frames.
    virtual void OnOpen();
    // Activates the window's entity.
    virtual void Open();
    // Screens enable or disable their controls here.
    virtual void UpdateAcceptingInput() {}
    // Deactivates the window's entity.
    virtual void _Close();
    virtual void Refresh() {}
    // Back to the initial state (scene unload, checkpoint reset).
    virtual void ResetWindow() {}
    // Asks the manager to close this window.
    virtual void CloseWindow();
    virtual void Back() {}
    virtual bool AllowDepthChange() const { return !m_ignoreDepth; }
    // Play resumed after a game-pad loss while this window was current.
    virtual void HandleControllerUnpause() {}
    virtual int32_t DisplayDepth() const;
    virtual void SetDisplayDepth(int32_t depth);
    // The manager moved the window.
    virtual void OnDepthChanged() {}

    bool AcceptingInput() const { return m_acceptingInput; }
    void SetAcceptingInput(bool accepting);

    // The rectangle every window's panel gets unless its class keeps its template's panel.
    static constexpr float c_panelWidth = 1366.0f;
    static constexpr float c_panelHeight = 768.0f;

protected:
    void Awake() override;
    void OnEnable() override;

private:
    // The touch HUD and the tutorial window lay their panels out themselves.
    bool KeepsTemplatePanel() const;
};

// A window laid over the current set; the back key closes it.
class COverlayWindow : public CWindow
{
    QUORV_TYPE(COverlayWindow, CWindow)

public:
    eWindowType WindowType() const override { return eWindowType::kOverlay; }
    void Back() override { CloseWindow(); }
};

// A window that takes the input from the windows below it and darkens them; the back key closes it.
class CModalWindow : public CWindow
{
    QUORV_TYPE(CModalWindow, CWindow)

public:
    std::string m_messageOnClick;
    // A click on the background closes the window.
    bool m_closeOnBGClicked = false;

    eWindowType WindowType() const override { return eWindowType::kModal; }
    bool DarkenBackground() const override { return true; }
    std::string_view MessageOnClick() const override { return m_messageOnClick; }
    void Back() override { CloseWindow(); }
    // Whether a click on the background also reaches what lies under it.
    virtual bool PassThru() const { return false; }
};

// The window commands a button can send without code.
enum class eWindowMessageType : int32_t
{
    kOpenWindow = 0,
    kResetWindow = 1,
    kCloseWindow = 2,
    kCloseLastWindow = 3,
    kCloseAllWindows = 4,
    kOpenPrevWindowSet = 5,
    kMessageOpenWindows = 6,
};
QUORV_DECLARE_TYPE(eWindowMessageType)

// On a clickable widget: a click performs its command on the window manager, with m_parameter as the
// window name (or, for kMessageOpenWindows, the method name).
class CWindowMessage : public QuorvEngine::Component
{
    QUORV_TYPE(CWindowMessage, QuorvEngine::Component)

public:
    eWindowMessageType m_type = eWindowMessageType::kOpenWindow;
    std::string m_parameter;

    void OnClick();

protected:
    bool TakesFrameSteps() const override { return false; }
};
