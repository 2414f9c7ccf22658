#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Entity.h"
#include "engine/core/Ref.h"

// Switches a set of objects on or off as its timeline keys say. The keyed flag is applied on the
// frame step, while the activator's own entity is active, and only when it differs from what was
// applied last, so that the objects are left alone between key changes.
class GameObjActivator : public QuorvEngine::Component
{
    QUORV_TYPE(GameObjActivator, QuorvEngine::Component)

public:
    bool Activated() const { return m_activated; }
    void SetActivated(bool activated) { m_activated = activated; }

    // The flag the timelines key.
    bool m_activated = false;
    // The objects the flag switches.
    std::vector<QuorvEngine::Ref<QuorvEngine::Entity>> m_objectsToActivate;

protected:
    void Start() override;
    void Update() override;

private:
    void Apply();

    bool m_appliedState = false;
};
