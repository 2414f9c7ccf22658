/*
 * Drives one pooled name label through its life: SetHotSpot binds and lays it out, Update
 * refreshes its fading every frame, ClearHotSpot unbinds it and starts the hide tween, and Release
 * switches the entity off so that OnDisable can hand it back to the pool. Opacity comes from
 * m_rangeAlpha, which is 0 or 1, multiplied by the screen-edge factor m_screenAlpha, while the
 * show and hide tween works on top of both. The hotspot's m_nameUI has to point back at this
 * label, or Update gives the label up once no tween is running.
 */
#include "screens/HotSpotUI.h"

#include "actors/CharController.h"
#include "actors/FW_Hotspot.h"
#include "actors/HotspotObject.h"
#include "camera/BrimorMainCamera.h"
#include "engine/core/Entity.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/math/Mathf.h"
#include "engine/math/Quaternion.h"
#include "engine/nav/NavMesh.h"
#include "engine/physics/Collider.h"
#include "engine/reflect/TypeRegistry.h"
#include "engine/ui/EventDelegate.h"
#include "engine/ui/UISprite.h"
#include "engine/ui/UISpriteAnimation.h"
#include "engine/ui/UIWidget.h"
#include "foundation/util/CEntityPool.h"
#include "foundation/util/CUtilFunctions.h"
#include "foundation/util/CallRecorder.h"
#include "game/master/GameMaster.h"
#include "screens/HotspotArrow.h"
#include "screens/UIJitter.h"
#include "story/StoryVerb.h"
#include "story/VerbObject.h"
#include "ui/text/OmbrelUiLabel.h"
#include "ui/widgets/ButtonTweener.h"
#include "ui/widgets/CTweenResetter.h"
#include "ui/windows/CUI3DAnchor.h"

using namespace QuorvEngine;

QUORV_REGISTER_TYPE(HotSpotUI, "HotSpotUI", CEntityPoolObject)
{
    type.Field("m_widget", &HotSpotUI::m_widget);
    type.Field("m_anchor", &HotSpotUI::m_anchor);
    type.Field("m_name", &HotSpotUI::m_name);
    type.Field("m_nameJitter", &HotSpotUI::m_nameJitter);
    type.Field("m_arrow", &HotSpotUI::m_arrow);
    type.Field("m_arrowAnim", &HotSpotUI::m_arrowAnim);
    type.Field("m_tweenResetter", &HotSpotUI::m_tweenResetter);
    // Awake passes this same name to the tap button's delegate, so the two strings have to stay
    // alike.
    type.Message("NavigateToHotspot", &HotSpotUI::NavigateToHotspot);
}

namespace {

// The hotspot's first verb is the area's boundary: the boundary runs it, no label offers it.
bool FirstVerbIsBoundary(const FW_Hotspot& hotspot)
{
    const HotspotObject* record = hotspot.hotspotObject();
    if (record == nullptr)
        return false;
    // Only the first child that is a verb decides. A boundary verb further down the list does not
    // count, and a first verb without a story verb counts as no boundary.
    for (const auto& child : record->m_children)
        if (const auto* verb = dynamic_cast<const PlotloomData::VerbObject*>(child.get()))
        {
            const StoryVerb* story = verb->storyVerb;
            return story != nullptr && (story->flags & StoryVerb::StoryVerbFlag::kBoundary) == StoryVerb::StoryVerbFlag::kBoundary;
        }
    return false;
}

}  // namespace

void HotSpotUI::Awake()
{
    // The tap on the name walks there; the button is made here so that every pooled copy has its own.
    if (m_name && m_name->GetComponent<ButtonTweener>() == nullptr)
    {
        // Reached only when the name has no button yet; one that is already there keeps its own
        // padding and callback.
        auto* button = m_name->entity()->AddComponent<ButtonTweener>();
        button->m_colliderPadding = Vector2(c_tapPadding, c_tapPadding);
        button->m_callback = EventDelegate(this, "NavigateToHotspot");
    }
}

// Sets the factor at once but draws nothing; callers follow it with ApplyAlpha or ResetAlpha.
void HotSpotUI::SetIsHidden(bool hidden)
{
    m_isHidden = hidden;
    m_rangeAlpha = hidden ? 0.0f : 1.0f;
}

