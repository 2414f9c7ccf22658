#pragma once

#include <string>

#include "engine/core/Routine.h"
#include "story/EditableDataObjectGraphed.h"

class LoadLevel;

namespace PlotloomData::GraphObjects {

// The end of a scene project: it continues into the level's next project, switches to the next
// level (or, when that scene is not installed, saves a checkpoint for it and goes to the episode
// menu), or ends the episode. Only the first leaves through the graph; the others leave the scene
// by level switching or the menus while the node stays current.
class SceneExitGraphObject : public DataEditor::Graph::EditableDataObjectGraphed
{
    QUORV_TYPE(SceneExitGraphObject, DataEditor::Graph::EditableDataObjectGraphed)

public:
    // The level record of NextLevelKey in the current episode, looked up once.
    LoadLevel* NextLevel();
    // Asks the level manager to preload the next level when it can be loaded.
    void PreLoad();
    // Makes the next scene the current one and, from the level's last project, takes a scene
    // checkpoint named NextLevelKey, so that "Continue" starts the downloaded scene from it.
    void SaveCheckpointToDownload();
    // On the game master: the main-menu UI is loaded behind a black screen, then play goes to the
    // scene selection.
    static QuorvEngine::Routine CR_BlackoutFrameForReturnToMenu();

    bool OnEnter() override;
    bool ShouldExit() override { return m_hasNext; }
    // The entry of the level's next scene project, unless that one is left out of the traversal;
    // else the output connections.
    DataEditor::Graph::EditableDataObjectGraphed* GetNext(bool consume) override;

    std::string NextLevelKey;
    bool EndOfEpisode = false;
    bool m_hasNext = false;

private:
    void EndEpisode();
    void SwitchToNextLevel();

    LoadLevel* _nextLevel = nullptr;
    bool m_nextLevelLookedUp = false;
};

}  // namespace PlotloomData::GraphObjects
