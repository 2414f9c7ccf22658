/*
 * Drives tweens for two components, one holding a single tween and one holding a list. Both find
 * their tweens in Init when none were assigned, and being enabled makes them rewind and start
 * those tweens, at once or after m_waitTime. The list version passes its tweens through the static
 * Reset and SetDirection of the single version, so both treat a tween alike. Those two accept
 * null, which covers an empty reference in the list.
 */
#include "ui/widgets/CTweenResetter.h"

#include "engine/core/Entity.h"
#include "engine/reflect/TypeRegistry.h"
#include "foundation/util/CoroutineWait.h"

using namespace QuorvEngine;

QUORV_REGISTER_TYPE(CTweenResetter, "CTweenResetter", Component)
{
    type.Field("m_tween", &CTweenResetter::m_tween);
    type.Field("m_waitTime", &CTweenResetter::m_waitTime);
    type.Field("m_playForward", &CTweenResetter::m_playForward);
}

QUORV_REGISTER_TYPE(CTweensResetter, "CTweensResetter", Component)
{
    type.Field("m_tweens", &CTweensResetter::m_tweens);
    type.Field("m_waitTime", &CTweensResetter::m_waitTime);
    type.Field("m_playForward", &CTweensResetter::m_playForward);
}

// ------------------------------------------------------------------------------------ one tween

void CTweenResetter::SetDirection(UITweener* tween, bool forward)
{
    if (tween == nullptr)
        return;
    // The enabled state is saved before Play and put back after it, so the call leaves only a new
    // direction behind.
    const bool wasEnabled = tween->enabled();
    tween->Play(forward);
    tween->SetEnabled(wasEnabled);
}

void CTweenResetter::Reset(UITweener* tween, bool forward, bool enable)
{
    if (tween == nullptr)
        return;
    // The direction goes first, so the rewind runs with the new direction in place. The enabled
    // state goes last and overrides whatever the earlier steps left.
    SetDirection(tween, forward);
    tween->ResetToBeginning();
    tween->SetEnabled(enable);
}

void CTweenResetter::Init()
{
    if (!m_tween)
        m_tween = entity()->GetComponent<UITweener>();
    if (!m_tween)
        SetEnabled(false);
}

void CTweenResetter::Awake() { Init(); }

void CTweenResetter::OnEnable()
{
    // Only a wait of exactly zero resets inside OnEnable; otherwise the coroutine does it later.
    if (m_waitTime == 0.0f)
        ResetTween(true);
    else
        StartCoroutine(CR_ResetAfterWait());
}

Routine CTweenResetter::CR_ResetAfterWait()
{
    co_await *CoroutineWait::Seconds(m_waitTime);
    ResetTween(true);
}

void CTweenResetter::EnableTween(bool enable)
{
    Init();
    SetEnabled(enable);
    if (UITweener* tween = m_tween.get())
        tween->SetEnabled(enable);
}

void CTweenResetter::ResetTween(bool enable)
{
    Init();
    Reset(m_tween.get(), m_playForward, enable);
}

void CTweenResetter::ResetTweenIfChangingEnabled(bool enable)
{
    Init();
    UITweener* tween = m_tween.get();
    if (tween == nullptr)
        return;
    // A running tween asked to run gets the direction but keeps its progress.
    SetDirection(tween, m_playForward);
    if (tween->enabled() != enable)
    {
        tween->ResetToBeginning();
        tween->SetEnabled(enable);
    }
}

// ----------------------------------------------------------------------------------- a group

void CTweensResetter::Init()
{
    // The entity is searched only while the list is empty, so tweens added to it later are not
    // picked up.
    if (m_tweens.empty())
    {
        std::vector<UITweener*> found;
        entity()->GetComponents(found);
        for (UITweener* tween : found)
            m_tweens.emplace_back(tween);
    }
    if (m_tweens.empty())
        SetEnabled(false);
}

void CTweensResetter::Awake() { Init(); }

void CTweensResetter::OnEnable()
{
    if (m_waitTime == 0.0f)
        ResetTweens(true);
    else
        StartCoroutine(CR_ResetAfterWait());
}

Routine CTweensResetter::CR_ResetAfterWait()
{
    co_await *CoroutineWait::Seconds(m_waitTime);
    ResetTweens(true);
}

void CTweensResetter::EnableTweens(bool enable)
{
    SetEnabled(enable);
    for (const Ref<UITweener>& tween : m_tweens)
        if (UITweener* alive = tween.get())
            alive->SetEnabled(enable);
}

void CTweensResetter::ResetTweens(bool enable)
{
    Init();
    for (const Ref<UITweener>& tween : m_tweens)
        CTweenResetter::Reset(tween.get(), m_playForward, enable);
}

void CTweensResetter::ResetsTweenIfChangingEnabled(bool enable)
{
    Init();
    if (m_tweens.empty())
        return;
    const UITweener* first = m_tweens.front().get();
    const UITweener::Direction wanted = m_playForward ? UITweener::Direction::Forward : UITweener::Direction::Reverse;
    // The first tween speaks for the whole group. If it already runs forward and m_playForward is
    // true, a call with true changes nothing, while a call with false rewinds and stops them all.
    // An empty first reference leads to a reset.
    if (first != nullptr && first->enabled() == enable && first->direction() == wanted)
        return;
    ResetTweens(enable);
}

void CTweensResetter::SetDirection(bool playForward)
{
    Init();
    // Stored as well as applied, so that later resets keep this direction.
    m_playForward = playForward;
    for (const Ref<UITweener>& tween : m_tweens)
        CTweenResetter::SetDirection(tween.get(), playForward);
}