// A null hotspot leaves the present binding untouched. For any other, the order matters: old
// callbacks are dropped first, then the anchor gets its target, then the arrow is laid out, and
// the alpha is applied last.
void HotSpotUI::SetHotSpot(FW_Hotspot* hotSpot, bool instant)
{
    if (hotSpot == nullptr)
        return;
    if (FirstVerbIsBoundary(*hotSpot))
    {
        // Returns before m_hotSpot is assigned, so a boundary hotspot is never bound here.
        Visible(false, false);
        return;
    }
    // A label taken again forgets the hand-back of its last binding.
    if (std::vector<EventDelegate>* finished = TweenFinishedList())
        finished->clear();
    m_releaseDelegate = EventDelegate([this] {
        // Once only: the list it stands in goes with it.
        if (std::vector<EventDelegate>* list = TweenFinishedList())
            list->clear();
        Release();
    });
    m_hotSpot = Ref<FW_Hotspot>(hotSpot);
    SetIsHidden(false);
    // Has to come before UpdatePosition below, which should place the label by the new target and
    // not the last one.
    if (CUI3DAnchor* anchor = m_anchor.get())
        anchor->m_anchorObj = hotSpot->m_pointAt;

    if (OmbrelUiLabel* name = m_name.get())
    {
        name->SetText(hotSpot->m_friendlyName);
        name->SetTextSheet(hotSpot->m_localizationSheet);
        name->SetTextKey(hotSpot->m_nameKey);
    }

    const HotspotArrow::Kind& kind = HotspotArrow::KindOf(hotSpot->m_arrow);
    Vector3 namePosition;
    if (UISprite* arrow = m_arrow.get())
    {
        // The sprite is swapped before SizeOf measures it, because the width, height and paddings
        // that feed the placement are read from the arrow as it is now.
        CUtilFunctions::SetSprite(arrow, kind.sprite, true);
        HotspotArrow::SetAnimationPrefix(m_arrowAnim.get(), kind);
        const HotspotArrow::Placement placement =
            HotspotArrow::Place(hotSpot->m_pivot, kind, HotspotArrow::SizeOf(*arrow), hotSpot->m_arrowScale, hotSpot->m_choiceScale,
                                s_offset, arrow->transform()->localScale().z, false);
        if (placement.placed)
        {
            // With a pivot outside the four corners the arrow keeps its scale and namePosition
            // keeps its default value.
            arrow->transform()->SetLocalScale(placement.arrowScale);
            namePosition = placement.position;
        }
        if (CUI3DAnchor* anchor = m_anchor.get())
        {
            // Reads the arrow's scale after it was set above: its sign carries the mirroring for
            // the pivot, so an earlier call would shift the anchor for the previous hotspot's
            // corner.
            anchor->m_offset = HotspotArrow::AnchorOffset(kind, arrow->transform()->localScale(), hotSpot->m_UIOffsetHorizontal);
            anchor->UpdatePosition();
        }
    }
    transform()->SetLocalRotation(Quaternion::identity);
    if (OmbrelUiLabel* name = m_name.get())
    {
        name->transform()->SetLocalScale(Vector3(hotSpot->m_choiceScale, hotSpot->m_choiceScale, 0.0f));
        name->transform()->SetLocalPosition(namePosition);
    }
    if (UIJitter* jitter = m_nameJitter.get())
        jitter->SetPosition(namePosition);
    // Stops whatever an earlier binding left playing. ResetAlpha starts the fade in again unless
    // instant was asked for.
    if (CTweenResetter* tween = m_tweenResetter.get())
        tween->EnableTween(false);
    if (!instant)
        ResetAlpha();
    ApplyAlpha();
}

void HotSpotUI::Visible(bool isVisible, bool instant)
{
    // Comes first because ResetAlpha takes the tween's direction from m_isHidden.
    SetIsHidden(!isVisible);
    CTweenResetter* tween = m_tweenResetter.get();
    const bool onScreen = CheckOnScreen();
    if (onScreen && !instant)
        ResetAlpha();
    else if (tween != nullptr)
    {
        // At rest at the end of the visibility asked for (the start of the way to the other one). Off
        // the screen there is nothing to fade: the label comes back with its edge factor alone.
        tween->m_playForward = !isVisible;
        tween->ResetTween(false);
    }
    // CheckOnScreen only eases the factor towards 0 when the point is out of view; here it is cut
    // to 0 so that nothing lingers at the edge.
    if (!onScreen)
        m_screenAlpha = 0.0f;
    ApplyAlpha();
    if (CallRecorder::IsRecording())
        CallRecorder::Record(std::string("HotSpotUI.Visible ") + (isVisible ? "true" : "false") + (instant ? " instant" : ""));
}

