/*
 * Steps an index through a list of option texts, shows the chosen text on a button label and tells
 * listeners about the change. Update polls the menu inputs and the stick, while swipes and clicks
 * go straight to LeftPressed and RightPressed; both routes end in Stepped, which refreshes the
 * label, runs the callbacks, then plays a sound and may vibrate. SetCurrentOption is the quiet
 * route for owners: it tells m_changedCallback but skips the side callbacks, sound and vibration.
 * RefreshOption must run after m_optionText is replaced, since it brings the index back into
 * range.
 */
#include "frontend/settings/SettingOptionUI.h"

#include <algorithm>

#include "audio/ZaltAudioManager.h"
#include "engine/core/Entity.h"
#include "engine/core/Transform.h"
#include "engine/physics/Physics.h"
#include "engine/reflect/TypeRegistry.h"
#include "engine/ui/UICamera.h"
#include "engine/ui/UISprite.h"
#include "foundation/output/Output.h"
#include "frontend/settings/BrimorSettingsManager.h"
#include "game/master/GameMaster.h"
#include "ui/hub/BrimorUI.h"
#include "ui/input/AndroidVibration.h"
#include "ui/input/InputManager.h"
#include "ui/text/OmbrelUiLabel.h"
#include "ui/widgets/SwipeUI.h"
#include "ui/widgets/WidgetInput.h"

using namespace QuorvEngine;

QUORV_REGISTER_TYPE(SettingOptionUI, "SettingOptionUI", ButtonTweener)
{
    type.Field("m_usesRaycastDepth", &SettingOptionUI::m_usesRaycastDepth);
    type.Field("m_leftArrow", &SettingOptionUI::m_leftArrow);
    type.Field("m_rightArrow", &SettingOptionUI::m_rightArrow);
    type.Field("m_optionText", &SettingOptionUI::m_optionText);
    type.Field("m_optionTextKeys", &SettingOptionUI::m_optionTextKeys);
    type.Field("m_titleLabel", &SettingOptionUI::m_titleLabel);
    type.Field("m_ignoreRefreshOnHover", &SettingOptionUI::m_ignoreRefreshOnHover);
    type.Field("m_lastItemSelectable", &SettingOptionUI::m_lastItemSelectable);
    type.Field("m_enabledColor", &SettingOptionUI::m_enabledColor);
    type.Message("LeftPressed", &SettingOptionUI::LeftPressed);
    type.Message("RightPressed", &SettingOptionUI::RightPressed);
}

void SettingOptionUI::Awake()
{
    ButtonTweener::Awake();
    // The arrows are not part of the phone layout's picker.
    for (Ref<UISprite>* arrow : {&m_leftArrow, &m_rightArrow})
    {
        // Hiding alone would not last: RefreshOption switches an arrow it still holds back on
        // while the picker is selected, so the reference is dropped too.
        if (UISprite* sprite = arrow->get())
            sprite->entity()->SetActive(false);
        *arrow = nullptr;
    }
    auto* swipe = entity()->AddComponent<SwipeUI>();
    swipe->m_swipeLeftCallback = EventDelegate(this, "LeftPressed");
    swipe->m_swipeRightCallback = EventDelegate(this, "RightPressed");
    if (OmbrelUiLabel* label = m_label.get())
        label->SetInsideColorIndex(m_enabledColor);
}

void SettingOptionUI::Start()
{
    Transform* root = entity()->transform()->root();
    m_UICamera = root->entity()->GetComponentInChildren<UICamera>(true);
    if (!m_UICamera)
        CommonTools::Output::ErrorMsg("No UI camera was found for " + entity()->name());
}

// Four texts give 3, or 2 when the last is not selectable; an empty list gives -1 or -2.
// SetCurrentOption checks against the text count instead, so code can still set an entry that
// cycling skips.
int32_t SettingOptionUI::LastIndex() const
{
    const int32_t count = static_cast<int32_t>(m_optionText.size());
    return m_lastItemSelectable ? count - 1 : count - 2;
}

void SettingOptionUI::RightPressed()
{
    if (m_currentOption < LastIndex())
    {
        ++m_currentOption;
        m_ignoreRefreshOnHover = false;
    }
    else
    {
        m_currentOption = 0;
    }
    Stepped(m_currentOption, RightOptionSelect);
}

void SettingOptionUI::LeftPressed()
{
    if (m_currentOption <= 0)
    {
        m_currentOption = LastIndex();
    }
    else
    {
        --m_currentOption;
        m_ignoreRefreshOnHover = false;
    }
    Stepped(m_currentOption, LeftOptionSelect);
}

