#include "ui/widgets/CreditsObject.h"

#include <cmath>

#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/platform/Screen.h"
#include "engine/reflect/TypeRegistry.h"
#include "game/master/GameMaster.h"
#include "ui/hub/BrimorUI.h"

using namespace QuorvEngine;

QUORV_REGISTER_TYPE(CreditsObject, "CreditsObject", QuorvEngine::Component)
{
    type.Field("m_Header", &CreditsObject::m_Header);
    type.Field("m_SubHeader", &CreditsObject::m_SubHeader);
    type.Field("m_Title", &CreditsObject::m_Title);
    type.Field("m_Body", &CreditsObject::m_Body);
    type.Field("m_Texture", &CreditsObject::m_Texture);
    type.Field("m_table", &CreditsObject::m_table);
    type.Field("m_end", &CreditsObject::m_end);
    type.Field("s_CreditObjectPanel", &CreditsObject::s_CreditObjectPanel);
}

namespace {

// Halves go to the even neighbour, as the layout's own rounding does.
int32_t RoundEven(float value) { return static_cast<int32_t>(std::nearbyint(value)); }

constexpr int32_t c_keepPaletteColor = -1;

}  // namespace

void CreditsObject::ResetForTests()
{
    s_CreditsSpeed = 0.3f;
    s_offset = 0.0f;
    s_HeaderFont = nullptr;
    s_SubHeaderFont = nullptr;
    s_TitleFont = nullptr;
    s_BodyFont = nullptr;
}

void CreditsObject::Awake()
{
    UIFont* font = nullptr;
    if (GameMaster* master = GameMaster::Instance(); master != nullptr && master->m_brimorUI)
        for (const Ref<UIFont>& slot : master->m_brimorUI->m_fonts)
            if (slot)
            {
                font = slot.get();
                break;
            }
    const std::pair<Ref<OmbrelUiLabel>*, Ref<UIFont>*> lines[] = {
        {&m_Header, &s_HeaderFont}, {&m_SubHeader, &s_SubHeaderFont}, {&m_Title, &s_TitleFont}, {&m_Body, &s_BodyFont}};
    for (auto [label, classFont] : lines)
    {
        if (!*label)
            continue;
        if (font != nullptr)
            (*label)->SetBitmapFont(font);
        if (!*classFont)
            *classFont = (*label)->bitmapFont();
        (*label)->SetEnabled(false);
    }
    if (m_Texture)
        m_Texture->SetEnabled(false);
    if (!m_table)
        m_table = entity()->GetComponentInChildren<UITable>(true);
    if (!m_end && m_table)
    {
        Entity* end = Entity::Create("End");
        end->transform()->SetParent(m_table->transform(), true);
        end->transform()->SetPosition(m_table->transform()->position());
        m_end = end;
    }
    if (!s_CreditObjectPanel)
        s_CreditObjectPanel = LinePanel(transform());
}

// The nearest panel above the row that has a rectangle: the UI root's own panel, which clips nothing
// and has none, would give every line no width, so the lines would fall back to their text's width and
// the table would line their left edges up.
UIPanel* CreditsObject::LinePanel(Transform* from)
{
    UIPanel* nearest = nullptr;
    for (Transform* at = from; at != nullptr; at = at->parent())
        if (UIPanel* panel = at->entity()->GetComponent<UIPanel>())
        {
            if (panel->baseClipRegion.z > 0.0f)
                return panel;
            if (nearest == nullptr)
                nearest = panel;
        }
    return nearest;
}

void CreditsObject::OnDestroy()
{
    m_Header = nullptr;
    m_SubHeader = nullptr;
    m_Title = nullptr;
    m_Body = nullptr;
    m_Texture = nullptr;
    m_table = nullptr;
    m_end = nullptr;
    s_CreditObjectPanel = nullptr;
    s_HeaderFont = nullptr;
    s_SubHeaderFont = nullptr;
    s_TitleFont = nullptr;
    s_BodyFont = nullptr;
}

void CreditsObject::SetWidthToLocalCorners(OmbrelUiLabel* label) const
{
    const UIPanel* panel = s_CreditObjectPanel.get();
    // A row woken before it was placed under the window found no panel with a rectangle; by now it is placed.
    if (panel == nullptr || panel->baseClipRegion.z <= 0.0f)
        panel = LinePanel(transform());
    if (label == nullptr || panel == nullptr)
        return;
    // The width between the panel's left and right corners. Twice the top-left corner's x gives it only
    // for a panel centred on its origin; a window's panel is set from its bottom-left corner, whose x is 0.
    const Vector4& clip = panel->baseClipRegion;
    const int32_t width = RoundEven(std::fabs(clip.z) * s_screenTextPercentage);
    label->SetWidth(width);
    label->SetOverflowWidth(width);

}

