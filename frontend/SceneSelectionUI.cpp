#include "frontend/SceneSelectionUI.h"

#include <string>

#include "engine/core/Entity.h"
#include "engine/reflect/TypeRegistry.h"
#include "foundation/util/CallRecorder.h"
#include "storydata/EpisodeObject.h"
#include "storydata/LevelObject.h"

QUORV_REGISTER_TYPE(SceneSelectionUI, "SceneSelectionUI", QuorvEngine::Component) {}

void SceneSelectionUI::SetScene(BrimorData::EpisodeObject* episode, BrimorData::LevelObject* scene)
{
    if (CallRecorder::IsRecording())
        CallRecorder::Record("SceneSelectionUI.SetScene " + (episode != nullptr ? episode->nodeName : std::string("none")) + " " +
                             (scene != nullptr ? scene->nodeName : std::string("none")));
}

void SceneSelectionUI::Setup(BrimorData::EpisodeObject* episode) { m_episode = episode; }

void SceneSelectionUI::Back()
{
    m_episode = nullptr;
    entity()->SetActive(false);
}
