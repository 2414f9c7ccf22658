#include "frontend/SceneSelectionWindow.h"

#include <string>

#include "engine/reflect/TypeRegistry.h"
#include "foundation/util/CallRecorder.h"
#include "storydata/EpisodeObject.h"
#include "storydata/LevelObject.h"
#include "ui/windows/CWindowManager.h"

QUORV_REGISTER_TYPE(SceneSelectionWindow, "SceneSelectionWindow", CModalWindow) {}


void SceneSelectionWindow::SetEpisode(BrimorData::EpisodeObject* episode)
{
    if (CallRecorder::IsRecording())
        CallRecorder::Record("SceneSelectionWindow.SetEpisode " + (episode != nullptr ? episode->nodeName : std::string("none")));
}

void SceneSelectionWindow::ReopenSceneSelect() { CallRecorder::Record("SceneSelectionWindow.ReopenSceneSelect"); }

void SceneSelectionWindow::UpdateTexture(BrimorData::EpisodeObject* episode)
{
    if (CallRecorder::IsRecording())
        CallRecorder::Record("SceneSelectionWindow.UpdateTexture episode " + (episode != nullptr ? episode->nodeName : std::string("none")));
}

void SceneSelectionWindow::UpdateTexture(BrimorData::LevelObject* level)
{
    if (CallRecorder::IsRecording())
        CallRecorder::Record("SceneSelectionWindow.UpdateTexture level " + (level != nullptr ? level->nodeName : std::string("none")));
}

void SceneSelectionWindow::SetChoicesVisible(bool visible)
{
    CallRecorder::Record(visible ? "SceneSelectionWindow.SetChoicesVisible true" : "SceneSelectionWindow.SetChoicesVisible false");
}
