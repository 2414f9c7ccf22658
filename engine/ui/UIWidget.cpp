/*
 * Keeps a widget's rectangle, tint and depth consistent, and connects the widget to its panel.
 * Setters compare with the stored value, write it, then flag the geometry for refilling or have
 * the panel sort again; UpdateGeometry later clears the flag and runs OnFill and the post-fill
 * listeners. Anchors work out the four sides in the parent's space and turn them back into a
 * position and an integer size, which passes through SetSize like other size changes. Joining and
 * leaving go through JoinPanel and RemoveFromPanel, which keep m_panel and the panel's own list in
 * step. The static functions at the end apply depth, parent and panel changes to whole entity
 * trees.
 */
#include "engine/ui/UIWidget.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>

#include "engine/assets/AssetObjects.h"
#include "engine/core/Entity.h"
#include "engine/core/ScratchList.h"
#include "engine/core/Transform.h"
#include "engine/math/Mathf.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/reflect/TypeRegistry.h"
#include "engine/ui/UIPanel.h"

namespace QuorvEngine {

// The numbering matters beyond these names: PivotOffset gets column and row by dividing the value
// by 3, so the values must stay in reading order, three to a row.
QUORV_REGISTER_ENUM(UIWidget::Pivot, "QuorvEngine.UIWidget+Pivot")
{
    type.Add("TopLeft", UIWidget::Pivot::TopLeft)
        .Add("Top", UIWidget::Pivot::Top)
        .Add("TopRight", UIWidget::Pivot::TopRight)
        .Add("Left", UIWidget::Pivot::Left)
        .Add("Center", UIWidget::Pivot::Center)
        .Add("Right", UIWidget::Pivot::Right)
        .Add("BottomLeft", UIWidget::Pivot::BottomLeft)
        .Add("Bottom", UIWidget::Pivot::Bottom)
        .Add("BottomRight", UIWidget::Pivot::BottomRight);
}

QUORV_REGISTER_ENUM(UIWidget::AspectRatioSource, "QuorvEngine.UIWidget+AspectRatioSource")
{
    type.Add("Free", UIWidget::AspectRatioSource::Free)
        .Add("BasedOnWidth", UIWidget::AspectRatioSource::BasedOnWidth)
        .Add("BasedOnHeight", UIWidget::AspectRatioSource::BasedOnHeight);
}

QUORV_REGISTER_ENUM(UIWidget::AnchorUpdate, "QuorvEngine.UIWidget+AnchorUpdate")
{
    type.Add("OnEnable", UIWidget::AnchorUpdate::OnEnable).Add("OnUpdate", UIWidget::AnchorUpdate::OnUpdate);
}

QUORV_REGISTER_RECORD(UIWidget::AnchorPoint, "QuorvEngine.UIWidget+AnchorPoint")
{
    type.Field("target", &UIWidget::AnchorPoint::target);
    type.Field("relative", &UIWidget::AnchorPoint::relative);
    type.Field("absolute", &UIWidget::AnchorPoint::absolute);
}

// Entries with a setter are properties, so a write by name still clamps, marks or sorts as a call
// in code does. The plain fields are written directly: nothing is marked changed, and new anchors
// take effect the next time they are applied.
QUORV_REGISTER_TYPE(UIWidget, "QuorvEngine.UIWidget", Component)
{
    type.Property("width", &UIWidget::width, &UIWidget::SetWidth);
    type.Property("height", &UIWidget::height, &UIWidget::SetHeight);
    type.Property("pivot", &UIWidget::pivot, &UIWidget::SetPivot);
    type.Property("depth", &UIWidget::depth, &UIWidget::SetDepth);
    type.Property("color", &UIWidget::color, &UIWidget::SetColor);
    type.Property("drawRegion", &UIWidget::drawRegion, &UIWidget::SetDrawRegion);
    type.Field("leftAnchor", &UIWidget::leftAnchor);
    type.Field("rightAnchor", &UIWidget::rightAnchor);
    type.Field("bottomAnchor", &UIWidget::bottomAnchor);
    type.Field("topAnchor", &UIWidget::topAnchor);
    type.Field("updateAnchors", &UIWidget::updateAnchors);
    // Writing the ratio resizes nothing by itself; it is used by the next SetWidth or SetHeight on
    // a widget that keeps its ratio.
    type.Field("aspectRatio", &UIWidget::aspectRatio);
    type.Property("keepAspectRatio", &UIWidget::keepAspectRatio, &UIWidget::SetKeepAspectRatio);
    type.Field("autoResizeBoxCollider", &UIWidget::autoResizeBoxCollider);
}

// Listeners, filled geometry, panel and draw call are left at their defaults. m_changed therefore
// starts true, and the copy is filled in its first UpdateGeometry.
UIWidget::UIWidget(const UIWidget& other)
    : Component(other),
      leftAnchor(other.leftAnchor),
      rightAnchor(other.rightAnchor),
      bottomAnchor(other.bottomAnchor),
      topAnchor(other.topAnchor),
      updateAnchors(other.updateAnchors),
      aspectRatio(other.aspectRatio),
      autoResizeBoxCollider(other.autoResizeBoxCollider),
      m_width(other.m_width),
      m_height(other.m_height),
      m_pivot(other.m_pivot),
      m_depth(other.m_depth),
      m_color(other.m_color),
      m_drawRegion(other.m_drawRegion),
      m_keepAspectRatio(other.m_keepAspectRatio)
{
}

// Does nothing when OnDisable or OnDestroy has already taken the widget out, since m_panel is null
// by then.
UIWidget::~UIWidget() { RemoveFromPanel(); }

// Right is 5: column 2, row 1, giving (1, 0.5). Rows count downwards while y grows upwards, hence
// the subtraction from 1: TopLeft, 0, gives (0, 1).
Vector2 UIWidget::PivotOffset(Pivot pivot)
{
    const auto p = static_cast<int32_t>(pivot);
    const int32_t column = p % 3;
    const int32_t row = p / 3;
    return Vector2(column * 0.5f, 1.0f - row * 0.5f);
}

void UIWidget::SetSize(int32_t w, int32_t h)
{
    // Clamping comes before the comparison, so asking for 0 on a widget already at its minimum
    // returns without a refill or an event.
    w = std::max(w, minWidth());
    h = std::max(h, minHeight());
    if (w == m_width && h == m_height)
        return;
    m_width = w;
    m_height = h;
    // The size is stored first and listeners are told last, so they see the new size and a
    // collider that already fits it.
    MarkAsChanged();
    if (autoResizeBoxCollider)
        ResizeCollider();
    onDimensionsChanged.Invoke();
}

void UIWidget::SetWidth(int32_t value)
{
    // The width is clamped before the division, so the height follows the width that will really
    // be kept. With a ratio of 2, a width of 100 gives a height of 50. The test on the ratio keeps
    // out a division by zero.
    if (m_keepAspectRatio == AspectRatioSource::BasedOnWidth && aspectRatio > 0)
        SetSize(value, Mathf::RoundToInt(static_cast<float>(std::max(value, minWidth())) / aspectRatio));
    else
        SetSize(value, m_height);
}

void UIWidget::SetHeight(int32_t value)
{
    // The ratio is width over height, so here it multiplies: height 50 at ratio 1.5 gives width
    // 75.
    if (m_keepAspectRatio == AspectRatioSource::BasedOnHeight)
        SetSize(Mathf::RoundToInt(static_cast<float>(std::max(value, minHeight())) * aspectRatio), value);
    else
        SetSize(m_width, value);
}

void UIWidget::SetDimensions(int32_t w, int32_t h)
{
    // When the ratio is kept, the side that follows is computed and the value passed for it is
    // ignored.
    if (m_keepAspectRatio == AspectRatioSource::BasedOnWidth)
        SetWidth(w);
    else if (m_keepAspectRatio == AspectRatioSource::BasedOnHeight)
        SetHeight(h);
    else
        SetSize(w, h);
}

void UIWidget::SetKeepAspectRatio(AspectRatioSource value)
{
    // The ratio is captured on leaving Free: 200 by 100 gives 2. Switching between the two keeping
    // modes retains the ratio already held.
    if (value != AspectRatioSource::Free && m_keepAspectRatio == AspectRatioSource::Free && m_height > 0)
        aspectRatio = static_cast<float>(m_width) / static_cast<float>(m_height);
    m_keepAspectRatio = value;
}

void UIWidget::SetPivot(Pivot value)
{
    if (value == m_pivot)
        return;
    // The rectangle stays put: the entity moves by the change of the pivot point.
    const Vector2 before = pivotOffset();
    // Has to sit between the two pivotOffset calls, which both read m_pivot.
    m_pivot = value;
    const Vector2 after = pivotOffset();
    if (Transform* t = transform())
    {
        // From Center to TopLeft at 100 by 100 the offset goes from (0.5, 0.5) to (0, 1), a shift
        // of (-50, 50). That is in widget units; the local position is in the parent's, so the
        // shift is multiplied by the scale below.
        const Vector3 shift((after.x - before.x) * static_cast<float>(m_width), (after.y - before.y) * static_cast<float>(m_height), 0);
        const Vector3 scale = t->localScale();
        t->SetLocalPosition(t->localPosition() + Vector3(shift.x * scale.x, shift.y * scale.y, 0));
    }
    MarkAsChanged();
}

void UIWidget::SetDepth(int32_t value)
{
    if (value == m_depth)
        return;
    m_depth = value;
    if (m_panel != nullptr)
        m_panel->SortWidgets();
}

// Panel depth 2 and widget depth 15 give 2015; without a panel the widget's own depth stands
// alone.
int32_t UIWidget::raycastDepth() const { return m_panel != nullptr ? m_panel->depth() * 1000 + m_depth : m_depth; }

void UIWidget::SetColor(const Color& value)
{
    if (value == m_color)
        return;
    // Must be read before m_color is overwritten; a change of hue alone then skips the walk over
    // the panel's widgets.
    const bool alphaChanged = value.a != m_color.a;
    m_color = value;
    // A tint changes what is drawn, not where: a label is refilled without laying its text out again
    // (a fading panel of texts would otherwise lay every text out afresh each frame of the fade).
    Invalidate();
    // The widgets below this one are drawn with its alpha too (a panel of texts fades as one).
    if (alphaChanged && m_panel != nullptr)
        for (UIWidget* widget : m_panel->widgets())
            if (widget != this && widget->transform()->IsChildOf(transform()))
                widget->Invalidate();
}

void UIWidget::SetAlpha(float value)
{
    Color c = m_color;
    c.a = value;
    SetColor(c);
}

// The recursion multiplies upwards, and the last widget in the chain brings in the panel. Alpha
// 0.5 under a widget of 0.8 in a panel of 0.5 gives 0.5 * 0.8 * 0.5 = 0.2.
float UIWidget::finalAlpha() const
{
    // As the toolkit draws it: the widget's own alpha times that of the nearest widget above it, up to
    // the panel, whose alpha counts once.
    for (const Transform* parent = transform()->parent(); parent != nullptr; parent = parent->parent())
    {
        const Entity* owner = parent->entity();
        // Tested before looking for a widget, so one sitting on the panel's own entity is not
        // multiplied in.
        if (m_panel != nullptr && owner == m_panel->entity())
            break;
        if (const UIWidget* above = owner->GetComponent<UIWidget>())
            return m_color.a * above->finalAlpha();
    }
    return m_color.a * (m_panel != nullptr ? m_panel->alpha() : 1.0f);
}

void UIWidget::SetDrawRegion(const Vector4& value)
{
    if (value == m_drawRegion)
        return;
    m_drawRegion = value;
    MarkAsChanged();
}

// A centred 100 by 50 widget spans -50..50 and -25..25. GetSides, TargetSides and OnAnchor index
// the result, so the corner order must not change.
std::array<Vector3, 4> UIWidget::localCorners() const
{
    const Vector2 offset = pivotOffset();
    const float x0 = -offset.x * static_cast<float>(width());
    const float y0 = -offset.y * static_cast<float>(height());
    const float x1 = x0 + static_cast<float>(width());
    const float y1 = y0 + static_cast<float>(height());
    return {Vector3(x0, y0, 0), Vector3(x0, y1, 0), Vector3(x1, y1, 0), Vector3(x1, y0, 0)};
}

std::array<Vector3, 4> UIWidget::worldCorners() const
{
    std::array<Vector3, 4> corners = localCorners();
    if (const Transform* t = transform())
        for (Vector3& c : corners)
            c = t->TransformPoint(c);
    return corners;
}

// Each side's middle lies halfway between neighbouring corners; corners 0 and 1 are the two left
// ones, so the left side comes first.
std::array<Vector3, 4> UIWidget::GetSides(const Transform* relativeTo) const
{
    const std::array<Vector3, 4> c = worldCorners();
    std::array<Vector3, 4> sides = {Vector3::Lerp(c[0], c[1], 0.5f), Vector3::Lerp(c[1], c[2], 0.5f),
                                    Vector3::Lerp(c[2], c[3], 0.5f), Vector3::Lerp(c[3], c[0], 0.5f)};
    if (relativeTo != nullptr)
        for (Vector3& s : sides)
            s = relativeTo->InverseTransformPoint(s);
    return sides;
}

// Region (0, 0, 0.5, 1) on a centred widget 100 wide draws x from -50 to 0, its left half.
Vector4 UIWidget::drawingDimensions() const
{
    const Vector2 offset = pivotOffset();
    const auto w = static_cast<float>(width());
    const auto h = static_cast<float>(height());
    const float x0 = -offset.x * w;
    const float y0 = -offset.y * h;
    return Vector4(x0 + m_drawRegion.x * w, y0 + m_drawRegion.y * h, x0 + m_drawRegion.z * w, y0 + m_drawRegion.w * h);
}

Vector2 UIWidget::localSize() const { return Vector2(static_cast<float>(width()), static_cast<float>(height())); }

Object* UIWidget::mainTexture() const
{
    const Material* m = material();
    return m != nullptr ? m->mainTexture() : nullptr;
}

void UIWidget::MarkAsChanged()
{
    m_changed = true;
}

// Sets the flag directly instead of calling the virtual MarkAsChanged, so the extra work of an
// override is not triggered.
void UIWidget::Invalidate() { m_changed = true; }

void UIWidget::MakePixelPerfect()
{
    if (Transform* t = transform())
    {
        const Vector3 p = t->localPosition();
        t->SetLocalPosition(Vector3(std::round(p.x), std::round(p.y), p.z));
    }
    // The lowest bit is 1 for odd sizes, so 101 becomes 102 and 100 stays. An even size puts a
    // centred widget's edges on whole units when its position is whole.
    SetDimensions(m_width + (m_width & 1), m_height + (m_height & 1));
}

// Follows the drawn rectangle, draw region included, rather than the full one. The 3D box keeps
// its own z centre and thickness.
void UIWidget::ResizeCollider()
{
    const Vector4 d = drawingDimensions();
    if (auto* box = GetComponent<BoxCollider>())
    {
        box->SetCenter(Vector3((d.x + d.z) * 0.5f, (d.y + d.w) * 0.5f, box->center().z));
        box->SetSize(Vector3(d.z - d.x, d.w - d.y, box->size().z));
    }
    if (auto* box = GetComponent<BoxCollider2D>())
    {
        box->SetOffset(Vector2((d.x + d.z) * 0.5f, (d.y + d.w) * 0.5f));
        box->SetSize(Vector2(d.z - d.x, d.w - d.y));
    }
}

void UIWidget::OnFill(UIGeometry& /*geometry*/) {}

bool UIWidget::UpdateGeometry()
{
    if (!m_changed)
        return false;
    // Cleared before the fill, so a change marked by OnFill or a listener survives and brings
    // another fill next time.
    m_changed = false;
    m_geometry.Clear();
    // Reset ahead of OnFill, which may raise it; the listeners get whatever the fill left here.
    m_postFillFirst = 0;
    OnFill(m_geometry);
    if (onPostFill.Count() > 0)
        onPostFill.Invoke(this, m_postFillFirst, m_geometry);
    return true;
}

// The anchor must have a target, which OnAnchor checks before calling. Without a parent, world
// space serves as the parent's space.
Vector4 UIWidget::TargetSides(const AnchorPoint& anchor) const
{
    Transform* target = anchor.target.get();
    const Transform* parent = transform()->parent();
    if (const UIWidget* widget = target->entity()->GetComponent<UIWidget>())
    {
        std::array<Vector3, 4> c = widget->worldCorners();
        for (Vector3& p : c)
            p = parent != nullptr ? parent->InverseTransformPoint(p) : p;
        // Corners 0 and 2 are bottom-left and top-right, enough for all four sides.
        return Vector4(c[0].x, c[0].y, c[2].x, c[2].y);
    }
    Vector3 p = target->position();
    if (parent != nullptr)
        p = parent->InverseTransformPoint(p);
    // Left equals right and bottom equals top, so relative has no effect on a point target and
    // absolute alone offsets the side.
    return Vector4(p.x, p.y, p.x, p.y);
}

void UIWidget::UpdateAnchors() { OnAnchor(); }

void UIWidget::OnAnchor()
{
    Transform* t = transform();
    if (t == nullptr || (!isAnchoredHorizontally() && !isAnchoredVertically()))
        return;
    // Starting from the present sides means that anchoring the left alone stretches or shrinks the
    // widget while its right edge stays.
    const std::array<Vector3, 4> own = localCorners();
    const Vector3 scale = t->localScale();
    const Vector3 position = t->localPosition();
    // Current sides in the parent's space; an unanchored side stays where it is.
    float left = position.x + own[0].x * scale.x;
    float bottom = position.y + own[0].y * scale.y;
    float right = position.x + own[2].x * scale.x;
    float top = position.y + own[2].y * scale.y;
    auto side = [this](const AnchorPoint& a, bool horizontal) {
        const Vector4 s = TargetSides(a);
        const float from = horizontal ? s.x : s.y;
        const float to = horizontal ? s.z : s.w;
        // A target spanning 0 to 200 with relative 0.5 and absolute 10 puts the side at 110.
        // Unclamped, a relative below 0 or above 1 lands outside the target.
        return Mathf::LerpUnclamped(from, to, a.relative) + static_cast<float>(a.absolute);
    };
    if (leftAnchor.target)
        left = side(leftAnchor, true);
    if (rightAnchor.target)
        right = side(rightAnchor, true);
    if (bottomAnchor.target)
        bottom = side(bottomAnchor, false);
    if (topAnchor.target)
        top = side(topAnchor, false);
    // A zero scale counts as 1 to avoid dividing by zero. The division turns parent units into
    // widget units: 200 across at scale 2 is a width of 100.
    const float sx = scale.x != 0 ? scale.x : 1.0f;
    const float sy = scale.y != 0 ? scale.y : 1.0f;
    const int32_t w = Mathf::RoundToInt((right - left) / sx);
    const int32_t h = Mathf::RoundToInt((top - bottom) / sy);
    const Vector2 offset = pivotOffset();
    // The entity belongs at the pivot point between the new sides: halfway for a centred pivot, on
    // the left edge for a left one.
    const Vector3 placed(Mathf::LerpUnclamped(left, right, offset.x), Mathf::LerpUnclamped(bottom, top, offset.y), position.z);
    if (placed != position)
    {
        t->SetLocalPosition(placed);
        MarkAsChanged();
    }
    // Sets both sides as anchored, without applying keepAspectRatio. SetSize marks the widget
    // itself when the size differs, so the marking above is for a pure move.
    SetSize(w, h);
}

// Searches when the widget has no panel and is active. The result is null if the widget is
// inactive or the panel found is not active and enabled.
UIPanel* UIWidget::CreatePanel()
{
    if (m_panel == nullptr && isActiveAndEnabled())
        if (UIPanel* found = UIPanel::Find(transform(), true); found != nullptr && found->isActiveAndEnabled())
            JoinPanel(found);
    return m_panel;
}

void UIWidget::JoinPanel(UIPanel* panel)
{
    if (panel == m_panel)
        return;
    // Leaving the old panel first keeps the widget out of two lists at once; passing null
    // therefore just leaves.
    RemoveFromPanel();
    if (panel == nullptr)
        return;
    m_panel = panel;
    panel->AddWidget(this);
    MarkAsChanged();
}

void UIWidget::RemoveFromPanel()
{
    if (m_panel == nullptr)
        return;
    UIPanel* old = m_panel;
    // Cleared before the panel is told, so a nested call returns at the first test. The draw call
    // index is dropped too, as it refers to the old panel's calls.
    m_panel = nullptr;
    m_drawCall = -1;
    old->RemoveWidget(this);
}

void UIWidget::ParentHasChanged()
{
    if (!isActiveAndEnabled())
    {
        RemoveFromPanel();
        return;
    }
    UIPanel* found = UIPanel::Find(transform(), true);
    // An inactive or disabled panel counts as none: the widget leaves its current panel and joins
    // nothing.
    if (found != m_panel)
        JoinPanel(found != nullptr && found->isActiveAndEnabled() ? found : nullptr);
}

void UIWidget::OnEnable()
{
    // Must precede CreatePanel, because a panel takes in a widget only while this flag is set.
    m_enableNoticed = true;
    MarkAsChanged();
    CreatePanel();
    if (updateAnchors == AnchorUpdate::OnEnable)
        UpdateAnchors();
}

void UIWidget::OnDisable()
{
    m_enableNoticed = false;
    RemoveFromPanel();
}

void UIWidget::OnDestroy() { RemoveFromPanel(); }

namespace {

// The components of a tree, listed into a kept list (a walk over a window's widgets runs each time a
// window is opened, closed or restacked).
template <class T>
class TreeList : public ScratchList<T*>
{
public:
    // The first star gives this object, the second the list it holds, which the walk fills.
    TreeList(const Entity& root, bool includeInactive) { root.GetComponentsInChildren(**this, includeInactive); }
};

// A depth moved by delta; one at either end of the range stays there, and a move stops at the ends.
int32_t ShiftedDepth(int32_t depth, int32_t delta)
{
    constexpr int32_t lowest = std::numeric_limits<int32_t>::min();
    constexpr int32_t highest = std::numeric_limits<int32_t>::max();
    if (depth == lowest || depth == highest)
        return depth;
    // The sum is made in 64 bits so that it cannot overflow before the clamp: 2147483000 + 1000
    // stops at 2147483647.
    return static_cast<int32_t>(std::clamp<int64_t>(static_cast<int64_t>(depth) + delta, lowest, highest));
}

}  // namespace

void UIWidget::AdjustDepth(Entity* root, int32_t delta)
{
    if (root == nullptr)
        return;
    // A tree with its own panel moves by its panels alone: its widgets keep their depths inside them, so
    // a widget added later (a pool's new row, art loaded afterwards) sorts by its own depth among the
    // others instead of below everything that was moved.
    if (root->GetComponent<UIPanel>() != nullptr)
    {
        const TreeList<UIPanel> panels(*root, true);
        for (UIPanel* panel : *panels)
            panel->SetDepth(ShiftedDepth(panel->depth(), delta));
        return;
    }
    const TreeList<UIWidget> widgets(*root, true);
    for (UIWidget* widget : *widgets)
        widget->SetDepth(ShiftedDepth(widget->depth(), delta));
    // Reached when root has no panel itself; panels further down still move, along with the
    // widgets inside them.
    const TreeList<UIPanel> panels(*root, true);
    for (UIPanel* panel : *panels)
        panel->SetDepth(ShiftedDepth(panel->depth(), delta));
}

void UIWidget::MarkParentAsChanged(Entity* root)
{
    if (root == nullptr)
        return;
    // Inactive widgets are included so that ParentHasChanged can take them out of a panel they
    // still hold.
    const TreeList<UIWidget> widgets(*root, true);
    for (UIWidget* widget : *widgets)
        widget->ParentHasChanged();
}

void UIWidget::SetPanelOfTree(Entity* root, UIPanel* panel)
{
    if (root == nullptr)
        return;
    const TreeList<UIWidget> widgets(*root, true);
    // Inactive widgets are passed over; they look for a panel themselves in OnEnable. A null panel
    // takes the active ones out of theirs.
    for (UIWidget* widget : *widgets)
        if (widget->isActiveAndEnabled())
            widget->JoinPanel(panel);
}

Bounds UIWidget::CalculateRelativeWidgetBounds(const Transform* relativeTo, const Transform* content)
{
    if (relativeTo == nullptr || content == nullptr)
        return Bounds();
    const TreeList<UIWidget> widgets(*content->entity(), false);
    bool any = false;
    Vector3 low, high;
    for (const UIWidget* widget : *widgets)
    {
        // The list leaves out inactive entities, but a disabled widget can still sit on an active
        // one.
        if (!widget->enabled())
            continue;
        for (const Vector3& corner : widget->worldCorners())
        {
            const Vector3 p = relativeTo->InverseTransformPoint(corner);
            // The first corner seeds both ends; starting from zero would stretch the box to the
            // origin.
            low = any ? Vector3::Min(low, p) : p;
            high = any ? Vector3::Max(high, p) : p;
            any = true;
        }
    }
    if (!any)
        return Bounds();
    // Corners from (0, 0) to (10, 4) give centre (5, 2) and size (10, 4).
    return Bounds((low + high) * 0.5f, high - low);
}

}  // namespace QuorvEngine
