/*
 * Places UI elements over world objects and keeps what they draw on the screen and off marked HUD
 * controls. On enable and in each late update a CUI3DAnchor projects its target to an overlay
 * position, adds its offset, measures its drawn widgets and shifts itself by what UIScreenFit
 * returns. The obstacles come from a static list that UIKeepClear components join when enabled and
 * leave when disabled or destroyed. CUICameraRelative works apart from these and copies the
 * rotation of the 3D UI camera held by CUIManager.
 */
#include "ui/windows/CUI3DAnchor.h"

#include <algorithm>
#include <typeinfo>

#include "engine/core/Transform.h"
#include "engine/ui/UILabel.h"
#include "engine/ui/UISprite.h"
#include "engine/ui/UIWidget.h"
#include "ui/text/OmbrelLabelBase.h"
#include "ui/windows/UIScreenFit.h"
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
    type.Field("m_keepOnScreen", &CUI3DAnchor::m_keepOnScreen);
    type.Field("m_screenMargin", &CUI3DAnchor::m_screenMargin);
}

QUORV_REGISTER_TYPE(UIKeepClear, "UIKeepClear", QuorvEngine::Component) {}

QUORV_REGISTER_TYPE(CUICameraRelative, "CUICameraRelative", QuorvEngine::Component) {}

void CUI3DAnchor::UpdatePosition()
{
    if (!m_anchorObj)
        return;
    const UICamera* ui = UICamera::current();
    const Camera* uiCamera = ui != nullptr ? ui->cachedCamera() : nullptr;
    // Sets the position afresh on each call, which wipes out the offset and screen shift of the
    // frame before, so adding the offset below does not pile up.
    transform()->SetPosition(UICamera::WorldToOverlayPosition(Camera::main(), uiCamera, m_anchorObj->transform()->position()));
    transform()->SetLocalPosition(transform()->localPosition() + m_offset);
    // Comes last because the fit measures the widgets where the offset has put them.
    if (m_keepOnScreen && ui != nullptr)
        KeepOnScreen(*ui);
}

namespace {

// Whether a widget puts anything on the screen: a bare widget only lays its children out, a label
// without text and a sprite its atlas has no drawing for draw nothing (a verb menu's unused slots keep both).
bool Draws(const UIWidget& widget)
{
    // The exact type test lets classes derived from UIWidget through; only the plain base class
    // counts as bare.
    if (!widget.enabled() || typeid(widget) == typeid(UIWidget) || widget.finalAlpha() <= 0.01f)
        return false;
    if (const auto* label = dynamic_cast<const OmbrelLabelBase*>(&widget))
        return !label->text().empty();
    if (const auto* label = dynamic_cast<const UILabel*>(&widget))
        return !label->text().empty();
    if (const auto* sprite = dynamic_cast<const UISprite*>(&widget))
        return sprite->GetAtlasSprite() != nullptr;
    return true;
}

}  // namespace

bool CUI3DAnchor::DrawnBounds(const Entity& root, std::vector<UIWidget*>& scratch, Rect& bounds)
{
    scratch.clear();
    root.GetComponentsInChildren(scratch);
    bool any = false;
    float xMin = 0, yMin = 0, xMax = 0, yMax = 0;
    for (const UIWidget* widget : scratch)
    {
        if (!Draws(*widget))
            continue;
        for (const Vector3& corner : widget->worldCorners())
        {
            // The first corner replaces the starting zeros and later ones widen the box. Corners
            // at x 50 and 90 give 50 to 90; a minimum taken against the initial 0 would stretch
            // the box to the origin.
            xMin = any ? std::min(xMin, corner.x) : corner.x;
            yMin = any ? std::min(yMin, corner.y) : corner.y;
            xMax = any ? std::max(xMax, corner.x) : corner.x;
            yMax = any ? std::max(yMax, corner.y) : corner.y;
            any = true;
        }
    }
    // With nothing drawn, bounds keeps the caller's value, so the result must be tested before the
    // box is used.
    if (any)
        bounds = Rect::MinMaxRect(xMin, yMin, xMax, yMax);
    return any;
}

namespace {

// A world-space box as the UI camera shows it, in screen pixels.
Rect OnScreen(const UICamera& ui, const Rect& world)
{
    const Vector3 a = ui.WorldToScreen(Vector3(world.xMin(), world.yMin(), 0.0f));
    const Vector3 b = ui.WorldToScreen(Vector3(world.xMax(), world.yMax(), 0.0f));
    // Sorted again after the projection, as either corner may come out lower on an axis.
    return Rect::MinMaxRect(std::min(a.x, b.x), std::min(a.y, b.y), std::max(a.x, b.x), std::max(a.y, b.y));
}

}  // namespace

void CUI3DAnchor::KeepOnScreen(const UICamera& ui)
{
    Rect bounds;
    if (!DrawnBounds(*entity(), m_widgets, bounds))
        return;
    const float width = ui.pixelWidth(), height = ui.pixelHeight();
    if (width <= 0.0f || height <= 0.0f)
        return;
    // The fit works in screen pixels, where the margin and the HUD's boxes are measured.
    const Rect screen = Rect::MinMaxRect(m_screenMargin, m_screenMargin, width - m_screenMargin, height - m_screenMargin);
    m_keepClearBoxes.clear();
    // Box refills m_widgets for each mark; the element's own bounds are already worked out, so
    // that list is free to reuse.
    for (const UIKeepClear* mark : UIKeepClear::marked())
    {
        Rect box;
        // What the element holds itself is no obstacle to it.
        if (!mark->entity()->transform()->IsChildOf(transform()) && mark->Box(m_widgets, box))
        {
            // Kept the margin's width apart, as from the screen's edges: touching the control reads as on it.
            const Rect on = OnScreen(ui, box);
            // With the default margin of 8, a control spanning 100 to 200 pixels blocks 92 to 208.
            m_keepClearBoxes.push_back(Rect::MinMaxRect(on.xMin() - m_screenMargin, on.yMin() - m_screenMargin, on.xMax() + m_screenMargin,
                                                        on.yMax() + m_screenMargin));
        }
    }
    const Vector2 shift = UIScreenFit::Fit(OnScreen(ui, bounds), screen, m_keepClearBoxes);
    if (shift.x == 0.0f && shift.y == 0.0f)
        return;
    // Subtracting the world point of the screen origin cancels the camera's own position and
    // leaves the shift as a distance in world units.
    const Vector3 by = ui.ScreenToWorld(shift, 0.0f) - ui.ScreenToWorld(Vector2(), 0.0f);
    transform()->SetPosition(transform()->position() + Vector3(by.x, by.y, 0.0f));
}

bool UIKeepClear::Box(std::vector<UIWidget*>& scratch, Rect& box) const
{
    return entity()->activeInHierarchy() && CUI3DAnchor::DrawnBounds(*entity(), scratch, box);
}

void UIKeepClear::OnEnable()
{
    // The list holds bare pointers, one per mark; the search keeps a repeated enable from adding a
    // duplicate.
    if (std::find(s_marked.begin(), s_marked.end(), this) == s_marked.end())
        s_marked.push_back(this);
}

void UIKeepClear::OnDisable() { std::erase(s_marked, this); }

// Repeats the removal so that no pointer to a destroyed mark stays behind; erasing one that is
// already gone does nothing.
void UIKeepClear::OnDestroy() { std::erase(s_marked, this); }

void CUICameraRelative::Update()
{
    UI3DCamera* camera = CUIManager::s_ui3DCamera.get();
    if (camera != nullptr)
        transform()->SetRotation(camera->transform()->rotation());
}
