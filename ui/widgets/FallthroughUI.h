#pragma once

#include <memory>
#include <vector>

#include "engine/reflect/Value.h"
#include "foundation/util/SingletonComponent.h"
#include "ui/input/IFallthroughTarget.h"

// Receives the pointer events that hit no widget (the UI camera's fall-through object) and hands
// each to every registered receiver, in registration order. Each event goes to a snapshot of the
// receivers taken when it arrives, so a receiver that registers or unregisters meanwhile changes only
// later events; one destroyed meanwhile is skipped.
class FallthroughUI : public SingletonComponent<FallthroughUI>
{
    QUORV_TYPE(FallthroughUI, SingletonComponent<FallthroughUI>)

public:
    // Ignores none and a receiver registered already.
    void RegisterFallthroughTarget(IFallthroughTarget* target);
    void UnregisterFallthroughTarget(IFallthroughTarget* target);
    bool IsRegistered(const IFallthroughTarget* target) const;
    size_t targetCount() const { return m_fallthroughTargets.size(); }

    // The UI camera's handlers.
    void OnClick();
    void OnDoubleClick();
    void OnDragStart();
    void OnDragEnd();
    // The pressed-or-released flag the camera passes is not handed on.
    void OnPress();
    void PressMessage(const QuorvEngine::Value& /*pressed*/) { OnPress(); }

protected:
    void Awake() override;

private:
    struct Entry
    {
        IFallthroughTarget* target = nullptr;
        std::weak_ptr<bool> alive;
    };
    void Dispatch(void (IFallthroughTarget::*event)());

    std::vector<Entry> m_fallthroughTargets;
    std::vector<Entry> m_fallthroughTargetsProcessList;
};
