/*
 * Two components that poll in Update until a condition holds and then act once, one latching a
 * flag, the other disabling itself.
 */
#include "ui/windows/UiBlockingObject.h"

#include "engine/assets/SceneManager.h"
#include "engine/core/Entity.h"
#include "engine/core/Transform.h"
#include "engine/reflect/TypeBuilder.h"
#include "ui/windows/CUIManager.h"
#include "ui/windows/UI3DCamera.h"

QUORV_REGISTER_TYPE(UiBlockingObject, "UiBlockingObject", QuorvEngine::Component) {}
QUORV_REGISTER_TYPE(UISceneCleaner, "UISceneCleaner", QuorvEngine::Component) {}

void UiBlockingObject::Update()
{
    if (m_initialized)
        return;
    UI3DCamera* camera = CUIManager::s_ui3DCamera.get();
    // The flag stays unset here, so the next Update tries again.
    if (camera == nullptr)
        return;
    camera->AddBlocker(this);
    m_initialized = true;
}

void UISceneCleaner::Update()
{
    QuorvEngine::Scene* scene = entity()->scene();
    // Children must be attached before the first Update, or the unload is requested straight away.
    if (transform()->childCount() > 0 || scene == nullptr)
        return;
    SetEnabled(false);  // one unload request is enough
    QuorvEngine::SceneManager::UnloadSceneAsync(scene);
}
