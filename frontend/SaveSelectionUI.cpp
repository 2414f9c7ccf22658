#include "frontend/SaveSelectionUI.h"

#include "foundation/util/CallRecorder.h"
#include "save/OmbrelPrefs.h"

void SaveSelectionUI::SetupInitialSaveHeaders()
{
    OmbrelPrefs::onPrefsInitialized.Unsubscribe(&SaveSelectionUI::SetupInitialSaveHeaders);
    // Loading the slot headers comes with the save-slot screen.
    CallRecorder::Record("SaveSelectionUI.SetupInitialSaveHeaders");
}
