#pragma once

#include <cstdint>

#include "engine/math/Vector3.h"
#include "storydata/SceneObjectEditor.h"

namespace PlotloomData {

class ActorInstance;

// The authoring binding of one actor's look-at events: binds the tool's move handle to the offset of
// the look-at event the actor has current, and keeps where the handle stood when an event let go of
// it. Owned by a look-at event and bound to the actor that owns the event.
class ActorLookatEventEditor : public SceneObjectEditor
{
    QUORV_TYPE(ActorLookatEventEditor, SceneObjectEditor)

public:
    // Binds the handle to the current look-at event's "offset" ("eyesOffset" when only its eye-offset
    // gizmo is on) when that event is selected, and takes the selection off the client's scene
    // object, so that the click that bound the handle does not select the actor.
    void BindTranslateManipulator(TranslateManipulator* manipulator, int32_t componentIndex) override;
    void SavePosition(const QuorvEngine::Vector3& position);

    ActorInstance* m_actor = nullptr;
    bool m_manipulatorJustBound = false;
    QuorvEngine::Vector3 savedPos;
    bool positionSaved = false;
};

}  // namespace PlotloomData
