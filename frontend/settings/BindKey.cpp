/*
 * Lets the player rebind keys: each BindKey row captures a key press, checks it, stores it in the
 * input manager's binding and shows it as a glyph or text, while KeybindingsUI opens, resets,
 * saves and closes the panel. A click starts capture, Update polls for a single new key, and a key
 * held by another open row is swapped with it. Rows find each other through two shared lists,
 * s_AllKeys from Awake to OnDestroy and s_OpenKeys while enabled. A row's default key also
 * identifies it, since it selects the settings getter and setter in c_rows.
 */
#include "frontend/settings/BindKey.h"

#include <algorithm>

#include "engine/core/Entity.h"
#include "engine/core/Transform.h"
#include "engine/input/Input.h"
#include "engine/input/KeyCode.h"
#include "engine/reflect/TypeRegistry.h"
#include "engine/ui/UIAtlas.h"
#include "engine/ui/UICamera.h"
#include "engine/ui/UISprite.h"
#include "foundation/text/OmbrelLanguage.h"
#include "frontend/settings/BrimorSettingsManager.h"
#include "game/master/GameMaster.h"
#include "save/OmbrelPrefs.h"
#include "ui/hub/BrimorUI.h"
#include "ui/input/InputManager.h"
#include "ui/text/OmbrelUiLabel.h"
#include "ui/widgets/ButtonMenu.h"
#include "ui/widgets/ButtonTweener.h"
#include "ui/windows/CUIManager.h"

using namespace QuorvEngine;
using Keys = BrimorSettingsManager::KeyBindingSettingsManager;

QUORV_REGISTER_TYPE(BindKey, "BindKey", QuorvEngine::Component)
{
    type.Field("m_gameInput", &BindKey::m_gameInput);
    type.Field("m_defaultKey", &BindKey::m_defaultKey);
    type.Field("m_buttons", &BindKey::m_buttons);
    type.Field("m_bindingSprite", &BindKey::m_bindingSprite);
    type.Field("m_useSprite", &BindKey::m_useSprite);
    type.Message("OnClick", &BindKey::OnClick);
}

QUORV_REGISTER_TYPE(KeybindingsUI, "KeybindingsUI", QuorvEngine::Component)
{
    type.Field("m_buttons", &KeybindingsUI::m_buttons);
    type.Field("m_UISpriteColor", &KeybindingsUI::m_UISpriteColor);
    type.Message("Setup", &KeybindingsUI::Setup);
    type.Message("OnPress", &KeybindingsUI::OnPress);
    type.Message("release", &KeybindingsUI::release);
    type.Message("ResetChangesPressed", &KeybindingsUI::ResetChangesPressed);
    type.Message("Back", &KeybindingsUI::Back);
}

