#include "storydata/AudioProject.h"

#include "engine/reflect/TypeRegistry.h"

namespace PlotloomData {

QUORV_REGISTER_TYPE(AudioProject, "PlotloomData.AudioProject", DataEditor::ProjectObject)
{
    type.Field("m_projectDirectory", &AudioProject::m_projectDirectory);
    type.Field("DSPBus", &AudioProject::DSPBus);
}

}  // namespace PlotloomData
