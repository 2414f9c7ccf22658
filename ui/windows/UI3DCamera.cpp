#include "ui/windows/UI3DCamera.h"

#include "engine/core/Entity.h"
#include "engine/reflect/TypeRegistry.h"
#include "engine/render/Shader.h"
#include "ui/windows/CUIManager.h"

QUORV_REGISTER_TYPE(UI3DCamera, "UI3DCamera", QuorvEngine::Component) {}

void UI3DCamera::Awake()
{
    CUIManager::s_ui3DCamera = this;
    m_camera = GetComponent<QuorvEngine::Camera>();
}

void UI3DCamera::Start()
{
    if (QuorvEngine::Shader* shader = QuorvEngine::Shader::Find("Hidden/DepthOnly"))
        m_zOnlyMaterial = QuorvEngine::Material::Create(*shader);
}

void UI3DCamera::OnDestroy()
{
    if (CUIManager::s_ui3DCamera.get() == this)
        CUIManager::s_ui3DCamera = nullptr;
}