namespace {

enum class eRowKind
{
    kNone,
    kMovement,
    kMenu,
};

// What each row's default key makes of it: its kind and the settings model's getter and setter.
struct RowAction
{
    int32_t defaultKey;
    eRowKind kind;
    Keys::Binding (*get)();
    void (*set)(const Keys::Binding&);
};

// The default keys must stay unique and equal to the m_defaultKey values on the rows. A row whose
// default is not listed here loads and saves nothing and refuses any key.
constexpr RowAction c_rows[] = {
    {119, eRowKind::kMovement, &Keys::GetForward, &Keys::SetForward},
    {97, eRowKind::kMovement, &Keys::GetLeft, &Keys::SetLeft},
    {100, eRowKind::kMovement, &Keys::GetRight, &Keys::SetRight},
    {115, eRowKind::kMovement, &Keys::GetBack, &Keys::SetBack},
    {304, eRowKind::kMenu, &Keys::GetJog, &Keys::SetJog},
    {32, eRowKind::kMenu, &Keys::GetSkipCutscene, &Keys::SetSkipCutscene},
    {324, eRowKind::kMenu, &Keys::GetCheckReminder, &Keys::SetCheckReminder},
    {9, eRowKind::kMenu, &Keys::GetOpenJournal, &Keys::SetOpenJournal},
    {323, eRowKind::kMenu, &Keys::GetInteract, &Keys::SetInteract},
};

const RowAction* ActionOf(int32_t defaultKey)
{
    for (const RowAction& row : c_rows)
        if (row.defaultKey == defaultKey)
            return &row;
    return nullptr;
}

bool InRange(int32_t code, int32_t low, int32_t high) { return code >= low && code <= high; }

// The keypad twin of a main-keyboard key, or the other way round; -1 for a key without one.
int32_t TwinOf(int32_t code)
{
    // Digits are offset by a constant: 49 becomes 257, and the branch below turns 257 back into
    // 49.
    if (InRange(code, 48, 57))
        return code - 48 + 256;
    if (InRange(code, 256, 265))
        return code - 256 + 48;
    switch (code)
    {
        case 13: return 271;
        case 271: return 13;
        case 45: return 269;
        case 269: return 45;
        case 46: return 266;
        case 266: return 46;
        case 47: return 267;
        case 267: return 47;
        default: return -1;
    }
}

// Looks through the whole key list, so a twin counts as held too. A row without a binding holds
// nothing.
bool Holds(const BindKey& row, int32_t code)
{
    return row.m_binding && std::find(row.m_binding->m_key.begin(), row.m_binding->m_key.end(), code) != row.m_binding->m_key.end();
}

// Removing a row that is not in the list does nothing, so OnDisable and OnDestroy may both call
// it.
void Remove(std::vector<BindKey*>& rows, BindKey* row) { rows.erase(std::remove(rows.begin(), rows.end(), row), rows.end()); }

InputManager* Inputs()
{
    GameMaster* master = GameMaster::Instance();
    return master != nullptr ? master->m_inputManager.get() : nullptr;
}

}  // namespace

// ---- statics ----

bool BindKey::IsKeybinding()
{
    return std::any_of(s_AllKeys.begin(), s_AllKeys.end(), [](const BindKey* row) { return row->m_isKeybinding; });
}

void BindKey::Refresh()
{
    // Loading a row can raise a popup but never adds or removes rows; a copy keeps it safe anyway.
    const std::vector<BindKey*> rows = s_AllKeys;
    for (BindKey* row : rows)
        row->LoadKeyBinding();
}

// Asks the rows in s_AllKeys, closed ones included, whereas GetKeyIndex looks only at open rows.
bool BindKey::IsBound(int32_t keyCode)
{
    if (GameMaster::Instance() == nullptr)
        return false;
    return std::any_of(s_AllKeys.begin(), s_AllKeys.end(), [keyCode](const BindKey* row) { return Holds(*row, keyCode); });
}

// True when a row that drives this input still has its own default key among its keys. An input
// that no row lists gives false.
bool BindKey::IsDefaultBinding(eGameInput input)
{
    for (const BindKey* row : s_AllKeys)
    {
        const bool bindsInput = std::find(row->m_gameInput.begin(), row->m_gameInput.end(), input) != row->m_gameInput.end();
        if (bindsInput && Holds(*row, row->m_defaultKey))
            return true;
    }
    return false;
}

std::vector<int32_t> BindKey::GetKeyListForKeycode(int32_t keyCode)
{
    // The pressed key stays first, which is the one LoadKeyBinding reads back: 13 gives {13, 271},
    // 271 gives {271, 13} and 119 gives just {119}.
    std::vector<int32_t> keys{keyCode};
    if (const int32_t twin = TwinOf(keyCode); twin >= 0)
        keys.push_back(twin);
    return keys;
}

// Compares the shown key and not its twin; Binding falls back to Holds for that case.
int32_t BindKey::GetKeyIndex(int32_t keyCode)
{
    for (size_t i = 0; i < s_OpenKeys.size(); ++i)
        if (s_OpenKeys[i]->m_boundKey == keyCode)
            return static_cast<int32_t>(i);
    return -1;
}

bool BindKey::ValidMovementKey(int32_t code)
{
    if (InRange(code, 97, 122) || InRange(code, 48, 57) || InRange(code, 256, 265) || InRange(code, 273, 276))
        return true;
    switch (code)
    {
        // 269, 266 and 267 are the twins of 45, 46 and 47. A key and its twin are accepted by the
        // same rows, so SetBinding can add the twin without checking it.
        case 39: case 44: case 45: case 46: case 47: case 59: case 61: case 91: case 93: case 266: case 267: case 269:
            return true;
        default: return false;
    }
}

