#include "ui/windows/CUI3DAnchor.h"

#include "engine/core/Transform.h"
#include "engine/reflect/TypeRegistry.h"
#include "engine/render/Camera.h"
#include "engine/ui/UICamera.h"
#include "ui/windows/CUIManager.h"
#include "ui/windows/UI3DCamera.h"

using namespace QuorvEngine;

QUORV_REGISTER_TYPE(CUI3DAnchor, "CUI3DAnchor", QuorvEngine::Component)
{
    type.Field("m_anchorObj", &CUI3DAnchor::m_anchorObj);
    type.Field("m_offset", &CUI3DAnchor::m_offset);
}

QUORV_REGISTER_TYPE(CUICameraRelative, "CUICameraRelative", QuorvEngine::Component) {}

void CUI3DAnchor::UpdatePosition()
{
    if (!m_anchorObj)
        return;
    const UICamera* ui = UICamera::current();
    const Camera* uiCamera = ui != nullptr ? ui->cachedCamera() : nullptr;
    transform()->SetPosition(UICamera::WorldToOverlayPosition(Camera::main(), uiCamera, m_anchorObj->transform()->position()));
    transform()->SetLocalPosition(transform()->localPosition() + m_offset);
}

void CUICameraRelative::Update()
{
    UI3DCamera* camera = CUIManager::s_ui3DCamera.get();
    if (camera != nullptr)
        transform()->SetRotation(camera->transform()->rotation());
}