void HotSpotUI::ResetAlpha()
{
    if (CTweenResetter* tween = m_tweenResetter.get())
    {
        // The direction is set before the restart: forward for a label being shown, backward for
        // one being hidden.
        tween->m_playForward = !m_isHidden;
        tween->ResetTween(true);
    }
    ApplyAlpha();
}

bool HotSpotUI::TweenRunning() const
{
    const CTweenResetter* resetter = m_tweenResetter.get();
    const UITweener* tween = resetter != nullptr ? resetter->m_tween.get() : nullptr;
    // The entity has to be active as well, since a tween on an inactive label does not advance and
    // would keep ClearHotSpot waiting for an end that never comes.
    return tween != nullptr && tween->enabled() && entity()->activeInHierarchy();
}

std::vector<EventDelegate>* HotSpotUI::TweenFinishedList() const
{
    const CTweenResetter* resetter = m_tweenResetter.get();
    UITweener* tween = resetter != nullptr ? resetter->m_tween.get() : nullptr;
    return tween != nullptr ? &tween->onFinished : nullptr;
}

// Returns false without an anchor target or a camera, and then leaves m_screenAlpha as it was.
bool HotSpotUI::CheckOnScreen()
{
    const CUI3DAnchor* anchor = m_anchor.get();
    const Entity* target = anchor != nullptr ? anchor->m_anchorObj.get() : nullptr;
    const Camera* camera = target != nullptr ? BrimorMainCamera::main() : nullptr;
    if (camera == nullptr)
        return false;
    const Vector3 viewport = camera->WorldToViewportPoint(target->transform()->position());
    // Viewport coordinates run from 0 to 1 across the screen, and a z of 0 or less lies behind the
    // camera, where x and y can still look valid. Writing the range test negated also sends NaN
    // coordinates down the off-screen path.
    if (!(viewport.x > 0.0f && viewport.x < 1.0f && viewport.y > 0.0f && viewport.y < 1.0f) || viewport.z <= 0.0f)
    {
        // Eases out over several frames; m_alphaChangeVelocity carries the speed from one call to
        // the next.
        m_screenAlpha = Mathf::SmoothDamp(m_screenAlpha, 0.0f, m_alphaChangeVelocity, c_offScreenSmoothTime, Mathf::Infinity, Time::deltaTime());
        return false;
    }
    // The fade band is a share of the screen on each side, and the two axes multiply. With 0.1, a
    // point at x 0.05 and y 0.98 gets 0.5 across and 0.2 up, so 0.1 in all; at x 0.5 and y 0.5 it
    // gets 1.
    const float p = s_fadePercent;
    float fx = 1.0f;
    if (viewport.x < p)
        fx = Mathf::Clamp01(viewport.x / p);
    else if (viewport.x > 1.0f - p)
        fx = Mathf::Clamp01((1.0f - viewport.x) / p);
    if (viewport.y < p)
        m_screenAlpha = Mathf::Clamp01(viewport.y / p) * fx;
    else if (viewport.y > 1.0f - p)
        m_screenAlpha = Mathf::Clamp01((1.0f - viewport.y) / p) * fx;
    else
        m_screenAlpha = fx;
    return true;
}

void HotSpotUI::ClearHotSpot(bool useCallback)
{
    // The hotspot may already have been given another label, so its link is cleared only while it
    // still points here.
    if (FW_Hotspot* hotspot = m_hotSpot.get(); hotspot != nullptr && hotspot->m_nameUI.get() == this)
        hotspot->m_nameUI = Ref<HotSpotUI>();
    m_hotSpot = Ref<FW_Hotspot>();
    CTweenResetter* tween = m_tweenResetter.get();
    if (tween != nullptr)
    {
        // m_rangeAlpha and the anchor's target are left alone, so while the tween plays Update
        // goes on following the point and the label fades out in place.
        tween->m_playForward = false;
        tween->ResetTweenIfChangingEnabled(true);
    }
    std::vector<EventDelegate>* finished = TweenFinishedList();
    // Without a hide tween, or on a label already off, nothing would ever end: it goes back at once.
    if (!useCallback || finished == nullptr || !TweenRunning())
    {
        Release();
        return;
    }
    // Runs the delegate made in SetHotSpot when the tween ends; binding the label again before
    // that clears the list and so cancels the hand-back.
    finished->push_back(m_releaseDelegate);
}