void CreditsObject::SetLine(OmbrelUiLabel* label, const std::string& text, int32_t fontSize, int32_t colorIndex) const
{
    if (label == nullptr)
        return;
    // Height-only resizing first: a label still resizing freely takes its text's width at the next
    // change (the font size below), which would undo the line width and leave the text off centre.
    label->SetOverflowMethod(OmbrelLabelBase::Overflow::ResizeHeight);
    label->SetAlignment(OmbrelLabelBase::Alignment::Center);
    if (text.empty())
    {
        label->SetEnabled(false);
        label->SetText("");
        label->SetDimensions(1, 1);
    }
    else
    {
        label->SetEnabled(true);
        label->SetText(text);
        SetWidthToLocalCorners(label);
    }
    label->SetFontSize(fontSize);
    if (colorIndex != c_keepPaletteColor)
        label->SetInsideColorIndex(colorIndex);
}

void CreditsObject::SetHeader(const std::string& text) { SetLine(m_Header.get(), text, 56, 4); }
void CreditsObject::SetSubheader(const std::string& text) { SetLine(m_SubHeader.get(), text, 48, 0); }
void CreditsObject::SetTitle(const std::string& text) { SetLine(m_Title.get(), text, 40, 4); }
void CreditsObject::SetBody(const std::string& text) { SetLine(m_Body.get(), text, 40, c_keepPaletteColor); }

void CreditsObject::SetTexture(Texture2D* image)
{
    if (!m_Texture)
        return;
    if (image == nullptr)
    {
        m_Texture->SetEnabled(false);
        m_Texture->SetDimensions(1, 1);
    }
    else
        m_Texture->SetEnabled(true);
    m_Texture->SetMainTexture(image);
}

void CreditsObject::SetIsActive(bool value)
{
    m_isActive = value;
    entity()->SetActive(value);
    if (value)
        return;
    SetHeader("");
    SetSubheader("");
    SetTitle("");
    SetBody("");
    SetTexture(nullptr);
}

int32_t CreditsObject::MaxImageSize() { return RoundEven(s_screenImagePercentage * static_cast<float>(Screen::width)); }

float CreditsObject::getSize()
{
    float size = m_table ? m_table->padding.y * 10.0f : 0.0f;
    for (const Ref<OmbrelUiLabel>& label : {m_Header, m_SubHeader, m_Title, m_Body})
        if (label)
            size += std::trunc(label->printedSize().y);
    // A hidden image was sized 1 × 1; the toolkit keeps widgets at least 2 high, so it counts as set.
    if (m_Texture)
        size += m_Texture->enabled() ? static_cast<float>(m_Texture->height()) : 1.0f;
    return size;
}

void CreditsObject::activate(Transform* parent, const std::string& header, const std::string& subheader, const std::string& title,
                             const std::string& body, Texture2D* image, Entity* previous)
{
    if (parent == nullptr)
        return;
    transform()->SetParent(parent, true);
    SetHeader(header);
    SetSubheader(subheader);
    SetBody(body);
    SetTitle(title);
    SetTexture(image);
    SetIsActive(true);
    transform()->SetLocalScale(Vector3(1.0f, 1.0f, 1.0f));
    if (image != nullptr && m_Texture)
    {
        m_Texture->SetDimensions(image->width, image->height);
        if (image->width > MaxImageSize())
        {
            m_Texture->SetKeepAspectRatio(UIWidget::AspectRatioSource::BasedOnWidth);
            m_Texture->SetWidth(MaxImageSize());
        }
    }
    if (previous == nullptr)
        transform()->SetLocalPosition(Vector3());
    else
    {
        CreditsObject* before = previous->GetComponent<CreditsObject>();
        m_offsetObject = before;
        Vector3 place = previous->transform()->position();
        if (before != nullptr && before->getEnd() != nullptr)
            place = before->getEnd()->transform()->position();
        place = parent->InverseTransformPoint(place);
        place.y += s_offset;
        transform()->SetLocalPosition(place);
    }
    if (m_table)
    {
        m_table->transform()->SetLocalPosition(Vector3(0.0f, -getSize() / 2.0f, 0.0f));
        m_table->Reposition();
    }
}

void CreditsObject::deactivate(Transform* parent)
{
    if (parent == nullptr)
        return;
    transform()->SetParent(parent, true);
    transform()->SetLocalPosition(Vector3());
    SetIsActive(false);
}

void CreditsObject::Update()
{
    if (m_isActive)
        transform()->SetPosition(transform()->position() + transform()->up() * (s_CreditsSpeed * Time::deltaTime()));
}
