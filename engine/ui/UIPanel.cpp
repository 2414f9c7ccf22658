#include "engine/ui/UIPanel.h"

#include <algorithm>

#include "engine/core/Entity.h"
#include "engine/core/ScratchList.h"
#include "engine/core/Transform.h"
#include "engine/reflect/TypeRegistry.h"
#include "engine/ui/UIWidget.h"

namespace QuorvEngine {

QUORV_REGISTER_ENUM(UIPanel::Clipping, "QuorvEngine.UIPanel+Clipping")
{
    type.Add("None", UIPanel::Clipping::None)
        .Add("SoftClip", UIPanel::Clipping::SoftClip)
        .Add("ConstrainButDontClip", UIPanel::Clipping::ConstrainButDontClip);
}

QUORV_REGISTER_TYPE(UIPanel, "QuorvEngine.UIPanel", Component)
{
    type.Property("depth", &UIPanel::depth, &UIPanel::SetDepth);
    type.Property("alpha", &UIPanel::alpha, &UIPanel::SetAlpha);
    type.Field("clipping", &UIPanel::clipping);
    type.Field("baseClipRegion", &UIPanel::baseClipRegion);
}

namespace {
// Widgets a panel holds without growing its list: a window's widgets join its panel when it first
// opens, which is often mid-play (a fade coming up in a sequence), so the room is made with the panel.
constexpr size_t c_panelWidgetRoom = 16;
}  // namespace

UIPanel::UIPanel() { m_widgets.reserve(c_panelWidgetRoom); }

UIPanel::UIPanel(const UIPanel& other)
    : Component(other), clipping(other.clipping), baseClipRegion(other.baseClipRegion), m_depth(other.m_depth), m_alpha(other.m_alpha)
{
    m_widgets.reserve(c_panelWidgetRoom);
}

UIPanel::~UIPanel()
{
    for (UIWidget* widget : m_widgets)
    {
        widget->m_panel = nullptr;
        widget->m_drawCall = -1;
    }
}

void UIPanel::SetAlpha(float value)
{
    value = std::clamp(value, 0.0f, 1.0f);
    if (value == m_alpha)
        return;
    m_alpha = value;
    for (UIWidget* widget : m_widgets)
        widget->Invalidate();
}

void UIPanel::SetRect(float x, float y, float width, float height)
{
    baseClipRegion = Vector4(x + width * 0.5f, y + height * 0.5f, width, height);
}

bool UIPanel::IsVisible(const UIWidget& widget) const
{
    if (clipping != Clipping::SoftClip)
        return true;
    const float halfW = baseClipRegion.z * 0.5f;
    const float halfH = baseClipRegion.w * 0.5f;
    const float minX = baseClipRegion.x - halfW, maxX = baseClipRegion.x + halfW;
    const float minY = baseClipRegion.y - halfH, maxY = baseClipRegion.y + halfH;
    const Transform* own = transform();
    float lx = 1e30f, ly = 1e30f, hx = -1e30f, hy = -1e30f;
    for (const Vector3& corner : widget.worldCorners())
    {
        const Vector3 p = own != nullptr ? own->InverseTransformPoint(corner) : corner;
        lx = std::min(lx, p.x);
        ly = std::min(ly, p.y);
        hx = std::max(hx, p.x);
        hy = std::max(hy, p.y);
    }
    return hx > minX && lx < maxX && hy > minY && ly < maxY;
}

void UIPanel::AddWidget(UIWidget* widget)
{
    if (widget == nullptr || std::find(m_widgets.begin(), m_widgets.end(), widget) != m_widgets.end())
        return;
    m_widgets.push_back(widget);
    m_rebuild = true;
}

void UIPanel::RemoveWidget(UIWidget* widget)
{
    auto found = std::find(m_widgets.begin(), m_widgets.end(), widget);
    if (found == m_widgets.end())
        return;
    m_widgets.erase(found);
    if (widget->m_panel == this)
        widget->m_panel = nullptr;
    widget->m_drawCall = -1;
    m_rebuild = true;
}

UIPanel* UIPanel::Find(Transform* transform, bool createIfMissing)
{
    if (transform == nullptr)
        return nullptr;
    if (auto* found = transform->entity()->GetComponentInParent<UIPanel>())
        return found;
    if (!createIfMissing || transform->entity()->isTemplate())
        return nullptr;
    return transform->root()->entity()->AddComponent<UIPanel>();
}

void UIPanel::OnEnable()
{
    // Widgets that found no enabled panel while this one was off join it now. Those still to be
    // enabled in the same activation join in their own OnEnable: taken in now, a widget switched off
    // again before that would never be told, and would be drawn from the list though hidden.
    // The walk lists into a kept list: a fade window opens and closes all through a sequence.
    const ScratchList<UIWidget*> children;
    entity()->GetComponentsInChildren(*children);
    for (UIWidget* widget : *children)
        if (widget->m_panel == nullptr && widget->m_enableNoticed && widget->isActiveAndEnabled() &&
            Find(widget->transform(), false) == this)
            widget->JoinPanel(this);
}

void UIPanel::OnDisable()
{
    for (UIWidget* widget : m_widgets)
    {
        widget->m_panel = nullptr;
        widget->m_drawCall = -1;
    }
    m_widgets.clear();
    m_drawCalls.clear();
    m_rebuild = true;
}

void UIPanel::LateUpdate() { Refresh(); }

void UIPanel::Refresh()
{
    for (size_t i = 0; i < m_widgets.size(); ++i)
    {
        UIWidget* widget = m_widgets[i];
        widget->OnUpdate();
        if (widget->updateAnchors == UIWidget::AnchorUpdate::OnUpdate &&
            (widget->isAnchoredHorizontally() || widget->isAnchoredVertically()))
            widget->UpdateAnchors();
    }
    for (UIWidget* widget : m_widgets)
        FillWidget(*widget);
    if (m_rebuild)
        RebuildDrawCalls();
}

void UIPanel::FillDrawCall(int32_t index)
{
    if (index < 0 || static_cast<size_t>(index) >= m_drawCalls.size())
        return;
    // Filling writes into the call; a rebuild (after the last widget) replaces the calls altogether.
    const DrawCall& call = m_drawCalls[static_cast<size_t>(index)];
    for (size_t k = 0; k < call.widgets.size(); ++k)
        FillWidget(*call.widgets[k]);
    if (m_rebuild)
        RebuildDrawCalls();
}

void UIPanel::FillWidget(UIWidget& widget)
{
    if (!widget.UpdateGeometry())
    {
        // Unchanged geometry that has moved: only its written vertices are placed anew.
        if (m_rebuild || widget.m_drawCall < 0 || static_cast<size_t>(widget.m_drawCall) >= m_drawCalls.size())
            return;
        const Matrix4x4 toPanel = transform()->worldToLocalMatrix() * widget.transform()->localToWorldMatrix();
        if (toPanel == widget.m_writtenToPanel)
            return;
        DrawCall& call = m_drawCalls[static_cast<size_t>(widget.m_drawCall)];
        if (widget.m_drawnVertices == widget.geometry().verts.size())
            WriteWidget(widget, call, static_cast<size_t>(call.firstVertex[widget.m_drawSlot]));
        return;
    }
    ++m_fillCount;
    // A widget that draws nothing and was in no call changes no call: a faded container of texts
    // (whose alpha its texts take) would otherwise rebuild every call of its panel each frame.
    if (widget.m_drawCall < 0 && !widget.geometry().hasVertices())
        return;
    // A widget whose draw call no longer fits it (new material, new vertex count) needs a rebuild;
    // otherwise only its own stretch of the call is rewritten.
    if (m_rebuild || widget.m_drawCall < 0)
    {
        m_rebuild = true;
        return;
    }
    DrawCall& call = m_drawCalls[static_cast<size_t>(widget.m_drawCall)];
    if (call.material != widget.material() || call.texture != widget.mainTexture() ||
        widget.m_drawnVertices != widget.geometry().verts.size())
    {
        m_rebuild = true;
        return;
    }
    WriteWidget(widget, call, static_cast<size_t>(call.firstVertex[widget.m_drawSlot]));
}

void UIPanel::WriteWidget(UIWidget& widget, DrawCall& call, size_t at)
{
    const UIGeometry& g = widget.geometry();
    const Transform* own = transform();
    const Matrix4x4 toPanel = own->worldToLocalMatrix() * widget.transform()->localToWorldMatrix();
    widget.m_writtenToPanel = toPanel;
    for (size_t i = 0; i < g.verts.size(); ++i)
    {
        call.geometry.verts[at + i] = toPanel.MultiplyPoint3x4(g.verts[i]);
        call.geometry.uvs[at + i] = i < g.uvs.size() ? g.uvs[i] : Vector2();
        call.geometry.cols[at + i] = i < g.cols.size() ? g.cols[i] : Color::white;
    }
}

void UIPanel::RebuildDrawCalls()
{
    m_rebuild = false;
    // Stable by depth, in place: the list is short and almost always in order already, and a rebuild
    // can come every frame, where std::stable_sort would take a fresh buffer from the heap.
    for (size_t i = 1; i < m_widgets.size(); ++i)
    {
        UIWidget* widget = m_widgets[i];
        size_t at = i;
        for (; at > 0 && widget->depth() < m_widgets[at - 1]->depth(); --at)
            m_widgets[at] = m_widgets[at - 1];
        m_widgets[at] = widget;
    }
    // The calls' buffers go back to the spare pool, whose calls the rebuild takes up again: a rebuild
    // that can come every frame grows no buffer once the panel has had its largest calls.
    for (DrawCall& call : m_drawCalls)
    {
        call.widgets.clear();
        call.firstVertex.clear();
        call.geometry.Clear();
        m_spareDrawCalls.push_back(std::move(call));
    }
    m_drawCalls.clear();
    for (UIWidget* widget : m_widgets)
    {
        widget->m_drawCall = -1;
        const size_t count = widget->geometry().verts.size();
        if (count == 0)
            continue;
        Material* material = widget->material();
        Object* texture = widget->mainTexture();
        if (m_drawCalls.empty() || m_drawCalls.back().material != material || m_drawCalls.back().texture != texture)
        {
            if (m_spareDrawCalls.empty())
                m_drawCalls.emplace_back();
            else
            {
                m_drawCalls.push_back(std::move(m_spareDrawCalls.back()));
                m_spareDrawCalls.pop_back();
            }
            DrawCall& made = m_drawCalls.back();
            made.material = material;
            made.texture = texture;
            made.depthStart = widget->depth();
        }
        DrawCall& call = m_drawCalls.back();
        call.depthEnd = widget->depth();
        const size_t at = call.geometry.verts.size();
        call.geometry.verts.resize(at + count);
        call.geometry.uvs.resize(at + count);
        call.geometry.cols.resize(at + count);
        widget->m_drawCall = static_cast<int32_t>(m_drawCalls.size() - 1);
        widget->m_drawSlot = call.widgets.size();
        widget->m_drawnVertices = count;
        call.widgets.push_back(widget);
        call.firstVertex.push_back(static_cast<int32_t>(at));
        WriteWidget(*widget, call, at);
    }
}

}  // namespace QuorvEngine
