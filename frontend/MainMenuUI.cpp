#include "frontend/MainMenuUI.h"

#include "engine/reflect/TypeRegistry.h"
#include "foundation/util/CallRecorder.h"

QUORV_REGISTER_TYPE(MainMenuUI, "MainMenuUI", QuorvEngine::Component) {}

void MainMenuUI::OpenEpisodeSelect() { CallRecorder::Record("MainMenuUI.OpenEpisodeSelect"); }

void MainMenuUI::SetupEpisodeSelect() { CallRecorder::Record("MainMenuUI.SetupEpisodeSelect"); }

void MainMenuUI::OpenExtras() { CallRecorder::Record("MainMenuUI.OpenExtras"); }

void MainMenuUI::UseDefaultInfoCastText(bool useDefault)
{
    CallRecorder::Record(useDefault ? "MainMenuUI.UseDefaultInfoCastText true" : "MainMenuUI.UseDefaultInfoCastText false");
}
