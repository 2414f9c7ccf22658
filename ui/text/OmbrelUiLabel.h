#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "engine/ui/UIFont.h"
#include "engine/ui/UILabel.h"
#include "engine/ui/UIWidget.h"
#include "ui/text/LabelTextQueries.h"
#include "ui/text/OmbrelWdgtText.h"

// The text label of every screen: one text, literal or named by a localisation key and sheet, drawn in
// a bitmap font through the shared text engine. Colours are palette indices packed into the vertices.
// When the bitmap font lacks a glyph of the text, the label prints nothing itself and shows the text in
// a toolkit label child "__localized" drawn with the fallback dynamic font.
class OmbrelUiLabel : public QuorvEngine::UIWidget, public LabelTextQueries<OmbrelUiLabel, OmbrelWdgtText>
{
    QUORV_TYPE(OmbrelUiLabel, QuorvEngine::UIWidget)

public:
    enum class Overflow : int32_t
    {
        ShrinkContent = 0,
        ClampContent = 1,
        ResizeFreely = 2,
        ResizeHeight = 3,
    };
    QUORV_DECLARE_NESTED_TYPE(Overflow)

    enum class Modifier : int32_t
    {
        None = 0,
        ToUppercase = 1,
        ToLowercase = 2,
        Custom = 255,
    };
    QUORV_DECLARE_NESTED_TYPE(Modifier)

    using ModifierFunc = std::function<std::string(const std::string&)>;

    static constexpr const char* c_localizedLabelName = "__localized";

    OmbrelUiLabel() = default;
    OmbrelUiLabel(const OmbrelUiLabel& other);
    ~OmbrelUiLabel() override;

    // --- text
    const std::string& text() const { return mText; }
    void SetText(const std::string& value);
    const std::string& textKey() const { return mTextKey; }
    void SetTextKey(const std::string& value);
    const std::string& textSheet() const { return mTextSheet; }
    void SetTextSheet(const std::string& value);
    std::string printedText() const;
    const std::string& processedText();

    // --- font
    QuorvEngine::UIFont* bitmapFont() const { return mFont.get(); }
    void SetBitmapFont(QuorvEngine::UIFont* font);
    QuorvEngine::UIFont* font() const { return mFont.get(); }
    void SetFont(QuorvEngine::UIFont* value) { SetBitmapFont(value); }
    QuorvEngine::Object* ambigiousFont() const { return mFont.get(); }
    // Only a bitmap font is taken; anything else is ignored.
    void SetAmbigiousFont(QuorvEngine::Object* value);
    QuorvEngine::Material* material() const override;
    bool isValid() const { return mFont.get() != nullptr; }
    int32_t defaultFontSize() const;
    int32_t finalFontSize() const;

    // --- settings
    int32_t fontSize() const { return mFontSize; }
    void SetFontSize(int32_t value);
    QuorvEngine::FontStyle fontStyle() const { return mFontStyle; }
    void SetFontStyle(QuorvEngine::FontStyle value);
    OmbrelWdgtText::Alignment alignment() const { return mAlignment; }
    void SetAlignment(OmbrelWdgtText::Alignment value);
    Modifier modifier() const { return mModifier; }
    void SetModifier(Modifier value);
    int32_t spacingX() const { return mSpacingX; }
    void SetSpacingX(int32_t value);
    int32_t spacingY() const { return mSpacingY; }
    void SetSpacingY(int32_t value);
    bool overflowEllipsis() const { return mOverflowEllipsis; }
    void SetOverflowEllipsis(bool value);
    int32_t overflowWidth() const { return mOverflowWidth; }
    void SetOverflowWidth(int32_t value);
    float floatSpacingX() const { return mFloatSpacingX; }
    void SetFloatSpacingX(float value);
    float floatSpacingY() const { return mFloatSpacingY; }
    void SetFloatSpacingY(float value);
    bool useFloatSpacing() const { return mUseFloatSpacing; }
    void SetUseFloatSpacing(bool value);
    bool supportEncoding() const { return mEncoding; }
    void SetSupportEncoding(bool value);
    OmbrelWdgtText::SymbolStyle symbolStyle() const { return mSymbols; }
    void SetSymbolStyle(OmbrelWdgtText::SymbolStyle value);
    Overflow overflowMethod() const { return mOverflow; }
    void SetOverflowMethod(Overflow value);
    float effectiveSpacingX() const { return mUseFloatSpacing ? mFloatSpacingX : static_cast<float>(mSpacingX); }
    float effectiveSpacingY() const { return mUseFloatSpacing ? mFloatSpacingY : static_cast<float>(mSpacingY); }
    int32_t maxWidth() const { return mMaxWidth; }
    void SetMaxWidth(int32_t value);
    int32_t maxHeight() const { return mMaxHeight; }
    void SetMaxHeight(int32_t value);
    int32_t maxLineCount() const { return mMaxLineCount; }
    void SetMaxLineCount(int32_t value);
    bool multiLine() const { return mMaxLineCount != 1; }
    void SetMultiLine(bool value);
    bool shrinkToFit() const { return mOverflow == Overflow::ShrinkContent; }
    void SetShrinkToFit(bool value);
    int32_t lineWidth() const { return UIWidget::width(); }
    void SetLineWidth(int32_t value) { SetWidth(value); }
    int32_t lineHeight() const { return UIWidget::height(); }
    void SetLineHeight(int32_t value) { SetHeight(value); }
    // Palette changes refill the geometry; the layout stays.
    int32_t insideColorIndex() const { return mInsideColorIndex; }
    void SetInsideColorIndex(int32_t value);
    int32_t outlineColorIndex() const { return mOutlineColorIndex; }
    void SetOutlineColorIndex(int32_t value);
    float outlineWidth() const { return mOutlineWidth; }
    void SetOutlineWidth(float value);
    bool shouldBeProcessed() const { return mShouldBeProcessed; }
    void SetShouldBeProcessed(bool value);

