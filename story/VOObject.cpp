/*
 * Chooses a voice-over's sheet name from the page the step belongs to, the current episode and the
 * clip's name.
 */
#include "story/VOObject.h"

#include "engine/reflect/TypeRegistry.h"
#include "game/catalogue/GameDataManager.h"
#include "game/master/GameMaster.h"
#include "story/JournalObject.h"
#include "story/PosterObject.h"
#include "story/SMSObject.h"
#include "storydata/AudioClip.h"

namespace PlotloomData {

QUORV_REGISTER_TYPE(VOObject, "PlotloomData.VOObject", AudioObject) {}

std::string VOObject::GetSheet()
{
    // Only the nearest journal-type ancestor counts; when it is none of the three kinds below, the
    // clip name decides.
    const JournalBaseObject* entry = parent != nullptr ? parent->GetAncestorOfType<JournalBaseObject>() : nullptr;
    if (entry != nullptr && (entry->GetType().IsA(PosterObject::StaticType()) || entry->GetType().IsA(JournalObject::StaticType()) ||
                             entry->GetType().IsA(SMSObject::StaticType())))
    {
        if (const GameMaster* master = GameMaster::Instance(); master != nullptr && master->m_gameDataManager)
            switch (master->m_gameDataManager->currentEpisodeNumber())
            {
                case 2: return "E2PosterVO";
                case 3: return "E3PosterVO";
                case 4: return "E4PosterVO";
                default: break;
            }
        // Episode 1, an episode without its own case and a missing data manager all end here.
        return "E1PosterVO";
    }
    if (voClip != nullptr && !voClip->nodeName.ends_with("_M"))
        return "Dialogue";
    // Reached without a clip as well. The suffix test is case-sensitive, so "line_M" is a
    // monologue and "line_m" is dialogue.
    return "Monologue";
}

}  // namespace PlotloomData
