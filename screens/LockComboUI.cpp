#include "screens/LockComboUI.h"

#include "audio/ZaltAudioManager.h"
#include "engine/core/Entity.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/reflect/TypeRegistry.h"
#include "engine/ui/UICamera.h"
#include "ui/hub/BrimorUI.h"
#include "ui/text/OmbrelUiLabel.h"

using namespace QuorvEngine;

QUORV_REGISTER_TYPE(LockComboUI, "LockComboUI", ButtonTweener)
{
    type.Field("m_upButton", &LockComboUI::m_upButton);
    type.Field("m_downButton", &LockComboUI::m_downButton);
    type.Field("m_numberLabel", &LockComboUI::m_numberLabel);
    type.Message("OnClick", &LockComboUI::OnClick);
}

namespace {

constexpr int32_t c_digits = 10;

void PlaySelectCue()
{
    if (ZaltAudioManager* audio = ZaltAudioManager::s_audioManager)
        audio->Play(BrimorUI::GetCurrentSelectSound(), 0, -1.0f, false);
}

}  // namespace

void LockComboUI::ShowNumber()
{
    if (!m_numberLabel)
        return;
    // One decimal digit fits the string's own buffer, so a turn allocates nothing.
    const std::string text(1, static_cast<char>('0' + m_currentNumber));
    m_numberLabel->SetText(text);
}

void LockComboUI::SetNumber(int32_t num)
{
    m_currentNumber = ((num % c_digits) + c_digits) % c_digits;
    ShowNumber();
}

void LockComboUI::UpPressed()
{
    SetNumber(m_currentNumber + 1);
    PlaySelectCue();
}

void LockComboUI::DownPressed()
{
    SetNumber(m_currentNumber - 1);
    PlaySelectCue();
}

void LockComboUI::Clear()
{
    ButtonTweener::Clear();
    SetNumber(0);
}

void LockComboUI::SwitchOwnColliders(bool on)
{
    if (m_collider)
        m_collider->SetEnabled(on);
    if (m_trigger)
        m_trigger->SetEnabled(on);
}

void LockComboUI::OnClick()
{
    UICamera* camera = UICamera::current();
    if (camera == nullptr)
        return;
    // The wheel's own box covers its arrows: off for the cast, so the cast finds the arrow beneath.
    SwitchOwnColliders(false);
    Entity* hit = nullptr;
    Vector3 point;
    camera->Raycast(UICamera::lastEventPosition(), hit, point);
    if (hit != nullptr && m_upButton && hit == m_upButton->entity())
        UpPressed();
    else if (hit != nullptr && m_downButton && hit == m_downButton->entity())
        DownPressed();
    SwitchOwnColliders(true);
    // Cast again so the pointer's hit is the wheel once more.
    camera->Raycast(UICamera::lastEventPosition(), hit, point);
}
