/*
 * Looks up the labels on its own entity when none is assigned, then turns a click into a query at
 * the pointer's last world position and opens each address it gets back. With no label to ask, the
 * component disables itself, and the click handler respects that state.
 */
#include "ui/widgets/ClickableURL.h"

#include <optional>
#include <string>

#include "engine/core/Entity.h"
#include "engine/platform/Application.h"
#include "engine/reflect/TypeRegistry.h"
#include "engine/ui/UICamera.h"

using namespace QuorvEngine;

QUORV_REGISTER_TYPE(ClickableURL, "ClickableURL", QuorvEngine::Component)
{
    type.Field("m_label", &ClickableURL::m_label);
    type.Field("m_ombrelLabel", &ClickableURL::m_ombrelLabel);
    type.Field("m_dynamicLabel", &ClickableURL::m_dynamicLabel);
    type.Message("OnClick", &ClickableURL::OnClick);
}

void ClickableURL::Awake()
{
    // One assigned label is enough to skip the search; the unassigned kinds then stay empty and
    // are not asked on a click.
    if (m_label || m_ombrelLabel || m_dynamicLabel)
        return;
    m_label = entity()->GetComponent<UILabel>();
    m_ombrelLabel = entity()->GetComponent<OmbrelUiLabel>();
    m_dynamicLabel = entity()->GetComponent<OmbrelDynamicUILabel>();
    if (!m_label && !m_ombrelLabel && !m_dynamicLabel)
        SetEnabled(false);
}

void ClickableURL::OnClick()
{
    if (!enabled())
        return;
    // Every label is asked: more than one may carry a link at the point.
    const Vector3 hit = UICamera::lastWorldPosition();
    if (m_label)
    {
        const std::string url = m_label->GetUrlAtPosition(hit);
        if (!url.empty())
            Application::OpenURL(url);
    }
    if (m_ombrelLabel)
    {
        const std::optional<std::string> url = m_ombrelLabel->GetUrlAtPosition(hit);
        // No link at the point can come back as no value or as an empty string, and neither is
        // opened.
        if (url && !url->empty())
            Application::OpenURL(*url);
    }
    if (m_dynamicLabel)
    {
        const std::optional<std::string> url = m_dynamicLabel->GetUrlAtPosition(hit);
        if (url && !url->empty())
            Application::OpenURL(*url);
    }
}
