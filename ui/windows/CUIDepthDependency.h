#pragma once

#include <cstdint>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/UIPanel.h"
#include "engine/ui/UIWidget.h"

// Keeps the panel on its object drawn just above a reference panel.
class CPanelDepthDependency : public QuorvEngine::Component
{
    QUORV_TYPE(CPanelDepthDependency, QuorvEngine::Component)

public:
    QuorvEngine::Ref<QuorvEngine::UIPanel> m_refPanel;
    int32_t m_depthIncrement = 1;
    QuorvEngine::Ref<QuorvEngine::UIPanel> m_myPanel;

    void SetRefPanel(QuorvEngine::UIPanel* panel);

protected:
    void Awake() override;
    void OnEnable() override { Apply(); }

private:
    void Apply();
};

// Keeps the widget on its object drawn just above a reference widget, across panels. A reference
// that has a dependency of its own is waited for, so a chain settles from its root outwards.
class CWidgetDepthDependency : public QuorvEngine::Component
{
    QUORV_TYPE(CWidgetDepthDependency, QuorvEngine::Component)

public:
    QuorvEngine::Ref<QuorvEngine::UIWidget> m_refWidget;
    int32_t m_depthIncrement = 1;
    QuorvEngine::Ref<QuorvEngine::UIWidget> m_myWidget;
    QuorvEngine::Ref<CWidgetDepthDependency> m_refWidgetsDependency;
    bool m_set = false;

    bool Set() const { return m_set; }
    void SetRefWidget(QuorvEngine::UIWidget* widget);
    void UpdateDepth();

protected:
    void Awake() override;
    void OnEnable() override { m_set = false; }
    void LateUpdate() override;
};
