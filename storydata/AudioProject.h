#pragma once

#include <string>

#include "foundation/data/ProjectObject.h"

namespace PlotloomData {

// The project of a level's audio: the folder of its cue sheets and the bus layout it plays through.
// Its localisation sheet is the project's own (the stored section names it again). Loading it
// registers its cue sheets, and the current episode's poster voice-over sheets, with the audio
// manager; unloading drops them again.
class AudioProject : public DataEditor::ProjectObject
{
    QUORV_TYPE(AudioProject, DataEditor::ProjectObject)

public:
    std::string m_projectDirectory;
    std::string DSPBus;

    const std::string& projectDirectory() const { return m_projectDirectory; }

    void PostLoad(DataEditor::SceneObject* parentSceneNode) override;
    void Unload() override;
};

}  // namespace PlotloomData