    // --- sizes (the fallback child's while it is in use)
    int32_t width() const override;
    int32_t height() const override;
    int32_t minWidth() const override;
    int32_t minHeight() const override;
    bool isAnchoredHorizontally() const override;
    bool isAnchoredVertically() const override;
    std::array<QuorvEngine::Vector3, 4> localCorners() const override;
    std::array<QuorvEngine::Vector3, 4> worldCorners() const override;
    QuorvEngine::Vector4 drawingDimensions() const override;
    QuorvEngine::Vector2 localSize() const override;
    QuorvEngine::Vector2 printedSize();
    QuorvEngine::UILabel* LocalizedLabel() const { return m_dynamicLabelEnabled ? m_localizedLabel.get() : nullptr; }

    // --- operations
    void ProcessText();
    void ProcessAndRequest();
    void MarkAsChanged() override;
    void RefreshLocalization();
    void OmbrelLanguage_LanguageChanged() { RefreshLocalization(); }
    void RefreshTextKey();
    void EnableDynamicLabel();
    void EnableOmbrelLabel();
    void ResizeLocalizedCollider();
    void SetupOmbrelWdgtText() const;
    void UpdateOmbrelWdgtText() const;
    QuorvEngine::Vector2 ApplyOffset(std::vector<QuorvEngine::Vector3>& verts, size_t start) const;
    void MakePixelPerfect() override;
    void AssumeNaturalSize();
    QuorvEngine::Vector2 CalculatePrintedSize(const std::string& value);
    void SetCurrentProgress();
    void SetCurrentPercent();
    void SetCurrentSelection();
    void OnUpdate() override;

    // --- what the text queries ask of the label
    void LoadTextEngine() { UpdateOmbrelWdgtText(); }
    static void ReleaseTextEngine() { OmbrelWdgtText::bitmapFont = nullptr; }
    // Overlay colours are stored with 8-bit precision.
    static QuorvEngine::Color OverlayColor(const QuorvEngine::Color& c);

    // --- fields set by templates and screens
    ModifierFunc customModifier;
    float mDynamicLabelOffsetX = 0.0f;
    float mDynamicLabelOffsetY = 0.0f;
    int32_t mMinWidth = 0;
    int32_t mMinHeight = 0;

protected:
    void Awake() override;
    void Start() override;
    void OnDestroy() override;
    void OnApplicationPause(bool paused) override;
    void OnFill(QuorvEngine::UIGeometry& geometry) override;
    void OnAnchor() override;

private:
    void MarkStale();
    // Lays out when stale (the const readers of sizes and corners need it).
    void EnsureProcessed() const;
    static QuorvEngine::Vector2 RoundedEvenUp(QuorvEngine::Vector2 size, int32_t minW, int32_t minH);

    QuorvEngine::Ref<QuorvEngine::UIFont> mFont;
    std::string mText;
    std::string mTextKey;
    std::string mTextSheet;
    int32_t mFontSize = 16;
    QuorvEngine::FontStyle mFontStyle = QuorvEngine::FontStyle::Normal;
    OmbrelWdgtText::Alignment mAlignment = OmbrelWdgtText::Alignment::Automatic;
    bool mEncoding = true;
    int32_t mMaxLineCount = 0;
    int32_t mMaxWidth = 0;
    int32_t mMaxHeight = 0;
    OmbrelWdgtText::SymbolStyle mSymbols = OmbrelWdgtText::SymbolStyle::Normal;
    Overflow mOverflow = Overflow::ShrinkContent;
    int32_t mSpacingX = 0;
    int32_t mSpacingY = 0;
    bool mUseFloatSpacing = false;
    float mFloatSpacingX = 0.0f;
    float mFloatSpacingY = 0.0f;
    bool mOverflowEllipsis = false;
    int32_t mOverflowWidth = 0;
    Modifier mModifier = Modifier::None;
    int32_t mInsideColorIndex = 0;
    int32_t mOutlineColorIndex = 0;
    float mOutlineWidth = 0.0f;
    bool mShouldBeProcessed = true;
    std::string mProcessedText;
    bool mPremultiply = false;
    QuorvEngine::Vector2 mCalculatedSize;
    float mScale = 1.0f;
    int32_t mFinalFontSize = 0;
    int32_t mLastWidth = 0;
    int32_t mLastHeight = 0;
    QuorvEngine::Ref<QuorvEngine::UILabel> m_localizedLabel;
    bool m_forceUpdateLocalization = false;
    bool m_dynamicLabelEnabled = false;
    float m_lossyScale = 1.0f;
};
