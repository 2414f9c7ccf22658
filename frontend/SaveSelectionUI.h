#pragma once

#include <cstdint>

// The save-slot screen.
class SaveSelectionUI
{
public:
    // How far the screen is set up.
    enum class eSaveSetupState : int32_t
    {
        kUnInitialized = 0,
        kInitialized = 1,
    };

    // Runs once the preferences are available: loads the save-slot headers.
    static void SetupInitialSaveHeaders();
    // The screen is set up: the corruption prompts ask again and the recovery status popup shows
    // again.
    static void Setup();
    // Stops a pending refresh of the slot headers; the screen has none pending yet.
    static void StopReSetupCoroutine();

    static inline eSaveSetupState s_savesSetup = eSaveSetupState::kUnInitialized;
};
