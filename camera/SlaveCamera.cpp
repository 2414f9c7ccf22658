/*
 * Asks for the main camera anew each frame, so a switch is followed; if either camera is missing,
 * the slave keeps its last field of view.
 */
#include "camera/SlaveCamera.h"

#include "camera/BrimorMainCamera.h"
#include "engine/reflect/TypeRegistry.h"

QUORV_REGISTER_TYPE(SlaveCamera, "SlaveCamera", QuorvEngine::Component)
{
    type.Field("m_slaveCamera", &SlaveCamera::m_slaveCamera);
}

void SlaveCamera::Update()
{
    QuorvEngine::Camera* slave = m_slaveCamera.get();
    QuorvEngine::Camera* main = BrimorMainCamera::main();
    if (slave != nullptr && main != nullptr)
        slave->fieldOfView = main->fieldOfView;
}
