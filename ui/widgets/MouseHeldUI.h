#pragma once

#include "engine/core/Component.h"
#include "engine/reflect/Value.h"
#include "engine/ui/EventDelegate.h"

// Hold-to-repeat: runs its callback once in every frame while its widget is pressed.
class MouseHeldUI : public QuorvEngine::Component
{
    QUORV_TYPE(MouseHeldUI, QuorvEngine::Component)

public:
    QuorvEngine::EventDelegate m_callback;

    // The toolkit's press notification with the pressed flag.
    void OnPress(const QuorvEngine::Value& pressed);
    bool held() const { return m_held; }

protected:
    void OnEnable() override;
    void Update() override;

private:
    bool m_held = false;
};
