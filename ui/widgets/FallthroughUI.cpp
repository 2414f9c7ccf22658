/*
 * Keeps a list of receivers, each paired with a weak lifetime handle, and sends every pointer
 * event through one dispatch that copies the list and calls the receivers still alive. The event
 * handlers differ only in the member function they pass to it. A destroyed receiver is skipped,
 * but its entry stays, and is counted, until it is unregistered.
 */
#include "ui/widgets/FallthroughUI.h"

#include <algorithm>

#include "engine/reflect/TypeRegistry.h"
#include "foundation/util/CallRecorder.h"

QUORV_REGISTER_TYPE(FallthroughUI, "FallthroughUI", QuorvEngine::Component)
{
    // The press message goes through PressMessage because it carries a value, which OnPress does
    // not take.
    type.Message("OnClick", &FallthroughUI::OnClick)
        .Message("OnDoubleClick", &FallthroughUI::OnDoubleClick)
        .Message("OnDragStart", &FallthroughUI::OnDragStart)
        .Message("OnDragEnd", &FallthroughUI::OnDragEnd)
        .Message("OnPress", &FallthroughUI::PressMessage);
}

void FallthroughUI::Awake()
{
    SingletonComponent<FallthroughUI>::Awake();
    CallRecorder::Record("new FallthroughUI");
}

bool FallthroughUI::IsRegistered(const IFallthroughTarget* target) const
{
    return std::any_of(m_fallthroughTargets.begin(), m_fallthroughTargets.end(),
                       [target](const Entry& entry) { return entry.target == target; });
}

void FallthroughUI::RegisterFallthroughTarget(IFallthroughTarget* target)
{
    if (target == nullptr || IsRegistered(target))
        return;
    // The pointer is not owned. The handle stored beside it is what later tells whether the
    // pointer may still be used, so it has to expire when the receiver is destroyed.
    m_fallthroughTargets.push_back({target, target->FallthroughLifetime()});
}

void FallthroughUI::UnregisterFallthroughTarget(IFallthroughTarget* target)
{
    if (target == nullptr)
        return;
    // Entries are matched by address alone, without calling the receiver. A target that was not
    // registered leaves the list unchanged.
    std::erase_if(m_fallthroughTargets, [target](const Entry& entry) { return entry.target == target; });
}

void FallthroughUI::Dispatch(void (IFallthroughTarget::*event)())
{
    // Copied into a list kept from event to event, so a dispatch allocates nothing once it has grown.
    m_fallthroughTargetsProcessList.clear();
    m_fallthroughTargetsProcessList.insert(m_fallthroughTargetsProcessList.end(), m_fallthroughTargets.begin(),
                                           m_fallthroughTargets.end());
    // By index, so that a list changed by a receiver is never read through a stale iterator.
    for (size_t i = 0; i < m_fallthroughTargetsProcessList.size(); ++i)
    {
        const Entry entry = m_fallthroughTargetsProcessList[i];
        // Tested right before the call, since a receiver earlier in the same event may have
        // destroyed this one.
        if (entry.alive.expired())
            continue;
        (entry.target->*event)();
    }
}

void FallthroughUI::OnClick() { Dispatch(&IFallthroughTarget::OnClick); }
void FallthroughUI::OnDoubleClick() { Dispatch(&IFallthroughTarget::OnDoubleClick); }
void FallthroughUI::OnDragStart() { Dispatch(&IFallthroughTarget::OnDragStart); }
void FallthroughUI::OnDragEnd() { Dispatch(&IFallthroughTarget::OnDragEnd); }
void FallthroughUI::OnPress() { Dispatch(&IFallthroughTarget::OnPress); }
