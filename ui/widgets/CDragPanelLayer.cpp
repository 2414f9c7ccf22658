/*
 * Shifts its own transform by a scaled share of how far a followed transform has moved since
 * Awake.
 */
#include "ui/widgets/CDragPanelLayer.h"

#include "engine/reflect/TypeRegistry.h"

using namespace QuorvEngine;

QUORV_REGISTER_TYPE(CDragPanelLayer, "CDragPanelLayer", Component)
{
    type.Field("m_parentTransform", &CDragPanelLayer::m_parentTransform);
    type.Field("m_scale", &CDragPanelLayer::m_scale);
}

QUORV_REGISTER_TYPE(IDItem, "IDItem", Component) { type.Field("m_id", &IDItem::m_id); }

void CDragPanelLayer::Awake()
{
    if (const Transform* followed = m_parentTransform.get())
        m_parentStartPos = followed->localPosition();
    m_startPos = transform()->localPosition();
}

void CDragPanelLayer::Update()
{
    const Transform* followed = m_parentTransform.get();
    if (followed == nullptr)
        return;
    // Computed from the start positions each frame, so no error builds up: at a scale of 0.05, a
    // move of 200 shifts the layer by 10.
    transform()->SetLocalPosition(m_startPos + (followed->localPosition() - m_parentStartPos) * m_scale);
}
