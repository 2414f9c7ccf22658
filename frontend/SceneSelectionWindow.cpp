#include "frontend/SceneSelectionWindow.h"

#include <string>

#include "engine/reflect/TypeRegistry.h"
#include "foundation/util/CallRecorder.h"
#include "storydata/EpisodeObject.h"
#include "ui/windows/CWindowManager.h"

QUORV_REGISTER_TYPE(SceneSelectionWindow, "SceneSelectionWindow", QuorvEngine::Component) {}

void SceneSelectionWindow::Awake() { CWindowManager::RegisterWindow(c_windowName, this); }

void SceneSelectionWindow::SetEpisode(BrimorData::EpisodeObject* episode)
{
    if (CallRecorder::IsRecording())
        CallRecorder::Record("SceneSelectionWindow.SetEpisode " + (episode != nullptr ? episode->nodeName : std::string("none")));
}

void SceneSelectionWindow::ReopenSceneSelect() { CallRecorder::Record("SceneSelectionWindow.ReopenSceneSelect"); }

void SceneSelectionWindow::SetChoicesVisible(bool visible)
{
    CallRecorder::Record(visible ? "SceneSelectionWindow.SetChoicesVisible true" : "SceneSelectionWindow.SetChoicesVisible false");
}
