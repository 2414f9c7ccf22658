/*
 * Switches the letterbox camera's entity back on, called either on the component itself or
 * statically through the singleton.
 */
#include "camera/LetterboxCamera.h"

#include "engine/core/Entity.h"
#include "engine/reflect/TypeRegistry.h"

QUORV_REGISTER_TYPE(LetterboxCamera, "LetterboxCamera", QuorvEngine::Component) {}

void LetterboxCamera::KeepActive()
{
    entity()->SetActive(true);
}

void LetterboxCamera::KeepInstanceActive()
{
    if (LetterboxCamera* letterbox = Instance())
        letterbox->KeepActive();
}
