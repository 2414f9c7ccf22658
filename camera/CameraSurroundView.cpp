#include "camera/CameraSurroundView.h"

#include "camera/CameraUtils.h"
#include "engine/reflect/TypeRegistry.h"

QUORV_REGISTER_TYPE(CameraSurroundView, "CameraSurroundView", QuorvEngine::Component)
{
    type.Field("surroundViewFOVPercent", &CameraSurroundView::surroundViewFOVPercent);
}

void CameraSurroundView::Awake()
{
    s_instance = this;
    if (QuorvEngine::Entity* box = surroundViewBox.get())
        box->SetActive(false);
}

void CameraSurroundView::SetCameraSurroundViewMode(bool enabled)
{
    CameraSurroundView* view = s_instance.get();
    if (view == nullptr)
        return;
    CameraUtils::SurroundViewFOVPercent = enabled ? view->surroundViewFOVPercent : 1.0f;
    if (QuorvEngine::Entity* box = view->surroundViewBox.get())
        box->SetActive(enabled);
}
