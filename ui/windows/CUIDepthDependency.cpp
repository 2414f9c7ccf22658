/*
 * Derives the depth of a panel or widget from that of a reference plus an increment. The panel
 * version applies the sum at once, on enable and when SetRefPanel is called. The widget version
 * retries in each late update until its own panel and its reference are ready, then rests until it
 * is enabled again, given a new reference or told to by UpdateDepth.
 */
#include "ui/windows/CUIDepthDependency.h"

#include "engine/core/Entity.h"
#include "engine/reflect/TypeRegistry.h"

using namespace QuorvEngine;

QUORV_REGISTER_TYPE(CPanelDepthDependency, "CPanelDepthDependency", QuorvEngine::Component)
{
    type.Field("m_refPanel", &CPanelDepthDependency::m_refPanel);
    type.Field("m_depthIncrement", &CPanelDepthDependency::m_depthIncrement);
}

QUORV_REGISTER_TYPE(CWidgetDepthDependency, "CWidgetDepthDependency", QuorvEngine::Component)
{
    type.Field("m_refWidget", &CWidgetDepthDependency::m_refWidget);
    type.Field("m_depthIncrement", &CWidgetDepthDependency::m_depthIncrement);
}

void CPanelDepthDependency::Awake() { m_myPanel = entity()->GetComponent<UIPanel>(); }

void CPanelDepthDependency::SetRefPanel(UIPanel* panel)
{
    m_refPanel = panel;
    Apply();
}

void CPanelDepthDependency::Apply()
{
    if (!m_refPanel || !m_myPanel)
        return;
    const int32_t wanted = m_refPanel->depth() + m_depthIncrement;
    if (m_myPanel->depth() != wanted)
        m_myPanel->SetDepth(wanted);
}

void CWidgetDepthDependency::Awake()
{
    m_myWidget = entity()->GetComponent<UIWidget>();
    if (m_refWidget)
        m_refWidgetsDependency = m_refWidget->entity()->GetComponent<CWidgetDepthDependency>();
}

void CWidgetDepthDependency::SetRefWidget(UIWidget* widget)
{
    m_refWidget = widget;
    m_refWidgetsDependency = widget != nullptr ? widget->entity()->GetComponent<CWidgetDepthDependency>() : nullptr;
    m_set = false;
}

void CWidgetDepthDependency::LateUpdate()
{
    if (!m_set)
        UpdateDepth();
}

void CWidgetDepthDependency::UpdateDepth()
{
    m_set = false;
    if (!m_myWidget || m_myWidget->panel() == nullptr || !m_refWidget)
        return;
    // The reference's depth may still change until it has settled. Returning with m_set false
    // makes the next late update try again.
    if (m_refWidgetsDependency && !m_refWidgetsDependency->Set())
        return;
    const int32_t wanted = m_refWidget->raycastDepth() + m_depthIncrement;
    // raycastDepth compares across panels while SetDepth works within one, so 1000 per panel depth
    // is taken off: a wanted 2006 in a panel of depth 2 becomes 6.
    if (m_myWidget->raycastDepth() != wanted)
        m_myWidget->SetDepth(wanted - m_myWidget->panel()->depth() * 1000);
    m_set = true;
}
