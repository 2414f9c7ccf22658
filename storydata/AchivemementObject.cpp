#include "storydata/AchivemementObject.h"

#include "engine/reflect/TypeRegistry.h"

namespace BrimorData {

QUORV_REGISTER_TYPE(AchivemementObject, "BrimorData.AchivemementObject", PlotloomData::GameDataObject)
{
    type.Field("idKey", &AchivemementObject::idKey);
    type.Field("UnlockCondition", &AchivemementObject::UnlockCondition);
    type.Field("TrophyIndex", &AchivemementObject::TrophyIndex);
    type.Field("UnlockRelevantValues", &AchivemementObject::UnlockRelevantValues);
    type.Field("AchievementIndex", &AchivemementObject::AchievementIndex);
}

}  // namespace BrimorData
