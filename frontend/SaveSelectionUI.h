#pragma once

#include <cstdint>

#include "engine/core/Component.h"
#include "engine/reflect/TypeBuilder.h"

// The save-slot screen: a panel of the settings window. Its slot rows come with the save-slot
// screen; so far the panel opens, closes and resets the recovery prompts.
class SaveSelectionUI : public QuorvEngine::Component
{
    QUORV_TYPE(SaveSelectionUI, QuorvEngine::Component)

public:
    // How far the screen is set up.
    enum class eSaveSetupState : int32_t
    {
        kUnInitialized = 0,
        kInitialized = 1,
    };

    // Runs once the preferences are available: loads the save-slot headers.
    static void SetupInitialSaveHeaders();
    // Activates the panel and resets the recovery prompts.
    void Setup();
    // The corruption prompts ask again and the recovery status popup shows again.
    static void ResetRecoveryPrompts();
    // Whether the settings window may leave the panel: it may, and the panel closes.
    bool Back();
    // Withdraws a pending erase question; none can be pending without the slot rows.
    void DenyTrash();
    void UpdateAcceptingInput(bool accepting) { m_acceptingInput = accepting; }
    void SetControlScheme() {}
    // Stops a pending refresh of the slot headers; the screen has none pending yet.
    static void StopReSetupCoroutine();

    bool m_acceptingInput = true;

    static inline eSaveSetupState s_savesSetup = eSaveSetupState::kUnInitialized;

protected:
    bool TakesFrameSteps() const override { return false; }
};
