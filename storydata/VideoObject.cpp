#include "storydata/VideoObject.h"

#include "engine/reflect/TypeRegistry.h"

namespace BrimorData {

QUORV_REGISTER_ENUM(VideoObject::eVideoTab, "BrimorData.VideoObject+eVideoTab")
{
    type
        .Add("kAfterTheVellmar", VideoObject::eVideoTab::kAfterTheVellmar)
        .Add("kDevDiaries", VideoObject::eVideoTab::kDevDiaries);
}

QUORV_REGISTER_TYPE(VideoObject, "BrimorData.VideoObject", PlotloomData::GameDataObject)
{
    type.Field("filename", &VideoObject::filename);
    type.Field("nameKey", &VideoObject::nameKey);
    type.Field("descriptionKey", &VideoObject::descriptionKey);
    type.Field("keyArt", &VideoObject::keyArt);
    type.Field("keyArtSmall", &VideoObject::keyArtSmall);
    type.Field("available", &VideoObject::available);
    type.Field("videoType", &VideoObject::videoType);
}

}  // namespace BrimorData
