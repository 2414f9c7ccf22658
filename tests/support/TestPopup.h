#pragma once

#include "engine/core/Scene.h"

class ModalPopup;

namespace BrimorTest {

// The shared popup as its template lays it out: the loading, message, spinner and waiting panels, a
// title and a message label, two buttons with labels and a back button, registered with the window
// manager (one is made in the scene when there is none). The back button is bound to nothing.
ModalPopup* MakePopup(QuorvEngine::Scene* scene);

}  // namespace BrimorTest
