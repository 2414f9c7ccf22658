#include "screens/BacktalkManager.h"

#include "foundation/util/CallRecorder.h"

BacktalkManager::BacktalkManager() { CallRecorder::Record("new BacktalkManager"); }

void BacktalkManager::Update() { CallRecorder::Record("BacktalkManager.Update"); }

void BacktalkManager::ResetBacktalk()
{
    CallRecorder::Record("BacktalkManager.ResetBacktalk");
    m_currentBTNode = nullptr;
    m_inBacktalk = false;
}

void BacktalkManager::SetCurrentBTNode(BrimorData::GraphObjects::BacktalkGraphObject* node)
{
    m_currentBTNode = node;
    m_inBacktalk = node != nullptr;
}

void BacktalkManager::ShowNextChoices()
{
    if (m_inBacktalk)
        CallRecorder::Record("BacktalkManager.ShowNextChoices");
}

void BacktalkManager::AllowInterrupt()
{
    if (m_inBacktalk)
        CallRecorder::Record("BacktalkManager.AllowInterrupt");
}

void BacktalkManager::ResetChoices() { CallRecorder::Record("BacktalkManager.ResetChoices"); }

void BacktalkManager::ChoicesShown()
{
    m_choicesVisibleTime = 0.0f;
    m_choicesVisibleTimerRunning = true;
    m_pointsTime = 0.0f;
    m_pointsTimerRunning = true;
    m_hourglassValue = 1.0f;
}

void BacktalkManager::ChoiceMade(PlotloomData::ChoiceObject* option)
{
    m_pickedChoice = option;
    CallRecorder::Record("BacktalkManager.ChoiceMade");
}
