/*
 * Start asks the window manager for both windows once, and Update compares their panel depths on
 * every frame in which both are active. It changes something only when the poster's depth is equal
 * to or above the message's, and the correction makes that test fail on later frames until the
 * order is upset again.
 */
#include "effects/E3_S05_HarroweOffice_WindowCrunch.h"

#include "engine/core/Entity.h"
#include "engine/core/Transform.h"
#include "engine/reflect/TypeRegistry.h"
#include "engine/ui/UIPanel.h"
#include "engine/ui/UIWidget.h"
#include "ui/windows/CWindowManager.h"

QUORV_REGISTER_TYPE(E3_S05_HarroweOffice_WindowCrunch, "E3_S05_HarroweOffice_WindowCrunch", QuorvEngine::Component)
{
    type.Field("PosterWindow", &E3_S05_HarroweOffice_WindowCrunch::PosterWindow);
    type.Field("SMS_Window", &E3_S05_HarroweOffice_WindowCrunch::SMS_Window);
}

void E3_S05_HarroweOffice_WindowCrunch::Start()
{
    const CWindowManager* windows = CWindowManager::WindowManager();
    if (windows == nullptr)
        return;
    PosterWindow = windows->GetWindow<QuorvEngine::Component>("PosterWindow");
    SMS_Window = windows->GetWindow<QuorvEngine::Component>("BurnerSMSWindow");
}

void E3_S05_HarroweOffice_WindowCrunch::Update()
{
    QuorvEngine::Component* poster = PosterWindow.get();
    QuorvEngine::Component* message = SMS_Window.get();
    if (poster == nullptr || message == nullptr || !poster->entity()->activeInHierarchy() ||
        !message->entity()->activeInHierarchy())
        return;
    const QuorvEngine::UIPanel* posterPanel = poster->GetComponent<QuorvEngine::UIPanel>();
    const QuorvEngine::UIPanel* messagePanel = message->GetComponent<QuorvEngine::UIPanel>();
    if (posterPanel == nullptr || messagePanel == nullptr)
        return;
    const int32_t posterDepth = posterPanel->depth();
    const int32_t messageDepth = messagePanel->depth();
    if (posterDepth < messageDepth)
        return;
    // The offset lands the poster one below the message: depths 12 and 10 give -3, so 9; equal
    // depths give -1.
    QuorvEngine::UIWidget::AdjustDepth(poster->entity(), messageDepth - posterDepth - 1);
    // This step is relative, so each correction adds another 5 to the local z.
    QuorvEngine::Transform* node = poster->transform();
    node->SetLocalPosition(node->localPosition() + QuorvEngine::Vector3(0.0f, 0.0f, 5.0f));
}
