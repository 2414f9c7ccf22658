#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/assets/AssetObjects.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/input/TouchScreenKeyboard.h"
#include "engine/math/Color.h"
#include "engine/reflect/Value.h"
#include "engine/ui/EventDelegate.h"
#include "engine/ui/UIRawImage.h"
#include "engine/ui/UIWidget.h"
#include "engine/core/Entity.h"
#include "ui/text/OmbrelUiLabel.h"


// The text entry field: shows its text in a label beside it, takes focus from the UI camera, reads
// typed characters and input-method composition (desktop) or the on-screen keyboard (phones),
// validates each character, keeps to a character limit, masks passwords, draws a blinking caret and a
// selection highlight, scrolls a single clamped line sideways, and can keep its value in the
// preferences under a key. Indices (anchor, caret, limit) count characters, not bytes.
class OmbrelUiInput : public QuorvEngine::Component
{
    QUORV_TYPE(OmbrelUiInput, QuorvEngine::Component)

public:
    enum class InputType : int32_t
    {
        Standard = 0,
        AutoCorrect = 1,
        Password = 2,
    };
    enum class Validation : int32_t
    {
        None = 0,
        Integer = 1,
        Float = 2,
        Alphanumeric = 3,
        Username = 4,
        Name = 5,
    };
    using KeyboardType = QuorvEngine::TouchScreenKeyboardType;
    enum class OnReturnKey : int32_t
    {
        Default = 0,
        Submit = 1,
        NewLine = 2,
    };
    QUORV_DECLARE_NESTED_TYPE(InputType)
    QUORV_DECLARE_NESTED_TYPE(Validation)
    QUORV_DECLARE_NESTED_TYPE(OnReturnKey)

    // (text accepted so far, index of the new character, the character) -> the character to add, or 0.
    using OnValidate = std::function<char32_t(std::string_view, int32_t, char32_t)>;

    static constexpr int32_t c_overlayDepth = 2147483647;
    static constexpr float c_blinkPeriod = 0.5f;

    // --- settings
    QuorvEngine::Ref<OmbrelUiLabel> label;
    InputType inputType = InputType::Standard;
    OnReturnKey onReturnKey = OnReturnKey::Default;
    KeyboardType keyboardType = KeyboardType::Default;
    bool hideInput = false;
    bool selectAllTextOnFocus = true;
    Validation validation = Validation::None;
    int32_t characterLimit = 0;
    std::string savedAs;
    QuorvEngine::Ref<QuorvEngine::Entity> selectOnTab;
    QuorvEngine::Color activeTextColor = QuorvEngine::Color(1.0f, 1.0f, 1.0f, 1.0f);
    QuorvEngine::Color caretColor = QuorvEngine::Color(1.0f, 1.0f, 1.0f, 0.8f);
    QuorvEngine::Ref<QuorvEngine::Material> caretMaterial;
    QuorvEngine::Color selectionColor = QuorvEngine::Color(1.0f, 0.8745098f, 0.5529412f, 0.5f);
    std::vector<QuorvEngine::EventDelegate> onSubmit;
    std::vector<QuorvEngine::EventDelegate> onChange;
    OnValidate onValidate;

    // --- per-field state (the template's value is mValue)
    std::string mValue;
    std::string mDefaultText;
    QuorvEngine::Color mDefaultColor = QuorvEngine::Color(1.0f, 1.0f, 1.0f, 1.0f);
    bool mDoInit = true;
    QuorvEngine::UIWidget::Pivot mPivot = QuorvEngine::UIWidget::Pivot::Left;
    bool mLoadSavedValue = true;
    int32_t mSelectionStart = 0;
    int32_t mSelectionEnd = 0;
    QuorvEngine::Ref<QuorvEngine::UIRawImage> mHighlight;
    QuorvEngine::Ref<QuorvEngine::UIRawImage> mCaret;
    // Each field makes its own on first use; a field copied from a template starts without one, so
    // input fields can stand in templates.
    struct BlankTexture
    {
        std::unique_ptr<QuorvEngine::Texture2D> texture;
        BlankTexture() = default;
        BlankTexture(const BlankTexture&) {}
        BlankTexture& operator=(const BlankTexture&) { return *this; }
    };
    BlankTexture mBlankTex;
    float mNextBlink = 0.0f;
    float mLastAlpha = 0.0f;
    std::string mCached;
    int32_t mSelectMe = -1;