// Menu rows take whatever movement rows take and more, such as Tab, Space, the modifiers and the
// mouse buttons. A swap between the two kinds can therefore fail in one direction.
bool BindKey::IsValidMenuKey(int32_t code)
{
    if (ValidMovementKey(code) || InRange(code, 277, 281) || InRange(code, 303, 308) || InRange(code, 323, 328))
        return true;
    switch (code)
    {
        case 9: case 13: case 32: case 92: case 96: case 127: case 271:
            return true;
        default: return false;
    }
}

bool BindKey::IsValidKeyForType(int32_t keyCode) const
{
    const RowAction* action = ActionOf(m_defaultKey);
    if (action == nullptr)
        return false;
    return action->kind == eRowKind::kMovement ? ValidMovementKey(keyCode) : IsValidMenuKey(keyCode);
}

std::string BindKey::KeyCodeAltName(int32_t keyCode)
{
    struct Named
    {
        int32_t code;
        const char* key;
    };
    static constexpr Named c_named[] = {
        {9, "GLOBAL_CODE_KEY_TAB"},          {13, "GLOBAL_CODE_KEY_ENTER"},       {32, "GLOBAL_CODE_KEY_SPACE"},
        {127, "GLOBAL_CODE_KEY_DELETE"},     {273, "GLOBAL_CODE_KEY_UPARROW"},    {274, "GLOBAL_CODE_KEY_DOWNARROW"},
        {275, "GLOBAL_CODE_KEY_RIGHTARROW"}, {276, "GLOBAL_CODE_KEY_LEFTARROW"},  {277, "GLOBAL_CODE_KEY_INSERT"},
        {278, "GLOBAL_CODE_KEY_HOME"},       {279, "GLOBAL_CODE_KEY_END"},        {280, "GLOBAL_CODE_KEY_PAGEUP"},
        {281, "GLOBAL_CODE_KEY_PAGEDOWN"},   {303, "GLOBAL_CODE_KEY_RIGHTSHIFT"}, {304, "GLOBAL_CODE_KEY_LEFTSHIFT"},
        {305, "GLOBAL_CODE_KEY_RIGHTCTRL"},  {306, "GLOBAL_CODE_KEY_LEFTCTRL"},   {307, "GLOBAL_CODE_KEY_RIGHTALT"},
        {308, "GLOBAL_CODE_KEY_LEFTALT"},    {323, "GLOBAL_CODE_LEFT_MOUSE_BUTTON"},
        {324, "GLOBAL_CODE_RIGHT_MOUSE_BUTTON"}, {325, "GLOBAL_CODE_MIDDLE_MOUSE_BUTTON"},
    };
    // Localized names come first, then the character itself for digits and punctuation, and
    // KeyCodeName for the rest. Code 55 is shown as "7", while its twin 263 reaches KeyCodeName.
    for (const Named& named : c_named)
        if (named.code == keyCode)
            return OmbrelLanguage::Get(named.key);
    if (InRange(keyCode, 48, 57))
        return std::string(1, static_cast<char>(keyCode));
    switch (keyCode)
    {
        case 39: case 44: case 45: case 46: case 47: case 59: case 61: case 91: case 92: case 93: case 96:
            return std::string(1, static_cast<char>(keyCode));
        default: break;
    }
    return std::string(KeyCodeName(keyCode));
}

// ---- lifecycle ----

void BindKey::Awake()
{
    if (!m_bindingSprite)
        m_bindingSprite = entity()->GetComponentInChildren<UISprite>(true);
    // Hidden until SetSprite finds a glyph for the bound key.
    if (UISprite* glyph = m_bindingSprite.get())
        glyph->entity()->SetActive(false);
    if (std::find(s_AllKeys.begin(), s_AllKeys.end(), this) == s_AllKeys.end())
        s_AllKeys.push_back(this);
    // Room for a few keys in one frame, so that capture never allocates.
    m_codes.reserve(4);
}

