#pragma once

#include <cstdint>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Entity.h"
#include "engine/core/Ref.h"

// Switches a set of objects on or off as its timeline keys say. The keyed flag is applied on the
// frame step, while the activator's own entity is active, and only when it differs from what was
// applied last, so that the objects are left alone between key changes. A keyed index toggles one
// object once, on the next step, when individual toggling is allowed.
class GameObjActivator : public QuorvEngine::Component
{
    QUORV_TYPE(GameObjActivator, QuorvEngine::Component)

public:
    bool Activated() const { return m_activated; }
    void SetActivated(bool activated) { m_activated = activated; }
    int32_t ToggleIndividual() const { return m_toggleIndividual; }
    void SetToggleIndividual(int32_t index) { m_toggleIndividual = index; }

    // The flag the timelines key.
    bool m_activated = false;
    bool m_allowToggleIndividuals = false;
    // One toggled state per object, while individual toggling is allowed.
    std::vector<bool> m_individualStates;
    // The object to toggle on the next step; -1 for none.
    int32_t m_toggleIndividual = -1;
    // The objects the flag switches.
    std::vector<QuorvEngine::Ref<QuorvEngine::Entity>> m_objectsToActivate;
    // The flag last applied to the objects.
    bool m_currentState = false;

protected:
    // The first-frame step; an activator of attached effects sets them up first.
    void Start() override;
    void Update() override;

private:
    void Apply();
    void ToggleOne(int32_t index);
};
