#include "screens/BTTutorialWindow.h"

#include "engine/reflect/TypeRegistry.h"
#include "foundation/util/CallRecorder.h"
#include "ui/windows/CWindowManager.h"

QUORV_REGISTER_TYPE(BTTutorialWindow, "BTTutorialWindow", COverlayWindow) {}

void BTTutorialWindow::ShowStep(eBTTutorialStep step)
{
    m_currentStep = step;
    if (CallRecorder::IsRecording())
        CallRecorder::Record("BTTutorialWindow.ShowStep " + QuorvEngine::EnumValueName(step));
}

void BTTutorialWindow::ShowNextStep() { CallRecorder::Record("BTTutorialWindow.ShowNextStep"); }

void BTTutorialWindow::EndStep() { CallRecorder::Record("BTTutorialWindow.EndStep"); }

void BTTutorialWindow::Restart()
{
    m_currentStep = eBTTutorialStep::kNone;
    CallRecorder::Record("BTTutorialWindow.Restart");
}
