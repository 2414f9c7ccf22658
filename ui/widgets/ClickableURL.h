#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/UILabel.h"
#include "ui/text/OmbrelDynamicUILabel.h"
#include "ui/text/OmbrelUiLabel.h"

// Makes the links of a label clickable: a click opens the address under the pointer in the system
// browser. The addresses come from the label's link markup.
class ClickableURL : public QuorvEngine::Component
{
    QUORV_TYPE(ClickableURL, QuorvEngine::Component)

public:
    QuorvEngine::Ref<QuorvEngine::UILabel> m_label;
    QuorvEngine::Ref<OmbrelUiLabel> m_ombrelLabel;
    QuorvEngine::Ref<OmbrelDynamicUILabel> m_dynamicLabel;

    void OnClick();

protected:
    void Awake() override;
};
