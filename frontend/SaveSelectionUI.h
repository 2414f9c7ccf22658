#pragma once

#include <vector>
#include <cstdint>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/reflect/TypeBuilder.h"

class ButtonMenu;
class GameSaveUI;
class SettingsWindow;

// The save-slot screen: a panel of the settings window listing the three slots, each a GameSaveUI
// row, to make one current (loading it, or starting a new save in an empty one) or to erase it. It
// also owns the start-up request for the slot headers, retried until it starts, so that the rows have
// data when the panel first shows.
class SaveSelectionUI : public QuorvEngine::Component
{
    QUORV_TYPE(SaveSelectionUI, QuorvEngine::Component)

public:
    // How far the slot headers are set up.
    enum class eSaveSetupState : int32_t
    {
        kInitializing = -1,
        kUnInitialized = 0,
        kInitialized = 1,
    };
    QUORV_DECLARE_NESTED_TYPE(eSaveSetupState)

    static constexpr float c_reSetupDelay = 2.0f;

    // Row i shows slot i.
    std::vector<QuorvEngine::Ref<GameSaveUI>> m_saves;
    QuorvEngine::Ref<ButtonMenu> m_savesMenu;
    QuorvEngine::Ref<SettingsWindow> m_window;

    // Runs once the preferences are available: asks the save system for the slot headers, or retries
    // in 2 seconds when it cannot yet.
    static void SetupInitialSaveHeaders();
    static void AllSaveHeadersLoaded();
    // Stops a pending retry of the header request.
    static void StopReSetupCoroutine();
    static bool reSetupPending();

    // Sets every row up, activates the panel and resets the recovery prompts.
    void Setup();
    // The corruption prompts ask again and the recovery status popup shows again.
    static void ResetRecoveryPrompts();
    // Whether the settings window may leave the panel: only while the current slot holds data; an
    // empty current slot gets a new save instead.
    bool Back();
    void DeletePressed() { TrashCurrent(); }
    // Runs the erase request of the first row whose button is selected.
    void TrashCurrent();
    // Withdraws a pending erase question through the first row.
    void DenyTrash();
    void ReSelectMenu();
    void UpdateAcceptingInput(bool accepting);
    void SetControlType();
    void SetControlScheme() { SetControlType(); }

    bool m_acceptingInput = true;

    static inline eSaveSetupState s_savesSetup = eSaveSetupState::kUnInitialized;
    static inline QuorvEngine::Coroutine m_reSetupCoroutine;

    static void ResetStatics();

protected:
    void Update() override;

private:
    static QuorvEngine::Routine CR_ReSetup();
    GameSaveUI* SelectedRow() const;

    // The corner buttons last asked for, so a steady frame asks nothing.
    const GameSaveUI* m_optionsRow = nullptr;
    bool m_optionsHasData = false;
};
