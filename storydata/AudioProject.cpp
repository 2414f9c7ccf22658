/*
 * Hands a level's cue sheets to the audio manager on load and drops them on unload. PostLoad takes
 * the project's own folder first, then the poster folder picked by the current episode number. The
 * audio manager and game master may each be absent, and the steps that need them are then skipped.
 */
#include "storydata/AudioProject.h"

#include "audio/ZaltAudioManager.h"
#include "engine/reflect/TypeRegistry.h"
#include "foundation/output/Output.h"
#include "game/catalogue/GameDataManager.h"
#include "game/master/GameMaster.h"

namespace PlotloomData {

QUORV_REGISTER_TYPE(AudioProject, "PlotloomData.AudioProject", DataEditor::ProjectObject)
{
    type.Field("m_projectDirectory", &AudioProject::m_projectDirectory);
    type.Field("DSPBus", &AudioProject::DSPBus);
}

namespace {

// The poster voice-over folder of an episode, or none.
const char* PosterVoiceOverFolder(int32_t episode)
{
    switch (episode)
    {
        // Only episodes 1 to 4 have a folder; another number, such as 0 or 5, gives null and loads
        // no posters.
        case 1: return "E1PosterVO";
        case 2: return "E2PosterVO";
        case 3: return "E3PosterVO";
        case 4: return "E4PosterVO";
        default: return nullptr;
    }
}

}  // namespace

void AudioProject::PostLoad(DataEditor::SceneObject* parentSceneNode)
{
    DataEditor::ProjectObject::PostLoad(parentSceneNode);
    if (m_projectDirectory.empty())
    {
        if (!m_isDataProject)
            CommonTools::Output::ErrorMsg("ProjectDirectory Not set in " + nodeName);
        // Leaving here also skips the poster sheets, even for a data project that reports no
        // error.
        return;
    }
    ZaltAudioManager* audio = ZaltAudioManager::s_audioManager;
    if (audio != nullptr)
        audio->loadAll(m_projectDirectory, DSPBus, false);
    GameMaster* master = GameMaster::Instance();
    if (audio == nullptr || master == nullptr || !master->m_gameDataManager)
        return;
    if (const char* posters = PosterVoiceOverFolder(master->m_gameDataManager->currentEpisodeNumber()))
        audio->loadAll(posters, "", false);
}

void AudioProject::Unload()
{
    DataEditor::ProjectObject::Unload();
    if (ZaltAudioManager* audio = ZaltAudioManager::s_audioManager)
        audio->unloadAll();
}

}  // namespace PlotloomData
