#pragma once

#include <string>

#include "foundation/data/ProjectObject.h"

namespace PlotloomData {

// The project of a level's audio: the folder of its cue sheets and the bus layout it plays through.
// Its localisation sheet is the project's own (the stored section names it again).
class AudioProject : public DataEditor::ProjectObject
{
    QUORV_TYPE(AudioProject, DataEditor::ProjectObject)

public:
    std::string m_projectDirectory;
    std::string DSPBus;
};

}  // namespace PlotloomData
