#pragma once

#include <string>

#include "story/EditableDataObjectGraphed.h"

namespace PlotloomData::GraphObjects {

// A node that leaves the scene for the next level, or ends the episode.
class SceneExitGraphObject : public DataEditor::Graph::EditableDataObjectGraphed
{
    QUORV_TYPE(SceneExitGraphObject, DataEditor::Graph::EditableDataObjectGraphed)

public:
    std::string NextLevelKey;
    bool EndOfEpisode = false;
};

}  // namespace PlotloomData::GraphObjects
