#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/math/Color.h"
#include "engine/reflect/TypeBuilder.h"
#include "ui/input/KeyBinding.h"
#include "ui/input/eGameInput.h"

class ButtonMenu;
class OmbrelUiLabel;
namespace QuorvEngine {
class UISprite;
}

// One row of the key-binding panel: an action whose key the player rebinds. A click starts capture;
// the next single key pressed becomes the row's key when it suits the row's kind, and a key another
// open row holds is swapped between the two rows. The default key names the row's action.
class BindKey : public QuorvEngine::Component
{
    QUORV_TYPE(BindKey, QuorvEngine::Component)

public:
    // Glyph height.
    static inline int32_t m_maxYSize = 42;
    // Every row that exists, and every row that is enabled.
    static inline std::vector<BindKey*> s_AllKeys;
    static inline std::vector<BindKey*> s_OpenKeys;

    // ---- template ----
    std::vector<eGameInput> m_gameInput;
    int32_t m_defaultKey = 0;
    QuorvEngine::Ref<ButtonMenu> m_buttons;
    QuorvEngine::Ref<QuorvEngine::UISprite> m_bindingSprite;
    bool m_useSprite = true;

    // ---- state ----
    bool m_isKeybinding = false;
    std::vector<int32_t> m_codes;
    int32_t m_boundKey = 0;
    std::shared_ptr<KeyBinding> m_binding;

    // Some row is capturing.
    static bool IsKeybinding();
    // Every row loads its stored key.
    static void Refresh();
    // Some row's binding holds the key.
    static bool IsBound(int32_t keyCode);
    // Some row bound to the input has its default key among its binding's keys.
    static bool IsDefaultBinding(eGameInput input);

    int32_t defaultKey() const { return m_defaultKey; }
    void LoadKeyBinding();
    void SaveBinding();
    // Installs the key when it suits the row's kind; else the invalid-key popup and the old key again.
    bool SetKeyBind(int32_t keyCode);
    void SetBinding(const std::vector<eGameInput>& inputs, int32_t keyCode);
    void SetBinding(eGameInput input, int32_t keyCode);
    // The key first, then its twin when it has one.
    static std::vector<int32_t> GetKeyListForKeycode(int32_t keyCode);
    // The index in the open rows of the row bound to the key, -1 when none.
    static int32_t GetKeyIndex(int32_t keyCode);
    bool IsValidKeyForType(int32_t keyCode) const;
    static bool ValidMovementKey(int32_t keyCode);
    static bool IsValidMenuKey(int32_t keyCode);
    static std::string KeyCodeAltName(int32_t keyCode);
    bool SetSprite();
    void SetSpriteSize(QuorvEngine::UISprite* sprite);
    void SetLabelText(const std::string& text);
    OmbrelUiLabel* GetOptionsLabel() const;
    void OnClick();
    // Binds the default key.
    void reset();
    // The capture step of one frame.
    void Binding();

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;
    void Update() override;

private:
    void EndCapture();
    void ShowBoundKey();
    void LetMenuAcceptInput();
};

// The key-binding panel around the rows: open, reset to defaults, back.
class KeybindingsUI : public QuorvEngine::Component
{
    QUORV_TYPE(KeybindingsUI, QuorvEngine::Component)

public:
    int32_t m_buttonIndex = -1;
    QuorvEngine::Ref<ButtonMenu> m_buttons;
    QuorvEngine::Color m_UISpriteColor = QuorvEngine::Color(1.0f, 1.0f, 1.0f, 1.0f);
    bool m_lockInput = false;

    void Setup();
    void OnPress() { blockInput(true); }
    void blockInput(bool block);
    void release();
    void ResetChangesPressed();
    void Back();

protected:
    bool TakesFrameSteps() const override { return false; }
    void Awake() override;
};
