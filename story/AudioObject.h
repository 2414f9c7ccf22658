#pragma once

#include "story/TriggerableObject.h"

namespace DataEditor {
class SceneObject;
}  // namespace DataEditor

namespace PlotloomData {
class AudioClip;
}  // namespace PlotloomData

namespace PlotloomData {

// A script step that plays a voice clip, optionally from a scene object.
class AudioObject : public TriggerableObject
{
    QUORV_TYPE(AudioObject, TriggerableObject)

public:
    AudioClip* voClip = nullptr;
    DataEditor::SceneObject* OwnerObject = nullptr;
};

}  // namespace PlotloomData
