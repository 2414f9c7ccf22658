#include "effects/GameObjActivator.h"

#include "engine/reflect/TypeRegistry.h"

QUORV_REGISTER_TYPE(GameObjActivator, "GameObjActivator", QuorvEngine::Component)
{
    type.Property("Activated", &GameObjActivator::Activated, &GameObjActivator::SetActivated);
    type.Field("m_allowToggleIndividuals", &GameObjActivator::m_allowToggleIndividuals);
    type.Property("ToggleIndividual", &GameObjActivator::ToggleIndividual, &GameObjActivator::SetToggleIndividual);
    type.Field("m_objectsToActivate", &GameObjActivator::m_objectsToActivate);
}

// The authored state of the objects is not trusted: the first step puts them in line with the flag.
void GameObjActivator::Start()
{
    if (m_allowToggleIndividuals)
        m_individualStates.assign(m_objectsToActivate.size(), false);
    Apply();
}

void GameObjActivator::Update()
{
    // An index acts once per write: it is spent whether or not it named an object.
    if (m_toggleIndividual != -1) {
        ToggleOne(m_toggleIndividual);
        m_toggleIndividual = -1;
    }
    if (m_activated != m_currentState)
        Apply();
}

void GameObjActivator::ToggleOne(int32_t index)
{
    if (!m_allowToggleIndividuals || index < 0 || static_cast<size_t>(index) >= m_objectsToActivate.size() ||
        static_cast<size_t>(index) >= m_individualStates.size())
        return;
    const bool wasToggled = m_individualStates[static_cast<size_t>(index)];
    m_individualStates[static_cast<size_t>(index)] = !wasToggled;
    if (QuorvEngine::Entity* alive = m_objectsToActivate[static_cast<size_t>(index)].get())
        alive->SetActive(!wasToggled);
}

void GameObjActivator::Apply()
{
    for (const QuorvEngine::Ref<QuorvEngine::Entity>& object : m_objectsToActivate)
        if (QuorvEngine::Entity* alive = object.get())
            alive->SetActive(m_activated);
    m_currentState = m_activated;
}
