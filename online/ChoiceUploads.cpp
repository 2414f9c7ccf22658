/*
 * Recording a choice marks an upload as owed, a settling answer clears the mark, and an accepted
 * metrics batch retries while it stands.
 */
#include "online/ChoiceUploads.h"

#include "game/master/GameMaster.h"
#include "online/AnalyticFunctions.h"
#include "story/GameStateManager.h"

void ChoiceUploads::ChoiceRecorded()
{
    s_owed = true;
    s_recordedSinceSend = true;
}

void ChoiceUploads::Upload()
{
    const GameMaster* master = GameMaster::Instance();
    const GameStateModel* model = master != nullptr && master->m_gameStateManager ? master->m_gameStateManager->GetCurrentModel() : nullptr;
    // With no current model nothing is sent, and an owed upload stays owed.
    if (model == nullptr)
        return;
    AnalyticFunctions::SendChoicesToServer(model->majorChoiceVariables, model->minorChoiceVariables);
}

void ChoiceUploads::LevelFinished() { Upload(); }

void ChoiceUploads::UploadSent()
{
    s_inFlight = true;
    s_recordedSinceSend = false;
}

void ChoiceUploads::UploadAnswered(uint32_t status)
{
    s_inFlight = false;
    // A 204 or 404 settles the debt; 0, 302 or 503 keeps it, as does a choice recorded meanwhile.
    if (status >= 200 && status <= 499 && !(status >= 300 && status <= 399) && !s_recordedSinceSend)
        s_owed = false;
}

void ChoiceUploads::MetricsAccepted()
{
    if (s_owed && !s_inFlight)
        Upload();
}

void ChoiceUploads::ResetForTests()
{
    s_owed = false;
    s_inFlight = false;
    s_recordedSinceSend = false;
}
