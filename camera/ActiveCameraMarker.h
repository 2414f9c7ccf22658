#pragma once

#include <cstdint>

#include "engine/reflect/TypeBuilder.h"
#include "storydata/MarkerEvent.h"

namespace PlotloomData {

class CameraInstance;

// Makes a story camera the active one when the timeline crosses it, and says where the listener goes.
class ActiveCameraMarker : public DataEditor::MarkerEvent
{
    QUORV_TYPE(ActiveCameraMarker, DataEditor::MarkerEvent)

public:
    // Where the sound listener sits while the camera is active.
    enum class ListenerMode : int32_t
    {
        Camera = 0,
        Character = 1,
    };
    QUORV_DECLARE_NESTED_TYPE(ListenerMode)

    CameraInstance* cam = nullptr;
    ListenerMode m_listenerType = ListenerMode::Character;
};

}  // namespace PlotloomData
