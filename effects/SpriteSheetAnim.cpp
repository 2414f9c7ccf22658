#include "effects/SpriteSheetAnim.h"

#include "engine/reflect/TypeRegistry.h"

QUORV_REGISTER_TYPE(SpriteSheetAnim, "SpriteSheetAnim", QuorvEngine::Component)
{
    type.Field("FramesPerSecond", &SpriteSheetAnim::m_framesPerSecond);
    type.Property("LockFrame", &SpriteSheetAnim::LockFrame, &SpriteSheetAnim::SetLockFrame);
}