    // --- class-wide state: one field has focus at a time
    static inline OmbrelUiInput* current = nullptr;
    static inline OmbrelUiInput* selection = nullptr;
    static inline int32_t mDrawStart = 0;
    static inline std::string mLastIME;
    static inline QuorvEngine::TouchScreenKeyboard* mKeyboard = nullptr;
    static inline bool mWaitForKeyboard = false;

    OmbrelUiInput() = default;
    ~OmbrelUiInput() override;

    // --- properties
    const std::string& value();
    const std::string& text() { return value(); }
    void SetValue(std::string_view value);
    void SetText(std::string_view value) { SetValue(value); }
    const std::string& defaultText() const { return mDefaultText; }
    void SetDefaultText(std::string_view value);
    bool isSelected() const { return selection == this; }
    void SetIsSelected(bool value);
    bool selected() const { return isSelected(); }
    void SetSelected(bool value) { SetIsSelected(value); }
    int32_t cursorPosition() const;
    void SetCursorPosition(int32_t value);
    int32_t selectionStart() const;
    void SetSelectionStart(int32_t value);
    int32_t selectionEnd() const { return cursorPosition(); }
    void SetSelectionEnd(int32_t value) { SetCursorPosition(value); }
    QuorvEngine::UIRawImage* caret() const { return mCaret.get(); }
    bool inputShouldBeHidden() const;

    // --- operations
    std::string Validate(std::string_view text) const;
    char32_t Validate(std::string_view text, int32_t pos, char32_t ch) const;
    virtual void Insert(std::string_view text);
    void DoBackspace();
    void Submit();
    void UpdateLabel();
    void RemoveFocus() { SetIsSelected(false); }
    void SaveValue() { SaveToOmbrelPrefs(mValue); }
    void LoadValue();
    void SaveToOmbrelPrefs(std::string_view value) const;
    void ExecuteOnChange();
    std::string GetLeftText() const;
    std::string GetRightText() const;
    std::string GetSelection() const;
    int32_t GetCharUnderMouse();
    virtual void Cleanup();
    void RestoreLabelPivot();
    void SetPivotToLeft();
    void SetPivotToRight();

    // --- events the UI camera delivers
    virtual void OnSelect(bool isSelected);
    virtual void OnPress(bool isPressed);
    virtual void OnDrag(QuorvEngine::Vector2 delta);

    // Class-wide state back to none, for tests.
    static void ResetForTests();

protected:
    void Start() override;
    void Update() override;
    void OnDisable() override;

private:
    void SelectMessage(const QuorvEngine::Value& v) { OnSelect(v.AsBool()); }
    void PressMessage(const QuorvEngine::Value& v) { OnPress(v.AsBool()); }
    void DragMessage(const QuorvEngine::Value& /*delta*/) { OnDrag(QuorvEngine::Vector2()); }
    void Init();
    char32_t ValidateWith(std::string_view text, int32_t pos, char32_t ch) const;
    void SetPivotX(float x);
    QuorvEngine::UIRawImage* MakeOverlay(QuorvEngine::Ref<QuorvEngine::UIRawImage>& slot, const char* name);
    bool KeyboardShowsText() const;
    void CloseKeyboard();
};

// Stands beside an input field on templates; it has no behaviour of its own.
class OmbrelUiInputCompanion : public QuorvEngine::Component
{
    QUORV_TYPE(OmbrelUiInputCompanion, QuorvEngine::Component)
};