void SettingOptionUI::Stepped(int32_t index, const IndexCallback& sideCallback)
{
    RefreshOption();
    CommonTools::Output::Msg("SettingOptionUI: {0} stepped to {1}", entity()->name(), index);
    // The side callback may destroy this picker, so self is tested before the member
    // m_changedCallback is read.
    Ref<SettingOptionUI> self(this);
    if (sideCallback)
        sideCallback(index);
    if (self && m_changedCallback)
        m_changedCallback(index);
    if (ZaltAudioManager* audio = ZaltAudioManager::s_audioManager)
        audio->Play(BrimorUI::GetCurrentSelectSound(), 0, -1.0f, false);
    // The setting is read after the callbacks have run, so on the vibration picker itself a step
    // to 1 is already felt and a step to 0 is not.
    if (BrimorSettingsManager::ControlSettingsManager::GetVibration() > 0)
        AndroidVibration::Vibrate(c_vibrateMilliseconds);
}

void SettingOptionUI::SetCurrentOption(int32_t index)
{
    if (index >= 0 && index < static_cast<int32_t>(m_optionText.size()))
    {
        m_currentOption = index;
        if (m_changedCallback)
            m_changedCallback(index);
    }
    RefreshOption();
}

void SettingOptionUI::RefreshOption()
{
    const int32_t count = static_cast<int32_t>(m_optionText.size());
    // An index of -1, the starting value, becomes 0, and 5 with three texts becomes 2. The inner
    // max keeps the upper bound at 0 for an empty list, as std::clamp needs its bounds in order.
    m_currentOption = std::clamp(m_currentOption, 0, std::max(count - 1, 0));
    if (OmbrelUiLabel* label = m_label.get())
    {
        if (count == 0)
            label->SetText(std::string());
        else if (!m_ignoreRefreshOnHover)
            label->SetText(m_optionText[static_cast<size_t>(m_currentOption)]);
        if (m_currentOption < static_cast<int32_t>(m_optionTextKeys.size()))
        {
            if (!m_ignoreRefreshOnHover)
                label->SetTextKey(m_optionTextKeys[static_cast<size_t>(m_currentOption)]);
        }
        else if (!label->textKey().empty())
        {
            label->SetTextKey(std::string());
        }
    }
    if (UISprite* left = m_leftArrow.get())
        left->entity()->SetActive(m_selected && m_currentOption > 0);
    if (UISprite* right = m_rightArrow.get())
        right->entity()->SetActive(m_selected && m_currentOption < LastIndex());
}

void SettingOptionUI::Highlight(bool select, bool immediate, bool fromMouse)
{
    ButtonTweener::Highlight(select, immediate, fromMouse);
    RefreshOption();
}

void SettingOptionUI::DisableOption(bool disable)
{
    const int32_t color = disable ? c_disabledColor : m_enabledColor;
    SetEnabled(!disable);
    if (OmbrelUiLabel* label = m_label.get())
        label->SetInsideColorIndex(color);
    if (OmbrelUiLabel* title = m_titleLabel.get())
        title->SetInsideColorIndex(color);
    // The base version is called by name to skip the override above, so no label refresh runs
    // here.
    if (disable)
        ButtonTweener::Highlight(false, true, false);
}

// m_canClick limits a held direction to one step: it drops here and rises again in Update once the
// axis is back within the threshold. A stick held at 0.8 for ten frames steps once.
void SettingOptionUI::StepLeftOnce()
{
    if (m_canClick)
        LeftPressed();
    m_canClick = false;
}

void SettingOptionUI::StepRightOnce()
{
    if (m_canClick)
        RightPressed();
    m_canClick = false;
}

void SettingOptionUI::Update()
{
    if (m_usesRaycastDepth)
    {
        if (const UICamera* camera = m_UICamera.get())
        {
            // A thin sweep stands in for a ray that keeps every hit; the list keeps its storage.
            const Ray ray = camera->ScreenPointToRay(WidgetInput::PointerPosition());
            Physics::SphereCastAll(ray, 0.001f, m_hits, c_rayLength, c_rayLayerMask);
        }
    }
    if (!m_acceptingInput || !m_selected)
        return;
    // Returning after a button step keeps the latch down for this frame; going on to the axis
    // check with a centred stick would raise it at once.
    if (WidgetInput::InputState(eGameInput::kMenuNavigateLeft, true, true, true) == eInputState::kDown)
    {
        StepLeftOnce();
        return;
    }
    if (WidgetInput::InputState(eGameInput::kMenuNavigateRight, true, true, true) == eInputState::kDown)
    {
        StepRightOnce();
        return;
    }
    // A missing game master or input manager reads as a centred stick, which re-arms the latch.
    GameMaster* master = GameMaster::Instance();
    const float axis = master != nullptr && master->m_inputManager
                           ? master->m_inputManager->GetAxisAndKeyValue(eGameInput::kMenuNavigateX, 1.0f, 0.0f, 0.0f)
                           : 0.0f;
    if (axis < -c_interactThreshold)
        StepLeftOnce();
    else if (axis > c_interactThreshold)
        StepRightOnce();
    else
        m_canClick = true;
}
