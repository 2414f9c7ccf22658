/*
 * Evaluates a situation condition chosen by its flag text. The answer comes from the game master's
 * graph and ambient managers rather than from the model, yet a null model still makes the
 * condition false.
 */
#include "story/FWGenericConditional.h"

#include "engine/core/InvariantText.h"
#include "engine/reflect/TypeRegistry.h"
#include "game/master/GameMaster.h"
#include "story/AmbientManager.h"
#include "story/AmbientObject.h"
#include "story/AudioObject.h"
#include "story/FreeroamObject.h"
#include "story/GraphManager.h"
#include "story/ModeHeaderObject.h"
#include "story/Sequence.h"

QUORV_REGISTER_TYPE(FWGenericConditional, "FWGenericConditional", FWConditionalCommand)
{
    type.Field("flag", &FWGenericConditional::flag);
}

bool FWGenericConditional::InternalEvaluateThis(GameStateModel* model)
{
    if (model == nullptr)
        return false;
    // Blanks around the flag and its letter case do not matter; other text makes the condition
    // false.
    if (QuorvEngine::ToLowerInvariant(QuorvEngine::TrimInvariant(flag)) == c_ambientAudioNotActive)
        return AmbientAudioNotActive();
    return false;
}

// Neither the hint ambient of the current free-roam area nor a priority ambient is on a voice line.
bool FWGenericConditional::AmbientAudioNotActive()
{
    const GameMaster* master = GameMaster::Instance();
    // Without a game master there is no ambient to find, so the condition holds.
    if (master == nullptr)
        return true;
    if (master->m_graphManager && master->m_graphManager->GetCurrentMode<PlotloomData::FreeroamObject>() != nullptr)
        if (const PlotloomData::AmbientObject* hint = PlotloomData::ModeHeaderObject::CurrentHintAmbient();
            hint != nullptr && hint->CheckCurrentTriggerableType<PlotloomData::AudioObject>())
            return false;
    // A priority ambient blocks the condition by being present; unlike the hint's, its current
    // step is not examined here.
    return !(master->m_ambientManager && master->m_ambientManager->CurrentPriorityAmbient() != nullptr);
}
