#pragma once

// The save-slot screen.
class SaveSelectionUI
{
public:
    // Runs once the preferences are available: loads the save-slot headers.
    static void SetupInitialSaveHeaders();
};
