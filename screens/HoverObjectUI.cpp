/*
 * Shows a name and a button glyph beside a hovered object and fades them by the camera's distance
 * and the nearness to the screen's edge. Initialize binds the object, lays out label and glyph
 * around the arrow and resets the fade; Update then recomputes the alpha each frame until
 * ClearHoverObject empties the anchor. Chosen plays a tween with the name's jitter paused, and the
 * tween's end turns the jitter on again. The glyph is also renewed whenever the control scheme
 * changes.
 */
#include "screens/HoverObjectUI.h"

#include <algorithm>

#include "actors/CharController.h"
#include "camera/BrimorMainCamera.h"
#include "camera/FollowCamera.h"
#include "engine/core/Transform.h"
#include "engine/math/Mathf.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/SphereCollider.h"
#include "engine/reflect/TypeRegistry.h"
#include "engine/render/Camera.h"
#include "engine/ui/EventDelegate.h"
#include "engine/ui/UICamera.h"
#include "engine/ui/UISprite.h"
#include "engine/ui/UISpriteAnimation.h"
#include "engine/ui/UITweener.h"
#include "engine/ui/UIWidget.h"
#include "game/master/GameMaster.h"
#include "screens/FreeRoamWindow.h"
#include "screens/UIJitter.h"
#include "ui/hub/BrimorUI.h"
#include "ui/text/OmbrelUiLabel.h"
#include "ui/widgets/CTweenResetter.h"
#include "ui/windows/CUI3DAnchor.h"
#include "ui/windows/CUIEventReceiver.h"

using QuorvEngine::Vector3;

QUORV_REGISTER_TYPE(HoverObjectUI, "HoverObjectUI", QuorvEngine::Component)
{
    type.Field("m_widget", &HoverObjectUI::m_widget);
    type.Field("m_anchor", &HoverObjectUI::m_anchor);
    type.Field("m_name", &HoverObjectUI::m_name);
    type.Field("m_nameJitter", &HoverObjectUI::m_nameJitter);
    type.Field("m_arrow", &HoverObjectUI::m_arrow);
    type.Field("m_offset", &HoverObjectUI::m_offset);
    type.Field("m_btnOffset", &HoverObjectUI::m_btnOffset);
    type.Field("m_buttonSprite", &HoverObjectUI::m_buttonSprite);
    type.Field("m_buttonSpriteAnim", &HoverObjectUI::m_buttonSpriteAnim);
    type.Field("m_button", &HoverObjectUI::m_button);
    type.Field("m_chosenTween", &HoverObjectUI::m_chosenTween);
    type.Field("m_UseFade", &HoverObjectUI::m_UseFade);
    type.Field("m_mobileTapReciever", &HoverObjectUI::m_mobileTapReciever);
    // Awake registers this handler by the same name, so the two strings have to match.
    type.Message("ChosenTweenFinished", &HoverObjectUI::ChosenTweenFinished);
}

void HoverObjectUI::Awake()
{
    if (CTweensResetter* chosen = m_chosenTween.get())
    {
        // Kept off until Chosen starts it. Only the first tween of the set reports its end, so
        // that one decides when the jitter resumes.
        chosen->SetEnabled(false);
        if (!chosen->m_tweens.empty() && chosen->m_tweens.front())
            chosen->m_tweens.front()->onFinished.push_back(QuorvEngine::EventDelegate(this, "ChosenTweenFinished"));
    }
    QuorvEngine::UICamera::onSchemeChange.SubscribeOnce(this, &HoverObjectUI::UpdateSprite);
}

// Pairs with the subscription in Awake; without it a scheme change would still call into a
// destroyed component.
void HoverObjectUI::OnDestroy() { QuorvEngine::UICamera::onSchemeChange.Unsubscribe(this, &HoverObjectUI::UpdateSprite); }

