#include "tools/DebugUI.h"

#include "camera/BrimorMainCamera.h"
#include "camera/FollowCamera.h"
#include "camera/VMRPostEffects.h"
#include "engine/core/Entity.h"
#include "engine/render/Camera.h"
#include "game/master/GameMaster.h"
#include "game/master/GameModeManager.h"
#include "screens/FreeRoamWindow.h"
#include "tools/HUDFPS.h"
#include "ui/input/InputManager.h"
#include "ui/input/VirtualKeyboard.h"
#include "ui/windows/CUIManager.h"
#include "ui/windows/CWindow.h"
#include "ui/windows/CWindowManager.h"
#include "ui/windows/ModalPopup.h"

namespace {

constexpr const char* c_debugWindow = "DebugWindow";
constexpr const char* c_fwInfoWindow = "FWInfoWindow";
constexpr const char* c_playbackWindow = "PlaybackWindow";
// The quote key's slot on the virtual keyboard.
constexpr int32_t c_quoteKey = 39;

eInputState StateOf(const InputManager* input, eGameInput which)
{
    return input != nullptr ? input->GetInputState(which, true, true, true) : eInputState::kNone;
}

bool Pressed(const InputManager* input, eGameInput which) { return StateOf(input, which) == eInputState::kDown; }

// The open debug window takes the input from the game's screens below it. A screen the story opens
// while it is open (the dialogue's options, the HUD, a notice) joins the set on top of it, where it
// would be drawn over the window and take the keys typed into it; the window goes back on top. The
// shared popup stays in front: it asks something that must be answered.
void KeepDebugWindowOnTop(CWindowManager* windows)
{
    if (windows == nullptr || !windows->IsWindowOpen(c_debugWindow))
        return;
    CWindow* debug = windows->GetWindow(c_debugWindow);
    CWindow* current = windows->CurrentWindow();
    if (debug == nullptr || current == debug || dynamic_cast<ModalPopup*>(current) != nullptr)
        return;
    windows->BringToFront(debug);
    windows->ActiveWindowsChanged();
}

}  // namespace

void DebugUI::Init()
{
    GameMaster* master = GameMaster::Instance();
    if (master == nullptr)
        return;
    HUDFPS* display = master->entity()->GetComponent<HUDFPS>();
    if (display == nullptr)
        display = master->entity()->AddComponent<HUDFPS>();
    m_fpsDisplay = display;
    display->SetEnabled(true);
}

void DebugUI::Update()
{
    GameMaster* master = GameMaster::Instance();
    if (master == nullptr)
        return;
    const InputManager* input = master->m_inputManager.get();
    CWindowManager* windows = CWindowManager::WindowManager();

    if (Pressed(input, eGameInput::kDebugDisplay) && windows != nullptr) {
        bool open = false;
        if (windows->IsWindowOpen(c_debugWindow)) {
            windows->CloseWindow(c_debugWindow);
        } else {
            windows->OpenWindow(c_debugWindow, false);
            // Only the window just opened loses its background-click close, and only a modal one has it.
            if (auto* modal = dynamic_cast<CModalWindow*>(windows->CurrentWindow());
                modal != nullptr && modal == windows->GetWindow(c_debugWindow))
                modal->m_closeOnBGClicked = false;
            open = true;
        }
        if (master->m_gameModeManager)
            master->m_gameModeManager->isDebug = open;
        if (FollowCamera* follow = master->followCamera())
            follow->m_isInteractionBlocked = open;
    }

    KeepDebugWindowOnTop(windows);

    if (Pressed(input, eGameInput::kFWDebugDisplay) && windows != nullptr) {
        if (windows->IsWindowOpen(c_fwInfoWindow))
            windows->CloseWindow(c_fwInfoWindow);
        else
            windows->OpenWindow(c_fwInfoWindow, false);
    }

    if (Pressed(input, eGameInput::kToggleFPSDisplay)) {
        if (HUDFPS* display = m_fpsDisplay.get()) {
            display->SetEnabled(!display->enabled());
            if (QuorvEngine::Camera* main = BrimorMainCamera::main())
                if (auto* swapper = main->entity()->GetComponent<CameraEffectsSwapper>())
                    swapper->SetEnabled(display->enabled());
        }
    }

    if (master->IsTool() && Pressed(input, eGameInput::kFWResetUI))
        master->ResetUI();

    if (VirtualKeyboard::s_instance().GetKeyDown(c_quoteKey) && windows != nullptr)
        windows->OpenWindow(c_playbackWindow, true);

    if (Pressed(input, eGameInput::kCyclePlatform) && master->m_inputManager)
        master->m_inputManager->Debug_CyclePlatform();

    // The chord: one of the two goes down while the other is down or held, so a held pair toggles once.
    const eInputState first = StateOf(input, eGameInput::kToggleUI1);
    const eInputState second = StateOf(input, eGameInput::kToggleUI2);
    const bool chord = (first == eInputState::kDown && second == eInputState::kDown) ||
                       (first == eInputState::kDown && second == eInputState::kHeld) ||
                       (first == eInputState::kHeld && second == eInputState::kDown);
    if (!chord)
        return;
    CUIManager* ui = CUIManager::Instance();
    const QuorvEngine::Entity* root = ui != nullptr ? ui->m_root.get() : nullptr;
    // The UI is about to be hidden when it shows now.
    FreeRoamWindow::s_hideUI = root != nullptr && root->activeInHierarchy();
    if (windows != nullptr)
        if (auto* freeRoam = windows->GetWindow<FreeRoamWindow>(FreeRoamWindow::c_windowName))
            freeRoam->HideInteractUI();
    FreeRoamWindow::RemoveAllTriggers();
    if (ui != nullptr)
        ui->ToggleUI();
}
