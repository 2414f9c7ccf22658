#include "effects/GameObjActivator.h"

#include "engine/reflect/TypeRegistry.h"

QUORV_REGISTER_TYPE(GameObjActivator, "GameObjActivator", QuorvEngine::Component)
{
    type.Property("Activated", &GameObjActivator::Activated, &GameObjActivator::SetActivated);
}

// The authored state of the objects is not trusted: the first step puts them in line with the flag.
void GameObjActivator::Start() { Apply(); }

void GameObjActivator::Update()
{
    if (m_activated != m_appliedState)
        Apply();
}

void GameObjActivator::Apply()
{
    for (const QuorvEngine::Ref<QuorvEngine::Entity>& object : m_objectsToActivate)
        if (QuorvEngine::Entity* alive = object.get())
            alive->SetActive(m_activated);
    m_appliedState = m_activated;
}