// The object is stored before ResetAlpha runs at the end, because the fade distance is measured
// from its collider. With a null object the anchor stays empty and Update does nothing.
void HoverObjectUI::Initialize(QuorvEngine::Entity* anchorObj, std::string_view text, std::string_view textKey, eUIPivot pivot)
{
    m_hoverObj = QuorvEngine::Ref<QuorvEngine::Entity>(anchorObj);
    if (CUI3DAnchor* anchor = m_anchor.get())
        anchor->m_anchorObj = QuorvEngine::Ref<QuorvEngine::Entity>(anchorObj);
    if (OmbrelUiLabel* name = m_name.get())
    {
        name->SetText(std::string(text));
        name->SetTextKey(std::string(textKey));
        name->SetTextSheet(std::string());
    }
    UpdateSprite();
    if (QuorvEngine::UISprite* arrow = m_arrow.get())
    {
        // Label and glyph are both placed from the arrow's own position, which stays put; the
        // arrow is only turned. For an arrow of 40 by 30 at the origin and an m_offset of 10 and
        // 5, the top-left pivot puts the label at (50, -35) and the bottom-right one at (-50, 35).
        const Vector3 a = arrow->transform()->localPosition();
        const float w = static_cast<float>(arrow->width());
        const float h = static_cast<float>(arrow->height());
        // Starts from the present angle, so a pivot matching none of the cases leaves the arrow's
        // turn, the label and the glyph on the arrow's own values.
        float rotation = arrow->transform()->localEulerAngles().z;
        Vector3 label = a;
        Vector3 glyph = a;
        switch (pivot)
        {
            case eUIPivot::kTopLeft:
                rotation = 90.0f;
                label = a + Vector3(m_offset.x + w, -(m_offset.y + h), 0.0f);
                glyph = a + Vector3(m_btnOffset.x + w, -(m_btnOffset.y + h), 0.0f);
                break;
            case eUIPivot::kTopRight:
                rotation = 0.0f;
                label = a + Vector3(-(m_offset.x + w), -(m_offset.y + h), 0.0f);
                glyph = a + Vector3(-(m_btnOffset.x + w), -(m_btnOffset.y + h), 0.0f);
                break;
            case eUIPivot::kBottomLeft:
                rotation = 180.0f;
                label = a + Vector3(m_offset.x + w, m_offset.y + h, 0.0f);
                glyph = a + Vector3(m_btnOffset.x + w, m_btnOffset.y + h, 0.0f);
                break;
            case eUIPivot::kBottomRight:
                rotation = 270.0f;
                label = a + Vector3(-(m_offset.x + w), m_offset.y + h, 0.0f);
                glyph = a + Vector3(-(m_btnOffset.x + w), m_btnOffset.y + h, 0.0f);
                break;
        }
        const Vector3 euler = arrow->transform()->localEulerAngles();
        arrow->transform()->SetLocalEulerAngles(Vector3(euler.x, euler.y, rotation));
        // With a jitter the position goes through it and not straight to the transform, as the
        // jitter is what moves the name.
        if (UIJitter* jitter = m_nameJitter.get())
            jitter->SetPosition(label);
        else if (OmbrelUiLabel* name = m_name.get())
            name->transform()->SetLocalPosition(label);
        if (QuorvEngine::UISprite* button = m_buttonSprite.get())
            button->transform()->SetLocalPosition(glyph);
    }
    if (CUI3DAnchor* anchor = m_anchor.get())
        anchor->UpdatePosition();
    ResetAlpha();
}

void HoverObjectUI::UpdateSprite()
{
    QuorvEngine::UISprite* sprite = m_buttonSprite.get();
    if (sprite == nullptr)
        return;
    QuorvEngine::UISpriteAnimation* animation = m_buttonSpriteAnim.get();
    // With the mouse, a button that cannot be animated gets a plain sprite, and its animation is
    // switched off so that it does not replace that sprite with frames. Every other case ends in
    // SetAnimatedSprite.
    if (BrimorUI::CurrentScheme() == BrimorUI::ControlScheme::Mouse)
    {
        if (!BrimorUI::CanAnimate(m_button))
        {
            sprite->SetSpriteName(BrimorUI::GetSpriteName(m_button));
            if (animation != nullptr)
                animation->SetEnabled(false);
            return;
        }
        if (animation != nullptr)
            animation->SetEnabled(true);
    }
    BrimorUI::SetAnimatedSprite(sprite, animation, m_button, false);
}

void HoverObjectUI::ResetAlpha()
{
    // Without a main camera or with fading off nothing is reset; in the latter case Update draws
    // at full alpha.
    if (BrimorMainCamera::main() == nullptr || !m_UseFade)
        return;
    const QuorvEngine::SphereCollider* sphere = m_hoverObj ? m_hoverObj->GetComponent<QuorvEngine::SphereCollider>() : nullptr;
    if (sphere == nullptr)
    {
        // Nothing to measure the nearness by: shown without fading from now on.
        m_UseFade = false;
        return;
    }
    GameMaster* master = GameMaster::Instance();
    const CharController* character = master != nullptr ? master->mainCharacter() : nullptr;
    const FollowCamera* follow = master != nullptr ? master->followCamera() : nullptr;
    const float capsule = character != nullptr && character->m_capsCollider ? character->m_capsCollider->radius() : 0.0f;
    // The camera distance at which the fade in begins: the reach of the object's sphere, the
    // character's capsule and the distance the camera follows at. Radii of 2 and 0.5 with a follow
    // distance of 4 give 6.5. A missing character or follow camera counts as 0.
    m_startDist = sphere->radius() + capsule + (follow != nullptr ? follow->m_followDist : 0.0f);
    m_rangeAlpha = 0.0f;
    m_screenAlpha = 1.0f;
    // Starts out invisible so that the name does not flash at full strength before Update has
    // measured the distance.
    SetAlpha(0.0f);
}

