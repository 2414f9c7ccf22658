#include "story/VideoGraphObject.h"

#include <utility>

#include "engine/reflect/TypeRegistry.h"

namespace BrimorData::GraphObjects {

QUORV_REGISTER_TYPE(VideoGraphObject, "BrimorData.GraphObjects.VideoGraphObject", DataEditor::Graph::EditableDataObjectGraphed)
{
    type.Property("videoFile", &VideoGraphObject::videoFile, &VideoGraphObject::SetVideoFile);
    type.Field("m_canSkip", &VideoGraphObject::m_canSkip);
    type.Property("fadeInTime", &VideoGraphObject::fadeInTime, &VideoGraphObject::SetFadeInTime);
    type.Property("fadeOutTime", &VideoGraphObject::fadeOutTime, &VideoGraphObject::SetFadeOutTime);
    type.Field("m_fadeInColor", &VideoGraphObject::m_fadeInColor);
    type.Field("m_fadeOutColor", &VideoGraphObject::m_fadeOutColor);
}

void VideoGraphObject::SetVideoFile(std::string file)
{
    if (file.find(".usm") == std::string::npos)
        file += ".usm";
    m_videoFile = std::move(file);
}

void VideoGraphObject::SetFadeInTime(float seconds)
{
    m_fadeInTime = seconds > 0.0f ? seconds : 0.0f;
}

void VideoGraphObject::SetFadeOutTime(float seconds)
{
    m_fadeOutTime = seconds > 0.0f ? seconds : 0.0f;
}

}  // namespace BrimorData::GraphObjects