// s_OpenKeys is where Binding looks for a swap partner and what KeybindingsUI::Back saves, so a
// row belongs to it only while enabled.
void BindKey::OnEnable()
{
    if (std::find(s_OpenKeys.begin(), s_OpenKeys.end(), this) == s_OpenKeys.end())
        s_OpenKeys.push_back(this);
}

void BindKey::OnDisable() { Remove(s_OpenKeys, this); }

// The lists hold raw pointers, so a row left in one after its destruction would be read by the
// next Refresh or IsBound.
void BindKey::OnDestroy()
{
    // Only this row leaves the lists: another window's rows stay registered, so capturing there still
    // counts.
    Remove(s_AllKeys, this);
    Remove(s_OpenKeys, this);
    m_codes.clear();
    m_bindingSprite = nullptr;
}

// ---- loading and saving ----

void BindKey::LoadKeyBinding()
{
    const RowAction* action = ActionOf(m_defaultKey);
    if (action == nullptr)
        return;
    const Keys::Binding binding = action->get();
    // Only the first stored key matters, as SetBinding works out the twin again; an empty list
    // means the default key. Going through SetKeyBind also writes the result back to the settings
    // model.
    if (binding)
        SetKeyBind(binding->m_key.empty() ? m_defaultKey : binding->m_key.front());
}

// Hands the binding to the settings model. OmbrelPrefs::Save is called separately, once, when the
// panel closes.
void BindKey::SaveBinding()
{
    if (const RowAction* action = ActionOf(m_defaultKey))
        action->set(m_binding);
}

void BindKey::reset() { SetKeyBind(m_defaultKey); }

// Returns whether the key was taken. Binding relies on that to undo half a swap.
bool BindKey::SetKeyBind(int32_t keyCode)
{
    if (IsValidKeyForType(keyCode))
    {
        SetBinding(m_gameInput, keyCode);
        return true;
    }
    // On refusal m_boundKey and m_binding are untouched, so the row shows its earlier key again,
    // capture ends and the menu takes input once more.
    if (CUIManager* ui = CUIManager::Instance())
        ui->EnableLocalizedPopup("", "SETTINGS_CODE_BINDKEY_INVALIDKEY", "GLOBAL_CODE_OKAY", "", nullptr, nullptr,
                                 eGameInput::kMenuSelect, eGameInput::kMenuBack, false, nullptr, false);
    ShowBoundKey();
    EndCapture();
    LetMenuAcceptInput();
    return false;
}

void BindKey::SetBinding(eGameInput input, int32_t keyCode) { SetBinding(std::vector<eGameInput>{input}, keyCode); }

void BindKey::SetBinding(const std::vector<eGameInput>& inputs, int32_t keyCode)
{
    // A row may drive several inputs, and each gets the same keys. m_binding is left pointing at
    // the last one, which is why saving happens inside the loop.
    for (const eGameInput input : inputs)
    {
        if (InputManager* manager = Inputs())
        {
            m_boundKey = keyCode;
            m_binding = manager->GetKeyBinding(input);
            if (KeyBinding* binding = m_binding.get())
            {
                // Replaces the old keys instead of adding to them, and the mouse list is emptied
                // so that no earlier mouse binding lingers beside the new key.
                binding->m_key = GetKeyListForKeycode(keyCode);
                binding->m_mouse.clear();
                binding->m_input = input;
            }
        }
        LetMenuAcceptInput();
        EndCapture();
        SaveBinding();
    }
    ShowBoundKey();
}

// ---- showing the key ----

OmbrelUiLabel* BindKey::GetOptionsLabel() const
{
    // The label on the glyph's parent is preferred; the search through the children serves rows
    // without a glyph or without a label there.
    if (const UISprite* glyph = m_bindingSprite.get())
        if (Transform* parent = glyph->entity()->transform()->parent())
            if (auto* label = parent->entity()->GetComponent<OmbrelUiLabel>())
                return label;
    return entity()->GetComponentInChildren<OmbrelUiLabel>(true);
}

