#include "storydata/LevelObject.h"

#include "engine/reflect/TypeRegistry.h"

namespace BrimorData {

QUORV_REGISTER_ENUM(LevelObject::eLocation, "BrimorData.LevelObject+eLocation")
{
    type
        .Add("None", LevelObject::eLocation::None)
        .Add("Overlook", LevelObject::eLocation::Overlook)
        .Add("Mill", LevelObject::eLocation::Mill)
        .Add("Junkyard", LevelObject::eLocation::Junkyard)
        .Add("SeldaneHouse", LevelObject::eLocation::SeldaneHouse)
        .Add("Hospital", LevelObject::eLocation::Hospital)
        .Add("HarnetHouse", LevelObject::eLocation::HarnetHouse)
        .Add("Campus", LevelObject::eLocation::Campus)
        .Add("DramaLab", LevelObject::eLocation::DramaLab)
        .Add("Stageplay", LevelObject::eLocation::Stageplay)
        .Add("Dorms", LevelObject::eLocation::Dorms)
        .Add("Upstairs", LevelObject::eLocation::Upstairs)
        .Add("Attic", LevelObject::eLocation::Attic)
        .Add("Backyard", LevelObject::eLocation::Backyard)
        .Add("Downstairs", LevelObject::eLocation::Downstairs);
}

QUORV_REGISTER_TYPE(LevelObject, "BrimorData.LevelObject", PlotloomData::GameDataObject)
{
    type.Field("nameKey", &LevelObject::nameKey);
    type.Field("keyArt", &LevelObject::keyArt);
    type.Field("descriptionKey", &LevelObject::descriptionKey);
    type.Field("location", &LevelObject::location);
    type.Field("highFPS", &LevelObject::highFPS);
}

}  // namespace BrimorData
