#include "camera/OMScene.h"

#include "engine/reflect/TypeRegistry.h"

QUORV_REGISTER_TYPE(OMScene, "OMScene", QuorvEngine::Component)
{
    type.Field("m_mainDirectionalLight", &OMScene::m_mainDirectionalLight);
}