void BindKey::SetLabelText(const std::string& text)
{
    if (OmbrelUiLabel* label = GetOptionsLabel())
    {
        if (!label->textKey().empty())
            label->SetTextKey(std::string());
        label->SetText(text);
    }
}

void BindKey::SetSpriteSize(UISprite* sprite)
{
    const UISpriteData* data = sprite != nullptr ? sprite->GetAtlasSprite() : nullptr;
    if (data == nullptr)
        return;
    // The ratio is freed first so that width and height can be set independently from the atlas
    // data.
    sprite->SetKeepAspectRatio(UIWidget::AspectRatioSource::Free);
    sprite->SetWidth(data->width);
    sprite->SetHeight(data->height);
    // Cast to float because integer division would turn 48 / 32 into 1 instead of 1.5. A height of
    // 0 gives 1 and avoids the division.
    sprite->aspectRatio = data->height > 0 ? static_cast<float>(data->width) / static_cast<float>(data->height) : 1.0f;
    sprite->SetKeepAspectRatio(UIWidget::AspectRatioSource::BasedOnHeight);
    // With the ratio now based on height, this scales the glyph to the row and the width follows:
    // at a ratio of 1.5, a height of 20 goes with a width of 30.
    sprite->SetHeight(m_maxYSize);
}

bool BindKey::SetSprite()
{
    OmbrelUiLabel* label = GetOptionsLabel();
    if (!m_bindingSprite && label != nullptr)
        m_bindingSprite = label->entity()->GetComponentInChildren<UISprite>(true);
    UISprite* glyph = m_bindingSprite.get();
    const std::string name = BrimorUI::GetSpriteName(static_cast<KeyCode>(m_boundKey));
    // Without a glyph image or a sprite to show it on, the key's name is written instead, and
    // false tells ShowBoundKey that text is in use.
    if (name.empty() || glyph == nullptr)
    {
        if (glyph != nullptr)
            glyph->entity()->SetActive(false);
        SetLabelText(KeyCodeAltName(m_boundKey));
        return false;
    }
    glyph->entity()->SetActive(true);
    SetLabelText(std::string());
    glyph->SetSpriteName(name);
    SetSpriteSize(glyph);
    return true;
}

void BindKey::ShowBoundKey()
{
    if (!m_useSprite || !SetSprite())
        SetLabelText(KeyCodeAltName(m_boundKey));
}

void BindKey::EndCapture() { m_isKeybinding = false; }

void BindKey::LetMenuAcceptInput()
{
    if (ButtonMenu* menu = m_buttons.get())
        menu->UpdateAcceptingInput(true);
}

// ---- capture ----

void BindKey::OnClick()
{
    // Ignores a click while this row is already capturing, and one that arrives when another
    // object is selected.
    if (m_isKeybinding || UICamera::selectedObject() != entity())
        return;
    // The menu must stop listening first, or the key meant for the binding would also move or
    // press something in it.
    if (ButtonMenu* menu = m_buttons.get())
        menu->UpdateAcceptingInput(false);
    if (UISprite* glyph = m_bindingSprite.get())
        glyph->entity()->SetActive(false);
    m_isKeybinding = true;
    SetLabelText(". . .");
}

void BindKey::Update()
{
    if (m_isKeybinding)
        Binding();
}

