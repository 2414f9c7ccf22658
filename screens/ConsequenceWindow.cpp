#include "screens/ConsequenceWindow.h"

#include "engine/reflect/TypeRegistry.h"
#include "foundation/util/CallRecorder.h"
#include "ui/windows/CWindowManager.h"

QUORV_REGISTER_TYPE(ConsequenceWindow, "ConsequenceWindow", COverlayWindow) {}

void ConsequenceWindow::MajorChoiceStarted() { CallRecorder::Record("ConsequenceWindow.MajorChoiceStarted"); }

void ConsequenceWindow::MajorChoiceMade() { CallRecorder::Record("ConsequenceWindow.MajorChoiceMade"); }

void ConsequenceWindow::MinorChoiceMade() { CallRecorder::Record("ConsequenceWindow.MinorChoiceMade"); }

void ConsequenceWindow::NewDialogAvailable(std::string_view message)
{
    m_lastDialogMessage = message;
    if (CallRecorder::IsRecording())
        CallRecorder::Record("ConsequenceWindow.NewDialogAvailable " + m_lastDialogMessage);
}

void ConsequenceWindow::ShowMapNotAvailable()
{
    if (m_mapNotAvailableShowing)
        return;
    m_mapNotAvailableShowing = true;
    CallRecorder::Record("ConsequenceWindow.ShowMapNotAvailable");
}

void ConsequenceWindow::SaveStarted()
{
    if (m_savingShowing)
        return;
    m_savingShowing = true;
    CallRecorder::Record("ConsequenceWindow.SaveStarted");
}

void ConsequenceWindow::SaveFinished()
{
    m_savingShowing = false;
    CallRecorder::Record("ConsequenceWindow.SaveFinished");
}
