#pragma once

#include "engine/core/Component.h"
#include "engine/core/Entity.h"
#include "engine/core/Ref.h"
#include "engine/reflect/TypeBuilder.h"

namespace QuorvEngine {

// Where the selection goes from this entity on a pad or arrow-key step; the UI camera moves the
// selection through it.
class UIKeyNavigation : public Component
{
    QUORV_TYPE(UIKeyNavigation, Component)

public:
    enum class Step : int32_t
    {
        Up = 0,
        Down = 1,
        Left = 2,
        Right = 3,
    };
    QUORV_DECLARE_NESTED_TYPE(Step)

    Ref<Entity> onUp;
    Ref<Entity> onDown;
    Ref<Entity> onLeft;
    Ref<Entity> onRight;

    // The target of the step when it is set and active; none otherwise.
    Entity* GetNext(Step step) const;

protected:
    bool TakesFrameSteps() const override { return false; }
};

}  // namespace QuorvEngine