// Works in pixels. When it returns false, m_screenAlpha keeps its last value.
bool HoverObjectUI::CheckOnScreen()
{
    const QuorvEngine::Entity* target = m_anchor ? m_anchor->m_anchorObj.get() : nullptr;
    const QuorvEngine::Camera* camera = target != nullptr ? BrimorMainCamera::main() : nullptr;
    if (camera == nullptr)
        return false;
    const QuorvEngine::Rect pixels = camera->pixelRect();
    const float width = pixels.width;
    const float height = pixels.height;
    const Vector3 screen = camera->WorldToScreenPoint(target->transform()->position());
    if (!(screen.x > 0.0f && screen.x < width && screen.y > 0.0f && screen.y < height))
        return false;
    // The bands are a share of the picture's size. At a share of 0.1 and a width of 1920 the band
    // is 192 pixels, so x 96 gives 0.5; the same again in y makes 0.25.
    const float bandX = s_fadePercent * width;
    const float bandY = s_fadePercent * height;
    float fx = 1.0f;
    if (screen.x < bandX)
        fx = QuorvEngine::Mathf::Clamp01(screen.x / bandX);
    else if (screen.x > width - bandX)
        fx = QuorvEngine::Mathf::Clamp01((width - screen.x) / bandX);
    if (screen.y < bandY)
        m_screenAlpha = QuorvEngine::Mathf::Clamp01(screen.y / bandY) * fx;
    else if (screen.y > height - bandY)
        m_screenAlpha = QuorvEngine::Mathf::Clamp01((height - screen.y) / bandY) * fx;
    else
        m_screenAlpha = fx;
    return true;
}

float HoverObjectUI::drawnAlpha() const
{
    const float alpha = m_rangeAlpha * m_screenAlpha;
    // Very faint values are cut to 0, so the name disappears cleanly at the end of a fade.
    return alpha < c_minAlpha ? 0.0f : alpha;
}

void HoverObjectUI::SetAlpha(float alpha)
{
    // Only the root widget is set here; the arrow, name and glyph are not touched one by one.
    if (QuorvEngine::UIWidget* widget = m_widget.get())
        widget->SetAlpha(alpha);
}

void HoverObjectUI::Update()
{
    // An empty anchor means nothing is hovered, and the alpha of 0 set by ClearHoverObject stays.
    if (!m_anchor || !m_anchor->m_anchorObj)
        return;
    if (!m_UseFade)
    {
        SetAlpha(1.0f);
        return;
    }
    CheckOnScreen();
    const QuorvEngine::Camera* camera = BrimorMainCamera::main();
    // In free look the distance is ignored and only the screen's edge can fade the name. Without a
    // camera the last range factor is kept.
    if (FreeRoamWindow::s_isFreeLook)
        m_rangeAlpha = 1.0f;
    else if (camera != nullptr)
        m_rangeAlpha = QuorvEngine::Mathf::Clamp01(
            (m_startDist - Vector3::Distance(transform()->position(), camera->transform()->position())) / s_fadeDist);
    SetAlpha(drawnAlpha());
}

void HoverObjectUI::Chosen()
{
    // The jitter pauses so that it does not move the name while the tween plays;
    // ChosenTweenFinished turns it on again.
    if (UIJitter* jitter = m_nameJitter.get())
        jitter->SetEnabled(false);
    if (CTweensResetter* chosen = m_chosenTween.get())
        chosen->ResetTweens(true);
}

void HoverObjectUI::ChosenTweenFinished()
{
    if (UIJitter* jitter = m_nameJitter.get())
        jitter->SetEnabled(true);
}

void HoverObjectUI::ClearHoverObject()
{
    // Both references are dropped, so Update returns early from the next frame on and cannot raise
    // the alpha again.
    m_hoverObj = QuorvEngine::Ref<QuorvEngine::Entity>();
    if (CUI3DAnchor* anchor = m_anchor.get())
        anchor->m_anchorObj = QuorvEngine::Ref<QuorvEngine::Entity>();
    SetAlpha(0.0f);
    m_startDist = 0.0f;
    if (CTweensResetter* chosen = m_chosenTween.get())
    {
        chosen->ResetTweens(false);
        // A tween stopped halfway could leave its scale behind, so the scale is put back to 1 for
        // the next object.
        chosen->transform()->SetLocalScale(Vector3(1.0f, 1.0f, 1.0f));
    }
}