void BindKey::Binding()
{
    if (!Input::anyKeyDown())
        return;
    m_codes.clear();
    int32_t count = 0;
    // Every code is polled because the input call answers for one key at a time; the anyKeyDown
    // test above spares this scan on quiet frames.
    for (int32_t code = 0; code < c_keyCodeCount; ++code)
    {
        if (!Input::GetKeyDown(code))
            continue;
        // Storage stops at the capacity reserved in Awake, while count goes on, so a fifth key is
        // still counted without growing the vector.
        if (m_codes.size() < m_codes.capacity())
            m_codes.push_back(code);
        ++count;
    }
    // Two keys pressed in the same frame are ambiguous and are dropped. Capture stays on and waits
    // for the next press.
    if (count != 1)
    {
        m_codes.clear();
        return;
    }
    const int32_t key = m_codes.front();
    m_codes.clear();
    if (!IsBound(key))
    {
        SetKeyBind(key);
        return;
    }
    // Pressing the key already shown is no conflict; binding it again ends the capture and redraws
    // the row.
    if (m_boundKey == key)
    {
        EndCapture();
        SetKeyBind(key);
        return;
    }
    // The partner is the open row showing the key; a row holding it only as a twin counts as well, so
    // the two rows never end up sharing a key.
    BindKey* other = nullptr;
    // If an open row shows 13 and holds {13, 271}, pressing 271 finds no row by its shown key, so
    // Holds picks that row out by its twin.
    if (const int32_t index = GetKeyIndex(key); index >= 0)
        other = s_OpenKeys[static_cast<size_t>(index)];
    else
        for (BindKey* row : s_OpenKeys)
            if (row != this && Holds(*row, key))
                other = row;
    // No other open row has the key, for instance when it is this row's own twin, so there is
    // nothing to swap.
    if (other == nullptr || other == this)
    {
        SetKeyBind(key);
        return;
    }
    const int32_t old = m_boundKey;
    // The other row must accept the old key before this one takes the new key; if it refuses, the
    // second SetKeyBind is not tried.
    const bool otherTookOld = other->SetKeyBind(old);
    const bool thisTookKey = otherTookOld && SetKeyBind(key);
    if (!otherTookOld || !thisTookKey)
    {
        // Undoes the swap. A movement row showing 119 that captures 32 from a menu row gets this
        // far: the menu row accepts 119, the movement row refuses 32, and each is given its own
        // key again.
        other->SetKeyBind(key);
        SetKeyBind(old);
    }
}

// ---- panel ----

void KeybindingsUI::Awake()
{
    for (UISprite* sprite : entity()->GetComponentsInChildren<UISprite>(true))
        sprite->SetColor(m_UISpriteColor);
}

void KeybindingsUI::Setup()
{
    entity()->SetActive(true);
    if (ButtonMenu* menu = m_buttons.get())
    {
        menu->entity()->SetActive(true);
        menu->SetEnabled(true);
    }
    // Refresh works on the rows that registered themselves in Awake, so the panel is activated
    // before it runs.
    BindKey::Refresh();
}

void KeybindingsUI::blockInput(bool block)
{
    // Passing false changes nothing; release is what lifts the lock.
    if (!block)
        return;
    m_lockInput = true;
    ButtonMenu* menu = m_buttons.get();
    if (menu == nullptr)
        return;
    // Remembers where the menu stood and keeps that button selected while input is off.
    m_buttonIndex = menu->SelectedButtonIndex();
    if (ButtonTweener* current = menu->SelectedButton())
        UICamera::SetSelectedObject(current->entity());
    menu->UpdateAcceptingInput(false);
}

void KeybindingsUI::release()
{
    m_lockInput = false;
    if (ButtonMenu* menu = m_buttons.get())
        menu->UpdateAcceptingInput(true);
    // -1 means that no button is remembered.
    m_buttonIndex = -1;
}

void KeybindingsUI::ResetChangesPressed()
{
    if (InputManager* manager = Inputs())
        manager->RestoreDefaults();
    // Works on a copy of the list, closed rows included. Each reset writes the default key and its
    // twin through SetKeyBind and saves them to the settings model.
    const std::vector<BindKey*> rows = BindKey::s_AllKeys;
    for (BindKey* row : rows)
        row->reset();
    // Loads the rows again from the model, so the panel shows what was stored.
    Setup();
}

void KeybindingsUI::Back()
{
    // While a row is waiting for a key, back must not close the panel under it.
    if (BindKey::IsKeybinding())
        return;
    // The open rows have to be saved before the panel is deactivated, because OnDisable takes them
    // out of s_OpenKeys. The copy also keeps the loop independent of changes to that list.
    const std::vector<BindKey*> rows = BindKey::s_OpenKeys;
    for (BindKey* row : rows)
        row->SaveBinding();
    OmbrelPrefs::Save();
    entity()->SetActive(false);
    if (ButtonMenu* menu = m_buttons.get())
        menu->entity()->SetActive(true);
    UICamera::RaiseSchemeChange();
}
