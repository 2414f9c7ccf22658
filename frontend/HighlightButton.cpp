/*
 * Shows a button's highlight by switching a sprite or texture on and off and recolouring the
 * label, on top of what ButtonTweener does.
 */
#include "frontend/HighlightButton.h"

#include "engine/core/Entity.h"
#include "engine/reflect/TypeBuilder.h"
#include "engine/ui/UIRawImage.h"
#include "engine/ui/UISprite.h"
#include "ui/text/OmbrelUiLabel.h"

QUORV_REGISTER_TYPE(HighlightButton, "HighlightButton", ButtonTweener)
{
    type.Field("m_highlight", &HighlightButton::m_highlight);
    type.Field("m_highlightTexture", &HighlightButton::m_highlightTexture);
    type.Field("m_highlightIndex", &HighlightButton::m_highlightIndex);
    type.Field("m_nonHighlightIndex", &HighlightButton::m_nonHighlightIndex);
}

void HighlightButton::ShowMark(bool visible)
{
    if (m_highlight)
        m_highlight->entity()->SetActive(visible);
    if (m_highlightTexture)
        m_highlightTexture->entity()->SetActive(visible);
}

void HighlightButton::Init()
{
    // Hiding the mark again on a repeated call would wipe a highlight already on show.
    if (m_initialized)
        return;
    ShowMark(false);
    if (m_label)
        m_label->SetInsideColorIndex(m_nonHighlightIndex);
    ButtonTweener::Init();
}

void HighlightButton::Highlight(bool select, bool immediate, bool fromMouse)
{
    ButtonTweener::Highlight(select, immediate, fromMouse);
    // Reads m_selected after the base call, not the select argument, so mark and colour follow the
    // state the base settled on.
    ShowMark(m_selected);
    if (m_label)
        m_label->SetInsideColorIndex(m_selected ? m_highlightIndex : m_nonHighlightIndex);
}