void HotSpotUI::Release()
{
    // Does not touch the pool itself; that happens in OnDisable, so a label switched off in some
    // other way is handed back too.
    if (entity() != nullptr)
        entity()->SetActive(false);
}

void HotSpotUI::OnDisable()
{
    // Callbacks and the anchor's target are dropped before ReleaseObject, so that the pool does
    // not get a label still tied to its last hotspot.
    if (m_allocated)
        if (std::vector<EventDelegate>* finished = TweenFinishedList())
            finished->clear();
    if (CUI3DAnchor* anchor = m_anchor.get())
        anchor->m_anchorObj = Ref<Entity>();
    if (m_allocated && m_pool != nullptr)
        m_pool->ReleaseObject(this);
}

void HotSpotUI::NavigateToHotspot()
{
    FW_Hotspot* hotspot = m_hotSpot.get();
    GameMaster* master = GameMaster::Instance();
    CharController* character = master != nullptr ? master->mainCharacter() : nullptr;
    if (hotspot == nullptr || character == nullptr)
        return;
    // The character is already heading for this hotspot, so a further tap makes it run and the
    // destination stays.
    if (character->m_navHotspot.get() == hotspot)
    {
        character->StartNavAgentRunning();
        return;
    }
    const Vector3 target = hotspot->m_pointAt ? hotspot->m_pointAt->transform()->position() : hotspot->transform()->position();
    Vector3 destination;
    if (hotspot->m_tapNavigationPoint)
    {
        destination = hotspot->m_tapNavigationPoint->transform()->position();
    }
    else
    {
        // Stops one unit short of the point, on the character's side. From 5 units away the
        // destination lies 1 unit from the target; from 0.6 units away the vector is kept whole
        // and the destination is where the character stands.
        Vector3 away = character->transform()->position() - target;
        if (away.magnitude() > 1.0f)
            away = away.normalized();
        destination = target + away;
    }
    NavMeshHit hit;
    // The search radius is so large that the nearest walkable point counts however far off it is.
    // If none is found, the character gets no new destination.
    if (NavMesh::SamplePosition(destination, hit, 2147483648.0f, NavMesh::AllAreas))
        character->SetNavAgentDestination(hit.position, false, hotspot);
}

float HotSpotUI::drawnAlpha() const
{
    const float alpha = m_rangeAlpha * m_screenAlpha;
    // Factors of 1 and 0.02 give 0.02, which is under c_minAlpha and becomes 0; 0.05 is drawn as
    // it is.
    return alpha < c_minAlpha ? 0.0f : alpha;
}

void HotSpotUI::ApplyAlpha()
{
    // The screen-edge widget is the plate under the name; the arrow and the name beside it take the
    // alpha too (the show and hide tween plays the root's, which all three are drawn with).
    const float alpha = drawnAlpha();
    if (UIWidget* widget = m_widget.get())
        widget->SetAlpha(alpha);
    if (UISprite* arrow = m_arrow.get())
        arrow->SetAlpha(alpha);
    if (OmbrelUiLabel* name = m_name.get())
        name->SetAlpha(alpha);
}

void HotSpotUI::Update()
{
    FW_Hotspot* hotspot = m_hotSpot.get();
    // A running tween holds this back, because ClearHotSpot empties m_hotSpot at once and the
    // label would otherwise vanish before its fade out had played.
    if (m_allocated && (hotspot == nullptr || hotspot->m_nameUI.get() != this) && !TweenRunning())
    {
        // Bound to no hotspot, or one that has another label: a hotspot destroyed while it held this
        // label leaves it here, and the label goes back to the pool.
        m_hotSpot = Ref<FW_Hotspot>();
        Release();
        return;
    }
    const CUI3DAnchor* anchor = m_anchor.get();
    if (anchor == nullptr || !anchor->m_anchorObj)
        return;
    // Refreshes m_screenAlpha, so it has to run before ApplyAlpha; its result is not needed here.
    CheckOnScreen();
    ApplyAlpha();
}
