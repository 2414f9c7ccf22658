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
